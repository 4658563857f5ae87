#pragma once
// The game's interface, built into the main scene over its core objects: the portrait column with
// the loading, menu, gameplay, finish-success and finish-fail panels, the level HUD, the settings
// popup, the UI manager that switches them with the game state, the desktop keys, and the upgrade
// burst on the player (handed to the gameplay controller). Upgrade items without an icon of their
// own get the painted one of their kind.
#include <string>

#include "content/scene/CoreObjects.h"
#include "engine/scene/Scene.h"
#include "game/ui/DesktopShortcuts.h"
#include "game/ui/UIManager.h"

namespace content {

struct InterfaceSettings {
  float loadingSeconds = 1.f;
  // The publisher's privacy page, opened from the settings popup.
  std::string privacyPolicyUrl = "https://example.com/privacy-policy";
};

struct InterfaceObjects {
  game::UIManager* uiManager = nullptr;
  game::DesktopShortcuts* shortcuts = nullptr;
};

InterfaceObjects BuildInterface(engine::Scene& scene, const CoreObjects& core, const InterfaceSettings& settings = {});

}  // namespace content
