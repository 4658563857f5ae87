/*
 * Extrudes a road or belt mesh along a spline, and again once the spline's build count differs
 * from the recorded one.
 */
#include "engine/spline/SplineMesh.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Spline* SplineMesh::GetSpline() const {
  if (!spline_) spline_ = sceneObject().GetComponent<Spline>();
  return spline_.Get();
}

void SplineMesh::SetSpline(Spline* spline) { spline_ = spline; }

void SplineMesh::Rebuild() {
  if (Spline* spline = GetSpline()) spline->Rebuild();
  BuildMesh();
}

void SplineMesh::BuildMesh() {
  Spline* spline = GetSpline();
  if (!spline) {
    mesh_.Clear();
  } else {
    mesh_ = kind == Kind::Road ? BuildRoadMesh(*spline, road) : BuildBeltMesh(*spline, belt);
    builtFromSpline_ = spline->Version();
  }
  // Raised before the event so listeners already see the new number, even for a cleared mesh.
  ++version_;
  OnRebuilt.Invoke();
}

void SplineMesh::AfterUpdate() {
  if (!autoRebuild) return;
  Spline* spline = GetSpline();
  // Version() itself refreshes a stale spline, so a moved owner shows up here.
  if (spline && spline->Version() != builtFromSpline_) BuildMesh();
}

}  // namespace engine
