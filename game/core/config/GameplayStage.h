#pragma once
// GameplayStage: where in a level the gameplay is, announced by the gameplay controller.
#include <cstdint>

namespace game {

enum class GameplayStage : std::int32_t { None = 0, Runner = 1, PreEnding = 2, MiniGame = 3 };

}  // namespace game
