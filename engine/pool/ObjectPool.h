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
#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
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
    out_.push_back(MakeEntry(item));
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
    const auto out = std::find_if(out_.begin(), out_.end(), [item](const Entry& e) { return e.item == item; });
    if (out == out_.end()) {
      const bool waiting = std::any_of(inactive_.begin(), inactive_.end(),
                                       [item](const Entry& e) { return e.item == item; });
      if (waiting && settings_.collectionCheck) {
        LogError("ObjectPool: an item was released twice; the second release is ignored");
      } else {
        LogError("ObjectPool: released an item the pool did not hand out; ignored");
      }
      return false;
    }
    const Entry entry = *out;
    *out = out_.back();
    out_.pop_back();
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
  void DestroyItem(const Entry& entry) {
    if (Alive(entry) && settings_.onDestroy) settings_.onDestroy(entry.item);
  }

  Settings settings_;
  std::vector<Entry> inactive_;
  std::vector<Entry> out_;  // handed out and not given back
};

}  // namespace engine
