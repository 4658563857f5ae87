#include "engine/render/MeshShapes.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

std::uint32_t AddVertex(MeshData& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)` with u, v in [0, 1], two triangles per
// cell; winding is fixed afterwards from the normals.
template <typename F>
void AddGrid(MeshData& m, int columns, int rows, F at) {
  // Indices are offset by the vertices already there, so several grids can be added to one mesh.
  const auto first = static_cast<std::uint32_t>(m.positions.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      // columns and rows are divisors here, so both must be at least 1. On closed shapes u = 0 and
      // u = 1 fall on the same point but stay separate vertices, which lets the texture end at 1
      // instead of running back to 0.
      const float u = float(c) / columns, v = float(r) / rows;
      glm::vec3 p, n;
      at(u, v, p, n);
      AddVertex(m, p, n, {u, v});
    }
  const auto stride = static_cast<std::uint32_t>(columns + 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // With first = 0 and columns = 2 the stride is 3, so the first cell has a = 0, b = 1, d = 3,
      // e = 4 and gives triangles 0, 1, 4 and 0, 4, 3.
      const std::uint32_t a = first + r * stride + c, b = a + 1, d = a + stride, e = d + 1;
      m.indices.insert(m.indices.end(), {a, b, e, a, e, d});
    }
}

// A flat disc cap at height y facing `normalY` (+1 up, -1 down).
void AddCap(MeshData& m, float radius, float y, float normalY, int segments) {
  const glm::vec3 n(0.f, normalY, 0.f);
  const std::uint32_t centre = AddVertex(m, {0.f, y, 0.f}, n, {0.5f, 0.5f});
  // The rim has segments + 1 vertices, the last repeating the first, so centre + 2 + i stays in
  // range: with 4 segments the last triangle uses centre + 4 and centre + 5.
  for (int i = 0; i <= segments; ++i) {
    const float a = kTau * i / segments;
    AddVertex(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int i = 0; i < segments; ++i) m.indices.insert(m.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
}

}  // namespace

// Leaves the mesh as it is unless there is one normal per position. Triangles without area have a
// zero cross product and are not swapped.
void OrientTrianglesToNormals(MeshData& mesh) {
  if (mesh.normals.size() != mesh.positions.size()) return;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::vec3& a = mesh.positions[mesh.indices[t]];
    const glm::vec3& b = mesh.positions[mesh.indices[t + 1]];
    const glm::vec3& c = mesh.positions[mesh.indices[t + 2]];
    const glm::vec3 n = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] + mesh.normals[mesh.indices[t + 2]];
    // In the left-handed view a triangle that is counter-clockwise on screen has
    // cross(b - a, c - a) pointing away from the viewer, i.e. against its outward normal.
    if (glm::dot(glm::cross(b - a, c - a), n) > 0.f) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
  }
}

// Each face has its own four vertices, 24 in all, so normals stay flat and edges sharp.
MeshData MakeBox(const glm::vec3& size) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.f, 1.f}) {
      const glm::vec3 n = axes[axis] * sign;
      // The y faces need another up vector, because the cross product of two parallel vectors is
      // zero and the face would collapse.
      const glm::vec3 up = axis == 1 ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
      const glm::vec3 right = glm::cross(n, up);
      AddGrid(m, 1, 1, [&](float u, float v, glm::vec3& p, glm::vec3& normal) {
        // Builds the point on a cube from -1 to 1, then scales each axis: for size (2, 4, 6), the
        // +x face at u = v = 0 gives (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
        p = (n + right * (u * 2.f - 1.f) + up * (v * 2.f - 1.f)) * h;
        normal = n;
      });
    }
  OrientTrianglesToNormals(m);
  return m;
}

MeshData MakeQuad(float width, float height) {
  MeshData m;
  AddGrid(m, 1, 1, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
    p = {(u - 0.5f) * width, (v - 0.5f) * height, 0.f};
    // The quad faces -z.
    n = {0.f, 0.f, -1.f};
  });
  // Texture v runs downwards in images: flip so the image's top row is at the quad's top.
  for (auto& uv : m.uvs) uv.y = 1.f - uv.y;
  OrientTrianglesToNormals(m);
  return m;
}

// The caps do not share the side's vertices, since the rim needs a sideways normal for the wall
// and a vertical one for the cap.
MeshData MakeCylinder(float radius, float height, int segments) {
  MeshData m;
  const float h = height * 0.5f;
  AddGrid(m, segments, 1, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
    const float a = kTau * u;
    n = {std::sin(a), 0.f, std::cos(a)};
    p = n * radius + glm::vec3(0.f, -h + v * height, 0.f);
  });
  AddCap(m, radius, h, 1.f, segments);
  AddCap(m, radius, -h, -1.f, segments);
  OrientTrianglesToNormals(m);
  return m;
}

MeshData MakeSphere(float radius, int segments, int rings) {
  MeshData m;
  AddGrid(m, segments, rings, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
    // b runs from -90 degrees at the bottom pole to +90 at the top, so the whole first and last
    // rows gather at the poles.
    const float a = kTau * u, b = std::numbers::pi_v<float> * (v - 0.5f);
    n = {std::cos(b) * std::sin(a), std::sin(b), std::cos(b) * std::cos(a)};
    p = n * radius;
  });
  OrientTrianglesToNormals(m);
  return m;
}

MeshData MakeCapsule(float radius, float height, int segments, int rings) {
  MeshData m;
  // height includes both caps: radius 0.5 and height 2 give half = 0.5, a straight side of length
  // 1. A height below twice the radius gives a sphere of that radius.
  const float half = std::max(0.f, height * 0.5f - radius);
  // Two hemispheres and the cylinder between them as one grid: rows 0..rings the lower cap,
  // rings+1..2*rings+1 the upper one; the band between the two middle rows is the side.
  const int rows = rings * 2 + 1;
  AddGrid(m, segments, rows, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
    // Recovers the row number from v, rounding because v * rows may land just beside a whole
    // number. With rings = 4, rows 4 and 5 both lie on the equator (b = 0), one at -half and one
    // at +half. rings must be at least 1, as it divides below.
    const int row = static_cast<int>(std::lround(v * rows));
    const bool upper = row > rings;
    const float t = upper ? float(row - rings - 1) / rings : float(row) / rings;  // 0..1 within the cap
    const float b = upper ? std::numbers::pi_v<float> * 0.5f * t : std::numbers::pi_v<float> * 0.5f * (t - 1.f);
    const float a = kTau * u;
    n = {std::cos(b) * std::sin(a), std::sin(b), std::cos(b) * std::cos(a)};
    p = n * radius + glm::vec3(0.f, upper ? half : -half, 0.f);
  });
  OrientTrianglesToNormals(m);
  return m;
}

MeshData MakeTorus(float majorRadius, float minorRadius, int segments, int sides) {
  MeshData m;
  AddGrid(m, segments, sides, [&](float u, float v, glm::vec3& p, glm::vec3& n) {
    // a goes round the ring and b round the tube; majorRadius reaches the tube's centre. With
    // radii 1 and 0.25 the outer edge (b = 0) is at 1.25 and the inner one at 0.75.
    const float a = kTau * u, b = kTau * v;
    const glm::vec3 ring(std::sin(a), 0.f, std::cos(a));
    n = ring * std::cos(b) + glm::vec3(0.f, std::sin(b), 0.f);
    p = ring * majorRadius + n * minorRadius;
  });
  OrientTrianglesToNormals(m);
  return m;
}

// The shared round shapes stand in every template (soldiers' bodies and heads, by the hundred in a
// level): at phone sizes sixteen sides read as round, and the software rasteriser pays for each triangle.
constexpr int kSharedSegments = 16, kSharedSphereRings = 10, kSharedCapsuleRings = 5;

std::shared_ptr<Mesh> SharedMesh(Shape shape) {
  static std::shared_ptr<Mesh> cache[6];
  auto& slot = cache[static_cast<int>(shape)];
  if (!slot) {
    switch (shape) {
      case Shape::Box: slot = Mesh::Create(MakeBox()); break;
      case Shape::Quad: slot = Mesh::Create(MakeQuad()); break;
      case Shape::Cylinder: slot = Mesh::Create(MakeCylinder()); break;
      case Shape::Sphere: slot = Mesh::Create(MakeSphere(0.5f, kSharedSegments, kSharedSphereRings)); break;
      case Shape::Capsule: slot = Mesh::Create(MakeCapsule(0.5f, 2.f, kSharedSegments, kSharedCapsuleRings)); break;
      case Shape::Torus: slot = Mesh::Create(MakeTorus()); break;
    }
  }
  return slot;
}

}  // namespace engine
