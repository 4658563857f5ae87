#pragma once
// Builders for the gate tests: gates made from the shipped gate look (real texts, layouts, layers
// and turret), placed directly in the scene facing along +z, and a fixture with the tuning live.
#include <vector>

#include "content/templates/MathGates.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/config/GameConfigs.h"
#include "game/gates/MathGate.h"
#include "game/gates/MathGateLimitIndex.h"
#include "game/gates/MathGateSub.h"
#include "tests/game/GameFixture.h"

namespace gate_testing {

using Op = game::MathGateSub::MathOperation;

struct SubSetup {
  const char* type = "PowerMathGateType";
  Op operation = Op::Add;
  float number = 1.f;
  bool hidden = false;
  int layers = 0;
  bool turret = false;
};

class GateTest : public game_testing::TunedGameFixture {
 protected:
  ~GateTest() override { game::MathGateLimitIndex::Source() = nullptr; }

  game::GameConfigs& configs() { return game::GameConfigs::Instance(); }

  // A gate at `position` built from the gate look, initialised unless asked not to.
  game::MathGate* MakeGate(const std::vector<SubSetup>& subs, float gateWidth = 4.f,
                           const engine::vec3& position = engine::vec3(0.f), bool initialize = true,
                           engine::SceneObject* parent = nullptr) {
    std::vector<game::MathGate::MathGateData> datas;
    std::vector<content::MathGateSubLook> looks;
    for (const SubSetup& s : subs) {
      datas.push_back({s.type, s.operation, s.number, s.hidden});
      looks.push_back({gateWidth, s.layers,
                       configs().MathGateLayeredMaxHealth * static_cast<float>(s.layers) / 5.f, s.turret});
    }
    game::MathGate* gate = engine::Spawn(content::MathGateTemplate(datas, looks, gateWidth), parent);
    gate->transform().SetPosition(position);
    if (initialize) gate->Initialize();
    return gate;
  }

  game::MathGateSub* MakeSub(const SubSetup& setup) { return MakeGate({setup})->MathGateSubs.front(); }
};

}  // namespace gate_testing
