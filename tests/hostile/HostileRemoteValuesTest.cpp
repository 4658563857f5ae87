// Every remote key given each value a hostile remote configuration could hold, one game process per
// key and value: the game binary plays level 1 headless to its finish under a 2 GB address-space
// limit, so a value that grows memory without bound aborts the run instead of the machine. Values
// the game cannot play with must be refused with a line naming the key; the rest must play.
// (Not built in the sanitizer tree: ASan cannot run under an address-space limit.)
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/core/config/GameConfigs.h"
#include "game/economy/UpgradeItems.h"
#include "game/feedback/AudioConfigs.h"
#include "game/feedback/SoundID.h"
#include "tests/support/SceneFixture.h"

namespace {

// The shift is done in rlim_t because 2 << 30 is 2^31, one more than a 32-bit int can hold.
constexpr rlim_t kAddressSpaceLimit = rlim_t{2} << 30;
constexpr auto kRunTimeLimit = std::chrono::seconds(60);

struct HostileValue {
  const char* name;
  const char* json;
  bool refusedByEveryTunedNumber;  // no range of a tuning number or flag admits it
};

// The json text goes into the config file as it stands, so quotes belong to the value: the NaN
// case sends a string, since JSON has no NaN number.
const HostileValue kValues[] = {
    {"zero", "0", false},
    {"negative", "-1", false},
    {"1e7", "1e7", false},
    {"1e20", "1e20", true},
    {"NaN text", "\"NaN\"", true},
    {"wrong type", "[1]", true},
};

struct RemoteKey {
  std::string key;
  bool tuned;  // a GameConfigs number or flag, whose range the game checks
};

// Appends the remote keys of one field table. A field flagged for a name prefix yields prefix +
// name, so the same table gives different keys for each owner; other fields yield the bare name.
template <typename Owner>
void AddKeys(std::vector<RemoteKey>& keys, const game::FieldTable<Owner>& table, const std::string& prefix, bool tuned) {
  for (const auto& field : table) {
    if (field.Has(game::kDiscardRemoteConfig)) continue;
    if (!game::IsRemoteField(field)) continue;
    const std::string name(field.name);
    keys.push_back({field.Has(game::kNamePrefixRemoteConfig) ? prefix + name : name, tuned});
  }
}

std::vector<RemoteKey> EveryRemoteKey() {
  std::vector<RemoteKey> keys;
  AddKeys(keys, game::GameConfigs::Fields(), "", true);
  std::vector<std::unique_ptr<game::UpgradeItemBase>> items;
  items.push_back(std::make_unique<game::PowerUpgradeItem>());
  items.push_back(std::make_unique<game::RateUpgradeItem>());
  items.push_back(std::make_unique<game::RangeUpgradeItem>());
  items.push_back(std::make_unique<game::IncomeUpgradeItem>());
  items.push_back(std::make_unique<game::EvolveUpgradeItem>());
  for (const auto& item : items) {
    // The field table is the same for every item, so each pass also yields the unprefixed keys
    // again; a separate list lets them be filtered before they join the result.
    std::vector<RemoteKey> itemKeys;
    AddKeys(itemKeys, game::UpgradeItemBase::Fields(), item->Key(), false);
    for (auto& k : itemKeys)  // the unprefixed keys are shared by all items: listed once
      if (k.key.rfind(item->Key(), 0) == 0 || item == items.front()) keys.push_back(std::move(k));
  }
  for (game::SoundID id : game::kAllSoundIDs) {
    std::vector<RemoteKey> clipKeys;
    AddKeys(clipKeys, game::AudioClipData::Fields(), std::string(game::ToString(id)), false);
    // The same filter as for the items: rfind(prefix, 0) == 0 means "starts with", and only the
    // first sound may add keys without its prefix.
    for (auto& k : clipKeys)
      if (k.key.rfind(game::ToString(id), 0) == 0 || id == game::kAllSoundIDs.front()) keys.push_back(std::move(k));
  }
  AddKeys(keys, game::AudioConfigs::Fields(), "", false);
  return keys;
}

struct GameRun {
  RemoteKey key;
  const HostileValue* value = nullptr;
  std::filesystem::path dir;
  // -1 before the start, the child's id while it runs, 0 once it has been reaped.
  pid_t pid = -1;
  std::chrono::steady_clock::time_point started;
  bool killed = false;
  int status = 0;
};

// Writes the one-key config, then forks. The parent returns at once with the child's id; the child
// never returns from here, as it either becomes the game or ends in _exit.
pid_t Start(const GameRun& run) {
  const std::string config = (run.dir / "remote.json").string();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // child can read it.
  std::ofstream(config) << "{\"" << run.key.key << "\": " << run.value->json << "}\n";
  const std::string out = (run.dir / "out.txt").string();
  const std::string data = (run.dir / "data").string();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const rlimit limit{kAddressSpaceLimit, kAddressSpaceLimit};
  // Set after the fork, so it binds the child alone, and it stays in force across execl.
  setrlimit(RLIMIT_AS, &limit);
  // Both streams share one file, so log lines and crash messages land together. _exit skips the
  // exit handlers and stream buffers copied from the test process.
  if (!freopen(out.c_str(), "w", stdout) || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(127);
  execl(DR_GAME_BINARY, DR_GAME_BINARY, "--headless", "--frames", "3600", "--script-tap", "120", "--log-level",
        "info", "--data-dir", data.c_str(), "--remote-config", config.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

// Runs every case, at most `parallel` at a time.
void RunAll(std::vector<GameRun>& runs, std::size_t parallel) {
  // Runs before next have been started; done counts the reaped ones, and the loop ends when it
  // reaches the total.
  std::size_t next = 0, running = 0, done = 0;
  while (done < runs.size()) {
    while (running < parallel && next < runs.size()) {
      runs[next].pid = Start(runs[next]);
      runs[next].started = std::chrono::steady_clock::now();
      ++next, ++running;
    }
    bool reaped = false;
    for (std::size_t i = 0; i < next; ++i) {
      GameRun& run = runs[i];
      if (run.pid <= 0) continue;
      // With WNOHANG the call returns 0 while the child still runs, so one slow game does not hold
      // up the others.
      if (waitpid(run.pid, &run.status, WNOHANG) == run.pid) {
        run.pid = 0, --running, ++done, reaped = true;
      } else if (std::chrono::steady_clock::now() - run.started > kRunTimeLimit && !run.killed) {
        // A killed run keeps its slot until a later pass reaps it; the flag stops a second signal
        // and marks the timeout for the report.
        kill(run.pid, SIGKILL);
        run.killed = true;
      }
    }
    // Sleeps only when no run ended in this pass, so a freed slot is refilled without delay.
    if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// A file that cannot be opened gives an empty string, which then fails the search for the finish
// line.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(HostileRemoteValues, EveryRemoteKeyPlaysLevelOneToItsFinishOrIsRefused) {
  testing_support::TempDir temp;
  std::vector<GameRun> runs;
  for (const RemoteKey& key : EveryRemoteKey())
    for (const HostileValue& value : kValues) {
      GameRun run;
      run.key = key;
      run.value = &value;
      // The index before the push names the folder (0, 1, 2, ...), so parallel games share no
      // config, output or data.
      run.dir = temp.path() / std::to_string(runs.size());
      std::filesystem::create_directories(run.dir);
      runs.push_back(std::move(run));
    }
  // Guards against passing on a nearly empty key list: with six values per key, more than 600 runs
  // means at least 101 keys.
  ASSERT_GT(runs.size(), 600u);
  // hardware_concurrency() may return 0 when unknown; the clamp turns that into 2.
  RunAll(runs, std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 16));

  for (const GameRun& run : runs) {
    const std::string output = ReadAll(run.dir / "out.txt");
    const std::string what = run.key.key + " = " + run.value->json + " (" + run.value->name + ")";
    const bool exited = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
    EXPECT_TRUE(exited && !run.killed) << what << ": the game "
                                       << (run.killed                ? "ran past its time limit"
                                           : WIFSIGNALED(run.status) ? "died of signal " + std::to_string(WTERMSIG(run.status))
                                                                     : "exited " + std::to_string(WEXITSTATUS(run.status)))
                                       << "\n" << output.substr(output.size() > 2000 ? output.size() - 2000 : 0);
    // Required of refused values too: a refusal must leave the game playable.
    EXPECT_NE(output.find("level 1 finished:"), std::string::npos) << what << ": level 1 did not finish\n" << output;
    // The closing quote keeps a key from matching a longer one that begins with the same letters.
    const std::size_t named = output.find("remote config '" + run.key.key + "'");
    if (run.key.tuned && run.value->refusedByEveryTunedNumber) {
      EXPECT_NE(named, std::string::npos) << what << ": not refused\n" << output;
    }
    // Applies to every refusal, including keys and values for which none is demanded above. If no
    // newline follows, the huge count makes substr take the rest of the output.
    if (named != std::string::npos) {
      const std::string line = output.substr(named, output.find('\n', named) - named);
      EXPECT_NE(line.find(" stay"), std::string::npos) << what << ": " << line;
    }
  }
}

}  // namespace
