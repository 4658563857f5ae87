#pragma once
// SaveManager: the scene's save manager. Load and Save do nothing: every system reads and writes
// its own keys in the preferences store directly.
#include "game/core/ISaveable.h"
#include "game/core/config/Singleton.h"

namespace game {

class SaveManager final : public Singleton<SaveManager> {
 public:
  void Load(ISaveable<float>& /*saveable*/) {}
  void Save(ISaveable<int>& /*saveable*/) {}
};

}  // namespace game
