#include "content/demo/DeflectDemo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "content/demo/DemoStage.h"
#include "content/load/AudioConfigsFile.h"
#include "content/scene/HudLooks.h"
#include "content/load/ContentPaths.h"
#include "content/load/GameConfigsFile.h"
#include "content/scene/CoreObjects.h"
#include "content/scene/LevelBuilder.h"
#include "content/templates/BulletDigits.h"
#include "content/templates/MainPlayer.h"
#include "content/templates/Swords.h"
#include "content/templates/ThrowerTurret.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/timer/Timers.h"
#include "engine/prefs/Prefs.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/config/PlayerPrefKeys.h"
#include "game/core/GameManager.h"
#include "game/core/level/LevelManager.h"
#include "game/elements/EvolveProgressTracker.h"
#include "game/utilities/GenericUtilities.h"
#include "game/economy/PlayerWallet.h"
#include "game/elements/Enemy.h"
#include "game/elements/EnemyManager.h"
#include "game/elements/EvolveTurretArmyCrate.h"
#include "game/elements/MoneyRollCollectable.h"
#include "game/runner/RoadManager.h"
#include "game/elements/swords/SwordManager.h"
#include "game/gates/MathGateType.h"
#include "game/player/ProjectileThrower.h"
#include "game/feedback/AudioManager.h"
#include "game/player/BulletToNumberConvertor.h"
#include "game/player/guns/GunDataCollectionManager.h"
#include "game/runner/RunnerFollowerBase.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace content {

namespace {

// Watches one projectile: each launch already deflected (a skill shot) and each kill (hit, out of
// range). A projectile the pool makes ahead of time and gives straight back is neither, so it counts
// nothing until it is really shot.
class ProjectileWatch final : public engine::Component {
 public:
  // Either callback may be empty and is tested before the call: attackers' projectiles are given
  // no skill-shot callback, and the player's no landing callback.
  std::function<void()> onSkillShot;
  std::function<void(const game::Projectile&)> onLanded;
  // The handler reads onLanded when the kill happens, so the callback may be set before or after
  // this call. The subscription is kept in a member, tied to the watch whose pointer the handler
  // captures.
  void Watch(game::Projectile& projectile) {
    _projectile = &projectile;
    _killed = projectile.OnBeforeKilled.Subscribe([this](game::Projectile& p) {
      if (onLanded) onLanded(p);
    });
  }
  // A take-out is judged a frame later: a skill shot is deflected after the pool hands it out, and
  // one made ahead of time is back in the pool (and off) by then.
  void OnEnabled() override { _takenOut = true; }
  // Clearing the flag is what keeps a projectile out of the count when it goes back to the pool
  // before its first Update.
  void OnDisabled() override { _takenOut = false; }
  // Judges a projectile once per take-out: the flag is cleared first, so a shot deflected later in
  // its flight is not taken for a skill shot.
  void Update() override {
    if (!_takenOut) return;
    _takenOut = false;
    if (onSkillShot && _projectile && _projectile->IsDeflected()) onSkillShot();
  }

 private:
  game::Projectile* _projectile = nullptr;  // on the same object
  // True from the moment the projectile is switched on until its first Update or until it is
  // switched off, whichever comes first.
  bool _takenOut = false;
  engine::Subscription _killed;
};

// A projectile keeps its first watch; a second call changes nothing. WatchAttackerShots relies on
// this when it goes through the projectiles of the whole scene: those of the player already have a
// watch without a landing callback, so their misses are not added to the attackers'.
void WatchProjectile(game::Projectile& projectile, const std::function<void()>& onSkillShot,
                     const std::function<void(const game::Projectile&)>& onLanded) {
  if (projectile.GetComponent<ProjectileWatch>()) return;
  auto* watch = projectile.sceneObject().AddComponent<ProjectileWatch>();
  watch->onSkillShot = onSkillShot;
  watch->onLanded = onLanded;
  watch->Watch(projectile);
}

// The same projectile template with a watch on every projectile it makes.
engine::Template<game::Projectile> Watched(const engine::Template<game::Projectile>& base, std::function<void()> onSkillShot,
                                           std::function<void(const game::Projectile&)> onLanded) {
  // The base template is captured by value, so a caller may assign the result back over the
  // template it passed in. The base's build may return null, which is passed on unwatched.
  return {base.name, [base, onSkillShot, onLanded](engine::Scene& scene, engine::SceneObject* parent) {
            game::Projectile* projectile = base.build(scene, parent);
            if (projectile) WatchProjectile(*projectile, onSkillShot, onLanded);
            return projectile;
          }};
}

// Throwers along both edges of the road, their barrels turned toward the middle so that the shots
// cross the runner's line a little ahead of it.
ManagerDesc DemoThrowers(const LevelDesc& level, const DeflectDemoSettings& settings) {
  ManagerDesc throwers;
  throwers.kind = "throwers";
  const float end = level.Length() - 45.f;  // stop before the last straight and the ending
  int i = 0;
  // The side alternates from the left edge (-1) to the right (1). With the first thrower at 20, a
  // spacing of 30 and a level of 145 m, the end is 100 and throwers stand at 20, 50 and 80, on the
  // left, right and left. The spacing must be above zero for the loop to end; a level too short
  // for the first thrower gets an empty list.
  for (float d = settings.firstThrower; d < end; d += settings.throwerSpacing, ++i) {
    ElementDesc e;
    e.kind = "thrower";
    e.distance = d;
    e.offset = i % 2 == 0 ? -1.f : 1.f;
    e.width = 0.9f;
    // Facing the runner, the turret's own right is the runner's left.
    e.settings = {{"rate", settings.throwerRate}, {"range", 40.0}, {"speed", 14.0}, {"damage", 1.0},
                  {"turn", e.offset < 0.f ? -11.0 : 11.0}};
    throwers.elements.push_back(e);
  }
  return throwers;
}

// Returns string literals, which last for the whole program, so event handlers can keep the bare
// pointer.
const char* Prefix(const DeflectDemoSettings& settings) { return settings.addThrowers ? "deflect demo" : "level demo"; }

// The stat of an attacker's weapon a gate type changes; null for a type that changes none.
game::GameplayElementStat* GateStat(game::ProjectileThrowerStats& stats, const game::MathGateTypeBase* type) {
  // A dynamic_cast of a null pointer gives null, so a gate without a type falls through to the
  // last return. The result points into the stats passed in and lives no longer than they do.
  if (dynamic_cast<const game::PowerMathGateType*>(type)) return &stats.Power;
  if (dynamic_cast<const game::RateMathGateType*>(type)) return &stats.Rate;
  if (dynamic_cast<const game::RangeMathGateType*>(type)) return &stats.Range;
  return nullptr;
}

// The first attacker of the level with a weapon: every attacker takes the same gate stats.
game::ProjectileThrower* SampleAttackerWeapon(game::RunnerLevel& level) {
  // Throwers without stats are passed over, since the caller goes on to read Stats().
  for (game::ProjectileThrower* thrower : level.sceneObject().GetComponentsInChildren<game::ProjectileThrower>(true))
    if (thrower->HasStats()) return thrower;
  return nullptr;
}

// The evolve progress at which the main gun reaches `level`.
float EvolveProgressForLevel(int level) {
  // Adds up the targets of the steps before the level, indices 0 to level - 1. Level 0 needs no
  // progress; if the first two steps take 10 and 20, level 2 is reached at 30.
  const std::vector<int>& targets = game::GameConfigs::Instance().EvolveProgressTargetPerLevel;
  float sum = 0.f;
  for (int k = 0; k < level; ++k) sum += static_cast<float>(game::GenericUtilities::GetContinousData(targets, k));
  return sum;
}

}  // namespace

std::string DeflectTally::Summary() const {
  // Used for the closing log line whether the run finishes or is stopped early.
  return engine::Str("fired ", fired, ", caught ", caught, ", deflected ", deflected, ", missed ", missed,
                     ", skill shots ", skillShots, ", sword changes ", swordChanges, ", gates passed ", gatesPassed,
                     ", stats changed ", statsChanged, ", enemies killed ", enemiesKilled, ", crates broken ",
                     cratesBroken, ", swords gained ", swordsGained, ", money earned ", moneyEarned);
}

void DeflectDemoFlow::WatchLevelEvents(game::RunnerLevel& runnerLevel) {
  const char* prefix = Prefix(settings);
  if (auto* enemies = runnerLevel.GetManager<game::EnemyManager>())
    for (game::Enemy* enemy : enemies->Enemies)
      if (enemy)
        _subscriptions += enemy->OnBecomeDead.Subscribe([this, prefix](game::Enemy& dead) {
          ++_tally->enemiesKilled;
          engine::LogInfo(engine::Str(prefix, ": enemy killed (", dead.sceneObject().Name(), ")"));
        });
  if (game::GameManager* game = game::GameManager::ExistingInstance(); game && game->MainWallet())
    _subscriptions += game->MainWallet()->OnCurrencyChanged.Subscribe(
        [this, prefix](game::PlayerWallet& wallet, const game::PlayerWallet::TransactionData& data) {
          if (!(data.ChangeAmount > 0.f)) return;
          _tally->moneyEarned += static_cast<long long>(data.ChangeAmount);
          engine::LogInfo(engine::Str(prefix, ": money earned ", data.ChangeAmount, " (wallet ", wallet.CurrencyAmount(), ")"));
        });
  for (game::EvolveTurretArmyCrate* crate : runnerLevel.sceneObject().GetComponentsInChildren<game::EvolveTurretArmyCrate>(true))
    _subscriptions += crate->OnDestructed.Subscribe([this, prefix](game::EvolveTurretArmyCrate& broken) {
      ++_tally->cratesBroken;
      engine::LogInfo(engine::Str(prefix, ": crate broken (", broken.sceneObject().Name(), ")"));
    });
  _subscriptions += gameplay->OnSwordsGained.Subscribe([this, prefix](int gateLevel, int gained) {
    _tally->swordsGained += gained;
    engine::LogInfo(engine::Str(prefix, ": sword gate of level ", gateLevel, ": ", gained, " sword(s) gained"));
  });
  _subscriptions += gameplay->OnEvolved.Subscribe([prefix](int gunLevel) {
    engine::LogInfo(engine::Str(prefix, ": the gun evolved to level ", gunLevel + 1));
  });
  _subscriptions += gameplay->OnGatePassed.Subscribe([this, prefix](const game::MathGateTypeBase* type, float number) {
    ++_tally->gatesPassed;
    const std::string title = type ? type->Title() : std::string("no stat");
    // A subtracting gate of 0 hands over -0: the sign comes from the number's sign bit, so it reads
    // "-0" as the gate showed it, never "+-0".
    engine::LogInfo(engine::Str(prefix, ": gate passed: ", title, std::signbit(number) ? " -" : " +", std::fabs(number)));
    game::RunnerLevel* l = level.Get();
    game::ProjectileThrower* weapon = l ? SampleAttackerWeapon(*l) : nullptr;
    game::GameplayElementStat* stat = weapon ? GateStat(weapon->Stats(), type) : nullptr;
    if (!stat) return;
    ++_tally->statsChanged;
    engine::LogInfo(engine::Str(prefix, ": weapon ", title, " now ", stat->FinalValue(), " (gate percent ",
                                stat->MathGatePercent(), ")"));
  });
}

// Steers toward an offset that swings from side to side along the road; a living enemy, an army
// crate or a money roll a little ahead draws the runner into its lane (the shots it sends back
// meet the enemy or the crate).
void DeflectDemoFlow::Weave() {
  game::MainPlayerController* player = gameplay ? gameplay->GetMainPlayerController() : nullptr;
  game::RunnerLevel* runnerLevel = level.Get();
  game::RunnerFollowerBase* follower = player ? player->runnerFollower : nullptr;
  if (!follower || !runnerLevel || !runnerLevel->roadManager || !(settings.weavePeriod > 0.f)) return;
  const float distance = follower->ActiveRoadDistance();
  const float width = runnerLevel->roadManager->GetRoadPoint(distance, 0.f).RoadWidth();
  float target = settings.weaveAmplitude * std::sin(distance / settings.weavePeriod * 6.2831853f);
  float nearest = settings.targetReach;
  auto consider = [&](float roadDistance, float roadOffset) {
    const float ahead = roadDistance - distance;
    if (ahead > 0.f && ahead < nearest) {
      nearest = ahead;
      target = roadOffset;
    }
  };
  if (auto* enemies = runnerLevel->GetManager<game::EnemyManager>())
    for (game::Enemy* enemy : enemies->Enemies)
      if (game::RunnerLevelObjectTransform* placement = enemy && !enemy->IsDead() ? enemy->GetRunnerLevelObjectTransform() : nullptr)
        consider(placement->RoadDistance(), placement->RoadOffset());
  auto considerAt = [&](const engine::vec3& position) {
    const game::RoadManager::LevelSample sample = runnerLevel->roadManager->GetClosestLevelSample(position);
    const game::RoadPoint& point = sample.Point;
    const float halfWidth = point.RoadWidth() * 0.5f;
    const engine::vec3 right = point.Rotation() * engine::vec3(1.f, 0.f, 0.f);
    const float side = glm::dot(position - point.GetMidPosition(0.f), right);
    consider(sample.TotalDistance, halfWidth > 0.f ? side / halfWidth : 0.f);
  };
  // Visited in place, with no list made: the steer runs every frame and changes nothing of the level.
  runnerLevel->sceneObject().ForEachComponentInChildren<game::MoneyRollCollectable>(
      [&](game::MoneyRollCollectable& roll) { considerAt(roll.transform().Position()); });
  runnerLevel->sceneObject().ForEachComponentInChildren<game::EvolveTurretArmyCrate>(
      [&](game::EvolveTurretArmyCrate& crate) {
        if (!crate.IsDestructed()) considerAt(crate.transform().Position());
      });
  const float perInput = width > 0.f ? follower->lateralSpeed / width : 0.f;
  const float input = perInput > 0.f ? std::clamp((target - follower->ActiveRoadOffset()) / perInput, -1.f, 1.f) : 0.f;
  follower->SetCurrentMoveInput({input, 1.f});
}

// Every attacker's weapon: throwers, enemies, turrets and the pre-ending blocks (made when the level
// initialises).
void DeflectDemoFlow::WatchAttackerShots(game::RunnerLevel& level) {
  // The callbacks hold the tally itself, not the flow: those stored in projectile watches are not
  // among the flow's subscriptions and may still run after it is gone.
  std::shared_ptr<DeflectTally> tally = _tally;
  // Any attacker's shot killed without being deflected counts as missed, whatever ended it.
  const std::function<void(const game::Projectile&)> onLanded = [tally](const game::Projectile& p) {
    if (!p.IsDeflected()) ++tally->missed;
  };
  for (game::ProjectileThrower* thrower : level.sceneObject().GetComponentsInChildren<game::ProjectileThrower>(true)) {
    // Counting hangs on the thrower and not on its projectiles, so a projectile made ahead for the
    // pool is not counted as fired. A second call for the same level would count shots twice.
    _subscriptions += thrower->OnShoot.Subscribe([tally] { ++tally->fired; });
    // Covers the projectiles made from now on; the loop below takes care of those that exist
    // already.
    thrower->projectileTemplate = Watched(thrower->projectileTemplate, {}, onLanded);
  }
  // The shots the throwers already made wait in their pools (the player's are watched already).
  for (game::Projectile* projectile : scene().FindAllOfType<game::Projectile>(true))
    WatchProjectile(*projectile, {}, onLanded);
}

// Steering stops for good once the gameplay has finished, and waits while it is not active.
void DeflectDemoFlow::Update() {
  if (settings.weave && !_finished && gameplay && gameplay->IsActive()) Weave();
}

// The order matters: the stored progress is replaced before the gameplay is prepared, the level
// and player are read after it, and the counters are hooked up before StartGameplay so that the
// first shots are not missed.
void DeflectDemoFlow::Start() {
  if (!gameplay) return;
  gameplay->Initialize();
  // The demo's player starts with the sword of its gun level; the stored progress is put back when
  // the demo goes.
  if (game::EvolveProgressTracker* tracker = gameplay->GetEvolveProgressTracker()) {
    // Kept as an optional, so OnDestroyed writes a value back only if one was read here, and a
    // stored progress of 0 is still restored.
    _storedEvolveProgress = tracker->PersistentProgress();
    tracker->SetPersistentProgress(EvolveProgressForLevel(settings.gunLevel));
  }
  gameplay->PrepareGameplay(0, {});
  game::RunnerLevel* runnerLevel = gameplay->CurrentLevel();
  game::MainPlayerController* player = gameplay->GetMainPlayerController();
  // After this return no counters are subscribed and the gameplay does not start, but the progress
  // changed above is still put back in OnDestroyed.
  if (!runnerLevel || !player) {
    engine::LogError(engine::Str(Prefix(settings), ": the level or the player could not be made"));
    return;
  }
  level = runnerLevel;
  WatchAttackerShots(*runnerLevel);
  WatchLevelEvents(*runnerLevel);
  if (view) view->target = &player->runnerFollower->RoadPivotTransform()->sceneObject();
  // All n caught projectiles count as caught, but an entry counts as deflected only if it is set
  // and marked so; the deflected figure therefore cannot exceed the caught one.
  _subscriptions += player->OnProjectilesDeflected().Subscribe([this](std::span<game::Projectile* const> caught, int n) {
    _tally->caught += n;
    for (int k = 0; k < n; ++k)
      if (caught[static_cast<std::size_t>(k)] && caught[static_cast<std::size_t>(k)]->IsDeflected()) ++_tally->deflected;
  });
  _subscriptions += player->OnActiveGunDataVisualChanged.Subscribe([this](int swordLevel) {
    ++_tally->swordChanges;
    // Sixteen characters hold any 32-bit int, which needs 11 at most with its sign. to_chars
    // writes no terminating zero, so the number is appended as a range. The line is a member
    // string whose buffer is reused from one sword change to the next.
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, swordLevel + 1).ptr;
    _swordLine.assign(Prefix(settings)).append(": sword of level ").append(number, end).append(" in hand");
    engine::LogInfo(_swordLine);
  });
  // The flag set here stops the steering and keeps OnDestroyed from logging the summary a second
  // time.
  _subscriptions += gameplay->OnGameplayFinished.Subscribe([this](bool success) {
    _finished = true;
    engine::LogInfo(engine::Str(Prefix(settings), ": ", success ? "end of the road" : "the player died", ": ", _tally->Summary()));
    // The one-second timer lets the run go on a little after its end before the program quits.
    if (settings.quitAtEnd) engine::Timers::Of(scene()).After(this, 1.f, [] { engine::App::Quit(); });
  });
  gameplay->StartGameplay();
  // What the game does when it enters its gameplay state.
  if (auto* enemies = runnerLevel->GetManager<game::EnemyManager>()) enemies->ActivateAllEnemies();
  engine::LogInfo(engine::Str(Prefix(settings), ": running"));
}

void DeflectDemoFlow::OnDestroyed() {
  // The controller may be gone already: the stored value is put back in the store itself.
  if (_storedEvolveProgress)
    engine::Prefs::Main().SetFloat(game::PlayerPrefKeys::PersistentEarnedEvolveProgress, *_storedEvolveProgress);
  // Also logged when Start gave up early, with the tally as it stands.
  if (!_finished) engine::LogInfo(engine::Str(Prefix(settings), ": stopped before the end: ", _tally->Summary()));
  _subscriptions.Clear();
}

DeflectDemoFlow* BuildDeflectDemo(engine::Scene& scene, const DeflectDemoSettings& settings) {
  LevelDesc desc;
  if (settings.level) {
    desc = *settings.level;
  } else {
    LevelList list = LoadLevelList(ContentDirectory() / "levels");
    if (list.levels.empty()) {
      engine::LogError(engine::Str(Prefix(settings), ": no level could be loaded"));
      return nullptr;
    }
    if (settings.levelNumber < 1 || settings.levelNumber > static_cast<int>(list.levels.size())) {
      engine::LogError(engine::Str(Prefix(settings), ": there is no level ", settings.levelNumber,
                                   "; the game has levels 1 to ", list.levels.size()));
      return nullptr;
    }
    desc = list.levels[static_cast<std::size_t>(settings.levelNumber - 1)];
  }
  if (settings.addThrowers) desc.managers.push_back(DemoThrowers(desc, settings));

  engine::Scene::BuildScope build(scene);
  engine::PhysicsWorld::Install(scene);
  // The shipped tuning with the run's remote values (--remote-config), as the game would have it.
  if (auto tuning = InstallShippedTuningIfNone()) tuning->ApplyRemoteConfig();

  auto* audio = scene.CreateObject("AudioManager")->AddComponent<game::AudioManager>();
  audio->audioConfigs = LoadAudioConfigs();
  audio->audioSourceManagerTemplate = AudioSourceManagerTemplate();
  // The game manager holds the main wallet the money rolls pay into; it initialises the audio.
  auto* gameManager = scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
  gameManager->audioManager = audio;

  engine::SceneObject* cameraObject = &AddDemoCameraAndSun(scene, 200.f, 45.f, 150.f)->sceneObject();
  AddDemoGround(scene);

  BuildFadingNotificationCreator(scene, nullptr, gameManager);
  auto* flowObject = scene.CreateObject("DeflectDemo");
  auto* flow = flowObject->AddComponent<DeflectDemoFlow>();
  flow->settings = settings;
  std::shared_ptr<DeflectTally> tally = flow->SharedTally();
  // The level manager plays the demo's level.
  auto* levels = scene.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
  levels->enableTestLevel = true;
  levels->testLevel = {desc.id, MakeLevelTemplate(desc)};
  auto* managers = scene.CreateObject("GameplayManagers");
  auto* convertor = managers->AddComponent<game::BulletToNumberConvertor>();
  convertor->digits = DigitTemplates();
  convertor->plusSymbolTemplate = PlusSymbolTemplate();
  auto* guns = managers->AddComponent<game::GunDataCollectionManager>();
  guns->mainGunDataCollection.gunVisualTemplates = SwordTemplates();
  auto* swords = scene.CreateObject("SwordManager")->AddComponent<game::SwordManager>();
  ApplySwordQueueLayout(*swords);
  auto* environment = scene.CreateObject("Environment")->AddComponent<game::EnvironmentManager>();
  ApplyEnvironment(*environment, desc.environment);
  auto* gameplay = scene.CreateObject("GameplayController")->AddComponent<game::GameplayController>();
  gameplay->levelManager = levels;
  gameplay->environmentManager = environment;
  gameplay->bulletToNumberConvertor = convertor;
  gameplay->gunDataCollectionManager = guns;
  gameplay->swordManager = swords;
  engine::Template<game::MainPlayerController> playerTemplate = MainPlayerTemplate();
  gameplay->mainPlayerControllerTemplate = {
      playerTemplate.name, [playerTemplate, tally](engine::Scene& s, engine::SceneObject* parent) {
        game::MainPlayerController* player = playerTemplate.build(s, parent);
        if (player && player->projectileThrower)
          player->projectileThrower->projectileTemplate =
              Watched(player->projectileThrower->projectileTemplate, [tally] { ++tally->skillShots; }, {});
        return player;
      }};
  flow->gameplay = gameplay;

  auto* view = cameraObject->AddComponent<DemoChaseView>();
  flow->view = view;
  view->distance = 7.f;
  view->height = 5.5f;
  view->lookAhead = 5.f;
  const std::size_t throwers = settings.addThrowers ? desc.managers.back().elements.size() : 0;
  // A level from the list goes by the number it was asked for (its place in levels.json), which a
  // reordered list keeps apart from the ID in its file.
  const std::string which = settings.level ? engine::Str("level ID ", desc.id)
                                           : engine::Str("level ", settings.levelNumber, " (ID ", desc.id, ")");
  engine::LogInfo(engine::Str(Prefix(settings), ": ", which, " \"", desc.name, "\", ", throwers, " throwers, ",
                              desc.Length(), " m"));
  return flow;
}

}  // namespace content
