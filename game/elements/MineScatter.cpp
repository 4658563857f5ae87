/*
 * Spawns mines at one point, hides them and gives each its own tween sequence, which shows it,
 * throws it and reports it. Throw returns at once, while the landings are reported later through
 * the callback.
 */
#include "game/elements/MineScatter.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

// The throw leans up to 20 degrees to either side of straight back: v = 0.5 and r = 2 give 10
// degrees, landing about 0.35 to the side and 1.97 behind.
engine::vec3 MineScatter::LandingPoint(const engine::vec3& from, float v, int sign, float r) {
  const engine::quat turn = engine::AngleAxis(v * static_cast<float>(sign) * 20.f, engine::vec3(0.f, 1.f, 0.f));
  const engine::vec3 dir = turn * engine::vec3(0.f, 0.f, -1.f);
  return {from.x + dir.x * r, 0.f, from.z + dir.z * r};
}

std::vector<engine::SceneObject*> MineScatter::Throw(const engine::vec3& from, engine::SceneObject* parent,
                                                     const std::function<void(engine::Transform&)>& onLanded) const {
  std::vector<engine::SceneObject*> mines;
  if (templates.empty()) return mines;
  engine::Random& random = engine::Random::Global();
  for (int i = 0; i < std::max(1, count); ++i) {
    const auto& tmpl = templates[static_cast<std::size_t>(random.Range(0, static_cast<int>(templates.size())))];
    engine::SceneObject* mine = engine::Spawn(tmpl, parent);
    if (!mine) continue;
    engine::Transform& t = mine->transform();
    t.SetPositionAndRotation(from, engine::quat(1.f, 0.f, 0.f, 0.f));
    // Drawn in separate statements, because the evaluation order of function arguments is
    // unspecified and could swap the draws.
    const float v = random.Value();
    const int sign = random.Sign();
    const engine::vec3 landing = LandingPoint(from, v, sign, random.Range(radiusMinMax.x, radiusMinMax.y));
    const float duration = random.Range(jumpDurationMinMax.x, jumpDurationMinMax.y);
    const float power = random.Range(jumpPowerMinMax.x, jumpPowerMinMax.y);
    const float pause = random.Range(appendIntervalMinMax.x, appendIntervalMinMax.y);
    t.SetLocalScale(engine::vec3(0.001f));
    mine->SetActive(false);
    // The callbacks hold the raw mine pointer, so the link ends the sequence if the mine is
    // destroyed early. onLanded is captured by copy because it runs after Throw has returned.
    engine::tween::NewSequence()
        .AppendCallback([mine] {
          mine->transform().SetLocalScale(engine::vec3(0.001f));
          mine->SetActive(true);
        })
        .Append(engine::tween::Jump(t, landing, power, std::max(1, jumpCount), duration))
        .Join(engine::tween::Scale(t, 1.f, duration))
        .AppendInterval(pause)
        .SetLink(mine, engine::tween::LinkBehaviour::KillOnDestroy)
        .OnComplete([mine, onLanded] {
          if (onLanded) onLanded(mine->transform());
        });
    mines.push_back(mine);
  }
  return mines;
}

}  // namespace game
