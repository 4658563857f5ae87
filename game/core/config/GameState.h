#pragma once
// GameState: the top-level states of the game, announced by GameManager::OnGameStateChanged.
// FinishFail is a state the interface can show (a retry screen) but no transition enters it.
#include <cstdint>
#include <string_view>

namespace game {

enum class GameState : std::int32_t { None = 0, Loading = 1, Menu = 2, Gameplay = 3, FinishSuccess = 4, FinishFail = 5 };

constexpr std::string_view ToString(GameState state) {
  switch (state) {
    case GameState::None: return "None";
    case GameState::Loading: return "Loading";
    case GameState::Menu: return "Menu";
    case GameState::Gameplay: return "Gameplay";
    case GameState::FinishSuccess: return "FinishSuccess";
    case GameState::FinishFail: return "FinishFail";
  }
  return "Unknown";
}

}  // namespace game
