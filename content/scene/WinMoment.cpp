#include "content/scene/WinMoment.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/runner/RunnerLevel.h"

namespace content {

namespace {

namespace tw = engine::tween;

// Two bright colours a side's particles pick between: a mix of two near colours stays bright.
struct ConfettiColors {
  engine::vec4 a, b;
};
constexpr ConfettiColors kColors[] = {
    {{1.f, 0.22f, 0.3f, 1.f}, {1.f, 0.6f, 0.1f, 1.f}},   // red to orange
    {{0.15f, 0.75f, 1.f, 1.f}, {0.45f, 0.35f, 1.f, 1.f}},  // sky to violet
    {{1.f, 0.9f, 0.15f, 1.f}, {0.4f, 1.f, 0.3f, 1.f}},   // yellow to green
    {{1.f, 0.4f, 0.85f, 1.f}, {1.f, 1.f, 1.f, 1.f}},     // pink to white
};
constexpr float kAhead = 5.f;   // metres in front of the camera
constexpr float kAside = 2.6f;  // either side of the view's centre line
constexpr float kBelow = 2.2f;  // under the view's centre line

engine::ParticleSystem* AddConfetti(engine::Scene& scene, engine::SceneObject* parent, const ConfettiColors& colors) {
  auto* ps = scene.CreateObject("Confetti", parent)->AddComponent<engine::ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  ps->duration = 0.5f;
  ps->rateOverTime = 0.f;
  ps->bursts = {{0.f, 45}, {0.25f, 25}};
  ps->shape = engine::EmitShape::Cone;
  ps->coneAngle = 18.f;
  ps->radius = 0.2f;
  ps->startSpeed = {7.f, 12.f};
  ps->startLifetime = {1.2f, 2.f};
  ps->startSize = {0.09f, 0.17f};
  ps->startColor = colors.a;
  ps->startColorMax = colors.b;
  ps->gravityModifier = 0.9f;
  ps->colorOverLifetime.alphaKeys = {{0.f, 1.f}, {0.75f, 1.f}, {1.f, 0.f}};
  ps->simulationSpace = engine::SimulationSpace::World;
  return ps;
}

}  // namespace

void WinMoment::OnCreate() {
  for (const ConfettiColors& colors : kColors) _confetti.emplace_back(AddConfetti(scene(), &sceneObject(), colors));
  if (game::LevelManager* levels = levelManager.Get())
    _created = levels->OnRunnerLevelCreated.Subscribe([this](game::RunnerLevel* level) {
      Follow(level ? level->sceneObject().GetComponentInChildren<game::EndingAreaBase>(true) : nullptr);
    });
}

void WinMoment::Follow(game::EndingAreaBase* ending) {
  _ending = ending;
  _played = false;
}

void WinMoment::Update() {
  const game::EndingAreaBase* ending = _ending.Get();
  if (!ending || _played || !ending->IsEndingAnimationActive()) return;
  _played = true;
  Play();
}

void WinMoment::Play() {
  if (const engine::Camera* view = camera.Get()) {
    const engine::Transform& eye = view->transform();
    const engine::vec3 centre = eye.Position() + eye.Forward() * kAhead - eye.Up() * kBelow;
    for (std::size_t i = 0; i < _confetti.size(); ++i) {
      engine::ParticleSystem* ps = _confetti[i].Get();
      if (!ps) continue;
      const float side = i < _confetti.size() / 2 ? -1.f : 1.f;  // a warm and a cool colour each side
      const engine::vec3 at = centre + eye.Right() * (side * kAside);
      // Up and in across the view, a little away from the camera, so the pieces fall in front of it.
      const engine::vec3 aim = eye.Up() * 1.f - eye.Right() * (side * 0.45f) + eye.Forward() * 0.35f;
      ps->transform().SetPosition(at);
      ps->transform().SetRotation(engine::LookRotation(aim, eye.Forward()));
      ps->Play();
    }
  }
  if (engine::Transform* body = runnerBody ? runnerBody() : nullptr) Celebrate(*body);
}

void WinMoment::Celebrate(engine::Transform& body) {
  const engine::vec3 rest = body.LocalPosition();
  tw::JumpLocal(body, rest, 0.7f, 2, kCelebrationSeconds).SetLink(&body.sceneObject());
  tw::RotateBy(body, engine::vec3(0.f, 1.f, 0.f), 360.f, kCelebrationSeconds).SetLink(&body.sceneObject());
}

}  // namespace content
