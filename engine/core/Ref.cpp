#include "engine/core/Ref.h"

namespace engine {
namespace {

struct SlotEntry {
  RefTarget* target = nullptr;
  std::uint32_t generation = 1;
};

struct RefTable {
  std::vector<SlotEntry> slots;
  std::vector<std::uint32_t> freeSlots;
  std::int64_t lastInstanceId = 0;  // 64 bits: a million new objects a second run for 290,000 years
};

RefTable& Table() {
  static RefTable table;
  return table;
}

}  // namespace

RefTarget::RefTarget() {
  RefTable& t = Table();
  if (!t.freeSlots.empty()) {
    slot_ = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot_ = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
    // Room for every slot to be free at once, so that a destructor never allocates.
    if (t.freeSlots.capacity() < t.slots.capacity()) t.freeSlots.reserve(t.slots.capacity());
  }
  t.slots[slot_].target = this;
  generation_ = t.slots[slot_].generation;
  instanceId_ = ++t.lastInstanceId;
}

RefTarget::~RefTarget() {
  RefTable& t = Table();
  SlotEntry& e = t.slots[slot_];
  e.target = nullptr;
  // Generation 0 means "empty Ref"; skip it when the counter wraps.
  if (++e.generation == 0) e.generation = 1;
  t.freeSlots.push_back(slot_);
}

RefTarget* RefTarget::Resolve(std::uint32_t slot, std::uint32_t generation) {
  RefTable& t = Table();
  if (slot >= t.slots.size()) return nullptr;
  const SlotEntry& e = t.slots[slot];
  return e.generation == generation ? e.target : nullptr;
}

}  // namespace engine
