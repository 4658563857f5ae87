/*
 * Checks the meshes that BuildRoadMesh and BuildBeltMesh sweep along a Spline, and the SplineMesh
 * component that rebuilds such a mesh when its spline changes. The builder tests use the spline
 * itself as the reference, comparing vertices with what Evaluate gives at the same percents. They
 * depend on the vertex order: two per cross-section, left edge first, so section k owns vertices
 * 2k and 2k + 1. The component test works through Step instead, and watches the version and the
 * rebuild count.
 */
#include "engine/spline/SplineMesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/spline/SplineMeshBuilder.h"
#include "tests/support/Expect.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {


// Every triangle of a range faces its vertex normals: counter-clockwise seen from that side in
// the left-handed view, i.e. the right-handed cross product points against the normal.
void ExpectFacesNormals(const MeshData& m, std::uint32_t first, std::uint32_t count) {
  // A failed ASSERT leaves only this helper, and the calling test runs on. Whole triangles keep t
  // + 2 inside the range.
  ASSERT_EQ(count % 3, 0u);
  for (std::uint32_t t = first; t < first + count; t += 3) {
    const auto i0 = m.indices[t], i1 = m.indices[t + 1], i2 = m.indices[t + 2];
    // The length of this product is twice the triangle's area, so zero means that its corners
    // coincide or lie on one line.
    const vec3 c = glm::cross(m.positions[i1] - m.positions[i0], m.positions[i2] - m.positions[i0]);
    EXPECT_GT(glm::length(c), 0.f) << "degenerate triangle " << t / 3;
    // Only the first corner's normal is compared, which is enough to tell the two windings apart.
    EXPECT_LT(glm::dot(c, m.normals[i0]), 0.f) << "triangle " << t / 3;
  }
}

class SplineMeshTest : public testing_support::SceneFixture {
 protected:
  // Each call makes a new object, so a test may build several splines that do not affect one
  // another.
  Spline* Make(std::vector<SplinePoint> points) {
    return scene.CreateObject("road")->AddComponent<Spline>(std::move(points));
  }
  // A bend with the width growing from 2 to 6 m.
  Spline* Bend() { return Make({{{0, 0, 0}, 2.f}, {{0, 0, 10}, 4.f}, {{5, 0, 18}, 5.f}, {{12, 1, 20}, 6.f}}); }
};

}  // namespace

TEST_F(SplineMeshTest, RoadStripFollowsWidthAndFrame) {
  Spline* s = Bend();
  RoadMeshSettings settings;
  settings.stepMetres = 1.f;
  const MeshData m = BuildRoadMesh(*s, settings);
  // Asking for the sections with the mesh's own step gives the percents its cross-sections were
  // taken at, so both can be walked with one index.
  const std::vector<double> percents = SplineSectionPercents(*s, settings.stepMetres);
  // Has to stop the test on failure, because the loop below reads two vertices for each percent.
  ASSERT_EQ(m.positions.size(), percents.size() * 2);
  EXPECT_GE(percents.size(), std::size_t(s->Length() / settings.stepMetres));
  ASSERT_EQ(m.normals.size(), m.positions.size());
  for (std::size_t k = 0; k < percents.size(); ++k) {
    const SplineSample sample = s->Evaluate(percents[k]);
    // The size is the full width, so each edge lies half of it from the centre line along the
    // sample's right.
    testing_support::ExpectVecNear(m.positions[2 * k], sample.position - sample.right * (sample.size / 2));
    testing_support::ExpectVecNear(m.positions[2 * k + 1], sample.position + sample.right * (sample.size / 2));
    EXPECT_NEAR(glm::distance(m.positions[2 * k], m.positions[2 * k + 1]), sample.size, 1e-4f);
    testing_support::ExpectVecNear(m.normals[2 * k], sample.up);
  }
  // Ends are exactly the authored widths.
  EXPECT_NEAR(glm::distance(m.positions[0], m.positions[1]), 2.f, 1e-4f);
  EXPECT_NEAR(glm::distance(m.positions[m.positions.size() - 2], m.positions.back()), 6.f, 1e-4f);
  ASSERT_EQ(m.subMeshes.size(), 1u);
  EXPECT_EQ(m.subMeshes[0].indexCount, m.indices.size());
  // Neighbouring sections are joined by a quad of two triangles: 11 sections would leave 10 gaps
  // and give 20 triangles.
  EXPECT_EQ(m.TriangleCount(), (percents.size() - 1) * 2);
  ExpectFacesNormals(m, 0, std::uint32_t(m.indices.size()));

  // An end overlap carries the first and last sections on along the end directions, nothing else.
  settings.endOverlap = 0.25f;
  const MeshData o = BuildRoadMesh(*s, settings);
  const SplineSample first = s->Evaluate(0.0), last = s->Evaluate(1.0);
  testing_support::ExpectVecNear(o.positions[0], m.positions[0] - first.forward * 0.25f);
  testing_support::ExpectVecNear(o.positions.back(), m.positions.back() + last.forward * 0.25f);
  // Vertex 2 is the left edge of the second section. It matches the plain mesh only if the overlap
  // shifts the end sections and inserts no new one in front.
  testing_support::ExpectVecNear(o.positions[2], m.positions[2]);
}

TEST_F(SplineMeshTest, RoadTrianglesAreCounterClockwiseFromAbove) {
  Spline* s = Make({{{0, 0, 0}, 4.f}, {{0, 0, 10}, 4.f}});
  const MeshData m = BuildRoadMesh(*s);
  testing_support::ExpectVecNear(m.positions[0], {-2, 0, 0});  // the left edge of a road along +z is at -x
  testing_support::ExpectVecNear(m.positions[1], {2, 0, 0});
  // Looking down with +x to the right and +z up the screen, (x, z) turns left along each triangle.
  for (std::size_t t = 0; t < m.indices.size(); t += 3) {
    const vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    // The z part of a 2D cross product, positive for a left turn. With a = (-2, 0), b = (2, 0) and
    // c = (2, 1) it is 4 * 1 - 0 * 4 = 4.
    const float screenCross = (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
    EXPECT_GT(screenCross, 0.f) << t / 3;
  }
}

TEST_F(SplineMeshTest, TextureRepeatsEveryNMetres) {
  Spline* s = Make({{{0, 0, 0}, 4.f}, {{0, 0, 10}, 4.f}});
  for (float repeat : {2.f, 4.f, 8.f}) {
    RoadMeshSettings settings;
    settings.uvRepeatMetres = repeat;
    const MeshData m = BuildRoadMesh(*s, settings);
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
      // The road starts at the origin and runs straight along +z, so z is also the distance
      // travelled. With a repeat of 4 m the far end at z = 10 gets v = 2.5.
      EXPECT_NEAR(m.uvs[i].y, m.positions[i].z / repeat, 1e-5f);
      EXPECT_FLOAT_EQ(m.uvs[i].x, i % 2 == 0 ? 0.f : 1.f);  // left edge 0, right edge 1
    }
  }
  RoadMeshSettings whole;
  // A repeat of zero stretches the texture once over the whole length, so v runs from 0 to 1
  // however long the road is.
  whole.uvRepeatMetres = 0.f;
  const MeshData m = BuildRoadMesh(*s, whole);
  EXPECT_FLOAT_EQ(m.uvs.front().y, 0.f);
  EXPECT_FLOAT_EQ(m.uvs.back().y, 1.f);
}

TEST_F(SplineMeshTest, LinearCornersGetTheirOwnSection) {
  // The corner lies at 3.3 m, which is no multiple of the 1 m step, so evenly stepped sections
  // alone could miss it.
  Spline* s = Make({{{0, 0, 0}, 2.f}, {{0, 0, 3.3f}, 2.f}, {{4, 0, 3.3f}, 2.f}});
  s->SetType(SplineType::Linear);
  RoadMeshSettings settings;
  settings.stepMetres = 1.f;
  const MeshData m = BuildRoadMesh(*s, settings);
  bool found = false;
  for (std::size_t i = 0; i + 1 < m.positions.size(); i += 2) {
    // The midpoint of a vertex pair is the centre of its section, and only the section sitting on
    // the corner is of interest.
    if (glm::distance((m.positions[i] + m.positions[i + 1]) * 0.5f, vec3(0, 0, 3.3f)) > 1e-4f) continue;
    found = true;
    // Mitred: the outer edge at (-1, 3.3 + 1), the inner one at (1, 3.3 - 1), so both pieces keep
    // their 2 m width right up to the corner.
    testing_support::ExpectVecNear(m.positions[i], {-1, 0, 4.3f});
    // The mitred section runs diagonally and is about 2.83 m long, sqrt(2) times the road width,
    // so it cannot be checked against the point's size of 2.
    testing_support::ExpectVecNear(m.positions[i + 1], {1, 0, 2.3f});
  }
  // Without this flag the test would pass when the loop skips every section.
  EXPECT_TRUE(found) << "the corner section is missing";
  ExpectFacesNormals(m, 0, std::uint32_t(m.indices.size()));
}

TEST_F(SplineMeshTest, MeshIsInTheOwnersSpaceUnlessAskedForWorld) {
  Spline* s = Bend();
  const MeshData before = BuildRoadMesh(*s);
  s->transform().SetPosition({100, 0, 50});
  const MeshData local = BuildRoadMesh(*s);
  ASSERT_EQ(local.positions.size(), before.positions.size());
  // Moving the owner moves the spline in the world, but vertices in the owner's space must stay
  // where they were.
  for (std::size_t i = 0; i < local.positions.size(); ++i) testing_support::ExpectVecNear(local.positions[i], before.positions[i], 1e-3f);

  RoadMeshSettings world;
  world.space = SplineMeshSpace::World;
  const MeshData w = BuildRoadMesh(*s, world);
  // The owner is only moved, not turned or scaled, so world positions differ from the local ones
  // by a plain offset.
  testing_support::ExpectVecNear(w.positions[0], before.positions[0] + vec3(100, 0, 50), 1e-3f);
}

TEST_F(SplineMeshTest, BeltHasSurfaceAndRailChannels) {
  Spline* s = Bend();
  BeltMeshSettings settings;
  const MeshData m = BuildBeltMesh(*s, settings);
  ASSERT_EQ(m.subMeshes.size(), 2u);
  EXPECT_EQ(m.subMeshes[0].firstIndex, 0u);
  // The rail indices start right where the surface indices end, and together the two ranges cover
  // the whole index list.
  EXPECT_EQ(m.subMeshes[1].firstIndex, m.subMeshes[0].indexCount);
  EXPECT_EQ(m.subMeshes[0].indexCount + m.subMeshes[1].indexCount, m.indices.size());
  ExpectFacesNormals(m, 0, std::uint32_t(m.indices.size()));
  // The surface is the road strip; its v runs 0..1 over the belt by default.
  const MeshData road = BuildRoadMesh(*s, {.uvRepeatMetres = 0.f, .stepMetres = settings.stepMetres});
  ASSERT_EQ(m.subMeshes[0].indexCount, road.indices.size());
  // Comparing from vertex 0 also fixes the order: the surface vertices come first, laid out as in
  // the road mesh, and the rails follow.
  for (std::size_t i = 0; i < road.positions.size(); ++i) {
    testing_support::ExpectVecNear(m.positions[i], road.positions[i]);
    EXPECT_NEAR(m.uvs[i].y, road.uvs[i].y, 1e-6f);
  }
  // Rails stand outside the surface and above it.
  const SplineSample start = s->Evaluate(0.0);
  // A sub-mesh is a range of indices, so the rail vertices are reached through them. Shared
  // vertices are simply checked more than once.
  for (std::uint32_t t = m.subMeshes[1].firstIndex; t < m.indices.size(); ++t) {
    const vec3 p = m.positions[m.indices[t]];
    if (std::fabs(p.z) > 1e-4f) continue;  // the first cross-section only
    // The belt is 2 m wide at its start, so rail vertices there lie between 1 m and 1 m plus the
    // rail width from the centre, on either side.
    EXPECT_GE(std::fabs(p.x), start.size / 2 - 1e-4f);
    EXPECT_LE(std::fabs(p.x), start.size / 2 + settings.railWidth + 1e-4f);
    EXPECT_GE(p.y, -1e-4f);
    EXPECT_LE(p.y, settings.railHeight + 1e-4f);
  }
}

TEST_F(SplineMeshTest, ComponentFollowsTheSpline) {
  Spline* s = Make({{{0, 0, 0}, 2.f}, {{0, 0, 10}, 2.f}});
  auto* mesh = s->sceneObject().AddComponent<SplineMesh>();
  int rebuilt = 0;
  auto sub = mesh->OnRebuilt.Subscribe([&] { ++rebuilt; });
  mesh->Rebuild();
  EXPECT_EQ(rebuilt, 1);
  EXPECT_FALSE(mesh->Mesh().positions.empty());
  const auto v = mesh->Version();

  Step();  // nothing changed
  EXPECT_EQ(mesh->Version(), v);

  s->SetPoint(1, {{0, 0, 20}, 2.f});
  Step();
  // The edit is picked up during the step, with no call to Rebuild.
  EXPECT_GT(mesh->Version(), v);
  EXPECT_EQ(rebuilt, 2);
  EXPECT_NEAR(mesh->Mesh().ComputeBounds().Size().z, 20.f, 1e-4f);

  mesh->kind = SplineMesh::Kind::Belt;
  // The kind is a plain field, so the test asks for the rebuild itself. This is the third one
  // counted.
  mesh->Rebuild();
  EXPECT_EQ(mesh->Mesh().subMeshes.size(), 2u);

  mesh->autoRebuild = false;
  s->SetPoint(1, {{0, 0, 5}, 2.f});
  Step();
  // Still three: the first call, the moved point and the switch to a belt. With autoRebuild off,
  // the last edit adds none.
  EXPECT_EQ(rebuilt, 3);
}

TEST_F(SplineMeshTest, TooShortSplinesGiveAnEmptyMesh) {
  EXPECT_TRUE(BuildRoadMesh(*Make({})).positions.empty());
  EXPECT_TRUE(BuildRoadMesh(*Make({{{1, 0, 0}}})).indices.empty());
  // Two points at the same place give a spline of zero length, which has no direction to sweep
  // along.
  EXPECT_TRUE(BuildBeltMesh(*Make({{{1, 0, 0}}, {{1, 0, 0}}})).indices.empty());
  auto* lonely = scene.CreateObject("lonely")->AddComponent<SplineMesh>();
  lonely->Rebuild();  // no spline on the object
  EXPECT_TRUE(lonely->Mesh().positions.empty());
}
