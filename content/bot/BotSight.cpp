#include "content/bot/BotSight.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "game/player/MainPlayerController.h"
#include "game/runner/RoadManager.h"

namespace content::bot {
namespace {

constexpr float kBehind = 2.f;  // a thing the runner is passing still counts

struct RoadPlace {
  float distance = 0.f;
  float offset = 0.f;
  engine::vec3 right{1.f, 0.f, 0.f};
  float halfRoad = 1.f;
};

RoadPlace PlaceOnRoad(const game::RoadManager& road, const engine::vec3& at) {
  const game::RoadManager::LevelSample sample = road.GetClosestLevelSample(at);
  RoadPlace place;
  place.distance = sample.TotalDistance;
  place.right = sample.Point.Right();
  place.halfRoad = std::max(sample.Point.RoadWidth() * 0.5f, 0.01f);
  place.offset = glm::dot(at - sample.Point.Position(), place.right) / place.halfRoad;
  return place;
}

}  // namespace

bool RoadSight::ReadNumber(const std::string& text, float& number) {
  const auto digit = std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  if (digit == text.end()) return false;
  double value = 0.0;
  for (auto c = digit; c != text.end() && std::isdigit(static_cast<unsigned char>(*c)); ++c) value = value * 10.0 + (*c - '0');
  number = static_cast<float>(value);
  return true;
}

void LookAhead(engine::Scene& scene, std::uint32_t layerMask, float ahead, RoadSight& sight) {
  sight.runnerSeen = false;
  sight.things.clear();
  const auto* road = scene.FindFirstOfType<game::RoadManager>();
  const auto* runner = scene.FindFirstOfType<game::MainPlayerController>();
  const engine::PhysicsWorld* world = engine::PhysicsWorld::Of(scene);
  if (!road || road->Roads.empty() || !runner || !world) return;
  const engine::vec3 at = runner->transform().Position();
  const RoadPlace here = PlaceOnRoad(*road, at);
  sight.runnerSeen = true;
  sight.runnerDistance = here.distance;
  sight.runnerOffset = here.offset;
  sight.roadWidth = here.halfRoad * 2.f;

  // The road may bend, so the box holds everything within reach in any direction.
  engine::physics::Aabb box{at - engine::vec3(ahead, 5.f, ahead), at + engine::vec3(ahead, 20.f, ahead)};
  world->VisitColliders(box, layerMask, [&](const engine::physics::ColliderProxy& proxy) {
    if (!proxy.collider || !proxy.object || !proxy.object->ActiveInHierarchy()) return;
    const engine::vec3 centre = (proxy.bounds.min + proxy.bounds.max) * 0.5f;
    const RoadPlace place = PlaceOnRoad(*road, centre);
    if (place.distance < here.distance - kBehind || place.distance > here.distance + ahead) return;
    const engine::vec3 half = (proxy.bounds.max - proxy.bounds.min) * 0.5f;
    const float across = std::abs(place.right.x) * half.x + std::abs(place.right.z) * half.z;
    const float along = std::abs(place.right.z) * half.x + std::abs(place.right.x) * half.z;
    SeenThing thing;
    thing.layer = proxy.layer;
    thing.distance = place.distance;
    thing.offset = place.offset;
    thing.halfWidth = across / place.halfRoad;
    thing.halfLength = along;
    for (const engine::Text3D* text : proxy.object->GetComponentsInChildren<engine::Text3D>()) {
      if (text->text.empty()) continue;
      const RoadPlace written = PlaceOnRoad(*road, text->transform().Position());
      thing.labels.push_back({text->text, written.distance, written.offset});
    }
    sight.things.push_back(std::move(thing));
  });
}

}  // namespace content::bot
