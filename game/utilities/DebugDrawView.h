#pragma once
// DebugDrawView: where the debug figures show. There is no editor here, so our development view is
// the game with its debug console open (F1, or three quick taps in the top-left corner, when
// EnableDebugPanel is set).
// - IsOpen(): the console is visible. While it is closed every figure call returns before touching
//   anything: nothing is kept, drawn or allocated.
// - From the first figure drawn on, closing the console drops the timed lines still showing and
//   turns the gizmo overlay off; reopening it turns the overlay back on.
namespace game {

class DebugDrawView {
 public:
  static bool IsOpen();
};

}  // namespace game
