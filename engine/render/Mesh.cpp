/*
 * Holds geometry with its bounds, an id and a version that SetData raises, and reports the id to
 * one process-wide hook on destruction.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextId{1};
std::atomic<Mesh::DestroyedHook> g_hook{nullptr};
}  // namespace

// bounds_ is computed from data_, so data_ must stay declared first.
Mesh::Mesh(MeshData data) : data_(std::move(data)), bounds_(data_.ComputeBounds()), id_(g_nextId++) {}

Mesh::~Mesh() {
  if (DestroyedHook hook = g_hook.load()) hook(id_);
}

void Mesh::SetData(MeshData data) {
  data_ = std::move(data);
  bounds_ = data_.ComputeBounds();
  ++version_;
}

void Mesh::SetDestroyedHook(DestroyedHook hook) { g_hook = hook; }

}  // namespace engine
