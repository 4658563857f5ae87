#pragma once
// ObjectPool<T>: reuses items that are expensive to make (projectiles, audio sources, digit meshes).
//
// The pool hands out `T*` made by the create callback and keeps released items for the next Get.
// It never deletes anything itself: the destroy callback decides what "destroy" means (delete a
// heap object, Destroy a scene object, ...). Callbacks:
//   create    makes a fresh item when none is waiting (required)
//   onGet     runs on every item handed out by Get (fresh or reused)
//   onRelease runs on every item given back by Release
//   onDestroy runs on items the pool drops: released past maxSize, and on Clear / destruction
// Contract:
// - With collectionCheck on, releasing an item that is already waiting in the pool is reported
//   (error log) and ignored, so an item is never handed out twice; so is an item this pool did not
//   hand out (it would be handed out later as one of ours). Releasing null, or more items than
//   are out, is reported and ignored too, so the counts stay true.
// - At most maxSize items wait in the pool; an item released when it is full is destroyed.
// - defaultCapacity is the number of waiting items the pool reserves room for up front.
// - Clear destroys the waiting items; items still out stay counted as active.
// - CountAll = CountActive + CountInactive: items created and not yet destroyed.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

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
  };

  explicit ObjectPool(Settings settings) : settings_(std::move(settings)) {
    if (settings_.maxSize == 0) {
      LogWarning("ObjectPool: maxSize 0 would destroy every released item; using 1");
      settings_.maxSize = 1;
    }
    inactive_.reserve(std::min(settings_.defaultCapacity, settings_.maxSize));
    if (settings_.collectionCheck) out_.reserve(settings_.defaultCapacity);
  }
  ObjectPool(std::function<T*()> create, std::function<void(T*)> onGet = {},
             std::function<void(T*)> onRelease = {}, std::function<void(T*)> onDestroy = {},
             bool collectionCheck = true, std::size_t defaultCapacity = 10, std::size_t maxSize = 10000)
      : ObjectPool(Settings{std::move(create), std::move(onGet), std::move(onRelease), std::move(onDestroy),
                            collectionCheck, defaultCapacity, maxSize}) {}
  ~ObjectPool() { Clear(); }
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // A waiting item, or a fresh one. Null only when the create callback is missing or returns null.
  T* Get() {
    T* item = nullptr;
    if (!inactive_.empty()) {
      item = inactive_.back();
      inactive_.pop_back();
    } else {
      if (!settings_.create) {
        LogError("ObjectPool: Get() without a create callback");
        return nullptr;
      }
      item = settings_.create();
      if (!item) {
        LogError("ObjectPool: the create callback returned null");
        return nullptr;
      }
      ++countAll_;
    }
    if (settings_.collectionCheck) out_.push_back(item);
    if (settings_.onGet) settings_.onGet(item);
    return item;
  }

  // Gives an item back. Returns false when it was refused (null, or already in the pool).
  bool Release(T* item) {
    if (!item) {
      LogError("ObjectPool: Release(null) ignored");
      return false;
    }
    if (settings_.collectionCheck && std::find(inactive_.begin(), inactive_.end(), item) != inactive_.end()) {
      LogError("ObjectPool: an item was released twice; the second release is ignored");
      return false;
    }
    if (settings_.collectionCheck) {
      const auto out = std::find(out_.begin(), out_.end(), item);
      if (out == out_.end()) {
        LogError("ObjectPool: released an item the pool did not hand out; ignored");
        return false;
      }
      *out = out_.back();
      out_.pop_back();
    } else if (inactive_.size() >= countAll_) {
      // Every item this pool made is already waiting: this one came from elsewhere.
      LogError("ObjectPool: released an item the pool did not hand out; ignored");
      return false;
    }
    if (settings_.onRelease) settings_.onRelease(item);
    if (inactive_.size() < settings_.maxSize) {
      inactive_.push_back(item);
    } else {
      DestroyItem(item);
    }
    return true;
  }

  // Destroys every waiting item.
  void Clear() {
    // The destroy callback may reach back into the pool: detach the list first.
    std::vector<T*> waiting;
    waiting.swap(inactive_);
    for (T* item : waiting) DestroyItem(item);
    waiting.clear();
    // Keep the reserved room, and whatever the destroy callbacks gave back meanwhile.
    inactive_.swap(waiting);
    inactive_.insert(inactive_.end(), waiting.begin(), waiting.end());
  }

  std::size_t CountAll() const { return countAll_; }
  std::size_t CountInactive() const { return inactive_.size(); }
  std::size_t CountActive() const { return countAll_ - inactive_.size(); }
  std::size_t MaxSize() const { return settings_.maxSize; }

 private:
  void DestroyItem(T* item) {
    --countAll_;
    if (settings_.onDestroy) settings_.onDestroy(item);
  }

  Settings settings_;
  std::vector<T*> inactive_;
  std::vector<T*> out_;  // handed out and not given back (kept only with collectionCheck)
  std::size_t countAll_ = 0;
};

}  // namespace engine
