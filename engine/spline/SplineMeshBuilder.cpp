#include "engine/spline/SplineMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {
namespace {

// One cross-section of a strip: its two long edges at this point, the face normal and texture v.
struct StripSection {
  vec3 a, b, normal;
  float v;
};

// Two vertices per section (u = 0 at a, u = 1 at b) and two triangles between neighbours, each
// turned so that it faces its normal (see the header on winding).
void AppendStrip(MeshData& mesh, std::span<const StripSection> sections) {
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  for (const StripSection& s : sections) {
    mesh.positions.push_back(s.a);
    mesh.positions.push_back(s.b);
    mesh.normals.push_back(s.normal);
    mesh.normals.push_back(s.normal);
    mesh.uvs.push_back({0.f, s.v});
    mesh.uvs.push_back({1.f, s.v});
  }
  auto emit = [&](std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
    const vec3 &p0 = mesh.positions[i0], &p1 = mesh.positions[i1], &p2 = mesh.positions[i2];
    const vec3 n = mesh.normals[i0] + mesh.normals[i1] + mesh.normals[i2];
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), n) > 0.f) std::swap(i1, i2);
    mesh.indices.insert(mesh.indices.end(), {i0, i1, i2});
  };
  for (std::size_t k = 0; k + 1 < sections.size(); ++k) {
    const auto a0 = first + std::uint32_t(2 * k), b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
    emit(a0, b0, b1);
    emit(a0, b1, a1);
  }
}

float TextureV(float distance, double percent, float repeatMetres) {
  return repeatMetres > 0.f ? distance / repeatMetres : float(percent);
}

// Maps world results into the space the mesh is built in.
struct MeshSpaceMap {
  glm::mat4 toSpace{1.f};
  glm::mat3 normalToSpace{1.f};
  MeshSpaceMap(const Spline& spline, SplineMeshSpace space) {
    if (space == SplineMeshSpace::OwnerLocal) {
      toSpace = spline.transform().WorldToLocal();
      normalToSpace = glm::transpose(glm::mat3(spline.transform().LocalToWorld()));
    }
  }
  vec3 Point(const vec3& p) const { return vec3(toSpace * vec4(p, 1.f)); }
  vec3 Normal(const vec3& n) const { return SafeNormalize(normalToSpace * n, n); }
};

// The sample a cross-section stands on. At a corner of a linear spline the section is mitred:
// its right vector halves the turn and it widens so that both straight pieces keep their width.
SplineSample SectionSample(const Spline& spline, double percent) {
  SplineSample s = spline.Evaluate(percent);
  if (spline.Type() != SplineType::Linear || percent <= 0.0 || percent >= 1.0) return s;
  const double eps = 1e-4 / std::max(spline.Length(), 1e-3);
  const vec3 rightIn = spline.Evaluate(percent - eps).right, rightOut = spline.Evaluate(percent + eps).right;
  if (glm::dot(rightIn, rightOut) > 0.99999f) return s;
  const vec3 mitre = SafeNormalize(rightIn + rightOut, s.right);
  s.right = mitre;
  s.size /= std::max(glm::dot(mitre, rightOut), 0.25f);  // at most 4x for hairpins
  return s;
}

std::uint32_t IndexCount(const MeshData& mesh) { return static_cast<std::uint32_t>(mesh.indices.size()); }

}  // namespace

std::vector<double> SplineSectionPercents(const Spline& spline, float stepMetres) {
  const double length = spline.Length();
  // Capped so that a runaway length cannot ask for millions of sections.
  constexpr double kMaxSections = 100000.0;
  const double wanted = std::ceil(length / double(std::max(stepMetres, 1e-3f)));
  const int steps = std::isfinite(wanted) ? int(std::clamp(wanted, 1.0, kMaxSections)) : 1;
  std::vector<double> out;
  out.reserve(std::size_t(steps) + spline.PointCount() + 1);
  for (int i = 0; i <= steps; ++i) out.push_back(double(i) / double(steps));
  for (std::size_t i = 0; i < spline.PointCount(); ++i) out.push_back(spline.PointPercent(i));
  std::sort(out.begin(), out.end());
  // Sections closer than a millimetre would only make slivers.
  const double minGap = length > 0.0 ? 1e-3 / length : 1.0;
  std::vector<double> unique;
  unique.reserve(out.size());
  for (double p : out)
    if (unique.empty() || p - unique.back() > minGap) unique.push_back(p);
  if (unique.back() < 1.0) unique.back() = 1.0;
  return unique;
}

MeshData BuildRoadMesh(const Spline& spline, const RoadMeshSettings& settings) {
  MeshData mesh;
  if (spline.PointCount() < 2 || spline.Length() <= 0.0) return mesh;
  const MeshSpaceMap map(spline, settings.space);
  std::vector<StripSection> sections;
  const std::vector<double> percents = SplineSectionPercents(spline, settings.stepMetres);
  for (std::size_t i = 0; i < percents.size(); ++i) {
    const SplineSample s = SectionSample(spline, percents[i]);
    vec3 centre = s.position + s.up * settings.heightOffset;
    if (i == 0) centre -= s.forward * settings.endOverlap;
    if (i + 1 == percents.size()) centre += s.forward * settings.endOverlap;
    const vec3 half = s.right * (s.size * settings.widthScale * 0.5f);
    sections.push_back({map.Point(centre - half), map.Point(centre + half), map.Normal(s.up),
                        TextureV(s.distance, s.percent, settings.uvRepeatMetres)});
  }
  AppendStrip(mesh, sections);
  mesh.subMeshes.push_back({0, IndexCount(mesh)});
  return mesh;
}

MeshData BuildBeltMesh(const Spline& spline, const BeltMeshSettings& settings) {
  MeshData mesh;
  if (spline.PointCount() < 2 || spline.Length() <= 0.0) return mesh;
  const MeshSpaceMap map(spline, settings.space);
  const std::vector<double> percents = SplineSectionPercents(spline, settings.stepMetres);

  std::vector<StripSection> surface, railFaces[6];
  for (double p : percents) {
    const SplineSample s = SectionSample(spline, p);
    const vec3 up = s.up * settings.railHeight, out = s.right * settings.railWidth;
    const vec3 leftEdge = s.position - s.right * (s.size * 0.5f);
    const vec3 rightEdge = s.position + s.right * (s.size * 0.5f);
    const float vSurface = TextureV(s.distance, s.percent, settings.surfaceUvRepeatMetres);
    const float vRail = TextureV(s.distance, s.percent, settings.railUvRepeatMetres);
    const vec3 nUp = map.Normal(s.up), nRight = map.Normal(s.right), nLeft = -nRight;
    surface.push_back({map.Point(leftEdge), map.Point(rightEdge), nUp, vSurface});
    // Left rail: top, outer side (facing left), inner side (facing the belt).
    railFaces[0].push_back({map.Point(leftEdge - out + up), map.Point(leftEdge + up), nUp, vRail});
    railFaces[1].push_back({map.Point(leftEdge - out), map.Point(leftEdge - out + up), nLeft, vRail});
    railFaces[2].push_back({map.Point(leftEdge + up), map.Point(leftEdge), nRight, vRail});
    // Right rail, mirrored.
    railFaces[3].push_back({map.Point(rightEdge + up), map.Point(rightEdge + out + up), nUp, vRail});
    railFaces[4].push_back({map.Point(rightEdge + out + up), map.Point(rightEdge + out), nRight, vRail});
    railFaces[5].push_back({map.Point(rightEdge), map.Point(rightEdge + up), nLeft, vRail});
  }
  AppendStrip(mesh, surface);
  mesh.subMeshes.push_back({0, IndexCount(mesh)});
  const std::uint32_t railStart = IndexCount(mesh);
  for (const auto& face : railFaces) AppendStrip(mesh, face);
  mesh.subMeshes.push_back({railStart, IndexCount(mesh) - railStart});
  return mesh;
}

}  // namespace engine
