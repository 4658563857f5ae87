/*
 * Answers the sweep, overlap and contact questions of the collision world. Spheres and capsules
 * are both a segment p0..p1 with a radius, a sphere having equal ends, so one round path serves
 * both. Tests of a box against a round shape work in the box's own frame, where it is axis-aligned
 * around the origin, and turn points and normals back to world space. RayCapsule and
 * ClosestPointsSegments carry the round cases, BoxSurface and SweepBox much of the box work. Ray
 * and sweep directions must have unit length, or the distances returned are not distances.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTiny = 1e-12f;

bool IsRound(const CollisionShape& s) { return s.kind != CollisionKind::Box; }

float DistSq(const vec3& a, const vec3& b) {
  const vec3 d = a - b;
  return glm::dot(d, d);
}

// The axes are orthonormal, so these dot products undo DirToWorld and distances measured in the
// box's frame hold in the world.
vec3 ToLocal(const CollisionShape& box, const vec3& p) {
  const vec3 d = p - box.center;
  return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}
vec3 DirToLocal(const CollisionShape& box, const vec3& d) {
  return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}
vec3 DirToWorld(const CollisionShape& box, const vec3& d) {
  return box.axes[0] * d.x + box.axes[1] * d.y + box.axes[2] * d.z;
}
vec3 ToWorld(const CollisionShape& box, const vec3& p) { return box.center + DirToWorld(box, p); }

vec3 ClampToBox(const vec3& p, const vec3& h) { return glm::clamp(p, -h, h); }

// The box face nearest to a point inside (or on) the box: its outward axis and how deep the point is.
int NearestFaceAxis(const vec3& p, const vec3& h) {
  int best = 0;
  float bestDepth = kInf;
  for (int i = 0; i < 3; ++i) {
    // For half size (1, 2, 3) and p = (0.5, 1.8, 0) the depths are 0.5, 0.2 and 3, so y wins; on a
    // tie the earlier axis stays.
    const float depth = h[i] - std::fabs(p[i]);
    if (depth < bestDepth) {
      bestDepth = depth;
      best = i;
    }
  }
  return best;
}

// Outward normal and surface point of a box (local space) for a point at or near it. `towards` breaks
// the tie for a point exactly on a centre plane: the normal faces against it.
void BoxSurface(const vec3& c, const vec3& h, const vec3& towards, vec3& normal, vec3& point) {
  const vec3 cp = ClampToBox(c, h);
  const vec3 diff = c - cp;
  const float len = glm::length(diff);
  const float scale = std::max({1.f, h.x, h.y, h.z});
  // The limit grows with the box because rounding does: nearer than this the direction of diff is
  // mostly noise, so the point is treated as lying on or in the box and a face normal is used.
  if (len > 1e-5f * scale) {
    normal = diff / len;
    point = cp;
    return;
  }
  const int k = NearestFaceAxis(c, h);
  float sign = c[k] > 0.f ? 1.f : (c[k] < 0.f ? -1.f : (towards[k] > 0.f ? -1.f : 1.f));
  normal = vec3(0.f);
  normal[k] = sign;
  point = c;
  point[k] = sign * h[k];
}

// Ray against a sphere; 0 when the origin is inside.
std::optional<float> RaySphere(const vec3& o, const vec3& d, const vec3& center, float radius) {
  const vec3 m = o - center;
  const float b = glm::dot(m, d);
  const float c = glm::dot(m, m) - radius * radius;
  if (c <= 0.f) return 0.f;
  // From outside, b >= 0 means the ray does not approach the centre, so it cannot enter.
  if (b >= 0.f) return std::nullopt;
  // d has unit length, so the quadratic is t*t + 2*b*t + c = 0 with no leading factor.
  const float disc = b * b - c;
  if (disc < 0.f) return std::nullopt;
  return c / (-b + std::sqrt(disc));  // the near root, in the form that does not cancel
}

std::optional<SweepHit> SweepRound(const CollisionShape& s, const vec3& origin, float radius, const vec3& dir,
                                   float maxDistance) {
  // The moving sphere's radius is added to the shape's, which leaves only its centre to cast as a
  // ray.
  const auto t = RayCapsule(origin, dir, maxDistance, s.p0, s.p1, s.radius + radius);
  if (!t) return std::nullopt;
  const vec3 c = origin + dir * *t;
  const vec3 q = ClosestPointOnSegment(c, s.p0, s.p1);
  SweepHit hit;
  hit.distance = *t;
  hit.normal = SafeNormalize(c - q, -dir);
  hit.point = q + hit.normal * s.radius;
  return hit;
}

// The moving sphere against the box grown by its radius: the slab test finds where the ray enters the
// grown box; entering through an edge or corner region means the rounded edge decides.
std::optional<SweepHit> SweepBox(const CollisionShape& s, const vec3& origin, float radius, const vec3& dir,
                                 float maxDistance) {
  const vec3 o = ToLocal(s, origin);
  const vec3 d = DirToLocal(s, dir);
  const vec3 h = s.halfExtents;
  const vec3 e = h + vec3(radius);
  float tmin = 0.f;
  float tmax = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kTiny) {
      // A ray parallel to this pair of faces misses if it starts outside the slab; otherwise the
      // slab sets no limit, and dividing by d[i] is avoided.
      if (o[i] < -e[i] || o[i] > e[i]) return std::nullopt;
      continue;
    }
    const float inv = 1.f / d[i];
    float t1 = (-e[i] - o[i]) * inv;
    float t2 = (e[i] - o[i]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    // tmin is the last entry and tmax the first exit, so the ray is inside the grown box only
    // between them. As tmin begins at 0, a start already inside keeps distance 0 here.
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return std::nullopt;
  }
  if (radius > 0.f) {
    const vec3 q = o + d * tmin;
    int below = 0, above = 0;
    for (int i = 0; i < 3; ++i) {
      if (q[i] < -h[i]) below |= 1 << i;
      if (q[i] > h[i]) above |= 1 << i;
    }
    // Bit i of outside is set when the entry point lies beyond the real box along axis i. One bit
    // or none means a flat face was met, where the grown box is exact; two mean an edge region and
    // three a corner.
    const int outside = below | above;
    const int count = ((outside & 1) != 0) + ((outside & 2) != 0) + ((outside & 4) != 0);
    if (count >= 2) {
      vec3 corner;
      for (int i = 0; i < 3; ++i) corner[i] = (above & (1 << i)) ? h[i] : -h[i];
      std::optional<float> best;
      auto tryEdge = [&](const vec3& a, const vec3& b) {
        const auto t = RayCapsule(o, d, maxDistance, a, b, radius);
        if (t && (!best || *t < *best)) best = t;
      };
      if (count == 2) {
        // With outside = 5 (x and z) k is 1: the edge runs along y at the corner's x and z.
        const int k = (outside & 1) == 0 ? 0 : ((outside & 2) == 0 ? 1 : 2);  // the edge runs along it
        vec3 a = corner, b = corner;
        a[k] = -h[k];
        b[k] = h[k];
        tryEdge(a, b);
      } else {
        // Three edges meet in a corner, and the capsules around them cover its rounding; the
        // earliest hit counts.
        for (int k = 0; k < 3; ++k) {
          vec3 b = corner;
          b[k] = -corner[k];
          tryEdge(corner, b);
        }
      }
      // The ray cut through the square rim of the grown box but missed the rounded one.
      if (!best) return std::nullopt;
      tmin = *best;
    }
  }
  const vec3 c = o + d * tmin;
  vec3 n, p;
  BoxSurface(c, h, d, n, p);
  SweepHit hit;
  hit.distance = tmin;
  hit.normal = DirToWorld(s, n);
  hit.point = ToWorld(s, p);
  return hit;
}

// Closest parameter on the local segment a-b to the box: the squared distance to a convex set along a
// line is convex, so a golden-section search converges on the minimum.
float ClosestSegmentParamToBox(const vec3& a, const vec3& b, const vec3& h) {
  const vec3 ab = b - a;
  auto f = [&](float t) {
    const vec3 p = a + ab * t;
    return DistSq(p, ClampToBox(p, h));
  };
  constexpr float kRatio = 0.6180339887f;
  float lo = 0.f, hi = 1.f;
  float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  // Each round keeps about 0.618 of the interval and reuses one of the two samples, so it costs
  // one new evaluation; 40 rounds leave about 4e-9 of the interval.
  for (int i = 0; i < 40; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kRatio * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kRatio * (hi - lo);
      f2 = f(x2);
    }
  }
  float best = 0.5f * (lo + hi);
  // The ends are candidates too: the search never evaluates them exactly.
  for (float t : {0.f, 1.f})
    if (f(t) < f(best)) best = t;
  return best;
}

float ProjectedRadius(const CollisionShape& box, const vec3& axis) {
  return box.halfExtents.x * std::fabs(glm::dot(box.axes[0], axis)) +
         box.halfExtents.y * std::fabs(glm::dot(box.axes[1], axis)) +
         box.halfExtents.z * std::fabs(glm::dot(box.axes[2], axis));
}

// Separating axes: three face normals of each box and the nine edge cross products.
bool BoxesOverlap(const CollisionShape& a, const CollisionShape& b) {
  const vec3 t = b.center - a.center;
  auto separated = [&](const vec3& axis) {
    // Both sides scale with the length of the axis, so the cross products need no normalizing.
    return std::fabs(glm::dot(t, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
  };
  for (int i = 0; i < 3; ++i)
    if (separated(a.axes[i]) || separated(b.axes[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const vec3 axis = glm::cross(a.axes[i], b.axes[j]);
      if (glm::dot(axis, axis) < 1e-10f) continue;  // parallel edges: covered by the face axes
      if (separated(axis)) return false;
    }
  return true;
}

bool CapsuleOverlapsBox(const CollisionShape& cap, const CollisionShape& box) {
  const vec3 seg = cap.p1 - cap.p0;
  const float len = glm::length(seg);
  // A capsule this short gives no direction to sweep along, and dividing by len would blow up.
  if (len < 1e-6f) return SphereOverlaps(box, cap.p0, cap.radius);
  // A capsule touches the box exactly when its end sphere, swept along the segment, does.
  return SweepBox(box, cap.p0, cap.radius, seg / len, len).has_value();
}

}  // namespace

Aabb CollisionShape::Bounds() const {
  if (kind == CollisionKind::Box) {
    vec3 ext(0.f);
    // A turned box reaches further along the world axes: half size 1 turned 45 degrees about y
    // gives 0.707 + 0.707 = 1.414 in x and z.
    for (int i = 0; i < 3; ++i) ext += glm::abs(axes[i]) * halfExtents[i];
    return {center - ext, center + ext};
  }
  const vec3 r(radius);
  return {glm::min(p0, p1) - r, glm::max(p0, p1) + r};
}

CollisionShape MakeCollisionSphere(const vec3& center, float radius) {
  CollisionShape s;
  s.kind = CollisionKind::Sphere;
  s.center = s.p0 = s.p1 = center;
  s.radius = radius;
  return s;
}

CollisionShape MakeCollisionCapsule(const vec3& p0, const vec3& p1, float radius) {
  CollisionShape s;
  s.kind = CollisionKind::Capsule;
  s.p0 = p0;
  s.p1 = p1;
  s.center = 0.5f * (p0 + p1);
  s.radius = radius;
  return s;
}

CollisionShape MakeCollisionBox(const vec3& center, const quat& rotation, const vec3& halfExtents) {
  CollisionShape s;
  s.kind = CollisionKind::Box;
  s.center = s.p0 = s.p1 = center;
  const glm::mat3 m = glm::mat3_cast(rotation);
  for (int i = 0; i < 3; ++i) s.axes[i] = m[i];
  s.halfExtents = glm::abs(halfExtents);
  return s;
}

vec3 ClosestPointOnSegment(const vec3& p, const vec3& a, const vec3& b) {
  const vec3 ab = b - a;
  const float l2 = glm::dot(ab, ab);
  if (l2 < kTiny) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / l2, 0.f, 1.f);
}

float ClosestPointsSegments(const vec3& p1, const vec3& q1, const vec3& p2, const vec3& q2, vec3& c1, vec3& c2) {
  const vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.f, t = 0.f;
  if (a <= kTiny && e <= kTiny) {
    // both are points
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // The closest point on the first segment to the second one's line. Parallel segments have no
      // single answer and a denom near zero, so s = 0 is taken and t follows from it.
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment to one of its ends, so s must be worked
      // out again for that end.
      if (t < 0.f) {
        t = 0.f;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1.f) {
        t = 1.f;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
  return DistSq(c1, c2);
}

std::optional<float> RayCapsule(const vec3& o, const vec3& d, float maxDistance, const vec3& a, const vec3& b,
                                float radius) {
  // After this check the origin is outside, so the cases below need only find where the ray
  // enters.
  if (DistSq(o, ClosestPointOnSegment(o, a, b)) <= radius * radius) return 0.f;
  float best = kInf;
  const vec3 ab = b - a;
  const float l2 = glm::dot(ab, ab);
  if (l2 > kTiny) {
    // The side of the cylinder, in the plane across the axis.
    const vec3 m = o - a;
    const float md = glm::dot(m, ab), nd = glm::dot(d, ab);
    // Removing the parts along the axis turns the side into a circle test in a plane. dp is no
    // longer of unit length, hence the factor A in the quadratic.
    const vec3 dp = d - ab * (nd / l2);
    const vec3 mp = m - ab * (md / l2);
    const float A = glm::dot(dp, dp), B = glm::dot(mp, dp), C = glm::dot(mp, mp) - radius * radius;
    // A near zero means the ray runs along the axis, and C <= 0 that it starts within the endless
    // cylinder; then only an end sphere can be entered.
    if (A > kTiny && C > 0.f && B < 0.f) {
      const float disc = B * B - A * C;
      if (disc >= 0.f) {
        const float t = C / (-B + std::sqrt(disc));
        // s places the hit along the axis: outside 0..1 it lies on the endless cylinder beyond the
        // capsule's ends, and the end spheres decide.
        const float s = (md + t * nd) / l2;
        if (s >= 0.f && s <= 1.f) best = t;
      }
    }
  }
  for (const vec3& end : {a, b})
    if (auto t = RaySphere(o, d, end, radius); t && *t < best) best = *t;
  if (best > maxDistance) return std::nullopt;
  return best;
}

std::optional<SweepHit> SweepSphere(const CollisionShape& shape, const vec3& origin, float radius, const vec3& direction,
                                    float maxDistance) {
  if (maxDistance < 0.f) return std::nullopt;
  return IsRound(shape) ? SweepRound(shape, origin, radius, direction, maxDistance)
                        : SweepBox(shape, origin, radius, direction, maxDistance);
}

bool SphereOverlaps(const CollisionShape& shape, const vec3& center, float radius) {
  if (IsRound(shape)) {
    const float r = shape.radius + radius;
    return DistSq(center, ClosestPointOnSegment(center, shape.p0, shape.p1)) <= r * r;
  }
  const vec3 c = ToLocal(shape, center);
  return DistSq(c, ClampToBox(c, shape.halfExtents)) <= radius * radius;
}

bool ShapesOverlap(const CollisionShape& a, const CollisionShape& b) {
  if (IsRound(a) && IsRound(b)) {
    vec3 c1, c2;
    const float r = a.radius + b.radius;
    return ClosestPointsSegments(a.p0, a.p1, b.p0, b.p1, c1, c2) <= r * r;
  }
  if (IsRound(a)) return CapsuleOverlapsBox(a, b);
  if (IsRound(b)) return CapsuleOverlapsBox(b, a);
  return BoxesOverlap(a, b);
}

std::optional<Penetration> CapsulePenetration(const vec3& p0, const vec3& p1, float radius, const CollisionShape& shape) {
  Penetration pen;
  if (IsRound(shape)) {
    vec3 c1, c2;
    const float r = radius + shape.radius;
    const float d2 = ClosestPointsSegments(p0, p1, shape.p0, shape.p1, c1, c2);
    // Exact touching returns nothing, while the overlap tests count it; a capsule pushed out to
    // the surface needs no further push.
    if (d2 >= r * r) return std::nullopt;
    const float d = std::sqrt(d2);
    // Where the segments cross there is no direction between them, so up is taken.
    pen.normal = d > 1e-6f ? (c1 - c2) / d : vec3(0.f, 1.f, 0.f);
    pen.depth = r - d;
    pen.point = c2 + pen.normal * shape.radius;
    return pen;
  }
  const vec3 a = ToLocal(shape, p0), b = ToLocal(shape, p1);
  const vec3& h = shape.halfExtents;
  const vec3 q = a + (b - a) * ClosestSegmentParamToBox(a, b, h);
  const vec3 cp = ClampToBox(q, h);
  const float d = glm::length(q - cp);
  if (d >= radius) return std::nullopt;
  vec3 n(0.f);
  vec3 surface = cp;
  if (d > 1e-6f) {
    n = (q - cp) / d;
    pen.depth = radius - d;
  } else {
    const int k = NearestFaceAxis(q, h);
    n[k] = q[k] >= 0.f ? 1.f : -1.f;
    // The axis point is inside the box, so it must come out through the nearest face and then a
    // radius further: h = 1, q = 0.7 and radius 0.5 give 0.3 + 0.5 = 0.8, which puts it at 1.5.
    pen.depth = radius + h[k] - std::fabs(q[k]);
    surface[k] = n[k] * h[k];
  }
  pen.normal = DirToWorld(shape, n);
  pen.point = ToWorld(shape, surface);
  return pen;
}

namespace {

// A point's way out of a box: the nearest surface point and the normal there.
ContactPoint BoxContactOf(const CollisionShape& box, const vec3& p) {
  vec3 n, surface;
  BoxSurface(ToLocal(box, p), box.halfExtents, vec3(0.f), n, surface);
  return {ToWorld(box, surface), DirToWorld(box, n)};
}

}  // namespace

ContactPoint ContactBetween(const CollisionShape& a, const CollisionShape& b) {
  if (IsRound(a)) {
    // Shapes that only touch have no penetration: the same sums with a hair more radius.
    if (auto pen = CapsulePenetration(a.p0, a.p1, a.radius + 1e-4f, b)) return {pen->point, pen->normal};
    // Shapes that do not meet still get a usable answer: the centre of b and an upward normal.
    return {b.center, vec3(0.f, 1.f, 0.f)};
  }
  if (IsRound(b)) {
    // The round shape now comes first, so the swapped call ends in the branch above and does not
    // recurse again.
    const ContactPoint c = ContactBetween(b, a);
    return {c.point, -c.normal};  // the same touch, seen from the box
  }
  // For two boxes the centre of a stands for the whole of it, and the surface point of b nearest
  // to that centre is the contact.
  return BoxContactOf(b, a.center);
}

}  // namespace engine::physics
