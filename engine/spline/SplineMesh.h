#pragma once
// SplineMesh: keeps a mesh extruded along a Spline (a road strip or a two-channel belt) and
// tells when it changes. It holds only CPU mesh data; whoever draws it (a mesh renderer set up
// by the game) reads Mesh() when Version() moves or OnRebuilt fires.
//
// The spline is the one given with SetSpline, else the Spline on the same object, looked up on
// first use. Rebuild() rebuilds the spline and the mesh at once. With autoRebuild the mesh also
// follows the spline by itself, after each frame's updates, whenever the spline was rebuilt.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshData.h"
#include "engine/scene/Component.h"
#include "engine/spline/SplineMeshBuilder.h"

namespace engine {

class SplineMesh final : public Component {
 public:
  enum class Kind { Road, Belt };

  Kind kind = Kind::Road;
  RoadMeshSettings road;
  BeltMeshSettings belt;
  bool autoRebuild = true;

  Event<> OnRebuilt;

  Spline* GetSpline() const;
  void SetSpline(Spline* spline);

  void Rebuild();
  const MeshData& Mesh() const { return mesh_; }
  std::uint64_t Version() const { return version_; }

  void AfterUpdate() override;
  void OnDestroyed() override { OnRebuilt.Clear(); }

 private:
  void BuildMesh();

  mutable Ref<Spline> spline_;
  MeshData mesh_;
  std::uint64_t version_ = 0;
  std::uint64_t builtFromSpline_ = 0;
};

}  // namespace engine
