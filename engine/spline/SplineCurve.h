#pragma once
// SplineCurve: the geometry behind a Spline, without any scene: a curve through control points
// in one space, with an arc-length table so that distances and uniform percents can be mapped
// to the curve's own parameter.
//
// The parameter u runs from 0 at the first point to PointCount() - 1 at the last; segment i spans
// [i, i + 1]. Every segment is a cubic Hermite piece (Linear type: tangents equal to the chord, so
// the piece is an exact straight line at constant speed). Distances come from a polyline of table
// samples at most `stepLength` apart: exact for straight pieces, and within (step^2 / 24R) of the
// true length on a bend of radius R.
//
// Build() is the only mutating call; every query is const and allocation-free.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/spline/SplineTypes.h"

namespace engine {

class SplineCurve {
 public:
  void Build(std::span<const vec3> points, std::span<const float> sizes, SplineType type, float stepLength);

  std::size_t PointCount() const { return points_.size(); }
  double Length() const { return tableDistance_.empty() ? 0.0 : tableDistance_.back(); }
  double MaxParam() const { return points_.size() < 2 ? 0.0 : double(points_.size() - 1); }

  vec3 PositionAt(double u) const;
  vec3 DerivativeAt(double u) const;  // d position / du; zero where the curve stalls
  // Which way the curve runs at u (not normalised): the derivative, or on a piece of zero length
  // (coincident points) the way the curve arrives there, else the way it leaves. Zero only when
  // every point coincides.
  vec3 DirectionAt(double u) const;
  float SizeAt(double u) const;

  // Distance in [0, Length()] -> parameter, and back. Both clamp their input.
  double DistanceToParam(double distance) const;
  double ParamToDistance(double u) const;

  // Parameter of the point of the curve closest to `p`, searched within [uMin, uMax].
  double ClosestParam(const vec3& p, double uMin, double uMax) const;

 private:
  struct Segment {
    vec3 p1, p2, m1, m2;  // Hermite form over t in [0, 1]
  };
  // Segment index and local t of a parameter (clamped).
  std::size_t Locate(double u, float& t) const;
  static vec3 Tangent(const vec3& p0, const vec3& p1, const vec3& p2);

  std::vector<vec3> points_;
  std::vector<float> sizes_;
  std::vector<Segment> segments_;
  // Table samples: parameter, cumulative distance and position, increasing in u.
  std::vector<double> tableParam_;
  std::vector<double> tableDistance_;
  std::vector<vec3> tablePosition_;
};

}  // namespace engine
