// bench_level_caps: a level with every element kind at its per-level cap (LevelKinds), each element
// with its costliest settings (gates of four layered sub gates with turrets, evolve turrets with
// eight crates, strafing soldiers, ...), and the decoration the object cap still allows, all of it
// within the stretch the runner crosses while the frames are measured. The validator refuses a
// level past any cap, so this is the dearest level the game accepts.
// Prints:
//   - logic + physics per frame (headless Scene::Step): mean, median and worst of the steady frames,
//     against the 4 ms share of the 16.67 ms budget the caps are set for,
//   - the process's peak memory (VmHWM) before and after, against 300 MB.
// Arguments `kind=count` (for example `gate=100 swordGate=50`) play only those element kinds, at
// those counts, to price one kind while setting its cap. Figures only: nothing passes or fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/demo/DeflectDemo.h"
#include "content/load/LevelFile.h"
#include "content/load/LevelKinds.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "game/core/config/GameConfigs.h"

namespace {

using nlohmann::json;

constexpr float kStep = 1.f / 60.f;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 360;
constexpr double kFrameGoalMs = 4.0;
constexpr double kMemoryGoalMb = 300.0;
constexpr float kRoadWidth = 24.f;
constexpr float kRoadLength = 600.f;
constexpr float kFirst = 15.f, kSpan = 120.f;  // metres of road the elements stand on

// The process's peak resident memory so far, in MB (0 where /proc is not there).
double PeakMemoryMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0.0;
}

// The dearest settings of each kind.
json CostliestSettings(const std::string& kind) {
  if (kind == "enemy") return {{"health", 1e5}, {"moving", true}, {"moveSpeed", 1.5}};
  if (kind == "evolveTurret") return {{"crates", 8}, {"mines", 12}};
  if (kind == "thrower") return {{"rate", 20}};
  if (kind == "swordGate") return {{"level", 100}, {"rewardSwords", 5}};
  if (kind == "prop") return {{"look", "pine"}};
  if (kind == "obstacle") return {{"look", "spinner"}, {"spinSpeed", 720}};
  if (kind == "movingObstacle") return {{"startX", -10}, {"endX", 10}, {"moveSpeed", 30}, {"spinSpeed", 720}};
  if (kind == "speedBand") return {{"length", 100}, {"width", 20}};
  if (kind == "gate") {
    json subs = json::array();
    for (const char* type : {"power", "rate", "range", "power"})
      subs.push_back({{"type", type}, {"operation", "subtract"}, {"number", 5}, {"layers", 5}, {"turret", true}});
    subs[1]["hidden"] = true;
    return {{"gateWidth", kRoadWidth / 4.f}, {"subs", subs}};
  }
  return json::object();
}

// The dearest settings of a manager: the mini game gathering over the whole stretch.
json CostliestManagerSettings(const std::string& kind) {
  if (kind == "miniGame") return {{"runUp", 200}, {"gatherRadius", 10}};
  return json::object();
}

// Every element kind of the game with how many to place: its cap, or the counts asked for.
struct Placed {
  std::string manager, element;
  std::size_t count;
};

std::vector<Placed> Counts(const std::map<std::string, std::size_t>& asked) {
  std::vector<Placed> counts;
  for (const std::string& name : content::LevelKinds::Get().Names()) {
    const content::ManagerKind* manager = content::LevelKinds::Get().Find(name);
    for (const content::ElementKind& element : manager->elements) {
      std::size_t count = element.cap;
      if (!asked.empty()) count = asked.count(element.name) ? asked.at(element.name) : 0;
      if (count > 0) counts.push_back({name, element.name, count});
    }
  }
  return counts;
}

content::LevelDesc CappedLevel(const std::vector<Placed>& counts, bool decorate, std::size_t& elements) {
  json managers = json::array();
  elements = 0;
  for (const Placed& p : counts) {
    // A manager with several element kinds holds them all in one block.
    auto same = std::find_if(managers.begin(), managers.end(), [&](const json& m) { return m["kind"] == p.manager; });
    if (same == managers.end()) {
      managers.push_back(
          {{"kind", p.manager}, {"settings", CostliestManagerSettings(p.manager)}, {"elements", json::array()}});
      same = managers.end() - 1;
    }
    json& list = (*same)["elements"];
    for (std::size_t i = 0; i < p.count; ++i) {
      // The mini game's station stands at the end of the stretch, its crates on the run-up before it.
      const float along = p.element == "station" ? kFirst + kSpan
                                                 : kFirst + kSpan * static_cast<float>(i) / static_cast<float>(p.count);
      const float offset = -0.9f + 1.8f * static_cast<float>((i * 7) % 10) / 9.f;
      list.push_back({{"kind", p.element}, {"levelDistance", along}, {"offset", offset},
                      {"width", p.element == "evolveTurret" ? 2.4 : 1.4}, {"settings", CostliestSettings(p.element)}});
    }
    elements += p.count;
  }
  json document = {
      {"format", 1}, {"ID", 9002}, {"name", "At the caps"},
      {"roads", json::array({{{"kind", "spline"}, {"type", "linear"},
                              {"points", json::array({{{"position", {0, 0, 0}}, {"width", kRoadWidth}},
                                                      {{"position", {0, 0, kRoadLength}}, {"width", kRoadWidth}}})}},
                             {{"kind", "ending"}, {"finish", {0, 0, 15}}, {"width", kRoadWidth}}})},
      {"managers", managers}};
  if (decorate) {
    // Both sides, as dense as the object cap still allows.
    const double room = static_cast<double>(content::kMaxLevelObjects - 2 - managers.size() - elements);
    const double interval = std::max(0.5, 2.0 * (kRoadLength + 15.0) / std::max(room, 1.0));
    document["environment"] = {{"placement", "both"}, {"forwardInterval", interval * 1.0001},
                               {"assets", {"tree", "pine", "rock", "bush"}}};
  }
  content::LevelParse parse = content::ParseLevel(document, "caps.json");
  for (const auto& problem : parse.problems) std::fprintf(stderr, "  %s\n", problem.ToString().c_str());
  return parse.level ? *parse.level : content::LevelDesc{};
}

}  // namespace

int main(int argc, char** argv) {
  engine::SetLogLevel(engine::LogLevel::Error);
  std::map<std::string, std::size_t> asked;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t eq = arg.find('=');
    if (eq == std::string::npos) {
      std::fprintf(stderr, "bench_level_caps: expected kind=count, got '%s'\n", argv[i]);
      return 2;
    }
    asked[arg.substr(0, eq)] = static_cast<std::size_t>(std::strtoull(arg.c_str() + eq + 1, nullptr, 10));
  }
  const std::vector<Placed> counts = Counts(asked);
  std::size_t elements = 0;
  const double memoryBefore = PeakMemoryMb();
  content::LevelDesc level = CappedLevel(counts, asked.empty(), elements);
  if (level.roads.empty()) {
    std::fprintf(stderr, "bench_level_caps: the level at the caps was refused\n");
    return 1;
  }
  engine::Time::Reset();
  engine::Random::Global().Seed(1);
  game::GameConfigs::ClearInstance();
  engine::Scene scene;
  scene.MakeCurrent();
  content::DeflectDemoSettings settings;
  settings.level = level;
  settings.addThrowers = false;
  settings.weave = true;
  const auto buildStart = std::chrono::steady_clock::now();
  content::DeflectDemoFlow* flow = content::BuildDeflectDemo(scene, settings);
  if (!flow) return 1;
  std::vector<double> ms;
  double buildMs = 0.0;
  for (int i = 0; i < kWarmUpFrames + kMeasuredFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    scene.Step(kStep);
    const double frame = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (i == 0) buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStart).count();
    if (i >= kWarmUpFrames) ms.push_back(frame);
  }
  const double memoryAfter = PeakMemoryMb();
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());

  std::printf("bench_level_caps: %zu elements, %zu objects in the level; %d steady frames after %d\n", elements,
              level.ObjectCount(), kMeasuredFrames, kWarmUpFrames);
  for (const Placed& p : counts) std::printf("  %-18s %zu\n", p.element.c_str(), p.count);
  std::printf("  level built and first frame %.0f ms\n", buildMs);
  std::printf("  logic + physics    mean %.3f ms, median %.3f ms, worst %.3f ms (goal: mean < %.0f ms)\n", mean,
              sorted[sorted.size() / 2], sorted.back(), kFrameGoalMs);
  std::printf("  peak memory        %.0f MB (%.0f MB before the level; goal < %.0f MB)\n", memoryAfter, memoryBefore,
              kMemoryGoalMb);
  return 0;
}
