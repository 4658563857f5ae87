/*
 * Turns three flags into on/off states for a sub gate's text layouts. The free functions hold the
 * rules and take the layouts as arguments, so code outside the component can apply the same table;
 * the component's methods just pass in its own references.
 */
#include "game/gates/MathGateSubLayoutController.h"

#include "engine/scene/SceneObject.h"

namespace game {
namespace {
void SetActive(engine::SceneObject* object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void ActivateMathGateSubLayout(engine::SceneObject* simple, engine::SceneObject* title, engine::SceneObject* onlyTitle,
                               engine::SceneObject* hidden, bool hasTitle, bool hideOperation, bool isHidden) {
  // The conditions exclude one another, so at most one layout ends up on. Without a title, hiding
  // the operation turns all of them off.
  SetActive(simple, !hasTitle && !hideOperation && !isHidden);
  SetActive(title, hasTitle && !hideOperation && !isHidden);
  SetActive(onlyTitle, hasTitle && hideOperation && !isHidden);
  SetActive(hidden, hasTitle && isHidden);
}

// The hidden layout is not a parameter here, so it keeps whatever state it had.
void DeactivateMathGateSubLayout(engine::SceneObject* simple, engine::SceneObject* title,
                                 engine::SceneObject* onlyTitle) {
  SetActive(simple, false);
  SetActive(title, false);
  SetActive(onlyTitle, false);
}

void MathGateSubLayoutController::ActivateLayout(bool hasTitle, bool hideOperation, bool isHidden) {
  ActivateMathGateSubLayout(simpleLayout, titleLayout, onlyTitleLayout, hiddenLayout, hasTitle, hideOperation,
                            isHidden);
}

void MathGateSubLayoutController::Deactivate() {
  DeactivateMathGateSubLayout(simpleLayout, titleLayout, onlyTitleLayout);
}

}  // namespace game
