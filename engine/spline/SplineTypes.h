#pragma once
// Value types shared by the spline, its curve and the mesh generators.
//
// A SplinePoint is authored in the owning object's local space; `size` is a width in metres (the
// road width at that point) and is not scaled by the owner's transform.
// A SplineSample is always in world space: right = normalize(cross(up, forward)), so a spline
// running along +z has right = +x and up = +y. `percent` is uniform in distance (0.5 is half-way
// along the length), `distance` is metres from the start.
#include "engine/core/MathUtil.h"

namespace engine {

struct SplinePoint {
  vec3 position{0.f};
  float size = 1.f;
};

enum class SplineType {
  Smooth,  // a centripetal Catmull-Rom curve through every point (a straight line for two points)
  Linear,  // straight pieces from point to point
};

enum class SplineDirection { Forward, Backward };

struct SplineSample {
  vec3 position{0.f};
  vec3 up{0.f, 1.f, 0.f};
  vec3 forward{0.f, 0.f, 1.f};
  vec3 right{1.f, 0.f, 0.f};
  float size = 0.f;
  double percent = 0.0;
  float distance = 0.f;

  quat Rotation() const { return LookRotation(forward, up); }
};

}  // namespace engine
