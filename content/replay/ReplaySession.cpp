/*
 * Records and replays a run through the input source interface, with Feed called once per frame.
 * The recorder stamps tapped events with the frame, notes changes of step and hashes the scene at
 * intervals. The player queues those events at the same frames and compares the same hash at the
 * same point of its own Feed. Both change global Input state for as long as they live.
 */
#include "content/replay/ReplaySession.h"

#include <bit>
#include <cstring>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace content::replay {
namespace {

// FNV-1a over the bits of each value.
struct Hasher {
  std::uint64_t value = 14695981039346656037ull;
  void Add(std::uint32_t bits) {
    for (int i = 0; i < 4; ++i) {
      // Takes the lowest byte first, whatever the machine's byte order.
      value ^= (bits >> (8 * i)) & 0xFFu;
      value *= 1099511628211ull;
    }
  }
  // Hashes the exact bits, so even 0 and -0 count as different.
  void Add(float f) { Add(std::bit_cast<std::uint32_t>(f)); }
};

// An inactive object is skipped with its whole subtree.
void HashTree(const engine::Transform& t, Hasher& h) {
  if (!t.sceneObject().ActiveInHierarchy()) return;
  const engine::vec3 p = t.LocalPosition();
  const engine::quat r = t.LocalRotation();
  const engine::vec3 s = t.LocalScale();
  for (float f : {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z}) h.Add(f);
  const auto& children = t.Children();
  // The count includes inactive children, and it marks where a child list begins, so the same
  // values under another parent give another hash.
  h.Add(static_cast<std::uint32_t>(children.size()));
  for (const engine::Transform* child : children) HashTree(*child, h);
}

}  // namespace

std::uint64_t StateHash(const engine::Scene& scene) {
  Hasher h;
  for (const engine::SceneObject* root : scene.RootObjects()) HashTree(root->transform(), h);
  return h.value;
}

ReplayRecorder::ReplayRecorder(engine::Scene& scene, Replay header) : scene_(scene), replay_(std::move(header)) {
  engine::Input::SetQueueTap([this](const engine::InputEvent& e) { pending_.push_back(e); });
}

// The tap holds `this`, so it must be removed before the recorder goes.
ReplayRecorder::~ReplayRecorder() { engine::Input::SetQueueTap({}); }

void ReplayRecorder::Feed(long long frame) {
  replay_.frames = frame;
  const float step = engine::Time::UnscaledDeltaTime();
  // Stores a step only when it changes: 100 frames of equal length make one entry.
  if (replay_.steps.empty() || replay_.steps.back().seconds != step) replay_.steps.push_back({frame, step});
  for (const engine::InputEvent& e : pending_) replay_.events.push_back({frame, e});
  pending_.clear();
  if (frame % kHashInterval == 0) replay_.checks.push_back({frame, StateHash(scene_)});
}

ReplayPlayer::ReplayPlayer(const engine::Scene& scene, const Replay& replay, bool verify)
    : scene_(scene), replay_(replay), verify_(verify) {
  engine::Input::SetDeviceEvents(engine::Input::DeviceEvents::None);
}

ReplayPlayer::~ReplayPlayer() { engine::Input::SetDeviceEvents(engine::Input::DeviceEvents::All); }

// Must be called once per frame, since it counts frames itself, from 1. With steps at frames 1 and
// 5, calls 1 to 4 return the first and call 5 the second.
float ReplayPlayer::NextStep() {
  ++stepFrame_;
  while (nextStep_ < replay_.steps.size() && replay_.steps[nextStep_].frame <= stepFrame_)
    step_ = replay_.steps[nextStep_++].seconds;
  return step_;
}

void ReplayPlayer::Feed(long long frame) {
  while (nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame <= frame)
    engine::Input::Queue(replay_.events[nextEvent_++].event);
  // After the first difference, events are still queued but no further hash is compared, so
  // firstDifference_ keeps the earliest frame.
  if (!verify_ || Diverged()) return;
  while (nextCheck_ < replay_.checks.size() && replay_.checks[nextCheck_].frame < frame) ++nextCheck_;
  if (nextCheck_ >= replay_.checks.size() || replay_.checks[nextCheck_].frame != frame) return;
  if (StateHash(scene_) == replay_.checks[nextCheck_++].hash) {
    ++matched_;
    return;
  }
  firstDifference_ = frame;
  engine::App::Quit();
}

}  // namespace content::replay
