/*
 * Makes a new render mesh from the spline's geometry at creation and after each rebuild; empty
 * geometry leaves the previous mesh showing.
 */
#include "content/scene/SplineMeshLook.h"

namespace content {

void SplineMeshLook::OnCreate() {
  if (!splineMesh) return;
  _rebuilt = splineMesh->OnRebuilt.Subscribe([this] { Refresh(); });
  Refresh();
}

void SplineMeshLook::Refresh() {
  if (splineMesh && meshRenderer && !splineMesh->Mesh().positions.empty())
    meshRenderer->SetMesh(engine::Mesh::Create(splineMesh->Mesh()));
}

}  // namespace content
