/*
 * Builds the whole interface in one pass: the panels and popups come first, then the manager and
 * shortcuts that hold pointers to them. The column holds the panels, while the UI manager, the
 * desktop keys and the cursor hand go on the canvas itself. The upgrades, gameplay and level
 * controllers in the core objects are dereferenced without a check, so they must be set before the
 * call.
 */
#include "content/scene/Interface.h"

#include "content/scene/FinishLooks.h"
#include "content/scene/HudLooks.h"
#include "content/scene/MenuLooks.h"
#include "content/scene/OfferLooks.h"
#include "content/scene/PortraitColumn.h"
#include "content/scene/UpgradeLooks.h"
#include "content/templates/InterfaceIcons.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/panel/UpgradeVisualEffector.h"
#include "game/ui/EvolveProgressUIPanel.h"

namespace content {

InterfaceObjects BuildInterface(engine::Scene& scene, const CoreObjects& core, const InterfaceSettings& settings) {
  engine::Scene::BuildScope scope(scene);  // every component below sees all of its fields set
  InterfaceObjects out;
  // Done before any panel is built, so whatever reads an item's icon during the building finds it
  // filled in.
  for (const auto& item : core.upgradesController->AllUpgradeItems)
    if (item->Icon.empty()) item->Icon = IconForUpgrade(item->Key());

  const InterfaceCanvas canvas = BuildPortraitColumn(scene, 10);
  engine::ui::UIRect& column = *canvas.column;
  game::LoadingPanel* loading = BuildLoadingPanel(column, settings.loadingSeconds);
  game::MenuPanel* menu = BuildMenuPanel(column);
  game::GameplayPanel* gameplay = BuildGameplayPanel(column);
  game::FinishSuccessPanel* finish = BuildFinishSuccessPanel(column, *core.gameplayController, *core.levelManager);
  game::FinishFailPanel* fail = BuildFinishFailPanel(column);
  const LevelHud hud = BuildLevelHud(column);
  game::SettingsPopup* settingsPopup = BuildSettingsPopup(column, settings.privacyPolicyUrl);
  // The menu was created before the popup it points to, so its links are set afterwards; that
  // works because the build scope lasts until the function returns.
  menu->settingsPopup = settingsPopup;
  menu->upgradesController = core.upgradesController;
  menu->levelManager = core.levelManager;
  game::EvolveProgressUIPanel* evolve = BuildEvolveProgressPanel(column, *core.gameplayController);
  PopupOffers offers = BuildPopupOffers(scene, column, *core.gameplayController);
  BuildDragTutorial(*gameplay->sceneObject().GetComponent<engine::ui::UIRect>(), *gameplay, *core.levelManager);
  // Created after the panels in the same column, so the notes lie over them.
  engine::ui::UIRect* notes = engine::ui::CreateRect(column, "Notifications");
  notes->SetStretch();
  BuildFadingNotificationCreator(scene, notes, core.gameManager);
  BuildCursorHand(*canvas.canvas);

  auto* manager = canvas.canvas->sceneObject().AddComponent<game::UIManager>();
  manager->gameManager = core.gameManager;
  manager->levelManager = core.levelManager;
  manager->loadingPanel = loading;
  manager->menuPanel = menu;
  manager->gameplayPanel = gameplay;
  manager->finishSuccessPanel = finish;
  manager->finishFailPanel = fail;
  manager->levelHUD = hud.root;
  manager->levelText = hud.levelText;
  manager->currencyHudWidget = hud.currency;
  manager->evolveProgressPanel = evolve;
  // Only the initialize callback is moved out of offers; its inputBlocker stays intact and is read
  // below for the shortcuts.
  manager->initializePopupOffers = std::move(offers.initialize);
  out.uiManager = manager;

  auto* shortcuts = canvas.canvas->sceneObject().AddComponent<game::DesktopShortcuts>();
  shortcuts->gameManager = core.gameManager;
  shortcuts->settingsPopup = settingsPopup;
  shortcuts->tapBlocker = offers.inputBlocker;
  out.shortcuts = shortcuts;

  auto* effector = scene.CreateObject("UpgradeVisualEffector")->AddComponent<game::UpgradeVisualEffector>();
  effector->upgradeVisualParticleTemplate = UpgradeVisualParticleTemplate();
  effector->creationOffset = {0.f, 1.f, 0.f};
  core.gameplayController->upgradeVisualEffector = effector;
  return out;
}

}  // namespace content
