#pragma once
// UIFactory: short-hands that build UI objects with the components they always need.
// Each returns the new object's UIRect (reach the rest with GetComponent).
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace engine::ui {

// A root object with a Canvas and its UIRect; installs the UISystem on the scene if needed.
UIRect* CreateCanvas(Scene& scene, std::string name, CanvasMode mode = CanvasMode::Screen, int sortOrder = 0);
// A child element of `parent` with a UIRect, anchored at the parent's centre.
UIRect* CreateRect(UIRect& parent, std::string name, const glm::vec2& size = glm::vec2(100.f));

}  // namespace engine::ui
