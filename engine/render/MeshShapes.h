#pragma once
// Generated meshes: the primitive shapes the game's templates are built from. Every shape is centred
// on the origin, has normals and uvs, and faces outwards (counter-clockwise seen from outside).
// Cylinder and capsule stand along +y; the quad lies in the xy plane facing -z (towards a default
// camera); the torus (rings) lies in the xz plane.
// Shared() returns one cached mesh per shape with default sizes, so renderers batch together.
#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

MeshData MakeBox(const glm::vec3& size = glm::vec3(1.f));
MeshData MakeQuad(float width = 1.f, float height = 1.f);
MeshData MakeCylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
MeshData MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
MeshData MakeCapsule(float radius = 0.5f, float height = 2.f, int segments = 24, int rings = 8);
MeshData MakeTorus(float majorRadius = 0.5f, float minorRadius = 0.1f, int segments = 32, int sides = 12);

// Makes every triangle face the way its vertex normals point (used by the generators; useful for
// meshes built by hand too).
void OrientTrianglesToNormals(MeshData& mesh);

enum class Shape { Box, Quad, Cylinder, Sphere, Capsule, Torus };
// The shape at its default size, made once.
std::shared_ptr<Mesh> SharedMesh(Shape shape);

}  // namespace engine
