/*
 * Runs copies of this executable side by side and reports how each ended. RunChildren fills the
 * free places through Start, then blocks until a child exits, which frees a place for the next
 * job.
 */
#include "content/balance/ChildProcesses.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>

#include "engine/core/ExecutablePath.h"

extern char** environ;

namespace content::balance {

namespace {

// Starts one child; its pid, or -1.
pid_t Start(const std::filesystem::path& program, const ChildJob& job) {
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), job.args.begin(), job.args.end());
  // These pointers lead into `words`, which must stay unchanged until the spawn; the null marks
  // the end.
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, job.console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in order, so standard error joins the console file just opened.
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return error == 0 ? pid : -1;
}

int StatusOf(int wait) {
  if (WIFEXITED(wait)) return WEXITSTATUS(wait);
  // A child ended by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(wait)) return 128 + WTERMSIG(wait);
  return 1;
}

}  // namespace

int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  const long online = sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<int>(online) : 1;
}

void RunChildren(const std::vector<ChildJob>& jobs, int parallel, const std::function<void(std::size_t, int)>& done) {
  const std::filesystem::path program = engine::ExecutablePath();
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0;
  while (next < jobs.size() || !running.empty()) {
    // At least one place is kept, or a `parallel` of 0 would loop without starting anything.
    while (next < jobs.size() && static_cast<int>(running.size()) < std::max(parallel, 1)) {
      const pid_t pid = program.empty() ? -1 : Start(program, jobs[next]);
      // A job that cannot start is reported at once and takes no place.
      if (pid < 0)
        done(next, 127);
      else
        running.emplace(pid, next);
      ++next;
    }
    if (running.empty()) continue;
    int wait = 0;
    const pid_t pid = waitpid(-1, &wait, 0);
    if (pid < 0) {
      // A signal merely interrupted the wait.
      if (errno == EINTR) continue;
      break;  // no child left to wait for
    }
    const auto it = running.find(pid);
    // waitpid(-1) collects any child of this process, including one not started here.
    if (it == running.end()) continue;
    const std::size_t index = it->second;
    running.erase(it);
    done(index, StatusOf(wait));
  }
}

}  // namespace content::balance
