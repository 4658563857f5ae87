#pragma once
// Small value types of the tween API: loop kinds, clocks, ids.
#include <cstdint>
#include <string_view>

namespace engine::tween {

// How a looping tween starts its next loop.
enum class LoopType {
  Restart,      // from the start values again
  Yoyo,         // backwards, then forwards again (ping-pong); the ease is mirrored on the way back
  Incremental,  // from where the last loop ended, by the same change (positions, values, turns)
};

// What a linked object does to its tween (SetLink). Checked at each Tweens phase: "disabled" is the
// object no longer active in the hierarchy, "destroyed" destroyed or marked for destruction.
// A kill through the link is silent (no callback, OnKill included); a completion runs the
// completion callbacks and OnKill, as Kill(true) does.
enum class LinkBehaviour {
  KillOnDestroy,      // killed once the object is destroyed
  CompleteOnDestroy,  // completed once the object is marked for destruction (killed if already gone)
  KillOnDisable,      // killed once the object is disabled (or destroyed)
  CompleteOnDisable,  // completed once the object is disabled; killed once destroyed
};

// Which clock drives a tween: the game clock (scaled, stops at time scale 0) or the real one.
enum class Clock { Game, Real };

// A tween id, given as a number or a text. Texts are kept as a 64-bit hash, so setting one never
// allocates; the number 5 and the text "5" are different ids.
class TweenId {
 public:
  constexpr TweenId() = default;
  constexpr TweenId(int id) : value_(static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) | kNumberTag) {}  // NOLINT
  constexpr TweenId(std::string_view text) : value_(Hash(text) & ~kNumberTag) {  // NOLINT
    if (value_ == 0) value_ = 1;
  }
  constexpr TweenId(const char* text) : TweenId(std::string_view(text)) {}  // NOLINT
  constexpr bool IsSet() const { return value_ != 0; }
  constexpr bool operator==(const TweenId&) const = default;

 private:
  static constexpr std::uint64_t kNumberTag = 1ull << 63;
  static constexpr std::uint64_t Hash(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : text) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
    return h;
  }
  std::uint64_t value_ = 0;
};

}  // namespace engine::tween
