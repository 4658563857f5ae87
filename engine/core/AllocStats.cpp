#include "engine/core/AllocStats.h"

#include <atomic>

namespace engine::alloc {
namespace {
// Constant-initialised: allocations made before main (by other static objects) count too.
constinit std::atomic<std::uint64_t> g_allocations{0};
constinit std::atomic<bool> g_counting{false};
}  // namespace

bool Counting() { return g_counting.load(std::memory_order_relaxed); }
std::uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }

namespace detail {
void MarkCounting() { g_counting.store(true, std::memory_order_relaxed); }
void CountOne() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace detail

}  // namespace engine::alloc
