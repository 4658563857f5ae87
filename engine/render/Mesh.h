#pragma once
// Mesh: shared geometry that mesh renderers draw. It owns its MeshData; the GL renderer uploads it on
// first draw and again after SetData (the version changes). Meshes are shared through shared_ptr:
// many renderers may draw one mesh, and the GPU copy is released when the last owner lets go.
#include <cstdint>
#include <memory>

#include "engine/render/MeshData.h"

namespace engine {

class Mesh {
 public:
  explicit Mesh(MeshData data = {});
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  static std::shared_ptr<Mesh> Create(MeshData data) { return std::make_shared<Mesh>(std::move(data)); }

  const MeshData& Data() const { return data_; }
  void SetData(MeshData data);
  const Bounds& LocalBounds() const { return bounds_; }
  std::uint64_t Id() const { return id_; }            // unique for the process
  std::uint64_t Version() const { return version_; }  // changes with SetData

  // The GL renderer hears about destroyed meshes to free their GPU copies.
  // A plain function so that meshes destroyed at process exit never call a destroyed object.
  using DestroyedHook = void (*)(std::uint64_t id);
  static void SetDestroyedHook(DestroyedHook hook);

 private:
  MeshData data_;
  Bounds bounds_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
