#pragma once
// UIPanel: the base of every whole-screen panel and of the settings popup.
//
// Initialize(gameManager) once (stores the owner, sets IsInitialized, then OnInitialize); then any
// number of ShowPanel / HidePanel pairs. Showing sets IsShown, runs OnShowPanel (the base makes the
// panel's UIGroup visible: alpha 1, interactable, blocking the pointer), writes one info line
// "panel shown: <object name>" and raises OnPanelShown; hiding is the reverse without a log line.
// Overrides of OnShowPanel / OnHidePanel call the base first. The panel's object is never
// deactivated by this: hiding is only by its group, which must sit on the panel's own object (a
// panel without one logs an error once and shows and hides nothing).
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIGroup.h"

namespace game {

class GameManager;

class UIPanel : public engine::Component {
 public:
  bool IsInitialized() const { return _isInitialized; }
  bool IsShown() const { return _isShown; }

  void Initialize(GameManager& gameManager);
  void ShowPanel();
  void HidePanel();

  engine::Event<> OnPanelShown;
  engine::Event<> OnPanelHidden;

  void OnDestroyed() override;

 protected:
  GameManager* Manager() const { return _gameManager; }
  engine::ui::UIGroup* GroupComponent();

  virtual void OnInitialize() {}
  virtual void OnHidePanel();
  virtual void OnShowPanel();

 private:
  GameManager* _gameManager = nullptr;
  engine::ui::UIGroup* _canvasGroup = nullptr;
  bool _isInitialized = false;
  bool _isShown = false;
  bool _warnedNoGroup = false;
};

}  // namespace game
