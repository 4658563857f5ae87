// bench_physics: what the collision world costs.
// - one sphere cast (radius 0.4) among 1,000 boxes, short (a projectile's frame step) and long;
// - one frame of the projectile work: 500 projectiles, each moving and sweeping its step against the
//   target layers, among 300 colliders and 20 triggers, a running character controller, and the
//   physics step (colliders follow their transforms, trigger contacts); then twice that load.
// - a steady physics step with 1,000 moving colliders (half of them triggers) among 333 and among 4,000
//   still colliders and 50 trigger gates, with contacts beginning and ending: cost and heap allocations
//   per step (still colliders should cost next to nothing);
// - collider churn: one touching collider removed and one added per swap at 500 to 4,000 live colliders
//   that touch triggers (the cost per swap should not grow with the count).
// The figures are this thread's CPU time; frames are printed as milliseconds and as a share of the
// 16.67 ms frame budget.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "engine/core/AllocStats.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"


namespace {

using engine::vec3;

constexpr float kFrame = 1.f / 60.f;

// This thread's CPU time in microseconds: on a busy machine, wall time would count other programs.
double CpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}
// Layers of the scenes below: what the projectiles may hit, the runner, the projectiles.
constexpr int kGateLayer = 2, kPlayerLayer = 4, kEnemyLayer = 5, kProjectileLayer = 9, kTargetLayer = 10;
constexpr double kBudgetMs = 1000.0 / 60.0;

engine::SceneObject* Place(engine::Scene& scene, const vec3& at, int layer) {
  engine::SceneObject* o = scene.CreateObject("o");
  o->transform().SetPosition(at);
  o->SetLayer(layer);
  return o;
}

void SphereCastAmongBoxes(benchmark::State& state) {
  engine::Scene scene;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Install(scene);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(0.f, 1.f);
  // A 40 m wide, 400 m long stretch of road.
  for (int i = 0; i < 1000; ++i) {
    auto* box = Place(scene, {u(rng) * 40.f - 20.f, u(rng) * 2.f, u(rng) * 400.f}, 2)->AddComponent<engine::BoxCollider>();
    box->size = vec3(0.5f + 1.5f * u(rng), 0.5f + 1.5f * u(rng), 0.5f + 1.5f * u(rng));
    box->transform().SetLocalEulerAngles({0, u(rng) * 90.f, 0});
  }
  world.SyncTransforms();
  const float length = static_cast<float>(state.range(0)) / 100.f;
  struct Ray {
    vec3 origin, direction;
  };
  std::vector<Ray> rays(4096);
  for (Ray& r : rays) {
    r.origin = {u(rng) * 40.f - 20.f, u(rng) * 2.f, u(rng) * 400.f};
    r.direction = glm::normalize(vec3(u(rng) - 0.5f, 0.1f * (u(rng) - 0.5f), u(rng) - 0.5f));
  }
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ & 4095];
    auto hit = world.SphereCast(r.origin, 0.4f, r.direction, length);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(i);
  state.SetLabel(length < 1.f ? "short cast" : "long cast");
}
BENCHMARK(SphereCastAmongBoxes)->Arg(33)->Arg(1000);

// One frame of the game's projectile work at `scale` times the base load.
class ProjectileScene {
 public:
  explicit ProjectileScene(int scale) : world_(engine::PhysicsWorld::Install(scene_)) {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    const float length = 300.f * static_cast<float>(scale);
    const int gate = kGateLayer, enemy = kEnemyLayer;
    for (int i = 0; i < 300 * scale; ++i) {
      const vec3 at(u(rng_) * 12.f - 6.f, 1.f, u(rng_) * length);
      if (i % 3 == 0) {
        Place(scene_, at, gate)->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.5f};
      } else if (i % 3 == 1) {
        Place(scene_, at, enemy)->AddComponent<engine::CapsuleCollider>();
      } else {
        Place(scene_, at, enemy)->AddComponent<engine::SphereCollider>();
      }
    }
    for (int i = 0; i < 20 * scale; ++i) {
      auto* t = Place(scene_, {0, 1, length * (static_cast<float>(i) + 0.5f) / (20.f * static_cast<float>(scale))}, gate)
                    ->AddComponent<engine::BoxCollider>();
      t->size = {12, 3, 1};
      t->isTrigger = true;
    }
    player_ = Place(scene_, {0, 1, 0}, kPlayerLayer)->AddComponent<engine::CharacterController>();
    const int projectileLayer = kProjectileLayer;
    for (int i = 0; i < 500 * scale; ++i) {
      auto* s = Place(scene_, {}, projectileLayer)->AddComponent<engine::SphereCollider>();
      s->radius = 0.2f;
      s->isTrigger = s->isKinematic = true;
      projectiles_.push_back({s, {}, 0.f});
      Respawn(projectiles_.back(), length);
    }
    length_ = length;
    mask_ = engine::LayerMask::Bit(kGateLayer) | engine::LayerMask::Bit(kEnemyLayer) | engine::LayerMask::Bit(kTargetLayer);
    world_.Simulate(kFrame);
  }

  void Frame() {
    for (Projectile& p : projectiles_) {
      const vec3 from = p.collider->transform().Position();
      const float step = 20.f * kFrame;
      p.travelled += step;
      if (p.travelled >= 30.f) {
        Respawn(p, length_);
        continue;
      }
      p.collider->transform().SetPosition(from + p.direction * step);
      if (world_.SphereCast(from, 0.2f, p.direction, step, mask_)) Respawn(p, length_);
    }
    player_->Move({0, -0.1f, 10.f * kFrame});
    if (player_->transform().Position().z > length_) player_->transform().SetPosition({0, 1, 0});
    world_.Simulate(kFrame);
  }

 private:
  struct Projectile {
    engine::SphereCollider* collider;
    vec3 direction;
    float travelled;
  };
  void Respawn(Projectile& p, float length) {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    p.collider->transform().SetPosition({u(rng_) * 12.f - 6.f, 1.f, u(rng_) * length});
    p.direction = glm::normalize(vec3(u(rng_) - 0.5f, 0.f, u(rng_) < 0.5f ? -1.f : 1.f));
    p.travelled = 0.f;
  }

  engine::Scene scene_;
  engine::PhysicsWorld& world_;
  std::mt19937 rng_{11};
  std::vector<Projectile> projectiles_;
  engine::CharacterController* player_ = nullptr;
  float length_ = 0.f;
  std::uint32_t mask_ = 0;
};

std::map<int, double> g_frameMs;

void ProjectileFrame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  ProjectileScene scene(scale);
  for (int i = 0; i < 30; ++i) scene.Frame();  // warm the buffers
  double totalMs = 0.0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const double t0 = CpuMicros();
    scene.Frame();
    totalMs += (CpuMicros() - t0) * 1e-3;
    ++frames;
  }
  const double ms = totalMs / static_cast<double>(frames);
  g_frameMs[scale] = ms;
  state.counters["frame_ms"] = ms;
  state.counters["budget_pct"] = 100.0 * ms / kBudgetMs;
  state.SetLabel(std::to_string(500 * scale) + " projectiles, " + std::to_string(300 * scale) + " colliders, " +
                 std::to_string(20 * scale) + " triggers");
}
BENCHMARK(ProjectileFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Colliders that move every step: kinematic spheres swinging along the road through static boxes
// and trigger gates, so pairs begin, stay and end all the time.
class SteadyScene {
 public:
  SteadyScene(int movers, int statics) : world_(engine::PhysicsWorld::Install(scene_)) {
    std::uniform_real_distribution<float> u(0.f, 1.f);
    const float length = 0.4f * static_cast<float>(movers);
    for (int i = 0; i < statics; ++i) {
      auto* b = Place(scene_, {u(rng_) * 12.f - 6.f, 1.f, u(rng_) * length}, 2)->AddComponent<engine::BoxCollider>();
      b->size = {1, 2, 0.5f};
    }
    for (int i = 0; i < movers / 20; ++i) {
      auto* t = Place(scene_, {0, 1, length * (static_cast<float>(i) + 0.5f) / static_cast<float>(movers / 20)}, 2)
                    ->AddComponent<engine::BoxCollider>();
      t->size = {12, 3, 1};
      t->isTrigger = true;
    }
    for (int i = 0; i < movers; ++i) {
      auto* s = Place(scene_, {u(rng_) * 12.f - 6.f, 1.f, u(rng_) * length}, 9)->AddComponent<engine::SphereCollider>();
      s->radius = 0.3f;
      s->isKinematic = true;
      s->isTrigger = i % 2 == 0;
      movers_.push_back({s, s->transform().Position(), u(rng_) * 6.f});
    }
    world_.Simulate(kFrame);
  }

  void Step() {
    t_ += kFrame;
    for (const Mover& m : movers_)
      m.collider->transform().SetPosition(m.home + vec3(0, 0, 2.f * std::sin(t_ * 2.f + m.phase)));
    world_.Simulate(kFrame);
  }
  std::size_t Contacts() const { return world_.TriggerContactCount() + world_.CollisionContactCount(); }

 private:
  struct Mover {
    engine::SphereCollider* collider;
    vec3 home;
    float phase;
  };
  engine::Scene scene_;
  engine::PhysicsWorld& world_;
  std::mt19937 rng_{5};
  std::vector<Mover> movers_;
  float t_ = 0.f;
};

struct StepFigures {
  double us = 0.0;
  double allocationsPerStep = 0.0;
  std::size_t contacts = 0;
};
std::map<int, StepFigures> g_steady;  // by the number of still colliders

void SteadyStep(benchmark::State& state) {
  const int statics = static_cast<int>(state.range(1));
  SteadyScene scene(static_cast<int>(state.range(0)), statics);
  for (int i = 0; i < 400; ++i) scene.Step();  // a full swing and more: every buffer at its size
  const long long news0 = engine::alloc::Allocations();
  double totalUs = 0.0;
  std::int64_t steps = 0;
  for (auto _ : state) {
    const double t0 = CpuMicros();
    scene.Step();
    totalUs += CpuMicros() - t0;
    ++steps;
  }
  StepFigures& f = g_steady[statics];
  f.us = totalUs / static_cast<double>(steps);
  f.allocationsPerStep = static_cast<double>(engine::alloc::Allocations() - news0) / static_cast<double>(steps);
  f.contacts = scene.Contacts();
  state.counters["step_us"] = f.us;
  state.counters["allocs_per_step"] = f.allocationsPerStep;
}
BENCHMARK(SteadyStep)->Args({1000, 333})->Args({1000, 4000})->Unit(benchmark::kMicrosecond);

// Live colliders sitting in trigger gates; each swap takes the oldest out of the world and puts it back
// elsewhere (what destroying one and spawning another costs the physics), with a step in between (not
// timed) so their contacts begin and end.
std::map<int, double> g_churnUs;

void ColliderChurn(benchmark::State& state) {
  const int live = static_cast<int>(state.range(0));
  engine::Scene scene;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Install(scene);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0.f, 1.f);
  const float length = 0.2f * static_cast<float>(live);
  for (int i = 0; i < live / 10; ++i) {
    auto* t = Place(scene, {0, 1, length * (static_cast<float>(i) + 0.5f) / static_cast<float>(live / 10)}, 2)
                  ->AddComponent<engine::BoxCollider>();
    t->size = {12, 3, 2};
    t->isTrigger = true;
  }
  std::vector<engine::SphereCollider*> ring;
  for (int i = 0; i < live; ++i) {
    ring.push_back(Place(scene, {u(rng) * 12.f - 6.f, 1.f, u(rng) * length}, 9)->AddComponent<engine::SphereCollider>());
    ring.back()->isKinematic = true;
  }
  world.Simulate(kFrame);
  std::size_t next = 0;
  const int perStep = 20;
  double totalUs = 0.0;
  std::int64_t swaps = 0;
  for (auto _ : state) {
    const double t0 = CpuMicros();
    for (int k = 0; k < perStep; ++k) {
      ring[next]->SetEnabled(false);
      ring[next]->transform().SetPosition({u(rng) * 12.f - 6.f, 1.f, u(rng) * length});
      ring[next]->SetEnabled(true);
      next = (next + 1) % ring.size();
    }
    totalUs += CpuMicros() - t0;
    swaps += perStep;
    world.Simulate(kFrame);
  }
  g_churnUs[live] = totalUs / static_cast<double>(swaps);
  state.counters["us_per_swap"] = g_churnUs[live];
}
BENCHMARK(ColliderChurn)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_frameMs.count(1) && g_frameMs.count(2)) {
    std::printf("\nbench_physics: projectile frame (sweeps + physics step)\n");
    for (auto [scale, ms] : g_frameMs)
      std::printf("  %4d projectiles, %3d colliders, %2d triggers: %.3f ms = %.1f%% of the %.2f ms frame budget\n",
                  500 * scale, 300 * scale, 20 * scale, ms, 100.0 * ms / kBudgetMs, kBudgetMs);
    std::printf("  cost at 2x load / 1x load: %.2f (linear is 2)\n", g_frameMs[2] / g_frameMs[1]);
  }
  if (!g_steady.empty()) std::printf("\nbench_physics: steady step, 1000 moving colliders (and 50 trigger gates)\n");
  for (const auto& [statics, f] : g_steady)
    std::printf("  with %4d still colliders: %.1f us, %.2f heap allocations per step, %zu contacts\n", statics, f.us,
                f.allocationsPerStep, f.contacts);
  if (g_churnUs.count(500) && g_churnUs.count(4000)) {
    std::printf("\nbench_physics: collider churn (a touching collider out of the world, another in)\n");
    for (auto [live, us] : g_churnUs) std::printf("  %5d live colliders: %.2f us per swap\n", live, us);
    std::printf("  cost at 4000 / 500: %.2f (flat is 1)\n", g_churnUs[4000] / g_churnUs[500]);
  }
  return 0;
}
