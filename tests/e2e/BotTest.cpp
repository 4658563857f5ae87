// The bot plays the shipped levels headless as a finger would, and its runs replay frame for frame:
// it wins every shipped level within three tries (buying upgrades between levels and claiming the
// finish screen's bonus on its best multiplier), one seed gives
// one run, a recorded run verifies on playback, a tampered recording names the frame where the game
// parts from it, and a recording of another version is refused.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/bot/BotRun.h"
#include "content/replay/ReplayFile.h"
#include "content/replay/ReplayRun.h"
#include "content/replay/ReplaySession.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/InputSystem.h"
#include "game/core/level/LevelManager.h"
#include "game/ui/RewardedAds.h"
#include "tests/game/GameFixture.h"

namespace {

using content::bot::BotRunOptions;
using content::bot::BotRunResult;
using content::bot::LevelResult;
using content::replay::Replay;

constexpr int kShippedLevels = 20;
// Built with the address sanitizer the game runs several times slower: there the first levels are
// played (what the sanitizers look for shows on them as well), the whole list in the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLevelsWon = 4;
#else
constexpr int kLevelsWon = kShippedLevels;
#endif
constexpr int kSkippedAtRepeat = 3;  // the teaching levels come once; the repeat starts at level 4

// Which shipped level (1 is the first) the loop's `levelNumber`-th level is.
int ShippedLevel(int levelNumber) {
  return game::LevelManager::SelectLevelIndex(levelNumber - 1, kShippedLevels, kSkippedAtRepeat) + 1;
}

class BotPlays : public game_testing::GameFixture {
 protected:
  // One headless run on a fresh save of its own.
  BotRunResult Play(BotRunOptions run) {
    engine::Prefs::Main().Open(temp.path() / ("run-" + std::to_string(++runs_) + ".sqlite3"));
    engine::AudioDevice::Open(engine::AudioMode::Silent);
    BotRunResult result = content::bot::PlayHeadless(run);
    scene.MakeCurrent();
    EXPECT_TRUE(result.built);
    return result;
  }

  // The bot's run, recorded.
  Replay Record(int levels, std::uint64_t seed = 7) {
    Replay recording;
    BotRunOptions run;
    run.seed = seed;
    run.levels = levels;
    content::replay::ReplayRecorder* recorder = nullptr;
    run.prepare = [&](engine::Scene& s, engine::App&) {
      Replay header;
      header.version = DR_VERSION;
      header.seed = seed;
      recorder = engine::InputSystem::Install(s)->AddSource(std::make_unique<content::replay::ReplayRecorder>(s, header));
    };
    run.finished = [&](engine::Scene&) { recording = recorder->Recording(); };
    Play(run);
    return recording;
  }

  struct Playback {
    bool diverged = false;
    long long firstDifferentFrame = 0;
    std::size_t matched = 0;
  };
  Playback Replayed(const Replay& replay) {
    Playback out;
    BotRunOptions run;
    run.bot = false;
    run.seed = replay.seed;
    run.maxFrames = replay.frames;
    content::replay::ReplayPlayer* player = nullptr;
    run.prepare = [&](engine::Scene& s, engine::App& app) {
      player = engine::InputSystem::Install(s)->AddSource(std::make_unique<content::replay::ReplayPlayer>(s, replay, true));
      app.SetFrameStep([player](float) { return player->NextStep(); });
    };
    run.finished = [&](engine::Scene&) {
      out.diverged = player->Diverged();
      out.firstDifferentFrame = player->FirstDifferentFrame();
      out.matched = player->ChecksMatched();
    };
    Play(run);
    return out;
  }

 private:
  int runs_ = 0;
};

TEST_F(BotPlays, EveryShippedLevelIsWonWithinThreeTriesBuyingUpgradesOnTheWay) {
  // The loop goes on after a death and repeats the list past its end: a shipped level's next try
  // comes round after the others.
  std::map<int, int> tries;
  std::map<int, bool> won;
  BotRunOptions run;
  run.levels = kLevelsWon * 3;
  run.maxFrames = 60LL * 60 * 5 * run.levels;
  run.enough = [&](const std::vector<LevelResult>& sofar) {
    const LevelResult& last = sofar.back();
    const int shipped = ShippedLevel(last.levelNumber);
    if (!won[shipped]) ++tries[shipped];
    won[shipped] = won[shipped] || last.completed;
    for (int level = 1; level <= kLevelsWon; ++level)
      if (!won[level]) return false;
    return true;
  };
  const BotRunResult result = Play(run);
  int upgrades = 0;
  float earned = 0.f;
  for (const LevelResult& level : result.levels) {
    upgrades += level.upgradesBought;
    earned += level.moneyEarned;
    EXPECT_GT(level.frames, 600) << "level " << level.levelNumber << " ended before it was played";
  }
  for (int shipped = 1; shipped <= kLevelsWon; ++shipped) {
    EXPECT_TRUE(won[shipped]) << "shipped level " << shipped << " was not won in " << tries[shipped] << " tries";
    EXPECT_LE(tries[shipped], 3) << "shipped level " << shipped;
  }
  // The bonus stage is claimed with the pointer on the bar's best multiplier (x3; the base is the
  // level's earnings give or take 10%). The last level's stage is not played: the run ends on its
  // finish title.
  for (std::size_t i = 0; i + 1 < result.levels.size(); ++i) {
    const LevelResult& level = result.levels[i];
    if (level.moneyEarned <= 0.f) continue;
    EXPECT_GE(level.bonusClaimed, 2.7f * level.moneyEarned - 2.f) << "level " << level.levelNumber;
    EXPECT_LE(level.bonusClaimed, 3.3f * (level.moneyEarned + 1.f) + 1.f) << "level " << level.levelNumber;
  }
  EXPECT_GT(upgrades, 0);
  EXPECT_GT(earned, 0.f);
  ASSERT_FALSE(result.levels.empty());
  EXPECT_EQ(result.levels.front().levelNumber, 1);
  EXPECT_TRUE(log.Contains("upgrade bought", engine::LogLevel::Info));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// With no ad to watch ("Ads Not Ready") or an ad that never pays, the bot does not wait on the bonus
// forever: it says "No thanks" and plays on.
TEST_F(BotPlays, ABonusThatCannotBeHadIsDeclinedAndTheLoopGoesOn) {
  struct NotReady final : game::IRewardedAds {
    bool IsRewardedAdsReady() const override { return false; }
    void ShowRewarded(game::RewardedAdCategory, game::RewardedAdSource, const std::string&,
                      std::function<void(bool)> done) override {
      done(false);
    }
  };
  struct NeverEarned final : game::IRewardedAds {
    bool IsRewardedAdsReady() const override { return true; }
    void ShowRewarded(game::RewardedAdCategory, game::RewardedAdSource, const std::string&,
                      std::function<void(bool)> done) override {
      done(false);
    }
  };
  const std::shared_ptr<game::IRewardedAds> ads[] = {std::make_shared<NotReady>(), std::make_shared<NeverEarned>()};
  for (const auto& noPay : ads) {
    BotRunOptions run;
    // Over the ads the main scene installs.
    run.prepare = [&noPay](engine::Scene&, engine::App&) { game::RewardedAds::Install(noPay); };
    run.levels = 2;
    run.maxFrames = 60LL * 60 * 3;
    const BotRunResult result = Play(run);
    game::RewardedAds::Install(nullptr);
    ASSERT_EQ(result.levels.size(), 2u);
    EXPECT_EQ(result.levels[1].levelNumber, 2);
    EXPECT_EQ(result.levels[0].bonusClaimed, 0.f);
  }
  EXPECT_TRUE(log.Contains("button pressed: BonusMoneyNoThanks", engine::LogLevel::Info));
  EXPECT_FALSE(log.Contains("bonus money paid", engine::LogLevel::Info));
}

TEST_F(BotPlays, OneSeedGivesOneRunFrameForFrame) {
  const Replay first = Record(1);
  const Replay second = Record(1);
  ASSERT_GT(first.checks.size(), 20u);
  ASSERT_EQ(first.frames, second.frames);
  ASSERT_EQ(first.checks.size(), second.checks.size());
  for (std::size_t i = 0; i < first.checks.size(); ++i)
    ASSERT_EQ(first.checks[i].hash, second.checks[i].hash) << "the runs part by frame " << first.checks[i].frame;
  ASSERT_EQ(first.events.size(), second.events.size());
  for (std::size_t i = 0; i < first.events.size(); ++i) {
    EXPECT_EQ(first.events[i].frame, second.events[i].frame);
    EXPECT_EQ(first.events[i].event.position, second.events[i].event.position);
  }
}

TEST_F(BotPlays, ARecordedRunReplaysFromItsFileAndATamperedOneNamesTheFrameWhereItParts) {
  const Replay recorded = Record(1);
  ASSERT_GT(recorded.events.size(), 50u);
  const auto file = temp.path() / "run.replay";
  ASSERT_EQ(content::replay::WriteReplay(file, recorded), "");
  Replay replay;
  ASSERT_EQ(content::replay::LoadReplay(file, replay), "");
  EXPECT_EQ(replay.frames, recorded.frames);

  const Playback faithful = Replayed(replay);
  EXPECT_FALSE(faithful.diverged) << "parted at frame " << faithful.firstDifferentFrame;
  EXPECT_EQ(faithful.matched, recorded.checks.size());

  // One drag of the finger a little further than it went: the check after it is the first to differ.
  Replay tampered = replay;
  Replay::Event* drag = nullptr;
  for (Replay::Event& e : tampered.events)
    if (e.frame > 600 && e.event.type == engine::InputEvent::Type::PointerMove) {
      drag = &e;
      break;
    }
  ASSERT_NE(drag, nullptr);
  drag->event.position.x += 40.f;
  const long long expected = (drag->frame / content::replay::kHashInterval + 1) * content::replay::kHashInterval;
  const Playback parted = Replayed(tampered);
  EXPECT_TRUE(parted.diverged);
  EXPECT_EQ(parted.firstDifferentFrame, expected);
  EXPECT_EQ(parted.matched, static_cast<std::size_t>(expected / content::replay::kHashInterval - 1));
}

TEST_F(BotPlays, AReplayOfAnotherVersionIsRefusedNamingBoth) {
  Replay other;
  other.version = "0.0.0-elsewhere";
  other.frames = 10;
  const auto file = temp.path() / "other.replay";
  ASSERT_EQ(content::replay::WriteReplay(file, other), "");
  Replay read;
  const std::string problem = content::replay::LoadReplay(file, read);
  EXPECT_NE(problem.find("recorded by version 0.0.0-elsewhere and this is version " DR_VERSION), std::string::npos)
      << problem;
}

}  // namespace
