#include "content/templates/BlobShadow.h"

#include "content/templates/TemplateShapes.h"

namespace content {

engine::SceneObject* AddBlobShadow(engine::Scene& scene, engine::SceneObject* mover, float radius) {
  // The default cylinder is a metre across and two high: squashed flat, it is a disc on the road.
  engine::SceneObject* shadow = AddPart(scene, mover, engine::Shape::Cylinder, {0.f, 0.02f, 0.f},
                                        {radius * 2.f, 0.004f, radius * 2.f}, {0.f, 0.f, 0.05f, 0.32f},
                                        engine::ShaderKind::Transparent);
  shadow->SetName("BlobShadow");
  return shadow;
}

}  // namespace content
