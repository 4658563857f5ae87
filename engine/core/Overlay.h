#pragma once
// OverlayLayer: something drawn over the game in a real window (the debug console on Dear ImGui).
// The window platform calls every registered layer: after the window and GL context exist, for each
// SDL event (a layer that consumes it stops it reaching the game), once per frame after the scene and
// UI are rendered and before the frame is shown, and before the window goes away. Headless runs
// never call layers.
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace engine {

class OverlayLayer {
 public:
  virtual ~OverlayLayer() = default;
  virtual void OnWindowCreated(SDL_Window* window, void* glContext) = 0;
  virtual bool OnEvent(const SDL_Event& event) = 0;  // true: consumed
  virtual void OnFrame() = 0;
  virtual void OnWindowDestroyed() = 0;
};

void AddOverlayLayer(OverlayLayer* layer);
void RemoveOverlayLayer(OverlayLayer* layer);
const std::vector<OverlayLayer*>& OverlayLayers();

}  // namespace engine
