#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
template <typename Key, typename Value, typename Get>
Value Interpolate(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i)
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      const float k = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * k;
    }
  return get(keys.back());
}
}  // namespace

glm::vec4 Gradient::Evaluate(float t) const {
  const glm::vec3 c = Interpolate(colorKeys, t, glm::vec3(1.f), [](const ColorKey& k) { return k.color; });
  const float a = Interpolate(alphaKeys, t, 1.f, [](const AlphaKey& k) { return k.alpha; });
  return {c, a};
}

void ParticleSystem::OnCreate() {
  // Each system gets its own stream so that one effect's particles do not change another's.
  random_.Seed(Random::Global().NextU64());
}

void ParticleSystem::Start() {
  // Room for the peak before the first Play: an effect set up with its level then plays in the
  // middle of a run without allocating.
  if (particles_.capacity() == 0) particles_.reserve(static_cast<std::size_t>(PeakParticleCount()));
  if (playOnAwake && !started_) Play(false);
  started_ = true;
}

template <typename F>
void ParticleSystem::ForEachSystem(bool withChildren, F f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  sceneObject().ForEachComponentInChildren<ParticleSystem>(f, true);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) {
    s.started_ = true;  // an explicit Play replaces play-on-awake
    if (s.playing_ && !s.stopped_) return;
    s.playing_ = true;
    s.stopped_ = false;
    s.time_ = 0.f;
    s.emitCarry_ = 0.f;
    s.nextBurst_ = 0;
    const auto byTime = [](const Burst& a, const Burst& b) { return a.time < b.time; };
    // Sorted once: a replay finds them in order and needs no scratch buffer.
    if (!std::is_sorted(s.bursts.begin(), s.bursts.end(), byTime)) std::stable_sort(s.bursts.begin(), s.bursts.end(), byTime);
    // Bursts at time 0 go out at once, so a system played and read in the same frame shows them.
    s.Simulate(0.f);
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) {
    s.started_ = true;  // stopped before its first frame: play-on-awake no longer applies
    if (s.playing_) s.stopped_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Reserve(int count) { particles_.reserve(static_cast<std::size_t>(std::clamp(count, 1, std::max(1, maxParticles)))); }

bool ParticleSystem::IsAlive() const { return (playing_ && !stopped_) || !particles_.empty(); }

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

int ParticleSystem::PeakParticleCount() const {
  // What the emission settings can keep alive at once: the steady rate over the longest life, plus
  // the bursts of every cycle a particle can outlive.
  const double life = std::max(0.f, std::max(startLifetime.min, startLifetime.max));
  double peak = std::ceil(std::max(0.f, rateOverTime) * (life + 0.1));  // a tenth of a second for frame steps
  double burstCount = 0.0;
  for (const Burst& burst : bursts) burstCount += std::max(0, burst.count);
  const double cycles = looping && duration > 0.f ? std::ceil(life / duration) + 1.0 : 1.0;
  peak += burstCount * cycles;
  return static_cast<int>(std::clamp(peak + 1.0, 1.0, static_cast<double>(std::max(1, maxParticles))));
}

void ParticleSystem::Spawn(int count) {
  // Room for the peak on first use, so a playing system does not grow its buffer frame by frame.
  if (particles_.capacity() == 0) particles_.reserve(static_cast<std::size_t>(std::max(PeakParticleCount(), count)));
  if (count <= 0) return;
  // A particle born still at the centre (a trail's dots) needs no direction: the draws that would
  // pick one are still made, so the other settings draw the same values either way.
  const bool aimed = radius > 0.f || startSpeed.min != 0.f || startSpeed.max != 0.f;
  const bool world = simulationSpace == SimulationSpace::World;
  const glm::vec3 origin = world && !aimed ? transform().Position() : glm::vec3(0.f);
  for (int n = 0; n < count && static_cast<int>(particles_.size()) < maxParticles; ++n) {
    Particle p;
    if (!aimed) {
      random_.Range(0.f, 1.f);  // the direction's two draws
      random_.Range(0.f, 1.f);
      p.position = origin;
      p.velocity = glm::vec3(0.f);
      startSpeed.Pick(random_);
    } else {
      glm::vec3 direction;
      if (shape == EmitShape::Sphere) {
        // Uniform on the sphere.
        const float z = random_.Range(-1.f, 1.f), a = random_.Range(0.f, 6.2831853f), r = std::sqrt(1.f - z * z);
        direction = {r * std::cos(a), r * std::sin(a), z};
      } else {
        const float tilt = random_.Range(0.f, coneAngle) * kDeg2Rad, spin = random_.Range(0.f, 6.2831853f);
        direction = {std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin), std::cos(tilt)};
      }
      p.position = radius > 0.f ? direction * random_.Range(0.f, radius) : glm::vec3(0.f);
      p.velocity = direction * startSpeed.Pick(random_);
      if (world) {
        p.position = transform().TransformPoint(p.position);
        p.velocity = transform().TransformDirection(p.velocity);
      }
    }
    p.startColor = startColorMax.x < 0.f ? startColor : glm::mix(startColor, startColorMax, random_.Value());
    p.size = startSize.Pick(random_);
    p.age = 0.f;
    p.lifetime = std::max(1e-3f, startLifetime.Pick(random_));
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt > 0.f) {
    // Gravity is along world -y; for local simulation bring it into the object's space.
    glm::vec3 gravity(0.f, -9.81f * gravityModifier, 0.f);
    if (simulationSpace == SimulationSpace::Local && gravityModifier != 0.f)
      gravity = transform().InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
      p.age += dt;
      p.velocity += gravity * dt;
      p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  }
  if (playing_ && !stopped_) {
    time_ += dt;
    emitCarry_ += rateOverTime * dt;
    const int fromRate = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(fromRate);
    Spawn(fromRate);
    // Bursts in order of time within the cycle; a long frame may cross a cycle end.
    while (true) {
      const float cycleEnd = std::min(time_, duration);
      for (; nextBurst_ < bursts.size(); ++nextBurst_) {
        if (bursts[nextBurst_].time > cycleEnd) break;
        Spawn(bursts[nextBurst_].count);
      }
      if (time_ < duration) break;
      if (!looping) {
        stopped_ = true;
        break;
      }
      time_ -= duration;
      nextBurst_ = 0;
      if (duration <= 0.f) break;
    }
  }
  FinishIfDone();
}

void ParticleSystem::FinishIfDone() {
  if (!playing_ || !stopped_ || !particles_.empty()) return;
  playing_ = false;
  stopped_ = false;
  switch (stopAction) {
    case StopAction::None: break;
    case StopAction::Disable: sceneObject().SetActive(false); break;
    case StopAction::Destroy: scene().Destroy(&sceneObject()); break;
  }
}

void ParticleSystem::MarkDrawnByCanvas() { canvasFrame_ = Time::FrameCount(); }
bool ParticleSystem::DrawnByCanvasThisFrame() const { return canvasFrame_ == Time::FrameCount(); }

glm::vec3 ParticleSystem::ToWorld(const glm::vec3& position) const {
  return simulationSpace == SimulationSpace::Local ? transform().TransformPoint(position) : position;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  return p.startColor * colorOverLifetime.Evaluate(p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * (1.f + (endSizeMultiplier - 1.f) * (p.age / p.lifetime));
}

}  // namespace engine
