/*
 * Draws a circle and an index number at each sword's target position, as a debugging aid tied to
 * the console. The component's enabled state follows the console's visibility, and the positions
 * are read afresh from the SwordManager on each AfterUpdate.
 */
#include "game/elements/SwordLayoutGizmos.h"

#include "engine/debug/Console.h"
#include "engine/scene/SceneObject.h"
#include "game/elements/swords/SwordManager.h"
#include "game/player/guns/GunDataVisual.h"
#include "game/utilities/GizmoUtilities.h"

namespace game {
namespace {
const engine::vec3 kUp(0.f, 1.f, 0.f);
const engine::vec4 kHandColor(1.f, 0.8f, 0.2f, 1.f);
const engine::vec4 kQueueColor(1.f, 1.f, 1.f, 1.f);
}  // namespace

void SwordLayoutGizmos::OnCreate() {
  engine::debug::Console& console = engine::debug::Console::Get();
  // The event reports later changes, so the current visibility is applied by hand first.
  SetEnabled(console.IsVisible());
  _consoleVisibility = console.OnVisibilityChanged.Subscribe([this](bool visible) { SetEnabled(visible); });
}

void SwordLayoutGizmos::AfterUpdate() {
  SwordManager* swords = GetComponent<SwordManager>();
  if (!swords || !swords->IsInitialized()) return;
  // The gizmo colour is shared drawing state, so it is saved here and put back after the loop.
  const engine::vec4 previous = GizmoUtilities::Color();
  for (int i = 0; i < swords->SwordCount(); ++i) {
    const engine::vec3 target = swords->TargetPositionOf(i);
    GizmoUtilities::SetColor(i == swords->ActiveSwordIndex() ? kHandColor : kQueueColor);
    GizmoUtilities::DrawCircle(target, kUp, circleRadius, circleSegments);
    GizmoUtilities::DrawGizmoNumber(i, target, digitWidth, digitHeight);
  }
  GizmoUtilities::SetColor(previous);
}

// Replaces the subscription with an empty one, since its callback captures this object.
void SwordLayoutGizmos::OnDestroyed() { _consoleVisibility = {}; }

}  // namespace game
