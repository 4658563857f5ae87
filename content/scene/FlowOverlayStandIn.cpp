/*
 * Shows one of two text groups according to the game state and lets a tap on the finish group move
 * the game on. BuildFlowOverlay creates the groups hidden and fills the component's references;
 * OnCreate then subscribes and shows the state the game is already in. State changes go through
 * Show, which switches the groups and writes their texts. The end of gameplay records the result
 * and the time, which Show and Update read afterwards, so that event has to come before the change
 * to a finish state.
 */
#include "content/scene/FlowOverlayStandIn.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIFactory.h"
#include "game/utilities/GenericUtilities.h"

namespace content {

namespace {

using namespace engine::ui;

// The line's box is 1.4 times the font size high, so size 72 gives 100.8, and y is measured within
// the parent group.
Text* AddLine(UIRect& parent, const char* name, float y, float size, glm::vec4 color) {
  UIRect* rect = CreateRect(parent, name, {1000.f, size * 1.4f});
  rect->anchoredPosition = {0.f, y};
  auto* text = rect->sceneObject().AddComponent<Text>();
  text->fontSize = size;
  text->color = color;
  text->horizontalAlignment = HorizontalAlign::Center;
  text->verticalAlignment = VerticalAlign::Middle;
  return text;
}

// A dark band behind a group's lines, so they read over any part of the level.
UIRect* AddGroup(UIRect& canvas, const char* name, float y, float height) {
  UIRect* group = CreateRect(canvas, name, {1080.f, height});
  group->anchoredPosition = {0.f, y};
  auto* band = group->sceneObject().AddComponent<Image>();
  band->color = {0.05f, 0.07f, 0.12f, 0.55f};
  // The band spans the width of the canvas; if it took pointer hits, taps on it would not get
  // through to the game view.
  band->raycastTarget = false;
  return group;
}

std::string Money(float amount) {
  return engine::Str("<sprite=0> ", game::GenericUtilities::KiloFormatNumber(static_cast<int>(std::floor(amount))));
}

}  // namespace

void FlowOverlayStandIn::OnCreate() {
  game::GameManager* game = gameManager.Get();
  if (!game) return;
  _subscriptions += game->OnGameStateChanged.Subscribe([this](game::GameState, game::GameState current) { Show(current); });
  if (game::GameplayController* gameplay = gameplayController.Get())
    _subscriptions += gameplay->OnGameplayFinished.Subscribe([this](bool success) {
      // Stored rather than shown, because the text is written later, when Show runs for the finish
      // state.
      _lastSuccess = success;
      _finishedAt = engine::Time::UnscaledTime();
    });
  // The current state sends no change event of its own, so without this call both groups would
  // stay hidden until the next change.
  Show(game->CurrentGameState());
}

// Both groups are switched on each call, so a state that is neither menu nor finish hides them
// both.
void FlowOverlayStandIn::Show(game::GameState state) {
  const bool menu = state == game::GameState::Menu;
  const bool finish = state == game::GameState::FinishSuccess || state == game::GameState::FinishFail;
  if (menuGroup) menuGroup->sceneObject().SetActive(menu);
  if (finishGroup) finishGroup->sceneObject().SetActive(finish);
  game::LevelManager* levels = levelManager.Get();
  const int readable = levels ? levels->ReadableLinearLevelIndex() : 0;
  if (menu) {
    if (levelText) levelText->SetText(engine::Str("Level ", readable));
    RefreshMoney();
  }
  if (finish) {
    if (resultText)
      resultText->SetText(_lastSuccess ? engine::Str("<color=#7CFF6B>Level ", readable, " completed!</color>")
                                       : engine::Str("<color=#FF6B5E>Level ", readable, " failed</color>"));
    const game::GameplayController* gameplay = gameplayController.Get();
    if (earnedText) earnedText->SetText(engine::Str("Earned ", Money(gameplay ? gameplay->EarnedSoftCurrencyInLevel() : 0.f)));
  }
}

void FlowOverlayStandIn::RefreshMoney() {
  game::GameManager* game = gameManager.Get();
  // Without a wallet the previous text stays.
  if (moneyText && game && game->MainWallet()) moneyText->SetText(Money(game->MainWallet()->CurrencyAmount()));
}

void FlowOverlayStandIn::Update() {
  game::GameManager* game = gameManager.Get();
  if (!game) return;
  const game::GameState state = game->CurrentGameState();
  if (state == game::GameState::Menu) {
    RefreshMoney();  // purchases in the menu change it
    return;
  }
  // Past this point a release counts once continueDelay has gone by. With the finish at 10.0 s and
  // a delay of 0.5, a release at 10.3 is ignored and one at 10.5 continues.
  if (state != game::GameState::FinishSuccess && state != game::GameState::FinishFail) return;
  // A release, not a press: the press that follows in the menu is the one that starts the level.
  if (!engine::Input::PointerUp() || engine::Time::UnscaledTime() - _finishedAt < continueDelay) return;
  // A death goes on to the next level as a completion does: the failure reaches only the report,
  // and the high-score sign on the next level's blocks marks how deep the player got.
  game->FullyFinishGameplay();
}

// The handlers capture this component, so they must be gone before it is.
void FlowOverlayStandIn::OnDestroyed() { _subscriptions.Clear(); }

FlowOverlayStandIn* BuildFlowOverlay(engine::Scene& scene, game::GameManager& gameManager,
                                     game::GameplayController& gameplayController, game::LevelManager& levelManager) {
  engine::Scene::BuildScope build(scene);
  UIRect* canvas = CreateCanvas(scene, "Flow Overlay", CanvasMode::Screen, 10);
  const glm::vec4 white(1.f), gold(1.f, 0.84f, 0.25f, 1.f);

  UIRect* menu = AddGroup(*canvas, "Menu", 600.f, 420.f);  // above the level, clear of the buttons
  Text* level = AddLine(*menu, "Level", 130.f, 72.f, white);
  Text* money = AddLine(*menu, "Money", 20.f, 64.f, gold);
  AddLine(*menu, "TapToPlay", -120.f, 84.f, white)->SetText("Tap to play");

  UIRect* finish = AddGroup(*canvas, "Finish", 420.f, 520.f);  // above the runner at the finish
  Text* result = AddLine(*finish, "Result", 150.f, 88.f, white);
  Text* earned = AddLine(*finish, "Earned", 10.f, 68.f, gold);
  AddLine(*finish, "TapToContinue", -150.f, 72.f, white)->SetText("Tap to continue");

  // Sits on the canvas, not in a group, so hiding the groups leaves its own object active and
  // Update running.
  auto* overlay = canvas->sceneObject().AddComponent<FlowOverlayStandIn>();
  overlay->gameManager = &gameManager;
  overlay->gameplayController = &gameplayController;
  overlay->levelManager = &levelManager;
  overlay->menuGroup = menu;
  overlay->finishGroup = finish;
  overlay->levelText = level;
  overlay->moneyText = money;
  overlay->resultText = result;
  overlay->earnedText = earned;
  // Both start hidden; Show turns on the right one when OnCreate runs at the end of the build.
  menu->sceneObject().SetActive(false);
  finish->sceneObject().SetActive(false);
  return overlay;
}

}  // namespace content
