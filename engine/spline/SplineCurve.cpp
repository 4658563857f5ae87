#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Hermite basis and its derivative over t in [0, 1].
vec3 Hermite(const vec3& p1, const vec3& m1, const vec3& p2, const vec3& m2, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return p1 * (2.f * t3 - 3.f * t2 + 1.f) + m1 * (t3 - 2.f * t2 + t) + p2 * (-2.f * t3 + 3.f * t2) +
         m2 * (t3 - t2);
}
vec3 HermiteDerivative(const vec3& p1, const vec3& m1, const vec3& p2, const vec3& m2, float t) {
  const float t2 = t * t;
  return p1 * (6.f * t2 - 6.f * t) + m1 * (3.f * t2 - 4.f * t + 1.f) + p2 * (-6.f * t2 + 6.f * t) +
         m2 * (3.f * t2 - 2.f * t);
}

// Centripetal knot spacing: sqrt of the chord, which keeps the curve free of loops and cusps
// when points are unevenly spaced.
float Knot(const vec3& a, const vec3& b) { return std::sqrt(glm::length(b - a)); }

// A point beyond the end `a` (followed by b, then c) that keeps the turn of the two chords
// going, so the curve arrives at its ends as it bends near them: points on an arc give the arc's
// own end tangent, points on a line stay on the line. Sharp corners (over 90 degrees) are not
// carried on; the first chord is simply extended there.
vec3 Phantom(const vec3& a, const vec3& b, const vec3& c) {
  const vec3 ab = b - a, bc = c - b;
  const float lab = glm::length(ab), lbc = glm::length(bc);
  if (lab <= 0.f || lbc <= 0.f || glm::dot(ab, bc) <= 0.f) return a - ab;
  // The rotation that turned chord bc into chord ab, applied once more to ab.
  const quat turn = FromToRotation(bc / lbc, ab / lab);
  return a - turn * ab;
}

constexpr int kMinStepsPerSegment = 4;
constexpr int kMaxStepsPerSegment = 4096;

}  // namespace

vec3 SplineCurve::Tangent(const vec3& p0, const vec3& p1, const vec3& p2) {
  // Tangent at p1 of the segment p1 -> p2, scaled to that segment's knot span.
  const float d1 = Knot(p1, p2);
  if (d1 <= 0.f) return vec3(0.f);
  float d0 = Knot(p0, p1);
  if (d0 <= 0.f) d0 = d1;
  const vec3 m = (p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1;
  return m * d1;
}

void SplineCurve::Build(std::span<const vec3> points, std::span<const float> sizes, SplineType type,
                        float stepLength) {
  points_.assign(points.begin(), points.end());
  sizes_.assign(sizes.begin(), sizes.end());
  sizes_.resize(points_.size(), sizes_.empty() ? 0.f : sizes_.back());
  segments_.clear();
  tableParam_.clear();
  tableDistance_.clear();
  tablePosition_.clear();
  if (points_.empty()) return;

  const std::size_t n = points_.size();
  const vec3 before = n > 2 ? Phantom(points_[0], points_[1], points_[2])
                            : (n > 1 ? 2.f * points_[0] - points_[1] : points_[0]);
  const vec3 after = n > 2 ? Phantom(points_[n - 1], points_[n - 2], points_[n - 3])
                           : (n > 1 ? 2.f * points_[n - 1] - points_[n - 2] : points_[n - 1]);
  auto at = [&](std::ptrdiff_t i) -> vec3 {
    if (i < 0) return before;
    if (i >= std::ptrdiff_t(n)) return after;
    return points_[std::size_t(i)];
  };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    Segment s{points_[i], points_[i + 1], vec3(0.f), vec3(0.f)};
    if (type == SplineType::Linear) {
      s.m1 = s.m2 = s.p2 - s.p1;
    } else {
      const auto k = std::ptrdiff_t(i);
      s.m1 = Tangent(at(k - 1), s.p1, s.p2);
      // The end tangent is the start tangent of the mirrored segment, negated.
      s.m2 = -Tangent(at(k + 2), s.p2, s.p1);
    }
    segments_.push_back(s);
  }

  const float step = std::max(stepLength, 1e-3f);
  tableParam_.push_back(0.0);
  tableDistance_.push_back(0.0);
  tablePosition_.push_back(points_[0]);
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const Segment& s = segments_[i];
    // The Bezier control polygon bounds the arc length from above.
    const vec3 c1 = s.p1 + s.m1 / 3.f, c2 = s.p2 - s.m2 / 3.f;
    const float bound = glm::length(c1 - s.p1) + glm::length(c2 - c1) + glm::length(s.p2 - c2);
    const float wanted = std::ceil(bound / step);
    const int steps = std::isfinite(wanted) ? int(std::clamp(wanted, float(kMinStepsPerSegment), float(kMaxStepsPerSegment)))
                                            : kMinStepsPerSegment;
    for (int k = 1; k <= steps; ++k) {
      const float t = float(k) / float(steps);
      const vec3 p = k == steps ? s.p2 : Hermite(s.p1, s.m1, s.p2, s.m2, t);
      tableDistance_.push_back(tableDistance_.back() + double(glm::length(p - tablePosition_.back())));
      tableParam_.push_back(double(i) + double(t));
      tablePosition_.push_back(p);
    }
  }
}

std::size_t SplineCurve::Locate(double u, float& t) const {
  if (segments_.empty()) {
    t = 0.f;
    return 0;
  }
  u = std::clamp(u, 0.0, double(segments_.size()));
  auto i = std::size_t(u);
  if (i >= segments_.size()) i = segments_.size() - 1;
  t = float(u - double(i));
  return i;
}

vec3 SplineCurve::PositionAt(double u) const {
  if (points_.empty()) return vec3(0.f);
  if (segments_.empty()) return points_[0];
  float t;
  const Segment& s = segments_[Locate(u, t)];
  return Hermite(s.p1, s.m1, s.p2, s.m2, t);
}

vec3 SplineCurve::DerivativeAt(double u) const {
  if (segments_.empty()) return vec3(0.f);
  float t;
  const Segment& s = segments_[Locate(u, t)];
  return HermiteDerivative(s.p1, s.m1, s.p2, s.m2, t);
}

vec3 SplineCurve::DirectionAt(double u) const {
  if (segments_.empty()) return vec3(0.f);
  float t;
  const std::size_t i = Locate(u, t);
  const Segment& s = segments_[i];
  const vec3 d = HermiteDerivative(s.p1, s.m1, s.p2, s.m2, t);
  if (glm::dot(d, d) > 0.f || s.p1 != s.p2) return d;
  for (std::size_t j = i; j-- > 0;) {
    const Segment& b = segments_[j];
    if (b.p1 != b.p2) return HermiteDerivative(b.p1, b.m1, b.p2, b.m2, 1.f);
  }
  for (std::size_t j = i + 1; j < segments_.size(); ++j) {
    const Segment& a = segments_[j];
    if (a.p1 != a.p2) return HermiteDerivative(a.p1, a.m1, a.p2, a.m2, 0.f);
  }
  return vec3(0.f);
}

float SplineCurve::SizeAt(double u) const {
  if (sizes_.empty()) return 0.f;
  if (segments_.empty()) return sizes_[0];
  float t;
  const std::size_t i = Locate(u, t);
  return sizes_[i] + (sizes_[i + 1] - sizes_[i]) * t;
}

// Inside one table interval the distance of a parameter is the table's distance at the interval
// start plus the straight distance from there. The curve's speed varies within an interval, so
// this (not a linear blend of parameters) is what keeps straight pieces exact; the two mappings
// below are exact inverses of each other.
double SplineCurve::DistanceToParam(double distance) const {
  if (tableDistance_.size() < 2) return 0.0;
  distance = std::clamp(distance, 0.0, Length());
  auto it = std::upper_bound(tableDistance_.begin(), tableDistance_.end(), distance);
  if (it == tableDistance_.end()) return tableParam_.back();
  const std::size_t hi = std::size_t(it - tableDistance_.begin()), lo = hi - 1;
  const double span = tableDistance_[hi] - tableDistance_[lo];
  if (span <= 0.0) return tableParam_[lo];
  const double want = distance - tableDistance_[lo];
  const double uLo = tableParam_[lo], uHi = tableParam_[hi];
  double u = uLo + (uHi - uLo) * (want / span);
  // Newton on |C(u) - C(uLo)| = want; the chord grows monotonically across the interval.
  for (int i = 0; i < 4; ++i) {
    const vec3 d = PositionAt(u) - tablePosition_[lo];
    const float len = glm::length(d);
    if (len <= 0.f) break;
    const double slope = double(glm::dot(d, DerivativeAt(u)) / len);
    if (slope <= 1e-9) break;
    const double next = std::clamp(u - (double(len) - want) / slope, uLo, uHi);
    if (std::fabs(next - u) < 1e-12) break;
    u = next;
  }
  return u;
}

double SplineCurve::ParamToDistance(double u) const {
  if (tableParam_.size() < 2) return 0.0;
  u = std::clamp(u, 0.0, tableParam_.back());
  auto it = std::upper_bound(tableParam_.begin(), tableParam_.end(), u);
  if (it == tableParam_.end()) return Length();
  const std::size_t lo = std::size_t(it - tableParam_.begin()) - 1;
  const double chord = double(glm::length(PositionAt(u) - tablePosition_[lo]));
  return std::min(tableDistance_[lo] + chord, tableDistance_[lo + 1]);
}

double SplineCurve::ClosestParam(const vec3& p, double uMin, double uMax) const {
  if (tableParam_.size() < 2) return 0.0;
  uMin = std::clamp(uMin, 0.0, tableParam_.back());
  uMax = std::clamp(uMax, uMin, tableParam_.back());

  // Coarse: the nearest point of the table polyline within the range.
  double bestU = uMin;
  float bestD2 = INFINITY;
  std::size_t bestK = 0;
  for (std::size_t k = 0; k + 1 < tableParam_.size(); ++k) {
    if (tableParam_[k + 1] < uMin || tableParam_[k] > uMax) continue;
    const vec3 a = tablePosition_[k], ab = tablePosition_[k + 1] - a;
    const float len2 = glm::dot(ab, ab);
    const float f = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    double u = tableParam_[k] + (tableParam_[k + 1] - tableParam_[k]) * double(f);
    vec3 q = a + ab * f;
    if (u < uMin || u > uMax) {
      u = std::clamp(u, uMin, uMax);
      q = PositionAt(u);
    }
    const float d2 = glm::dot(q - p, q - p);
    if (d2 < bestD2) {
      bestD2 = d2;
      bestU = u;
      bestK = k;
    }
  }

  // Fine: on the curve itself, the root of (C(u) - p) . C'(u) around the coarse answer, by
  // bisection (the bracket spans a few table steps, where the distance has one minimum).
  double lo = std::max(uMin, tableParam_[bestK > 0 ? bestK - 1 : 0]);
  double hi = std::min(uMax, tableParam_[std::min(bestK + 2, tableParam_.size() - 1)]);
  auto slope = [&](double u) { return glm::dot(PositionAt(u) - p, DerivativeAt(u)); };
  auto dist2 = [&](double u) {
    const vec3 d = PositionAt(u) - p;
    return glm::dot(d, d);
  };
  const float sLo = slope(lo), sHi = slope(hi);
  if (sLo >= 0.f || sHi <= 0.f) {
    // No interior minimum: the best of the bracket ends and the coarse answer.
    double u = bestU;
    if (dist2(lo) < dist2(u)) u = lo;
    if (dist2(hi) < dist2(u)) u = hi;
    return u;
  }
  for (int i = 0; i < 50 && hi - lo > 1e-12; ++i) {
    const double mid = 0.5 * (lo + hi);
    (slope(mid) < 0.f ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

}  // namespace engine
