#pragma once
// Child processes of this executable, a number at a time: how a balance report plays its runs on
// every core, one process per run (a run's scene, clock and random source are process-wide).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace content::balance {

struct ChildJob {
  std::vector<std::string> args;   // after the program's name
  std::filesystem::path console;   // the child's standard output and error go there
};

// The cores this process may run on (its CPU affinity, as a batch system or a container sets it).
int UsableCores();

// Runs every job with at most `parallel` at once and calls `done(index, status)` as each ends
// (status: the exit status, or 128 + the signal that ended it, or 127 when it could not start).
void RunChildren(const std::vector<ChildJob>& jobs, int parallel, const std::function<void(std::size_t, int)>& done);

}  // namespace content::balance
