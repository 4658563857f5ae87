// The counting global allocator: every form of operator new counts one allocation and takes its
// memory from malloc (aligned_alloc for over-aligned types); every operator delete frees it.
//
// Built only into the `engine_alloc_counting` object library (see engine/CMakeLists.txt), so only
// the programs that link it replace the allocator. Under AddressSanitizer malloc and free are still
// the sanitizer's, so overflows and leaks are still found (new/delete mismatches are not).
#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/core/AllocSites.h"
#include "engine/core/AllocStats.h"

namespace {

void* Allocate(std::size_t size, std::size_t alignment) {
  engine::alloc::detail::CountOne();
  if (engine::alloc::detail::TracingSites()) engine::alloc::detail::RecordSite();
  if (size == 0) size = 1;
  void* p = nullptr;
  if (alignment > alignof(std::max_align_t))
    p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
  else
    p = std::malloc(size);
  return p;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
  for (;;) {
    if (void* p = Allocate(size, alignment)) return p;
    // As the standard allocator does: give the new-handler a chance, else fail.
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

struct MarkAtStart {
  MarkAtStart() { engine::alloc::detail::MarkCounting(); }
} g_mark;

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
