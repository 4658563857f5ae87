/*
 * Keeps a sub gate's operation and number, and redraws its texts, colours and layout as they
 * change. Initialize builds the gate type first and the layout next, because later steps look for
 * texts that are active in the scene. A hit enters IncreaseGateValue, which counts down a hidden
 * gate's hits, then does the arithmetic, caps the result in ApplyLimit and rewrites the texts and
 * panel colour. ApplyOperation reads the resulting operation and number without changing them.
 */
#include "game/gates/MathGateSub.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Text3D.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/config/GameConfigs.h"
#include "game/core/config/ReflectionUtilities.h"
#include "game/gates/MathGateLimitIndex.h"
#include "game/gates/MathGateSubLayoutController.h"
#include "game/gates/MathGateSubTurret.h"
#include "game/gates/MathGateType.h"
#include "game/utilities/GenericUtilities.h"
#include "game/utilities/TweenUtilities.h"

// Sections: initialisation and layout; hits and arithmetic; the limit; feedback; authoring layout.

namespace game {

using engine::vec3;
using engine::vec4;
namespace tween = engine::tween;

namespace {

bool ActiveInScene(const engine::Text3D* text) { return text && text->sceneObject().ActiveInHierarchy(); }

// Searches from the back and skips null entries and texts whose object, or a parent of it, is
// switched off. The result depends on which layout is showing at the time of the call.
engine::Text3D* LastActive(const std::vector<engine::Text3D*>& texts) {
  for (auto it = texts.rbegin(); it != texts.rend(); ++it)
    if (ActiveInScene(*it)) return *it;
  return nullptr;
}

}  // namespace

// ---- Initialisation and layout ------------------------------------------------------------------

MathGateSub::MathGateSub() = default;
// Defined here, where MathGateTypeBase is complete: the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
MathGateSub::~MathGateSub() = default;

// The order matters: the type decides the title and colours, and the layout decides which texts
// are active for PrepareLightFeedback and SetupLimitObjects. A hidden gate leaves its limit setup
// to the hit that reveals it.
void MathGateSub::Initialize(float /*roadDistance*/) {
  _activeFeedbackParticle = IsPositive(Operation) ? positiveFeedbackParticle : negativeFeedbackParticle;
  CreateGateType();
  if (turret) MathGateSubTurret::Initialize(*turret);
  if (IsHidden) {
    _initialHitCountForReveal = GameConfigs::Instance().MathGateRevealToHiddenGateRequiredHitCount;
    _hitCountRemainedToReveal = _initialHitCountForReveal;
  }
  if (_mathGateType) ActivateLayout();
  ColorByType();
  PrepareLightFeedback();
  if (!IsHidden) SetupLimitObjects();
  _isInitialized = true;
}

// The types are registered before the lookup by name. The other methods allow for a null result
// and fall back to plain colours, no title and a factor of 1.
void MathGateSub::CreateGateType() {
  RegisterMathGateTypes();
  _mathGateType = ReflectionUtilities::CreateInstanceFromTypeName<MathGateTypeBase>(GateType);
}

void MathGateSub::ActivateLayout() {
  const bool hasTitle = _mathGateType && !_mathGateType->Title().empty();
  const bool hide = _mathGateType && _mathGateType->HideOperation();
  if (spriteRenderer) spriteRenderer->sceneObject().SetActive(!IsHidden);
  ActivateMathGateSubLayout(simpleLayout, titleLayout, onlyTitleLayout, hiddenLayout, hasTitle, hide, IsHidden);
  if (hasTitle)
    for (engine::Text3D* text : titleTexts)
      if (text) text->text = _mathGateType->Title();
}

// The type's material colours only a positive operation; a negative one takes
// negativeOperationColor whatever the type, so a gate changes colour when its sign flips.
vec4 MathGateSub::OperationColor(MathOperation operation) const {
  const bool positive = IsPositive(operation);
  if (auto material = _mathGateType ? _mathGateType->BodyMaterial() : nullptr)
    return positive ? material->Color() : negativeOperationColor;
  return positive ? positiveOperationColor : negativeOperationColor;
}

void MathGateSub::SetPanelColor(const vec4& color) {
  if (!spriteRenderer) return;
  // The renderer's current block is read first, so that writing it back changes the colour and
  // keeps the other properties set on the panel.
  spriteRenderer->GetPropertyBlock(_panelBlock);  // into a kept block: its room is reused
  _panelBlock.SetColor("_Color", color);
  spriteRenderer->SetPropertyBlock(_panelBlock);
}

// Either pointer may be null to leave that property alone. The block is a member, so a colour set
// earlier is still in it when a later hit sends only the dissolve value.
void MathGateSub::SetHiddenPanelProperty(const vec4* color, const float* dissolve) {
  if (!hiddenSpriteRenderer) return;
  if (color) _propertyBlock.SetColor("_Color", *color);
  if (dissolve) _propertyBlock.SetFloat("_DissolveValue", *dissolve);
  hiddenSpriteRenderer->SetPropertyBlock(_propertyBlock);
}

void MathGateSub::ColorByType() {
  const vec4 color = OperationColor(Operation);
  SetPanelColor(color);
  SetHiddenPanelProperty(&color, nullptr);
  auto material = _mathGateType ? _mathGateType->BodyMaterial() : nullptr;
  if (!material) return;
  // While the gate is hidden, the frame wears hiddenBodyMaterial if there is one; the call made on
  // reveal then swaps in the type's own material. The turret's ground gets the type's colour in
  // both states.
  const auto& frame = IsHidden && hiddenBodyMaterial ? hiddenBodyMaterial : material;
  if (body) body->SetSharedMaterial(frame);
  if (leftStick && rightStick) {
    leftStick->SetSharedMaterial(frame);
    rightStick->SetSharedMaterial(frame);
  }
  if (turret) MathGateSubTurret::SetGroundColor(*turret, material->Color());
}

// ---- Hits and arithmetic ------------------------------------------------------------------------

void MathGateSub::IncreaseGateValue(float inputValue) {
  if (Operation == MathOperation::Multiply || Operation == MathOperation::Divide) {
    engine::LogError(engine::Str("Can't support ", OperationName(Operation), " operation right now (",
                                 sceneObject().Name(), ")"));
    return;
  }
  if (IsHidden) {
    // A gate that needs no hits to reveal (a count of 0) opens on its first one instead of staying
    // hidden for good.
    if (_hitCountRemainedToReveal > 0) {
      --_hitCountRemainedToReveal;
      // The share of hits still needed: with a count of 4, successive hits give 0.75, 0.5, 0.25
      // and 0. The count is above 0 here, so the divisor is too.
      const float dissolve = std::clamp(
          static_cast<float>(_hitCountRemainedToReveal) / static_cast<float>(_initialHitCountForReveal), 0.f, 1.f);
      SetHiddenPanelProperty(nullptr, &dissolve);
      // The hit that brings the count to 0 does not return: it reveals the gate and its value also
      // counts toward the number.
      if (_hitCountRemainedToReveal > 0) return;
    }
    // The flag is cleared before ActivateLayout and ColorByType read it. The layout comes before
    // the limit setup and the new shake, since both pick from the active texts; the old shake is
    // killed so that it does not linger beside its replacement.
    IsHidden = false;
    if (_mathGateType) ActivateLayout();
    SetupLimitObjects();
    ColorByType();
    _lightFeedbackTweener.Kill();
    PrepareLightFeedback();
  }
  // A subtracting gate counts down: -3 hit by 5 gives 3 - 5 = -2, which the next branch turns into
  // +2. The stored number thus stays non-negative and the operation carries the sign.
  const float n = Operation == MathOperation::Add ? OperationNumber + inputValue : OperationNumber - inputValue;
  if (n < 0.f) {
    Operation = Operation == MathOperation::Add ? MathOperation::Substract : MathOperation::Add;
    _activeFeedbackParticle = IsPositive(Operation) ? positiveFeedbackParticle : negativeFeedbackParticle;
    OperationNumber = -n;
  } else {
    OperationNumber = n;
  }
  // The cap is applied before the texts are written, so a number above the limit is not drawn.
  ApplyLimit();
  WriteOperationTexts();
  SetPanelColor(OperationColor(Operation));
}

// The type's multiplier is a percentage that scales the operand: at 50, a +10 gate turns 100 into
// 0.5 * 10 + 100 = 105. For Multiply, Divide and None it scales the whole result instead.
float MathGateSub::ApplyOperation(float x) const {
  const float k = _mathGateType ? _mathGateType->EffectMultiplier() * 0.01f : 1.f;
  const float n = OperationNumber;
  switch (Operation) {
    case MathOperation::Add: return k * n + x;
    case MathOperation::Substract: return x - k * n;
    case MathOperation::Multiply: return k * n * x;
    case MathOperation::Divide: return k * x / n;
    case MathOperation::None: return k * x;
  }
  return x;
}

bool MathGateSub::IsPositive(MathOperation operation) {
  return operation == MathOperation::Add || operation == MathOperation::Multiply;
}

const char* MathGateSub::OperationName(MathOperation operation) {
  switch (operation) {
    case MathOperation::None: return "None";
    case MathOperation::Add: return "Add";
    case MathOperation::Substract: return "Substract";
    case MathOperation::Multiply: return "Multiply";
    case MathOperation::Divide: return "Divide";
  }
  return "?";
}

std::string MathGateSub::GetOperationText(MathOperation operation, float number) {
  std::string symbol;
  switch (operation) {
    case MathOperation::None: symbol = std::string(1, '\0'); break;
    case MathOperation::Add: symbol = "+"; break;
    case MathOperation::Substract: symbol = "-"; break;
    case MathOperation::Multiply: symbol = "\u00D7"; break;
    case MathOperation::Divide: symbol = "\u00F7"; break;
    default:
      engine::LogError(engine::Str("mathOperation: Invalid MathOperation: ", static_cast<int>(operation), "."));
      return {};
  }
  // Rounding affects the text alone: 2.5 reads as 2 and 3.5 as 4, while ApplyOperation uses the
  // unrounded number.
  return symbol + engine::Str(static_cast<long long>(engine::RoundHalfToEven(number)));
}

// A number stays on one line: one wider than its rectangle is drawn smaller rather than broken
// between its digits ("+1" over "5"), and grows back to the authored size when it fits again.
void MathGateSub::WriteOperationTexts() {
  const std::string text = GetOperationText(Operation, OperationNumber);
  // The authored sizes are read on the first write, before any shrinking, and read again only if
  // the number of texts changes.
  if (_operationFontSizes.size() != operationTexts.size()) {
    _operationFontSizes.clear();
    for (const engine::Text3D* t : operationTexts) _operationFontSizes.push_back(t ? t->fontSize : 0.f);
  }
  const engine::Font& font = engine::Font::Default();
  const float widthPixels = font.MeasureWidth(text.data(), text.size());
  for (std::size_t i = 0; i < operationTexts.size(); ++i) {
    engine::Text3D* t = operationTexts[i];
    if (!t) continue;
    t->text = text;
    // Each write starts again from the authored size, so shrinking does not build up from hit to
    // hit.
    t->fontSize = _operationFontSizes[i];
    const float width = widthPixels * t->UnitsPerPixel();
    // A little room spare: the layout breaks a line as soon as the next glyph would pass the edge.
    const float room = t->rectWidth * 0.96f;
    // With a rectangle 10 wide the room is 9.6, so a text 12 wide is drawn at 9.6 / 12 = 0.8 of
    // its size. A rectangle without a width leaves the size alone.
    if (t->rectWidth > 0.f && width > room) t->fontSize *= room / width;
  }
}

// ---- The limit ----------------------------------------------------------------------------------

float MathGateSub::LimitAtCurrentIndex() const {
  const auto& limits = GameConfigs::Instance().MathGateLimits;
  if (limits.empty()) return std::numeric_limits<float>::max();
  return static_cast<float>(GenericUtilities::GetContinousData(std::span<const int>(limits),
                                                               std::max(0, MathGateLimitIndex::Current())));
}

void MathGateSub::SetupLimitObjects() {
  _isMathGateLimitEnable = GameConfigs::Instance().EnableMathGateLimit;
  if (!_isMathGateLimitEnable || !sceneObject().ActiveInHierarchy()) {
    for (engine::Text3D* t : limitTexts)
      if (t) t->sceneObject().SetActive(false);
    return;
  }
  // Both texts are looked up before the limit text is switched off, because LastActive sees active
  // ones only. The limit text then stays off until a number goes over the limit.
  _currentOperationText = LastActive(operationTexts);
  _currentLimitText = LastActive(limitTexts);
  if (_currentLimitText) _currentLimitText->sceneObject().SetActive(false);
  _maxValue = LimitAtCurrentIndex();
  ApplyLimit();
  WriteOperationTexts();
}

// Needs _maxValue from SetupLimitObjects or UpdateLimit. With a limit of 20, an adding gate at 18
// hit by 5 reaches 23, plays the feedback and drops back to 20. A subtracting gate gets no
// feedback and is capped only when EnableMathGateMinimumLimit is set.
void MathGateSub::ApplyLimit() {
  if (!_isMathGateLimitEnable) return;
  if (OperationNumber > _maxValue && Operation != MathOperation::Substract) {
    ShowLimitText();
    PlayLimitFeedback();
  }
  if (GameConfigs::Instance().EnableMathGateMinimumLimit || Operation != MathOperation::Substract)
    OperationNumber = std::min(OperationNumber, _maxValue);
}

void MathGateSub::ShowLimitText() {
  if (!_currentLimitText || !_isMathGateLimitEnable) return;
  _currentLimitText->text = engine::Str("Max ", _maxValue);
  _currentLimitText->sceneObject().SetActive(true);
}

// Raises the ceiling and rewrites the label, but leaves the number as it is; it can climb to the
// new limit with later hits.
void MathGateSub::UpdateLimit() {
  _maxValue = LimitAtCurrentIndex();
  if (!IsHidden && _isMathGateLimitEnable && _currentLimitText)
    _currentLimitText->text = engine::Str("Max ", _maxValue);
}

// ---- Feedback -----------------------------------------------------------------------------------

void MathGateSub::PrepareLightFeedback() {
  engine::Text3D* text = nullptr;
  for (engine::Text3D* t : operationTexts)
    if (ActiveInScene(t)) {
      text = t;
      break;
    }
  if (!text) return;
  _lightFeedbackTweener = tween::ShakePosition(text->transform(), duration, vec3(0.f, strength, 0.f), vibrato,
                                               randomness, true)
                              .SetAutoKill(false)
                              .SetLink(&sceneObject())
                              .Pause();
}

void MathGateSub::DoLightFeedback() {
  if (!_lightFeedbackTweener.IsActive()) return;
  // A shake still running is finished first, so rapid hits do not start the next one from a
  // displaced text.
  if (TweenUtilities::IsActiveAndPlaying(_lightFeedbackTweener)) _lightFeedbackTweener.Complete();
  _lightFeedbackTweener.Restart();
}

void MathGateSub::PlayLimitFeedback() {
  // The running sequence is completed before a new one starts, so the scale shake begins from the
  // resting scale rather than from the middle of the last shake.
  if (_limitReachedFeedbackSequence.IsActive()) _limitReachedFeedbackSequence.Complete();
  if (!gateObjectsParent) return;
  auto colorTo = [this](engine::Text3D* text, const vec4& to) {
    return tween::To([text] { return text->color; }, [text](vec4 c) { text->color = c; }, to, 0.15f);
  };
  const vec4 bodyColor = body && body->SharedMaterial() ? body->SharedMaterial()->Color() : vec4(1.f);
  auto sequence = tween::NewSequence().SetLink(&sceneObject());
  sequence.Append(tween::ShakeScale(gateObjectsParent->transform(), limitFeedbackDuration, vec3(limitFeedbackStrength),
                                    limitFeedbackVibrato, limitFeedbackRandomness, limitFeedbackFade));
  if (enableMaxLimitTextTween && _currentLimitText) sequence.Join(colorTo(_currentLimitText, bodyColor));
  if (enableOperationTextTween && _currentOperationText) sequence.Join(colorTo(_currentOperationText, bodyColor));
  // Append opens the second step and Join runs beside it, so the first existing text must append.
  // Both texts fade to white after the shake.
  if (_currentLimitText) {
    sequence.Append(colorTo(_currentLimitText, vec4(1.f)));
    if (_currentOperationText) sequence.Join(colorTo(_currentOperationText, vec4(1.f)));
  } else if (_currentOperationText) {
    sequence.Append(colorTo(_currentOperationText, vec4(1.f)));
  }
  _limitReachedFeedbackSequence = sequence;
}

void MathGateSub::DoFeedback() {
  if (_activeFeedbackParticle) _activeFeedbackParticle->Play();
  if (spriteRenderer) spriteRenderer->SetEnabled(false);
  DeactivateMathGateSubLayout(simpleLayout, titleLayout, onlyTitleLayout);
}

void MathGateSub::TryShootMainPlayer(const vec3& position) {
  if (turret) MathGateSubTurret::TryShootMainPlayer(*this, *turret, position);
}

void MathGateSub::HideGateWithAnimation() {
  auto sequence = tween::NewSequence().SetLink(&sceneObject());
  bool first = true;
  for (engine::Text3D* t : operationTexts) {
    if (!t) continue;
    auto shrink = tween::Scale(t->transform(), 0.f, 0.1f).SetEase(engine::Ease::Linear);
    // The first shrink is appended and the others join it, so the texts shrink together; the panel
    // then moves to its mirrored height, for example from 1.5 to -1.5.
    first ? sequence.Append(shrink) : sequence.Join(shrink);
    first = false;
  }
  if (spriteRenderer) {
    engine::Transform& panel = spriteRenderer->transform();
    sequence.Append(tween::MoveLocalY(panel, -panel.LocalPosition().y, 0.1f).SetEase(engine::Ease::Linear));
  }
}

// Ends tweens that have this transform as their target, such as the layered gate's health bar
// movement.
void MathGateSub::OnDestroyed() { tween::KillTarget(&transform()); }

// ---- Authoring layout ---------------------------------------------------------------------------

void MathGateSub::ApplyAuthoringLayout() {
  CreateGateType();
  float panelWidth = gateWidth;
  if (spriteRenderer) {
    engine::Transform& panel = spriteRenderer->transform();
    vec3 scale = panel.LocalScale();
    scale.x = gateWidth;
    panel.SetLocalScale(scale);
    panelWidth = scale.x;
  }
  for (engine::Text3D* t : operationTexts) {
    if (!t) continue;
    t->transform().SetLocalScale(vec3(TextAreaScale));
    // The width is in text units, which TextAreaScale shrinks to a tenth: a panel of 4 gives (4 -
    // 0.2) / 0.1 = 38 units, or 3.8 across. It must be set before WriteOperationTexts fits the
    // number to it.
    t->rectWidth = (panelWidth - 0.2f) / 0.1f;
  }
  WriteOperationTexts();
  ColorByType();
  if (body) {
    const float meshWidth = body->LocalBounds().Size().x;
    // Scales the mesh to the gate's width: a mesh 2 wide under a gate of 4 gets a scale of 2. A
    // mesh with almost no width is left alone to avoid dividing by zero.
    if (meshWidth > 1e-6f) GenericUtilities::SetLocalScaleX(body->transform(), gateWidth / meshWidth);
  }
  if (leftStick) GenericUtilities::SetLocalPositionX(leftStick->transform(), -gateWidth * 0.5f);
  if (rightStick) GenericUtilities::SetLocalPositionX(rightStick->transform(), gateWidth * 0.5f);
  if (_mathGateType) ActivateLayout();
}

}  // namespace game
