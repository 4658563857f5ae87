// Particle simulation without a renderer: counts over time, emission, stop actions, spaces.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/SceneFixture.h"

namespace {

class Particles : public testing_support::SceneFixture {
 protected:
  // Playing on awake waits for the first Step, so a test can still change any setting, or stop the
  // system, after this returns.
  engine::ParticleSystem* Make(float rate, std::vector<engine::Burst> bursts = {}, float lifetime = 1.f) {
    engine::SceneObject* object = scene.CreateObject("Effect");
    auto* system = object->AddComponent<engine::ParticleSystem>();
    system->rateOverTime = rate;
    system->bursts = std::move(bursts);
    system->startLifetime = lifetime;
    return system;
  }
};

TEST_F(Particles, RateEmitsPerSecondAndParticlesDieAfterTheirLifetime) {
  engine::ParticleSystem* system = Make(30.f, {}, 0.5f);
  system->duration = 1.f;
  system->looping = false;
  // Frames last 1/60 s, so 15 of them at 30 per second give 7.5 particles.
  Step(15);  // a quarter second: 7 or 8 particles
  EXPECT_NEAR(system->ParticleCount(), 7, 1);
  Step(30);  // 0.75 s: steady state at rate x lifetime = 15
  EXPECT_NEAR(system->ParticleCount(), 15, 1);
  // This makes 105 frames, or 1.75 s, past the 1.5 s at which the last particle dies.
  Step(60);  // the cycle ended at 1 s and the last particles lived 0.5 s more
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsAlive());
}

// A playing system makes its particle buffer once, big enough for its rate and bursts, so steady
// frames allocate nothing.
TEST_F(Particles, ThePeakFitsTheBufferMadeOnFirstUse) {
  struct Case {
    float rate;
    std::vector<engine::Burst> bursts;
    float lifetime;
    bool looping;
  };
  // The expected peaks are about 15 (30 x 0.5), 75 (15 per one-second cycle over 5 s), 60 (40 from
  // the rate plus 20 from the burst) and 200.
  const std::vector<Case> cases = {{30.f, {}, 0.5f, true},
                                   {0.f, {{0.f, 10}, {0.5f, 5}}, 5.f, true},
                                   {40.f, {{0.2f, 20}}, 2.f, false},
                                   {200.f, {}, 1.f, true}};
  for (const Case& c : cases) {
    engine::ParticleSystem* system = Make(c.rate, c.bursts, c.lifetime);
    system->duration = 1.f;
    system->looping = c.looping;
    Step(1);
    // Read after the first frame, once the buffer exists; any later growth would show up as a
    // different capacity.
    const std::size_t capacity = system->Particles().capacity();
    EXPECT_GT(capacity, 0u);
    int most = 0;
    // 480 frames are 8 s, longer than the longest lifetime of 5 s, so each system gets to its
    // peak.
    for (int frame = 0; frame < 480; ++frame) {
      Step(1);
      most = std::max(most, system->ParticleCount());
    }
    EXPECT_GT(most, 0);
    EXPECT_EQ(system->Particles().capacity(), capacity) << "rate " << c.rate << ", peak " << most;
  }
}

TEST_F(Particles, BurstsFireOncePerCycleAtTheirTimes) {
  // The 5 s lifetime outlasts the whole test, so no particle dies and the counts simply add up:
  // 10, 15, 25.
  engine::ParticleSystem* system = Make(0.f, {{0.f, 10}, {0.5f, 5}}, 5.f);
  system->duration = 1.f;
  system->looping = true;
  Step(1);
  EXPECT_EQ(system->ParticleCount(), 10);
  // With the frame before it this makes 31 frames, just past the burst at 0.5 s rather than
  // exactly on it.
  Step(30);
  EXPECT_EQ(system->ParticleCount(), 15);
  Step(30);  // second cycle started at 1 s: another burst of 10
  EXPECT_EQ(system->ParticleCount(), 25);
}

TEST_F(Particles, EmitStopClearAndTheParticleCap) {
  engine::ParticleSystem* system = Make(0.f);
  system->playOnAwake = false;
  system->maxParticles = 8;
  Step(1);
  EXPECT_FALSE(system->IsPlaying());
  // Emit works on a system that is not playing.
  system->Emit(5);
  EXPECT_EQ(system->ParticleCount(), 5);
  // Only three of these five fit under the cap of 8; the rest are dropped.
  system->Emit(5);
  EXPECT_EQ(system->ParticleCount(), 8);
  system->Clear();
  EXPECT_EQ(system->ParticleCount(), 0);
  system->rateOverTime = 60.f;
  system->Play();
  Step(10);
  EXPECT_GT(system->ParticleCount(), 0);
  // Stop ends emission but leaves living particles to age, so the count may shrink from here and
  // must not grow.
  system->Stop();
  const int before = system->ParticleCount();
  Step(10);
  EXPECT_LE(system->ParticleCount(), before);  // no new ones
  EXPECT_FALSE(system->IsEmitting());
}

TEST_F(Particles, StoppedBeforeItsFirstFrameItDoesNotPlayOnAwake) {
  engine::ParticleSystem* system = Make(60.f);
  // Stopping before the first frame cancels the pending start, although playOnAwake is left as it
  // was.
  system->Stop();
  Step(10);
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(Particles, PlayAndStopReachChildSystems) {
  engine::ParticleSystem* parent = Make(60.f);
  engine::ParticleSystem* child = Make(60.f);
  // With both automatic starts off, only the calls on the parent can set the child going.
  parent->playOnAwake = child->playOnAwake = false;
  child->transform().SetParent(&parent->transform());
  parent->Play(true);
  EXPECT_TRUE(child->IsPlaying());
  parent->Stop(true);
  EXPECT_FALSE(child->IsEmitting());
  // Passing false leaves the children alone, so the child stays stopped from the call before.
  parent->Play(false);
  EXPECT_FALSE(child->IsEmitting());
}

TEST_F(Particles, StopActionsRunWhenTheLastParticleDies) {
  engine::ParticleSystem* disabling = Make(0.f, {{0.f, 3}}, 0.2f);
  engine::ParticleSystem* destroying = Make(0.f, {{0.f, 3}}, 0.2f);
  for (auto* s : {disabling, destroying}) {
    s->looping = false;
    s->duration = 0.1f;
  }
  disabling->stopAction = engine::StopAction::Disable;
  destroying->stopAction = engine::StopAction::Destroy;
  engine::SceneObject* disabledObject = &disabling->sceneObject();
  // 5 frames are about 0.08 s, so the burst of 0.2 s particles is still alive and neither action
  // may have run.
  Step(5);
  EXPECT_TRUE(disabledObject->ActiveSelf());
  EXPECT_EQ(scene.FindObject("Effect") != nullptr, true);
  // At 25 frames, about 0.42 s, both systems have run out. The pointer destroying must not be used
  // after this, since its object is gone.
  Step(20);
  EXPECT_FALSE(disabledObject->ActiveSelf());
  EXPECT_EQ(scene.ObjectCount(), 1u);  // the destroying one is gone
}

TEST_F(Particles, WorldSimulationLeavesParticlesBehindLocalCarriesThem) {
  engine::ParticleSystem* world = Make(0.f, {}, 10.f);
  engine::ParticleSystem* local = Make(0.f, {}, 10.f);
  world->simulationSpace = engine::SimulationSpace::World;
  for (auto* s : {world, local}) {
    s->startSpeed = 0.f;
    s->Emit(1);
    // Moving the objects after the particles are born, with a start speed of zero, leaves the
    // simulation space as the only cause of a difference.
    s->transform().SetPosition({10.f, 0.f, 0.f});
  }
  Step(1);
  // Stored positions are in the system's own simulation space, so ToWorld is needed before the two
  // can be compared.
  EXPECT_NEAR(world->ToWorld(world->Particles()[0].position).x, 0.f, 1e-4f);
  EXPECT_NEAR(local->ToWorld(local->Particles()[0].position).x, 10.f, 1e-4f);
}

TEST_F(Particles, GravityPullsDownAndGradientColoursOverLifetime) {
  engine::ParticleSystem* system = Make(0.f, {}, 2.f);
  system->simulationSpace = engine::SimulationSpace::World;
  system->startSpeed = 0.f;
  system->gravityModifier = 1.f;
  // Red fades to blue and alpha falls from 1 to 0 over the 2 s lifetime, so after one second red,
  // blue and alpha should each be about 0.5.
  system->colorOverLifetime.colorKeys = {{0.f, {1.f, 0.f, 0.f}}, {1.f, {0.f, 0.f, 1.f}}};
  system->colorOverLifetime.alphaKeys = {{0.f, 1.f}, {1.f, 0.f}};
  system->Emit(1);
  Step(60);  // one second: fell 9.81 / 2 m (within the integration error), half its life
  const engine::Particle& p = system->Particles()[0];
  // Position can be read without ToWorld here because this system simulates in world space.
  EXPECT_NEAR(p.position.y, -4.9f, 0.1f);
  const glm::vec4 c = system->ColorOf(p);
  EXPECT_NEAR(c.r, 0.5f, 0.02f);
  EXPECT_NEAR(c.b, 0.5f, 0.02f);
  EXPECT_NEAR(c.a, 0.5f, 0.02f);
}

}  // namespace
