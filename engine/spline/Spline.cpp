/*
 * Keeps control points in the owner's local space and answers queries about the world-space curve
 * built from them: samples, lengths, travel and nearest points. Edits end in MarkChanged, and
 * Refresh rebuilds the curve at the next query if dirty_ is set or the owner's world matrix
 * differs. Percents are fractions of arc length; curve_ converts between distance and its own
 * parameter u, from which SampleAtParam derives position, size and orientation. A query must call
 * Refresh before it reads curve_ or the built matrix and rotation.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Points come from level files: a non-finite value would poison every sample, so it is refused
// with a message and the previous point stays.
bool Usable(const SplinePoint& p) {
  if (std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z) && std::isfinite(p.size))
    return true;
  LogWarning("Spline: a point with a non-finite position or size was ignored");
  return false;
}

// Dropping a point shifts the later ones down: if the second of three is refused, the third ends
// up at index 1.
std::vector<SplinePoint> UsablePoints(std::vector<SplinePoint> points) {
  std::erase_if(points, [](const SplinePoint& p) { return !Usable(p); });
  return points;
}

// Percents are clamped to [0, 1]; a NaN reads as the start rather than spreading into every answer.
double ClampPercent(double percent) { return percent >= 0.0 ? std::min(percent, 1.0) : 0.0; }

}  // namespace

Spline::Spline(std::vector<SplinePoint> points, SplineType type) : points_(UsablePoints(std::move(points))), type_(type) {}

void Spline::SetType(SplineType type) {
  if (type_ == type) return;
  type_ = type;
  MarkChanged();
}

void Spline::SetSampleStep(float metres) {
  DR_ASSERT(metres > 0.f, "spline sample step must be positive");
  // Written as a negated comparison so that NaN is refused as well; `metres <= 0.f` would let it
  // through.
  if (!(metres > 0.f) || metres == sampleStep_) return;
  sampleStep_ = metres;
  MarkChanged();
}

SplinePoint Spline::GetPoint(std::size_t index) const {
  DR_ASSERT(index < points_.size(), "spline point index out of range");
  return index < points_.size() ? points_[index] : SplinePoint{};
}

void Spline::SetPoint(std::size_t index, const SplinePoint& point) {
  DR_ASSERT(index < points_.size(), "spline point index out of range");
  if (index >= points_.size() || !Usable(point)) return;
  points_[index] = point;
  MarkChanged();
}

vec3 Spline::GetPointPosition(std::size_t index, Space space) const {
  const vec3 local = GetPoint(index).position;
  return space == Space::World ? transform().TransformPoint(local) : local;
}

// Going through GetPoint and SetPoint keeps the point's size and applies the finite check to the
// converted position. For a bad index, SetPoint discards the default point that was read.
void Spline::SetPointPosition(std::size_t index, const vec3& position, Space space) {
  SplinePoint p = GetPoint(index);
  p.position = space == Space::World ? transform().InverseTransformPoint(position) : position;
  SetPoint(index, p);
}

void Spline::SetPointSize(std::size_t index, float size) {
  SplinePoint p = GetPoint(index);
  p.size = size;
  SetPoint(index, p);
}

void Spline::SetPoints(std::vector<SplinePoint> points) {
  points_ = UsablePoints(std::move(points));
  MarkChanged();
}

void Spline::AddPoint(const SplinePoint& point) {
  if (!Usable(point)) return;
  points_.push_back(point);
  MarkChanged();
}

void Spline::InsertPoint(std::size_t index, const SplinePoint& point) {
  DR_ASSERT(index <= points_.size(), "spline point index out of range");
  if (!Usable(point)) return;
  // An index beyond the end is clamped and appends: 9 in a list of 4 inserts at 4.
  points_.insert(points_.begin() + std::ptrdiff_t(std::min(index, points_.size())), point);
  MarkChanged();
}

void Spline::RemovePoint(std::size_t index) {
  DR_ASSERT(index < points_.size(), "spline point index out of range");
  if (index >= points_.size()) return;
  points_.erase(points_.begin() + std::ptrdiff_t(index));
  MarkChanged();
}

void Spline::Rebuild() {
  dirty_ = true;
  Refresh();
}

// Const so that queries can call it; it changes only cached state. The matrix covers the whole
// parent chain, so moving an ancestor also triggers a rebuild. Returns true if it rebuilt.
bool Spline::Refresh() const {
  const glm::mat4& world = transform().LocalToWorld();
  if (!dirty_ && world == builtMatrix_) return false;
  std::vector<vec3> positions;
  std::vector<float> sizes;
  positions.reserve(points_.size());
  sizes.reserve(points_.size());
  for (const SplinePoint& p : points_) {
    // Points are taken to world space before the build, so lengths include the owner's scale:
    // points 3 apart under a uniform scale of 2 end up 6 apart. Sizes are passed on unscaled.
    positions.push_back(vec3(world * vec4(p.position, 1.f)));
    sizes.push_back(p.size);
  }
  curve_.Build(positions, sizes, type_, sampleStep_);
  builtMatrix_ = world;
  builtRotation_ = transform().Rotation();
  dirty_ = false;
  // Goes up once per rebuild, so a reader can compare a remembered number to learn whether its
  // derived data is out of date.
  ++version_;
  return true;
}

std::uint64_t Spline::Version() const {
  Refresh();
  return version_;
}

double Spline::Length() const {
  Refresh();
  return curve_.Length();
}

// On a length of 20, a distance of 5 gives 0.25 and 30 gives 1. A curve without length gives 0,
// which avoids dividing by zero.
double Spline::DistanceToPercent(double distance) const {
  const double length = Length();
  return length > 0.0 ? ClampPercent(distance / length) : 0.0;
}

double Spline::PercentToDistance(double percent) const { return ClampPercent(percent) * Length(); }

// Does not refresh; the caller must have done so, as the built matrix and rotation have to match
// curve_.
SplineSample Spline::SampleAtParam(double u) const {
  SplineSample s;
  if (curve_.PointCount() == 0) {
    // With no points, the sample sits at the owner's world position and keeps the default size.
    s.position = vec3(builtMatrix_[3]);
  } else {
    s.position = curve_.PositionAt(u);
    s.size = curve_.SizeAt(u);
  }
  const double length = curve_.Length();
  s.distance = float(curve_.ParamToDistance(u));
  s.percent = length > 0.0 ? std::clamp(curve_.ParamToDistance(u) / length, 0.0, 1.0) : 0.0;

  const vec3 ownerForward = builtRotation_ * vec3(0.f, 0.f, 1.f);
  s.forward = SafeNormalize(curve_.DirectionAt(u), ownerForward);
  // World up with its part along forward removed, which keeps the frame free of roll. It vanishes
  // when forward is vertical, hence the fallback below.
  vec3 up = ProjectOnPlane(vec3(0.f, 1.f, 0.f), s.forward);
  if (glm::dot(up, up) < 1e-8f) {
    // Going straight up or down: lean the up vector against the owner's forward.
    up = ProjectOnPlane(ownerForward * (s.forward.y > 0.f ? -1.f : 1.f), s.forward);
    // Reached when the owner's forward is vertical as well; its up axis is perpendicular to that
    // and so cannot vanish too.
    if (glm::dot(up, up) < 1e-8f) up = ProjectOnPlane(builtRotation_ * vec3(0.f, 1.f, 0.f), s.forward);
  }
  s.up = SafeNormalize(up, vec3(0.f, 1.f, 0.f));
  // The operand order matters: up +Y crossed with forward +Z gives right +X.
  s.right = SafeNormalize(glm::cross(s.up, s.forward), vec3(1.f, 0.f, 0.f));
  return s;
}

SplineSample Spline::Evaluate(double percent) const {
  Refresh();
  percent = ClampPercent(percent);
  // The percent becomes a distance first and then u, because equal steps in u need not cover equal
  // lengths.
  SplineSample s = SampleAtParam(curve_.DistanceToParam(percent * curve_.Length()));
  s.percent = percent;  // exact, not re-derived through the table
  s.distance = float(percent * curve_.Length());
  return s;
}

vec3 Spline::EvaluatePosition(double percent) const { return Evaluate(percent).position; }

// Stops at the ends instead of wrapping. On a length of 10, going backward 3 from 0.5 gives 0.2; a
// negative distance reverses the direction.
double Spline::Travel(double fromPercent, float distance, SplineDirection direction) const {
  const double length = Length();
  fromPercent = ClampPercent(fromPercent);
  if (length <= 0.0 || std::isnan(distance)) return fromPercent;
  const double signedDistance = direction == SplineDirection::Forward ? double(distance) : -double(distance);
  return ClampPercent(fromPercent + signedDistance / length);
}

// The order of the two percents does not matter: 0.75 to 0.25 on a length of 40 gives 20.
float Spline::CalculateLength(double fromPercent, double toPercent) const {
  const double a = ClampPercent(fromPercent), b = ClampPercent(toPercent);
  return float(std::fabs(b - a) * Length());
}

SplineSample Spline::Project(const vec3& worldPoint, double fromPercent, double toPercent) const {
  Refresh();
  double a = ClampPercent(fromPercent), b = ClampPercent(toPercent);
  // The bounds may come in either order; sorting them gives ClosestParam an ascending range.
  if (a > b) std::swap(a, b);
  const double length = curve_.Length();
  const double u = curve_.ClosestParam(worldPoint, curve_.DistanceToParam(a * length), curve_.DistanceToParam(b * length));
  return SampleAtParam(u);
}

// The index itself serves as the curve parameter, so index 2 is looked up at u = 2 and its
// distance divided by the length.
double Spline::PointPercent(std::size_t index) const {
  Refresh();
  const double length = curve_.Length();
  return length > 0.0 ? std::clamp(curve_.ParamToDistance(double(index)) / length, 0.0, 1.0) : 0.0;
}

}  // namespace engine
