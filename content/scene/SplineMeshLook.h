#pragma once
// SplineMeshLook: shows the mesh of a SplineMesh through the MeshRenderer on the same object, and
// follows it whenever the spline mesh is rebuilt (the road is laid again, the pre-ending road moves).
#include "engine/core/Event.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineMesh.h"

namespace content {

class SplineMeshLook final : public engine::Component {
 public:
  engine::SplineMesh* splineMesh = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;

  void OnCreate() override;
  void Refresh();

 private:
  engine::Subscription _rebuilt;
};

}  // namespace content
