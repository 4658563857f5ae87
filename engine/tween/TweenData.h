#pragma once
// Internal: the record behind every tween and sequence, and the value maths of a single tween.
// Only the tween library includes this header.
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween::detail {

inline constexpr std::uint32_t kNoSlot = 0xffffffffu;

enum class Kind : std::uint8_t { Tweener, Sequence };

// What a tween reads and writes.
enum class Channel : std::uint8_t { None, Position, LocalPosition, Rotation, LocalRotation, Scale, Custom };

// How the value follows the eased progress.
enum class Shape : std::uint8_t {
  None,   // delayed call: no value
  Line,   // start + change * e, on the components in the mask
  Turn,   // start rotation, then `angle` degrees about `axis` (local or world) times e
  Punch,  // start + a damped swing towards `strength` and back
  Shake,  // start + random offsets within `strength`
  Jump,   // along the line to the end, hopping `jumps` times `power` high along world up
};

template <typename V>
struct Accessor {
  std::function<V()> get;
  std::function<void(V)> set;
};
using CustomAccess = std::variant<std::monostate, Accessor<float>, Accessor<vec2>, Accessor<vec3>, Accessor<vec4>>;

struct EaseSpec {
  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  std::function<float(float)> custom;  // wins over `ease` when set
  float operator()(float t) const { return custom ? custom(t) : EaseValue(ease, t, overshoot); }
  bool IsLinear() const { return !custom && ease == Ease::Linear; }
};

struct SequenceItem {
  double at = 0.0;                  // start on the sequence's timeline
  std::uint32_t child = kNoSlot;    // a tween or sequence owned by the sequence, or
  std::function<void()> callback;   // a callback at `at`
};

struct TweenData {
  // Identity.
  std::uint32_t self = kNoSlot;
  std::uint32_t generation = 1;
  bool alive = false;
  Kind kind = Kind::Tweener;
  std::uint32_t parent = kNoSlot;  // the owning sequence

  // Settings.
  float duration = 0.f;  // one loop; the speed when speedBased, until start-up
  float delay = 0.f;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  EaseSpec ease;
  bool autoKill = true;
  bool speedBased = false;
  bool relative = false;
  Clock clock = Clock::Game;
  float timeScale = 1.f;
  TweenId id;
  const void* target = nullptr;
  Ref<SceneObject> link;
  bool hasLink = false;
  LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;

  // Play state.
  bool playing = true;
  bool started = false;    // start-up done (start values captured)
  bool completed = false;  // reached the end of its last loop
  float delayLeft = 0.f;   // of a top-level tween
  double position = -1.0;  // time past the delay, loops included; < 0 before the very beginning
  bool updating = false;   // a root whose update or command is running (commands wait, see Pending)
  enum class Pending : std::uint8_t { None, Complete, CompleteSilently, CompleteAndKill, Restart, RestartNoDelay };
  Pending pending = Pending::None;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // Tweener values.
  Channel channel = Channel::None;
  Shape shape = Shape::None;
  std::uint8_t mask = 0;  // components written by Line: bit 0 = x ... bit 3 = w
  Transform* transform = nullptr;
  Ref<SceneObject> transformOwner;  // the transform is only touched while its object lives
  CustomAccess access;
  vec4 startValue{0.f};
  vec4 endValue{0.f};  // as given (relative or absolute)
  vec4 change{0.f};
  quat startRotation{1.f, 0.f, 0.f, 0.f};
  quat endRotation{1.f, 0.f, 0.f, 0.f};  // Turn towards a rotation (when !byAxis)
  vec3 axis{0.f, 1.f, 0.f};
  float angle = 0.f;  // degrees
  bool byAxis = false;
  bool worldAxis = false;
  vec3 strength{0.f};  // punch, shake
  int vibrato = 10;
  float elasticity = 1.f;
  float randomness = 90.f;
  bool fadeOut = true;
  std::uint64_t seed = 0;
  float power = 0.f;  // jump
  int jumps = 1;

  // Sequence.
  std::vector<SequenceItem> items;  // sorted by `at`, insertion order among equals
  double sequenceDuration = 0.0;
  double lastInsertAt = 0.0;  // where Join puts the next tween

  bool IsRoot() const { return parent == kNoSlot; }
};

// Seconds of one loop; a duration that is negative or not a number counts as 0.
inline double LoopSeconds(const TweenData& t) {
  const double length = t.kind == Kind::Sequence ? t.sequenceDuration : static_cast<double>(t.duration);
  return length > 0.0 ? length : 0.0;
}
// Times given by callers (delays, intervals, positions): negative or not a number counts as 0.
inline float NonNegative(float seconds) { return seconds > 0.f ? seconds : 0.f; }

// Reads the start values and works out the change (and a speed-based duration).
void CaptureStart(TweenData& t);
// Writes the value at eased progress `e` of loop `loop` (incremental loops add up).
void ApplyValue(TweenData& t, std::int64_t loop, float e);
// True when the target of a transform tween is gone or on its way out.
bool TargetLost(const TweenData& t);

}  // namespace engine::tween::detail
