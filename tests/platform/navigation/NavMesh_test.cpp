/*
 * Checks the navigation mesh itself, without agents: which points it finds, what it refuses to be
 * built from, and how obstacles cut it. Most tests build a flat mesh through Built(), change an
 * obstacle, step a frame so that the change reaches the mesh, and then probe with SamplePosition
 * or PathLength. A probe that finds nothing at a spot means it is cut away, and a longer path
 * means there is a way round. Static NavMesh calls and calls on the NavMeshWorld of the scene are
 * used side by side on the same mesh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshWorld.h"
#include "tests/support/engine/FlatNavMeshTest.h"

namespace tw {
namespace {

class NavMeshTest : public testing::FlatNavMeshTest {};

TEST_F(NavMeshTest, SamplePositionFindsOnlyPointsWithinTheRadius) {
  Built();
  // With the mesh edge at 1.2, the point at x -2 is 3.2 away: beyond a radius of 2 but within 3.5.
  // The corner point is 1.7 away along each axis, which fits a box of half size 2, but the true
  // distance is 1.7 * sqrt(2) = 2.4.
  struct Case {
    const char* what;
    Vec3 source;
    float radius;
    bool found;
    float minDistance, maxDistance;
  } cases[] = {
      {"on the mesh", {10, 0, 10}, 0.5f, true, 0.0f, 0.01f},
      {"above, within", {10, 1.5f, 10}, 2.0f, true, 1.49f, 1.51f},
      {"above, beyond", {10, 2.5f, 10}, 2.0f, false, 0, 0},
      // The mesh ends 1.2 inside the ground's edge: a ledge cell plus the agent radius.
      {"off the edge, beyond", {-2, 0, 20}, 2.0f, false, 0, 0},
      {"off the edge, within", {-2, 0, 20}, 3.5f, true, 3.1f, 3.3f},
      // Off the corner the box around the point reaches the mesh but the sphere does not.
      {"off the corner, box only", {-0.5f, 0, -0.5f}, 2.0f, false, 0, 0},
      {"negative radius", {10, 0, 10}, -1.0f, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshHit hit;
    const bool found = NavMesh::SamplePosition(c.source, c.radius, hit);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (c.found) {
      EXPECT_GE(hit.distance, c.minDistance);
      EXPECT_LE(hit.distance, c.maxDistance);
      // The reported distance has to belong to the reported point, measured in three dimensions
      // from the original source.
      EXPECT_NEAR(Vec3::Distance(hit.position, c.source), hit.distance, 1e-3f);
      EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    } else {
      // A miss overwrites the position with infinity, so a caller that ignores the return value
      // cannot take it for a real point.
      EXPECT_TRUE(std::isinf(hit.position.x));
    }
  }
}

TEST_F(NavMeshTest, SamplePositionWithoutAMeshFindsNothing) {
  // The first query runs before the test has asked for any navigation world, the second with one
  // that has no mesh. Both must fail quietly, even with a huge radius.
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 100.0f, hit));
  scene().System<NavMeshWorld>();  // a world that was never built
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 100.0f, hit));
  EXPECT_FALSE(hit.hit);
}

TEST_F(NavMeshTest, BuildRefusesEmptyOrBrokenInput) {
  auto& world = scene().System<NavMeshWorld>();
  EXPECT_FALSE(world.Build(NavMeshBuildInput{}));
  EXPECT_TRUE(log().Contains("no geometry", LogLevel::Error));
  NavMeshBuildInput broken;
  // Two vertices allow the indices 0 and 1, so the 2 in the triangle points past the end. The
  // build has to catch this before it reads the vertex.
  broken.vertices = {{0, 0, 0}, {1, 0, 0}};
  broken.indices = {0, 1, 2};
  EXPECT_FALSE(world.Build(broken));
  EXPECT_TRUE(log().Contains("outside the 2 vertices", LogLevel::Error));
  // Neither failed build may leave the world looking usable.
  EXPECT_FALSE(world.IsBuilt());
}

TEST_F(NavMeshTest, TrianglesAndSlopes) {
  // A flat quad and, beside it, a face steeper than the walkable slope.
  NavMeshBuildInput input;
  input.AddQuad({0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20});
  // This face rises 10 over a run of 2, about 79 degrees. The point sampled below lies right on
  // it, so the miss is due to the slope and not to distance.
  input.AddQuad({30, 0, 0}, {32, 10, 0}, {32, 10, 20}, {30, 0, 20});
  auto& world = scene().System<NavMeshWorld>();
  ASSERT_TRUE(world.Build(input));
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({10, 0, 10}, 0.5f, hit));
  EXPECT_FALSE(NavMesh::SamplePosition({31, 5, 10}, 0.5f, hit));
}

TEST_F(NavMeshTest, CarvingCutsTheMeshAndLengthensPaths) {
  auto& world = Built();
  const Vec3 a{5, 0, 20}, b{35, 0, 20};
  // The baseline: with nothing in the way the path is the straight line.
  EXPECT_NEAR(world.PathLength(a, b), 30.0f, 0.1f);

  auto& wall = scene().CreateObject("wall");
  wall.transform().SetPosition({20, 0.5f, 20});
  auto& obstacle = wall.AddComponent<NavMeshObstacle>();
  obstacle.SetSize({2, 2, 24});
  Step();
  EXPECT_NEAR(world.PathLength(a, b), 30.0f, 0.1f) << "an obstacle without carving leaves the mesh alone";

  obstacle.SetCarving(true);
  Step();
  NavMeshHit hit;
  // The cut reaches 1.5 from the wall's middle line, half its width plus the agent radius, so a
  // search of 0.5 around the centre finds no mesh.
  EXPECT_FALSE(world.SamplePosition({20, 0, 20}, 0.5f, hit));
  // Around a wall 24 long, widened by the agent radius.
  const float around = 2 * std::sqrt(15.0f * 15.0f + 12.5f * 12.5f);
  EXPECT_NEAR(world.PathLength(a, b), around, 2.0f);

  // Growing the object's scale grows the cut.
  wall.transform().SetLocalScale({1, 1, 1.5f});
  Step();
  // At scale 1.5 the wall is 36 long, and the way round grows to about 2 * sqrt(15^2 + 18.5^2) =
  // 47.6. The limit of 4 above the old length of 39 leaves room for the mesh's coarse edges.
  EXPECT_GT(world.PathLength(a, b), around + 4.0f);

  // Disabling the obstacle heals the mesh.
  obstacle.SetEnabled(false);
  Step();
  EXPECT_TRUE(world.SamplePosition({20, 0, 20}, 0.5f, hit));
  EXPECT_NEAR(world.PathLength(a, b), 30.0f, 0.1f);
}

TEST_F(NavMeshTest, RotatedBoxCarvesAlongItsFacing) {
  auto& world = Built();
  auto& wall = scene().CreateObject("wall");
  wall.transform().SetPosition({20, 0, 20});
  // Turned by 30 degrees, the long side points about 0.5 in x for each 0.87 in z.
  wall.transform().SetRotation(Quat::Euler(0, 30, 0));
  auto& obstacle = wall.AddComponent<NavMeshObstacle>();
  obstacle.SetSize({1, 2, 20});
  obstacle.SetCarving(true);
  Step();
  const Vec3 f = wall.transform().Forward();
  // Mirroring x gives the direction of a box turned the other way. A wrong sign in the rotation
  // would swap the two results below, and ignoring the rotation would fail them as well.
  const Vec3 mirrored{-f.x, 0, f.z};
  NavMeshHit hit;
  // 8 is inside the half length of 10, so the points along the facing lie in the cut. The mirrored
  // ones are about 6.9 away from the box's long axis.
  for (float t : {-8.0f, 8.0f}) {
    EXPECT_FALSE(world.SamplePosition(Vec3{20, 0, 20} + f * t, 0.3f, hit)) << t;
    EXPECT_TRUE(world.SamplePosition(Vec3{20, 0, 20} + mirrored * t, 0.3f, hit)) << t;
  }
}

TEST_F(NavMeshTest, ObstaclePlacedBeforeTheBuildCarvesTheNewMesh) {
  auto& pillar = scene().CreateObject("pillar");
  pillar.transform().SetPosition({20, 0, 20});
  auto& obstacle = pillar.AddComponent<NavMeshObstacle>();
  obstacle.SetShape(NavMeshObstacleShape::Capsule);
  obstacle.SetRadius(2.0f);
  obstacle.SetCarving(true);
  auto& world = Built();
  // True right after the build with no step between, so building applies the carves of obstacles
  // that are already there.
  EXPECT_TRUE(obstacle.CarveApplied());
  NavMeshHit hit;
  // The cut is the capsule's radius plus the agent radius, a little over 2, so even a search of
  // radius 2 from the centre stays inside it. The next point is 3.5 out and clear of it.
  EXPECT_FALSE(world.SamplePosition({20, 0, 20}, 2.0f, hit));
  EXPECT_TRUE(world.SamplePosition({20, 0, 23.5f}, 0.5f, hit));
}

}  // namespace
}  // namespace tw
