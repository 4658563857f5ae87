#pragma once
// Where the counted allocations come from: while a trace is on, every global operator new records
// its call stack (in a fixed table, without allocating), and PrintAllocSites names the busiest
// stacks with their source lines. For finding what allocates in a frame that should not; only
// programs that link the counting allocator record anything.
#include <cstdio>

namespace engine::alloc {

void ClearAllocSites();
void TraceAllocSites(bool on);  // recording adds to what the table holds
// A stretch recorded before it is known whether it counts (a frame that may turn out to be the
// level's last): MarkAllocSites remembers the table as it stands, DropAllocSitesSinceMark puts it back.
void MarkAllocSites();
void DropAllocSitesSinceMark();
// The `top` stacks that allocated most while the trace was on, `frames` calls deep, each frame as
// "function at file:line" (through addr2line when it is on the PATH, else as module+offset).
void PrintAllocSites(std::FILE* out, int top, int frames);

namespace detail {
bool TracingSites();
void RecordSite();  // called by the counting allocator only, while TracingSites()
}  // namespace detail

}  // namespace engine::alloc
