#pragma once
// Spline: a curve through control points, as a component of the object that owns it.
//
// Points (position and size) are authored in the owner's local space; every query answers in
// world space, through the owner's transform. The world curve and its arc-length table are built
// lazily: a query rebuilds them only when a point, the type or the owner's world matrix changed
// since the last build, and Version() counts the builds so that dependants (the mesh generator)
// can tell when to follow. Rebuild() builds at once.
//
// Percents are uniform in distance: percent p lies p * Length() metres from the start, so equal
// percent steps are equal distances. Percents passed in are clamped to [0, 1] (a NaN reads as 0).
// Forward is the curve's direction; up is world up made perpendicular to forward (the spline
// lies flat whatever the owner's roll); right = normalize(cross(up, forward)).
// Points with a non-finite position or size are refused with a warning (the old point stays).
// With no point every sample sits at the owner; with one point (or all points in one place)
// the samples sit there, facing the owner's forward, and the length is 0.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineCurve.h"
#include "engine/spline/SplineTypes.h"

namespace engine {

class Spline final : public Component {
 public:
  Spline() = default;
  explicit Spline(std::vector<SplinePoint> points, SplineType type = SplineType::Smooth);

  // Authoring (local space).
  SplineType Type() const { return type_; }
  void SetType(SplineType type);
  // Largest distance between two entries of the arc-length table, in metres (default 0.25).
  float SampleStep() const { return sampleStep_; }
  void SetSampleStep(float metres);

  std::size_t PointCount() const { return points_.size(); }
  const std::vector<SplinePoint>& Points() const { return points_; }
  // Out-of-range indices read a default point and write nothing (with an assert).
  SplinePoint GetPoint(std::size_t index) const;
  void SetPoint(std::size_t index, const SplinePoint& point);
  vec3 GetPointPosition(std::size_t index, Space space = Space::Self) const;
  void SetPointPosition(std::size_t index, const vec3& position, Space space = Space::Self);
  void SetPointSize(std::size_t index, float size);
  void SetPoints(std::vector<SplinePoint> points);
  void AddPoint(const SplinePoint& point);
  void InsertPoint(std::size_t index, const SplinePoint& point);
  void RemovePoint(std::size_t index);

  // Building.
  void Rebuild();
  // Builds if anything changed since the last build; true when it did.
  bool Refresh() const;
  std::uint64_t Version() const;  // reading it brings the build up to date

  // Queries (world space).
  double Length() const;
  SplineSample Evaluate(double percent) const;
  vec3 EvaluatePosition(double percent) const;
  // Percent reached after `distance` metres from `fromPercent`, clamped to [0, 1]. A negative
  // distance goes the other way; a NaN distance goes nowhere.
  double Travel(double fromPercent, float distance, SplineDirection direction = SplineDirection::Forward) const;
  // Metres between two percents (order does not matter).
  float CalculateLength(double fromPercent = 0.0, double toPercent = 1.0) const;
  // The sample closest to a world point, searched between two percents.
  SplineSample Project(const vec3& worldPoint, double fromPercent = 0.0, double toPercent = 1.0) const;
  double DistanceToPercent(double distance) const;
  double PercentToDistance(double percent) const;
  // Percent at which the curve passes control point `index`.
  double PointPercent(std::size_t index) const;

 private:
  void MarkChanged() { dirty_ = true; }
  SplineSample SampleAtParam(double u) const;

  std::vector<SplinePoint> points_;
  SplineType type_ = SplineType::Smooth;
  float sampleStep_ = 0.25f;

  mutable SplineCurve curve_;
  mutable glm::mat4 builtMatrix_{0.f};
  mutable quat builtRotation_{1.f, 0.f, 0.f, 0.f};
  mutable std::uint64_t version_ = 0;
  mutable bool dirty_ = true;
};

}  // namespace engine
