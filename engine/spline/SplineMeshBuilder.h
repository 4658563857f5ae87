#pragma once
// Meshes extruded along a Spline: the road surface and a conveyor belt.
//
// Winding: every triangle is counter-clockwise seen from the side its normal points to, in the
// engine's left-handed view (for the road: seen from above). In GLM's right-handed cross product
// that means cross(b - a, c - a) points against the normal (downwards for the road), as
// MeshData's convention asks.
// Space: vertices are in the spline owner's local space by default, so a mesh renderer on the
// same object draws them in place; World gives world positions.
// Cross-sections sit at most `stepMetres` apart and at every control point (corners of a linear
// spline stay sharp). The mesh follows the sample frame: a section spans size * widthScale along
// the sample's right vector, normals are the sample's up. Corners of a linear spline are mitred
// (the section halves the turn and widens so that both pieces keep their width).
#include <span>

#include "engine/render/MeshData.h"
#include "engine/spline/Spline.h"

namespace engine {

enum class SplineMeshSpace { OwnerLocal, World };

struct RoadMeshSettings {
  // Texture v grows by 1 every this many metres; 0 or less: v runs 0..1 over the whole road.
  float uvRepeatMetres = 4.f;
  float stepMetres = 0.5f;
  float widthScale = 1.f;
  float heightOffset = 0.f;  // lift along the sample's up
  // Metres the strip runs on past each end along the end's direction, so pieces laid end to end
  // overlap a little and no crack shows between them.
  float endOverlap = 0.f;
  SplineMeshSpace space = SplineMeshSpace::OwnerLocal;
};

// A flat strip; u runs 0 at the left edge to 1 at the right edge. One submesh.
MeshData BuildRoadMesh(const Spline& spline, const RoadMeshSettings& settings = {});

struct BeltMeshSettings {
  // v per channel, as RoadMeshSettings::uvRepeatMetres. The surface defaults to 0..1 over the
  // whole belt (its material's tiling sets the repeats), the rails to one repeat per metre.
  float surfaceUvRepeatMetres = 0.f;
  float railUvRepeatMetres = 1.f;
  float railWidth = 0.12f;   // each rail, outside the surface
  float railHeight = 0.12f;  // above the surface
  float stepMetres = 0.5f;
  SplineMeshSpace space = SplineMeshSpace::OwnerLocal;
};

// Two submeshes: 0 the belt surface (size wide), 1 the two side rails (top, outer and inner faces).
MeshData BuildBeltMesh(const Spline& spline, const BeltMeshSettings& settings = {});

// Percents of the cross-sections of a spline: 0, 1, every control point and enough between them
// to keep sections at most `stepMetres` apart. Sorted, without duplicates.
std::vector<double> SplineSectionPercents(const Spline& spline, float stepMetres);

}  // namespace engine
