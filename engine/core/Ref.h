#pragma once
// Ref<T>: a generational handle to an object that may be destroyed before the holder lets go.
//
// Anything that derives from RefTarget gets a slot in one table; destroying it bumps the slot's
// generation, so every Ref to it reads null from then on. Refs are plain values (8 bytes), cheap
// to copy and compare. Single-threaded, like the rest of the engine.
//
// Every target also gets an instance id: a number unique in the process and never handed out
// again (unlike the slot), for names and ids built from an object ("<id>Fall").
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class RefTarget {
 public:
  RefTarget();
  RefTarget(const RefTarget&) = delete;
  RefTarget& operator=(const RefTarget&) = delete;
  virtual ~RefTarget();

  std::uint32_t RefSlot() const { return slot_; }
  std::uint32_t RefGeneration() const { return generation_; }
  std::int64_t InstanceId() const { return instanceId_; }

  // Looks a slot up; null when the generation no longer matches.
  static RefTarget* Resolve(std::uint32_t slot, std::uint32_t generation);

 private:
  std::uint32_t slot_;
  std::uint32_t generation_;
  std::int64_t instanceId_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, a Ref is taken wherever a pointer is at hand
    // Null when the object cannot be tracked (an interface implemented by a non-target): such a
    // Ref reads as empty rather than dereferencing nothing.
    if (const RefTarget* base = target ? ToBase(target) : nullptr) {
      slot_ = base->RefSlot();
      generation_ = base->RefGeneration();
    }
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    if (generation_ == 0) return nullptr;
    RefTarget* base = RefTarget::Resolve(slot_, generation_);
    if (!base) return nullptr;
    if constexpr (std::is_base_of_v<RefTarget, T>) {
      return static_cast<T*>(base);
    } else {
      return dynamic_cast<T*>(base);
    }
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const {
    return slot_ == other.slot_ && generation_ == other.generation_;
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  void Reset() { slot_ = generation_ = 0; }

 private:
  static const RefTarget* ToBase(const T* target) {
    if constexpr (std::is_base_of_v<RefTarget, T>) {
      return static_cast<const RefTarget*>(target);
    } else {
      return dynamic_cast<const RefTarget*>(target);
    }
  }
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;  // 0 means empty
};

}  // namespace engine
