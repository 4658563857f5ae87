#pragma once
// MiniGameItemBase: an item of a mini game standing on the road. It gathers value up to MaxValue,
// shows it (rounded, halves to even, in kilo format) on its progress text, and is collected once:
// its text then fades out over 0.2 s and is switched off.
//
// - Initialize(maxValue) before anything else; OnInitialize runs last.
// - IncreaseProgress(v) does nothing once collected or full; otherwise it raises the value (capped),
//   refreshes the text, calls OnProgressChanged(Progress) and plays ProjectileHit.
// - SetProgress(p) sets the value (capped) quietly, collected or not.
// - The object's RunnerLevelObjectTransform (its place on the road) is looked up on first use.
#include "engine/core/Ref.h"
#include "engine/render/Text3D.h"
#include "engine/scene/Component.h"
#include "game/runner/RunnerLevelObjectTransform.h"

namespace game {

class MiniGameItemBase : public engine::Component {
 public:
  engine::Ref<engine::Text3D> progressText;

  bool IsInitialized() const { return _isInitialized; }
  bool IsCollected() const { return _isCollected; }
  float Value() const { return _value; }
  float MaxValue() const { return _maxValue; }
  bool IsReachedMaxValue() const { return _value >= _maxValue; }
  int ValueAsInt() const;
  float Progress() const;

  void Initialize(float maxValue);
  void IncreaseProgress(float value);
  void SetProgress(float progress);
  void SetAsCollected();

  RunnerLevelObjectTransform* GetRunnerLevelObjectTransform();

 protected:
  virtual void OnInitialize() = 0;
  virtual void OnProgressChanged(float progress) = 0;

 private:
  void RefreshText();

  bool _isInitialized = false;
  bool _isCollected = false;
  float _value = 0.f;
  float _maxValue = 0.f;
  engine::Ref<RunnerLevelObjectTransform> _runnerLevelObjectTransform;
};

}  // namespace game
