#pragma once
// Heap allocation counts of the whole process, for frame reports and benchmarks.
//
// The counts only move in programs that link the counting allocator (the `engine_alloc_counting`
// object library: the game executable and the benchmarks). Elsewhere (tests) Counting() is false
// and Allocations() stays 0, so a report can say "not counted" instead of a false 0.
// Every global operator new counts one, whatever thread asks; the counter is a relaxed atomic.
#include <cstdint>

namespace engine::alloc {

bool Counting();
std::uint64_t Allocations();  // global operator new calls since start

namespace detail {
// Called by the counting allocator only.
void MarkCounting();
void CountOne();
}  // namespace detail

}  // namespace engine::alloc
