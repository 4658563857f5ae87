#pragma once
// The game executable run as a child process, as a player starts it: timed from its start to its
// exit, with its peak resident memory and the summary line it prints (headless always, other modes
// with --stats). Each run gets a fresh data directory, removed afterwards, so no save is touched.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// The release game when it is built, else this tree's (both paths come from the build).
inline std::filesystem::path DefaultGame() {
  std::error_code ec;
  const std::filesystem::path release = DR_RELEASE_GAME;
  return std::filesystem::is_regular_file(release, ec) ? release : std::filesystem::path(DR_TREE_GAME);
}

// A fresh temporary directory, removed with the object.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench_game.XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

struct ProcessRun {
  bool ok = false;
  double wallSeconds = 0.0;
  double simulatedSeconds = 0.0;
  long long frames = 0;
  long peakKilobytes = 0;  // the child's peak resident memory
  std::string output;      // what it printed on its standard output
  std::string error;       // why the run did not count, when !ok
};

// Runs `game args... --log-level error --data-dir TMP` and waits for it. `mode` names the summary
// line to read ("headless", "offscreen"): a run without one does not count.
inline ProcessRun TimeGame(const std::filesystem::path& game, std::vector<std::string> args,
                           const std::string& mode = "headless") {
  ProcessRun result;
  TempDir data;
  args.insert(args.begin(), game.string());
  for (const char* extra : {"--log-level", "error", "--data-dir"}) args.emplace_back(extra);
  args.push_back(data.path.string());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) {
    result.error = "no pipe";
    return result;
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    result.error = "fork failed";
    return result;
  }
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peakKilobytes = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result.error = "the game exited with status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return result;
  }
  const std::string heading = mode + " run: ";
  const std::size_t at = result.output.find(heading);
  if (at == std::string::npos ||
      std::sscanf(result.output.c_str() + at + heading.size(), "%lld frames, %lf s simulated", &result.frames,
                  &result.simulatedSeconds) != 2) {
    result.error = "the game printed no summary line";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace bench
