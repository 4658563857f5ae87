#pragma once
// TweenSystem: the store and the clock of every tween and sequence of one scene.
//
// It steps in the Tweens phase of the frame (after updates, before timers). Most code never
// touches it: the functions of Tweens.h create tweens in the current scene's system and return
// handles (Tween.h). What lives here:
// - Capacity: SetCapacity(tweens, sequences) preallocates the records; past it the store grows
//   (one warning line), it never refuses a tween. Records sit in fixed chunks, so growing never
//   moves a record under a running callback, and a steady frame allocates nothing.
// - Slots are recycled; each carries a generation, so an old handle reads "inactive" forever.
// - Records of killed tweens are cleared only when no tween code is running, so a callback may
//   kill its own tween (or any other) at any time.
// - Destroying the system (with its scene) drops every tween without callbacks.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenData.h"

namespace engine::tween {

class TweenSystem final : public SceneSystem, public RefTarget {
 public:
  TweenSystem();
  ~TweenSystem() override;

  static TweenSystem& Of(Scene& scene);  // added to the scene on first use
  static TweenSystem& Current();         // of Scene::Current()

  void Step(FramePhase phase) override;

  void SetCapacity(int tweens, int sequences);
  int TweenCapacity() const { return tweenCapacity_; }
  int SequenceCapacity() const { return sequenceCapacity_; }
  int TweenCount() const { return liveTweens_; }        // live tweens, nested ones included
  int SequenceCount() const { return liveSequences_; }  // live sequences, nested ones included
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  Ease DefaultEase() const { return defaultEase_; }

  // --- Used by the handles and the factories; not meant for game code. ---
  std::uint32_t Create(detail::Kind kind);
  detail::TweenData* Find(std::uint32_t slot, std::uint32_t generation);
  const detail::TweenData* Find(std::uint32_t slot, std::uint32_t generation) const;
  detail::TweenData& At(std::uint32_t slot) { return chunks_[slot / kChunk][slot % kChunk]; }
  const detail::TweenData& At(std::uint32_t slot) const { return chunks_[slot / kChunk][slot % kChunk]; }
  const detail::TweenData& RootOf(const detail::TweenData& t) const;

  void Complete(detail::TweenData& t, bool withCallbacks);
  void Kill(detail::TweenData& t, bool complete);
  void Restart(detail::TweenData& t, bool includeDelay);
  // Puts `child` on `sequence`'s timeline at `at` (child == kNoSlot: a callback). False when refused.
  bool Insert(detail::TweenData& sequence, double at, detail::TweenData* child, std::function<void()> callback);

  // Root tweens matching `match`; returns how many `action` was applied to.
  int ForEachRoot(const std::function<bool(const detail::TweenData&)>& match,
                  const std::function<void(detail::TweenData&)>& action);

 private:
  static constexpr std::uint32_t kChunk = 128;
  struct RootEntry {
    std::uint32_t slot;
    std::uint32_t generation;
  };
  class Busy;

  enum class Link { Keep, Kill, Complete };
  static Link LinkAction(const detail::TweenData& t);
  void Reserve(std::size_t slots);
  void Advance(detail::TweenData& t, float dt);
  void Settle(detail::TweenData& t);
  void RunComplete(detail::TweenData& t, bool withCallbacks);
  void KillNow(detail::TweenData& t, bool callOnKill);
  void FlushFree();
  bool Stopped(const detail::TweenData& t) const;
  bool Call(std::function<void()>& fn, const detail::TweenData& t);

  // The timeline.
  void Startup(detail::TweenData& t);
  void GotoPosition(detail::TweenData& t, double to, bool fire);
  void Render(detail::TweenData& t, std::int64_t loop, double from, double to, bool fire);
  void MoveSequence(detail::TweenData& sequence, double from, double to, bool fire);
  void GotoChild(detail::TweenData& child, double to, bool fire);
  void Rewind(detail::TweenData& t);
  void RewindChildren(detail::TweenData& sequence);

  std::vector<std::unique_ptr<detail::TweenData[]>> chunks_;
  std::uint32_t size_ = 0;  // slots handed out at least once
  std::vector<std::uint32_t> free_;           // recycled slots without an item list
  std::vector<std::uint32_t> freeWithItems_;  // recycled slots that keep one (sequences had them)
  std::vector<std::uint32_t> pendingFree_;
  std::vector<RootEntry> roots_;  // in creation order; stale entries dropped after each step
  int depth_ = 0;
  bool flushing_ = false;
  bool dying_ = false;
  int tweenCapacity_ = 0;
  int sequenceCapacity_ = 0;
  int liveTweens_ = 0;
  int liveSequences_ = 0;
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine::tween
