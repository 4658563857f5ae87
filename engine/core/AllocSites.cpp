/*
 * Keeps a fixed table of distinct call stacks, each with a hit count, filled from inside operator
 * new and turned into text only when printed. RecordSite captures the stack, hashes it, then bumps
 * the matching slot or claims an empty one. Clearing, restoring and printing switch g_tracing off
 * while they touch the table and put its earlier value back, so their own allocations leave no
 * trace. Marking copies the table aside; dropping copies it back.
 */
#include "engine/core/AllocSites.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace engine::alloc {
namespace {

constexpr int kDepth = 16;    // frames kept per stack
constexpr int kSkip = 2;      // RecordSite and the operator new that called it
constexpr int kSlots = 1024;  // distinct stacks kept; later new ones are counted as "other"

struct Site {
  std::uint64_t hash = 0;
  std::uint64_t count = 0;
  int depth = 0;
  std::array<void*, kDepth> frames{};
};

// Constant-initialised, since operator new may read it from other static objects' constructors
// before main.
constinit std::atomic<bool> g_tracing{false};
std::array<Site, kSlots> g_sites;
std::uint64_t g_other = 0;
std::array<Site, kSlots> g_marked;
std::uint64_t g_markedOther = 0;
thread_local bool t_inside = false;  // backtrace() may allocate the first time it runs

std::uint64_t Hash(void* const* frames, int depth) {
  std::uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < depth; ++i) {
    h ^= reinterpret_cast<std::uintptr_t>(frames[i]);
    h *= 1099511628211ull;
  }
  return h | 1;  // 0 marks an empty slot
}

// "function at file:line" for one return address.
std::string Describe(void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return "?";
  // A return address points after the call: step back into it.
  const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
  char command[1024];
  std::snprintf(command, sizeof command, "addr2line -Cfpe '%s' 0x%llx 2>/dev/null", info.dli_fname,
                static_cast<unsigned long long>(offset));
  std::string text;
  // The path sits between single quotes in the shell command, so one that contains a quote skips
  // addr2line and takes the fallback name below.
  if (std::strchr(info.dli_fname, '\'') == nullptr) {
    if (std::FILE* pipe = popen(command, "r")) {
      char line[1024];
      while (std::fgets(line, sizeof line, pipe)) text += line;
      pclose(pipe);
    }
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  if (text.empty() || text.rfind("??", 0) == 0) {
    char fallback[512];
    std::snprintf(fallback, sizeof fallback, "%s+0x%llx", info.dli_fname, static_cast<unsigned long long>(offset));
    // The nearest dynamic symbol is preferred; module+offset is left for addresses where dladdr
    // found no symbol.
    text = info.dli_sname ? std::string(info.dli_sname) : std::string(fallback);
  }
  return text;
}

}  // namespace

void ClearAllocSites() {
  const bool was = g_tracing.exchange(false);
  g_sites.fill(Site{});
  g_other = 0;
  g_marked.fill(Site{});
  g_markedOther = 0;
  g_tracing.store(was);
}

void TraceAllocSites(bool on) { g_tracing.store(on); }

void MarkAllocSites() {
  g_marked = g_sites;
  g_markedOther = g_other;
}

// Counts go back too, not just new stacks: a site at 5 when marked and 8 now returns to 5, and a
// slot claimed since is empty again.
void DropAllocSitesSinceMark() {
  const bool was = g_tracing.exchange(false);
  g_sites = g_marked;
  g_other = g_markedOther;
  g_tracing.store(was);
}

void PrintAllocSites(std::FILE* out, int top, int frames) {
  const bool was = g_tracing.exchange(false);
  std::vector<const Site*> used;
  // Starts from g_other so the total includes allocations whose stacks found no slot.
  std::uint64_t total = g_other;
  for (const Site& site : g_sites)
    if (site.hash != 0) {
      used.push_back(&site);
      total += site.count;
    }
  std::sort(used.begin(), used.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
  // Describe may start an addr2line process, so each distinct address is resolved once per print.
  std::map<void*, std::string> described;  // stacks share most of their frames
  const auto describe = [&described](void* address) -> const std::string& {
    auto it = described.find(address);
    if (it == described.end()) it = described.emplace(address, Describe(address)).first;
    return it->second;
  };
  std::fprintf(out, "allocation sites: %llu allocations from %zu stacks\n", static_cast<unsigned long long>(total),
               used.size());
  for (int i = 0; i < top && i < static_cast<int>(used.size()); ++i) {
    const Site& site = *used[static_cast<std::size_t>(i)];
    std::fprintf(out, "  %llu x\n", static_cast<unsigned long long>(site.count));
    for (int f = 0; f < site.depth && f < frames; ++f)
      std::fprintf(out, "      %s\n", describe(site.frames[static_cast<std::size_t>(f)]).c_str());
  }
  if (g_other) std::fprintf(out, "  %llu more from stacks past the table\n", static_cast<unsigned long long>(g_other));
  g_tracing.store(was);
}

namespace detail {

bool TracingSites() { return g_tracing.load(std::memory_order_relaxed); }

void RecordSite() {
  // Should backtrace() reach operator new, the nested call ends here instead of recursing. Each
  // exit below must reset the flag, or this thread would record nothing more.
  if (t_inside) return;
  t_inside = true;
  void* raw[kDepth + kSkip];
  const int got = backtrace(raw, kDepth + kSkip);
  // With 18 addresses captured, 16 are kept; with only 1, the clamps give depth 0 rather than a
  // negative count.
  void* const* frames = raw + std::min(got, kSkip);
  const int depth = std::max(0, got - kSkip);
  const std::uint64_t hash = Hash(frames, depth);
  // One thread records at a time in practice (the game's own); the table is not locked.
  for (int probe = 0; probe < kSlots; ++probe) {
    // Linear probing that wraps at the table's end. Slots are never emptied singly, so reaching an
    // empty one proves the stack is new.
    Site& site = g_sites[(hash + static_cast<std::uint64_t>(probe)) % kSlots];
    if (site.hash == hash) {
      ++site.count;
      t_inside = false;
      return;
    }
    if (site.hash == 0) {
      site.hash = hash;
      site.count = 1;
      site.depth = depth;
      std::copy(frames, frames + depth, site.frames.begin());
      t_inside = false;
      return;
    }
  }
  // Reached only after all 1024 slots were probed and none matched or was empty.
  ++g_other;
  t_inside = false;
}

}  // namespace detail

}  // namespace engine::alloc
