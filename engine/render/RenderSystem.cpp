/*
 * Passes the Render phase on to whichever renderer is current and ignores other phases.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Renderer.h"

namespace engine {

void RenderSystem::Step(FramePhase phase) {
  if (phase == FramePhase::Render) Renderer::Current().RenderScene(scene_);
}

}  // namespace engine
