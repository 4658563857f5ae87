#pragma once
// MathGateSub: one side-by-side part of a math gate: an operation and a number ("+5", "-3") of a gate
// type (which weapon stat it changes). Shots raise its number (a subtracting gate goes toward zero and
// flips to adding); a hidden sub gate needs a number of hits before it shows its number; the gate
// limit caps the number at the entry of the limit table at the stored limit index.
//
// - Initialize(roadDistance) once, after the owner copied its data in (the distance is not used).
// - IncreaseGateValue(v), v >= 0: a projectile hit. Multiply and Divide gates cannot be shot up.
// - ApplyOperation(x): the sub gate's arithmetic on x, scaled by the type's effect multiplier (%).
// - DoFeedback() when consumed; DoLightFeedback() on each hit; UpdateLimit() when the index rises.
// - ApplyAuthoringLayout(): lays the template out for its width and data (level building).
// - The operation texts keep to one line: a number wider than its text rectangle is drawn at a
//   smaller font size than the template gave it (never larger).
// Scene content (texts, layouts, renderers, particles) is set by the template; every reference may
// be missing, and what is missing is skipped.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class Text3D;
}  // namespace engine

namespace game {

class MathGateTypeBase;
class Turret;

class MathGateSub : public engine::Component {
 public:
  enum class MathOperation { None = 0, Add = 1, Substract = 2, Multiply = 3, Divide = 4 };

  static constexpr float TextAreaScale = 0.1f;

  MathGateSub();
  ~MathGateSub() override;

  engine::MeshRenderer* spriteRenderer = nullptr;
  std::vector<engine::Text3D*> titleTexts;
  std::vector<engine::Text3D*> operationTexts;
  std::vector<engine::Text3D*> limitTexts;
  engine::SceneObject* gateObjectsParent = nullptr;
  Turret* turret = nullptr;
  engine::MeshRenderer* body = nullptr;
  engine::MeshRenderer* leftStick = nullptr;
  engine::MeshRenderer* rightStick = nullptr;
  engine::SceneObject* simpleLayout = nullptr;
  engine::SceneObject* titleLayout = nullptr;
  engine::SceneObject* onlyTitleLayout = nullptr;
  engine::SceneObject* hiddenLayout = nullptr;
  engine::MeshRenderer* hiddenSpriteRenderer = nullptr;
  std::shared_ptr<engine::Material> hiddenBodyMaterial;
  engine::ParticleSystem* positiveFeedbackParticle = nullptr;
  engine::ParticleSystem* negativeFeedbackParticle = nullptr;
  engine::vec4 positiveOperationColor{0.2f, 0.8f, 0.3f, 1.f};
  engine::vec4 negativeOperationColor{0.9f, 0.2f, 0.2f, 1.f};
  float duration = 0.2f;
  float strength = 0.1f;
  int vibrato = 10;
  float randomness = 90.f;
  float gateWidth = 4.f;
  std::string GateType;
  MathOperation Operation = MathOperation::Add;
  float OperationNumber = 1.f;
  bool IsHidden = false;
  float limitFeedbackDuration = 0.25f;
  float limitFeedbackStrength = 0.025f;
  float limitFeedbackRandomness = 60.f;
  int limitFeedbackVibrato = 150;
  bool limitFeedbackFade = true;
  bool enableOperationTextTween = false;
  bool enableMaxLimitTextTween = false;

  const MathGateTypeBase* MathGateType() const { return _mathGateType.get(); }
  bool IsInitialized() const { return _isInitialized; }
  bool HasTurret() const { return turret != nullptr; }
  engine::ParticleSystem* ActiveFeedbackParticle() const { return _activeFeedbackParticle; }
  float MaxValue() const { return _maxValue; }
  int HitCountRemainedToReveal() const { return _hitCountRemainedToReveal; }
  engine::Text3D* CurrentLimitText() const { return _currentLimitText; }

  virtual void Initialize(float roadDistance);
  virtual void IncreaseGateValue(float inputValue);
  float ApplyOperation(float inputValue) const;
  void DoFeedback();
  void DoLightFeedback();
  void UpdateLimit();
  // Locks the turret on this sub gate onto the player while the player is in its lane and range.
  void TryShootMainPlayer(const engine::vec3& position);
  void HideGateWithAnimation();
  void ApplyAuthoringLayout();

  static bool IsPositive(MathOperation operation);
  // "{symbol}{number}", the number rounded to the nearest integer (halves to even). An operation
  // outside the enumeration is logged as an error and gives an empty text.
  static std::string GetOperationText(MathOperation operation, float number);
  static const char* OperationName(MathOperation operation);

  void OnDestroyed() override;

 private:
  void CreateGateType();
  void ActivateLayout();
  void ColorByType();
  engine::vec4 OperationColor(MathOperation operation) const;
  void SetPanelColor(const engine::vec4& color);
  void SetHiddenPanelProperty(const engine::vec4* color, const float* dissolve);
  void PrepareLightFeedback();
  void SetupLimitObjects();
  void ApplyLimit();
  void ShowLimitText();
  void PlayLimitFeedback();
  void WriteOperationTexts();
  float LimitAtCurrentIndex() const;

  std::unique_ptr<MathGateTypeBase> _mathGateType;
  bool _isInitialized = false;
  engine::ParticleSystem* _activeFeedbackParticle = nullptr;
  engine::tween::Tween _lightFeedbackTweener;
  engine::Text3D* _currentLimitText = nullptr;
  engine::Text3D* _currentOperationText = nullptr;
  int _initialHitCountForReveal = -1;
  int _hitCountRemainedToReveal = -1;
  bool _isMathGateLimitEnable = false;
  float _maxValue = 0.f;
  engine::tween::Sequence _limitReachedFeedbackSequence;
  engine::MaterialPropertyBlock _propertyBlock;
  engine::MaterialPropertyBlock _panelBlock;  // SetPanelColor's copy of the panel's block
  std::vector<float> _operationFontSizes;     // the operation texts' authored sizes, read on first write
};

}  // namespace game
