#pragma once
// What every demo scene starts with: a camera with fog that fades into the sky, and a sun.
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace content {

engine::Camera* AddDemoCameraAndSun(engine::Scene& scene, float farClip, float fogStart, float fogEnd);

}  // namespace content
