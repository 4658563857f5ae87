/*
 * Describes what lies on the road around the runner in road terms: distance along it and offset
 * across it, where -1 and 1 are the edges. RoadWatch::Look finds the road and the runner, places
 * the runner, then visits nearby colliders and adds one SeenThing for each that counts.
 * PlaceOnRoad does the conversion, and its results are cached per collider between looks.
 */
#include "content/bot/BotSight.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/TagsAndLayers.h"
#include "game/elements/MoneyRollCollectable.h"
#include "game/player/MainPlayerController.h"
#include "game/runner/RoadManager.h"

namespace content::bot {
namespace {

constexpr float kBehind = 2.f;  // a thing the runner is passing still counts

RoadPlace PlaceOnRoad(const game::RoadManager& road, const engine::vec3& at) {
  const game::RoadManager::LevelSample sample = road.GetClosestLevelSample(at);
  RoadPlace place;
  place.distance = sample.TotalDistance;
  place.at = at;
  place.right = sample.Point.Right();
  place.forward = sample.Point.Forward();
  // The floor keeps the division below from meeting a zero width. With a half road of 4, a point 2
  // to the right of the centre line gets offset 0.5.
  place.halfRoad = std::max(sample.Point.RoadWidth() * 0.5f, 0.01f);
  place.offset = glm::dot(at - sample.Point.Position(), place.right) / place.halfRoad;
  return place;
}

}  // namespace

// Needs no second road lookup: the road is taken as straight around the thing, so this holds for
// points close to it.
SeenLabel RoadPlace::Near(const engine::vec3& point, std::string text) const {
  const engine::vec3 d = point - at;
  return {std::move(text), distance + glm::dot(d, forward), offset + glm::dot(d, right) / halfRoad};
}

// Reads the first run of digits only, without sign or fraction: "+15" gives 15 and "2.5" gives 2.
bool RoadSight::ReadNumber(const std::string& text, float& number) {
  const auto digit = std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  if (digit == text.end()) return false;
  double value = 0.0;
  for (auto c = digit; c != text.end() && std::isdigit(static_cast<unsigned char>(*c)); ++c) value = value * 10.0 + (*c - '0');
  number = static_cast<float>(value);
  return true;
}

void RoadWatch::Look(engine::Scene& scene, std::uint32_t layerMask, float ahead, RoadSight& sight) {
  // Cleared before any early return, so a look without road or runner leaves no things from the
  // last one.
  sight.runnerSeen = false;
  sight.things.clear();
  // Looked for again only once the level they belong to is gone.
  if (!road_.Get()) road_ = scene.FindFirstOfType<game::RoadManager>();
  if (!runner_.Get()) runner_ = scene.FindFirstOfType<game::MainPlayerController>();
  const game::RoadManager* road = road_.Get();
  const game::MainPlayerController* runner = runner_.Get();
  // Cached distances are measured along one road and mean nothing on another.
  if (road != placesOn_) places_.clear(), placesOn_ = road;
  const engine::PhysicsWorld* world = engine::PhysicsWorld::Of(scene);
  if (!road || road->Roads.empty() || !runner || !world) return;
  const engine::vec3 at = runner->transform().Position();
  const RoadPlace here = PlaceOnRoad(*road, at);
  sight.runnerSeen = true;
  sight.runnerDistance = here.distance;
  sight.runnerOffset = here.offset;
  sight.roadWidth = here.halfRoad * 2.f;
  sight.runnerX = at.x;
  // World x gained per unit of offset: 4 where the road runs straight along z with a half width of
  // 4.
  sight.xPerOffset = here.right.x * here.halfRoad;

  // The road may bend, so the box holds everything within reach in any direction.
  engine::physics::Aabb box{at - engine::vec3(ahead, 5.f, ahead), at + engine::vec3(ahead, 20.f, ahead)};
  const std::uint32_t pickupLayer = 1u << game::TagsAndLayers::DefaultLayerIndex();
  world->VisitColliders(box, layerMask | pickupLayer, [&](const engine::physics::ColliderProxy& proxy) {
    if (!proxy.collider || !proxy.object || !proxy.object->ActiveInHierarchy()) return;
    const bool pickup = proxy.trigger && proxy.object->GetComponent<game::MoneyRollCollectable>() != nullptr;
    // The query was widened by the pickups' layer; this drops whatever else that layer brought in
    // unasked.
    if (!pickup && ((1u << proxy.layer) & layerMask) == 0) return;
    const engine::vec3 centre = (proxy.bounds.min + proxy.bounds.max) * 0.5f;
    auto known = places_.find(proxy.collider);
    // A thing that stands still is placed once; one that moved is placed again.
    if (known == places_.end() || known->second.at != centre)
      known = places_.insert_or_assign(proxy.collider, PlaceOnRoad(*road, centre)).first;
    const RoadPlace& place = known->second;
    // The box reaches every way, so the cut is made along the road: runner at 100 and `ahead` 30
    // keep 98 to 130.
    if (place.distance < here.distance - kBehind || place.distance > here.distance + ahead) return;
    const engine::vec3 half = (proxy.bounds.max - proxy.bounds.min) * 0.5f;
    // Projects the world-aligned box onto the road's axes. With right along x, across is half.x;
    // after a quarter turn it is half.z.
    const float across = std::abs(place.right.x) * half.x + std::abs(place.right.z) * half.z;
    const float along = std::abs(place.right.z) * half.x + std::abs(place.right.x) * half.z;
    SeenThing thing;
    thing.layer = proxy.layer;
    thing.pickup = pickup;
    thing.distance = place.distance;
    thing.offset = place.offset;
    thing.halfWidth = across / place.halfRoad;
    thing.halfLength = along;
    thing.worldX = centre.x;
    thing.worldHalfX = half.x;
    for (const engine::Text3D* text : proxy.object->GetComponentsInChildren<engine::Text3D>()) {
      if (text->text.empty()) continue;
      thing.labels.push_back(place.Near(text->transform().Position(), text->text));
    }
    sight.things.push_back(std::move(thing));
  });
}

}  // namespace content::bot
