#include "game/utilities/DebugDrawView.h"

#include "engine/core/Event.h"
#include "engine/debug/Console.h"
#include "engine/render/DebugDraw.h"

namespace game {
namespace {

void FollowConsole(bool visible) {
  engine::DebugDraw::SetGizmosEnabled(visible);
  if (!visible) engine::DebugDraw::Clear();
}

}  // namespace

bool DebugDrawView::IsOpen() {
  engine::debug::Console& console = engine::debug::Console::Get();
  if (!console.IsVisible()) return false;
  // Bound on the first open call, so a run that never opens the console never pays for it.
  static const engine::Subscription binding = console.OnVisibilityChanged.Subscribe(FollowConsole);
  if (!engine::DebugDraw::GizmosEnabled()) engine::DebugDraw::SetGizmosEnabled(true);
  return true;
}

}  // namespace game
