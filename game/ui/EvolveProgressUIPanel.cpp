/*
 * Shows evolve progress as a bar that chases a target fraction. The tracker's event only stores
 * the target and picks colour and icons; Update does the moving, so nothing animates while the
 * panel is hidden. Separately, LevelPrepared hooks the level's evolve turrets, whose scattered
 * mines fly to the bar and set off the punch built in OnInitialize. OnCreate has to run before the
 * first progress event, because it saves the colour the bar later returns to.
 */
#include "game/ui/EvolveProgressUIPanel.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRect.h"
#include "game/core/level/GameplayController.h"
#include "game/elements/EvolveProgressTracker.h"
#include "game/elements/EvolveTurret.h"
#include "game/elements/TurretManager.h"
#include "game/player/guns/GunDataCollection.h"
#include "game/player/guns/GunDataCollectionManager.h"
#include "game/player/guns/GunType.h"
#include "game/runner/RunnerLevel.h"

namespace game {

namespace tw = engine::tween;

namespace {
// A screen canvas has no camera of its own; mines then stop this far in front of the game camera.
constexpr float kDefaultOrthographicSize = 5.f;
constexpr float kMineJumpPower = 2.f;
constexpr float kMineJumpDuration = 0.2f;
}  // namespace

void EvolveProgressUIPanel::OnCreate() {
  if (engine::ui::Image* bar = evolveProgressBar.Get()) _evolveProgressBarOrigColor = bar->Color();
}

void EvolveProgressUIPanel::OnInitialize() {
  auto* rect = sceneObject().GetComponent<engine::ui::UIRect>();
  if (rect) {
    // Built once and replayed by PlayPunch. Auto-kill is off so the sequence survives its own
    // completion, and the pause keeps it from playing as soon as it is built.
    _shakeProgressBarVisualFeedbackSequence =
        tw::NewSequence()
            .Append(tw::PunchScale(rect->transform(), engine::vec3(0.1f), shakeDuration, 10, 1.f))
            .SetLink(&sceneObject())
            .SetAutoKill(false)
            .Pause();
  }
  GameplayController* controller = gameplayController.Get();
  if (!controller) return;
  if (GunDataCollectionManager* guns = controller->gunDataCollectionManager.Get())
    _gunDataCollection = guns->GetGunCollection(GunType::Main);
  _evolveProgressTracker = controller->GetEvolveProgressTracker();
  if (_evolveProgressTracker) {
    _trackerSubscription = _evolveProgressTracker->OnProgressChanged.Subscribe(
        [this](bool evolved, int level, float progress01) { EvolveProgressTracker_OnProgressChanged(evolved, level, progress01); });
    // The event reports later changes only, so the starting value is computed here. The fill is
    // set directly, and the bar does not crawl up from empty when first shown.
    const EvolveProgressTracker::LevelAndFraction now = _evolveProgressTracker->Compute();
    _targetProgress01 = now.fraction;
    if (engine::ui::Image* bar = evolveProgressBar.Get()) bar->SetFillAmount(now.fraction);
  }
}

void EvolveProgressUIPanel::OnShowPanel() {
  if (_evolveProgressTracker) SetIcons(_evolveProgressTracker->CurrentEvolveLevel());
  UIPanel::OnShowPanel();
}

void EvolveProgressUIPanel::SetIcons(int evolveLevel) {
  // The collection stays null when OnInitialize found no controller or gun manager; the icons then
  // keep their sprites.
  if (!_gunDataCollection) return;
  if (engine::ui::Image* current = currentEvolveImage.Get())
    current->SetSprite(_gunDataCollection->GetGunData(evolveLevel).gunDataVisualIcon);
  if (engine::ui::Image* next = nextEvolveImage.Get())
    next->SetSprite(_gunDataCollection->GetGunData(evolveLevel + 1).gunDataVisualIcon);
}

void EvolveProgressUIPanel::EvolveProgressTracker_OnProgressChanged(bool evolved, int evolveLevel, float progress01) {
  _targetProgress01 = progress01;
  engine::ui::Image* bar = evolveProgressBar.Get();
  if (!evolved) {
    if (bar) bar->SetColor(progressFillColor);
    return;
  }
  // After an evolution the fraction usually starts over. If it goes from 0.9 to 0.1, Update drops
  // the bar to 0.1 on its next run while shown.
  if (bar) bar->SetColor(_evolveProgressBarOrigColor);
  SetIcons(evolveLevel);
}

void EvolveProgressUIPanel::Update() {
  engine::ui::Image* bar = evolveProgressBar.Get();
  if (!IsInitialized() || !IsShown() || !bar) return;
  float fill = bar->FillAmount();
  if (fill > _targetProgress01) {
    fill = _targetProgress01;
  } else if (fill < _targetProgress01) {
    // With the default speed of 0.5, going from 0.2 to 0.45 takes half a second. The min below
    // stops a long frame from overshooting the target.
    const float step = progressFillSpeed * engine::Time::DeltaTime();
    fill = std::min(_targetProgress01, fill + step);
  }
  bar->SetFillAmount(fill);
  // The tolerance absorbs float error on arrival, and the colour comparison avoids setting the
  // same colour every frame.
  if (std::abs(fill - _targetProgress01) < 1e-5f && bar->Color() != _evolveProgressBarOrigColor)
    bar->SetColor(_evolveProgressBarOrigColor);
}

void EvolveProgressUIPanel::LevelPrepared() {
  // Dropped before the early return and before subscribing again, so turrets of an earlier level
  // are let go and a second call for the same level does not send one mine twice.
  _mineSubscriptions.Clear();
  GameplayController* controller = gameplayController.Get();
  RunnerLevel* level = controller ? controller->CurrentLevel() : nullptr;
  if (!level) return;
  // Only the level's direct children are walked, and mounts that are not EvolveTurret are skipped
  // by the cast.
  for (engine::Transform* child : level->transform().Children())
    for (TurretManager* turrets : child->sceneObject().GetComponents<TurretManager>())
      for (TurretMount* mount : turrets->EvolveTurrets)
        if (auto* evolve = dynamic_cast<EvolveTurret*>(mount))
          _mineSubscriptions += evolve->OnEvolveTurretMineTransformObjectScattered.Subscribe(
              [this](engine::Transform& mine) { TranslateWorldObjectToScreenSpaceProgressBar(mine); });
}

void EvolveProgressUIPanel::TranslateWorldObjectToScreenSpaceProgressBar(engine::Transform& object) {
  engine::Camera* gameCamera = engine::Camera::Main(scene());
  engine::ui::Image* bar = evolveProgressBar.Get();
  auto* barRect = bar ? bar->sceneObject().GetComponent<engine::ui::UIRect>() : nullptr;
  engine::SceneObject* mine = &object.sceneObject();
  // With no camera or bar there is nowhere to land, so the mine is destroyed at once, without a
  // jump or a punch.
  if (!gameCamera || !barRect) {
    scene().Destroy(mine);
    return;
  }
  const engine::vec2 barOnScreen = barRect->SpaceBounds().Center();
  const float orthographicSize = canvasCamera.Get() ? canvasCamera->orthographicSize : kDefaultOrthographicSize;
  // The bar's screen centre is projected back into the world at a fixed depth. With the default
  // size of 5 that is 2.5 units in front of the game camera.
  const engine::vec3 world =
      gameCamera->ScreenToWorldPoint(engine::vec3(barOnScreen.x, barOnScreen.y, orthographicSize * 0.5f));
  engine::Transform& cameraTransform = gameCamera->transform();
  const engine::vec3 local = cameraTransform.InverseTransformPoint(world);
  // The target is held in the camera's local space, so the mine keeps heading for the same spot on
  // screen while the camera moves.
  object.SetParent(&cameraTransform, true);
  tw::JumpLocal(object, local, kMineJumpPower, 1, kMineJumpDuration)
      .SetLink(mine)
      .OnComplete([this, mine] {
        mine->scene().Destroy(mine);
        PlayPunch();
      });
}

void EvolveProgressUIPanel::PlayPunch() {
  if (!_shakeProgressBarVisualFeedbackSequence) return;
  // Completing first brings the rect back to its rest scale, so punches in quick succession do not
  // build on a half-scaled bar.
  if (_shakeProgressBarVisualFeedbackSequence.IsPlaying()) _shakeProgressBarVisualFeedbackSequence.Complete();
  _shakeProgressBarVisualFeedbackSequence.Restart().Play();
}

void EvolveProgressUIPanel::OnDestroyed() {
  _trackerSubscription = {};
  _mineSubscriptions.Clear();
  UIPanel::OnDestroyed();
}

}  // namespace game
