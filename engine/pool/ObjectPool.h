#pragma once
// ObjectPool<T>: reuses items that are expensive to make (projectiles, audio sources, digit meshes).
//
// The pool hands out `T*` made by the create callback and keeps released items for the next Get.
// It never deletes anything itself: the destroy callback decides what "destroy" means (delete a
// heap object, Destroy a scene object, ...). Callbacks:
//   create      makes a fresh item when none is waiting (required)
//   onGet       runs on every item handed out by Get (fresh or reused)
//   onRelease   runs on every item given back by Release
//   onDestroy   runs on items the pool drops: released past maxSize, and on Clear / destruction
//   isDestroyed optional: true for an item that is on its way out (a scene object marked for
//               deferred destruction); such an item is treated as gone
// Contract:
// - The pool knows which items are out. Releasing an item that is already waiting in the pool is
//   reported (error log) and ignored, so an item is never handed out twice; so is an item this pool
//   did not hand out, and null. collectionCheck only chooses how a double release is reported.
// - Items that something else destroys: for T derived from RefTarget (scene objects, components)
//   the pool keeps a Ref beside each item. An item whose Ref reads null, or that isDestroyed
//   reports, is dropped from the pool without any callback: it is never handed out, given back,
//   passed to a callback or counted again.
// - At most maxSize items wait in the pool; an item released when it is full is destroyed.
// - defaultCapacity is the number of waiting items the pool reserves room for up front.
// - Clear destroys the waiting items; items still out stay counted as active.
// - CountAll = CountActive + CountInactive: items created and not yet destroyed.
// - Release finds the item through an index of the items out, so giving one back costs the same
//   however many are out; the index recycles its nodes, so a steady Get/Release allocates nothing.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {

template <typename T>
class ObjectPool {
 public:
  struct Settings {
    std::function<T*()> create;
    std::function<void(T*)> onGet;
    std::function<void(T*)> onRelease;
    std::function<void(T*)> onDestroy;
    bool collectionCheck = true;
    std::size_t defaultCapacity = 10;
    std::size_t maxSize = 10000;
    std::function<bool(T*)> isDestroyed;
  };

  explicit ObjectPool(Settings settings) : settings_(std::move(settings)) {
    if (settings_.maxSize == 0) {
      LogWarning("ObjectPool: maxSize 0 would destroy every released item; using 1");
      settings_.maxSize = 1;
    }
    inactive_.reserve(std::min(settings_.defaultCapacity, settings_.maxSize));
    out_.reserve(settings_.defaultCapacity);
    outIndex_.reserve(settings_.defaultCapacity);
  }
  ObjectPool(std::function<T*()> create, std::function<void(T*)> onGet = {},
             std::function<void(T*)> onRelease = {}, std::function<void(T*)> onDestroy = {},
             bool collectionCheck = true, std::size_t defaultCapacity = 10, std::size_t maxSize = 10000)
      : ObjectPool(Settings{std::move(create), std::move(onGet), std::move(onRelease), std::move(onDestroy),
                            collectionCheck, defaultCapacity, maxSize, {}}) {}
  ~ObjectPool() { Clear(); }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // A waiting item, or a fresh one. Null only when the create callback is missing or returns null.
  T* Get() {
    T* item = nullptr;
    while (!item && !inactive_.empty()) {
      const Entry entry = inactive_.back();
      inactive_.pop_back();
      if (Alive(entry)) item = entry.item;
    }
    if (!item) {
      if (!settings_.create) {
        LogError("ObjectPool: Get() without a create callback");
        return nullptr;
      }
      item = settings_.create();
      if (!item) {
        LogError("ObjectPool: the create callback returned null");
        return nullptr;
      }
    }
    MarkOut(item);
    if (settings_.onGet) settings_.onGet(item);
    return item;
  }

  // Gives an item back. Returns false when it was refused (null, not ours, already in the pool)
  // or dropped (destroyed meanwhile).
  bool Release(T* item) {
    if (!item) {
      LogError("ObjectPool: Release(null) ignored");
      return false;
    }
    const auto out = outIndex_.find(item);
    if (out == outIndex_.end()) {
      const bool waiting = std::any_of(inactive_.begin(), inactive_.end(),
                                       [item](const Entry& e) { return e.item == item; });
      if (waiting && settings_.collectionCheck) {
        LogError("ObjectPool: an item was released twice; the second release is ignored");
      } else {
        LogError("ObjectPool: released an item the pool did not hand out; ignored");
      }
      return false;
    }
    const Entry entry = TakeOut(out);
    if (!Alive(entry)) return false;  // destroyed while out: nothing left to keep
    if (settings_.onRelease) settings_.onRelease(item);
    if (inactive_.size() < settings_.maxSize) {
      inactive_.push_back(entry);
    } else {
      DestroyItem(entry);
    }
    return true;
  }

  // Destroys every waiting item.
  void Clear() {
    // The destroy callback may reach back into the pool: detach the list first.
    std::vector<Entry> waiting;
    waiting.swap(inactive_);
    for (const Entry& entry : waiting) DestroyItem(entry);
    waiting.clear();
    // Keep the reserved room, and whatever the destroy callbacks gave back meanwhile.
    inactive_.swap(waiting);
    inactive_.insert(inactive_.end(), waiting.begin(), waiting.end());
  }

  // Cheap (no walk): whether the next Get may reuse an item. An item destroyed while waiting still
  // counts until a Get drops it.
  bool HasWaiting() const { return !inactive_.empty(); }
  std::size_t CountAll() const { return CountActive() + CountInactive(); }
  std::size_t CountInactive() const { return CountAlive(inactive_); }
  std::size_t CountActive() const { return CountAlive(out_); }
  std::size_t MaxSize() const { return settings_.maxSize; }

 private:
  static constexpr bool kTracked = std::is_base_of_v<RefTarget, T>;
  struct NoHandle {};
  using Handle = std::conditional_t<kTracked, Ref<T>, NoHandle>;
  struct Entry {
    T* item;
    Handle handle;
  };

  static Entry MakeEntry(T* item) {
    if constexpr (kTracked) {
      return Entry{item, Ref<T>(item)};
    } else {
      return Entry{item, {}};
    }
  }
  bool Alive(const Entry& entry) const {
    if constexpr (kTracked) {
      if (entry.handle.Get() != entry.item) return false;
    }
    return !(settings_.isDestroyed && settings_.isDestroyed(entry.item));
  }
  std::size_t CountAlive(const std::vector<Entry>& list) const {
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [this](const Entry& e) { return Alive(e); }));
  }
  // Records `item` as out. An entry already under its address is an item destroyed while out whose
  // memory the new item reuses: the new entry takes its place.
  void MarkOut(T* item) {
    if (const auto found = outIndex_.find(item); found != outIndex_.end()) {
      out_[found->second] = MakeEntry(item);
      return;
    }
    out_.push_back(MakeEntry(item));
    if (spareNodes_.empty()) {
      outIndex_.emplace(item, out_.size() - 1);
      return;
    }
    auto node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.key() = item;
    node.mapped() = out_.size() - 1;
    outIndex_.insert(std::move(node));
  }
  // Removes the entry `at` points to from the items out, and returns it.
  Entry TakeOut(typename std::unordered_map<T*, std::size_t>::iterator at) {
    const std::size_t slot = at->second;
    spareNodes_.push_back(outIndex_.extract(at));
    const Entry entry = out_[slot];
    if (slot + 1 != out_.size()) {
      out_[slot] = out_.back();
      outIndex_.find(out_[slot].item)->second = slot;
    }
    out_.pop_back();
    return entry;
  }
  void DestroyItem(const Entry& entry) {
    if (Alive(entry) && settings_.onDestroy) settings_.onDestroy(entry.item);
  }

  Settings settings_;
  std::vector<Entry> inactive_;
  std::vector<Entry> out_;  // handed out and not given back
  std::unordered_map<T*, std::size_t> outIndex_;  // item -> its place in out_
  std::vector<typename std::unordered_map<T*, std::size_t>::node_type> spareNodes_;  // of outIndex_, for reuse
};

}  // namespace engine
