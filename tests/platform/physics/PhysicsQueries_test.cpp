/*
 * Checks rays, sphere casts and overlaps against each collider shape and the ground heightfield,
 * and the layer names that build their masks. Fixtures create objects in the scene, and small
 * helpers turn the answers into object names so that expectations read as lists. The physics world
 * keeps its own copy of the shapes: after an object moves within a frame, a test calls
 * Physics::SyncTransforms() or steps a frame before it queries again. Expected distances are
 * worked out by hand from the shape's size and position, and one test compares random queries
 * under two grid sizes instead.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundHeightfield.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/engine/EngineTest.h"

namespace tw::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr float kTol = 1e-3f;

// An application's own layers, as a game would register them.
namespace TestLayers {
constexpr int Ground = 3;
constexpr int MoneyCollider = 7;
}  // namespace TestLayers

// Handed to EngineTest, which lets the tests look up these layers by name. The heightfield tests
// depend on it too, since a heightfield goes to the layer named Ground if there is one.
void NameTestLayers(EngineOptions& options) {
  options.layerNames[TestLayers::Ground] = "Ground";
  options.layerNames[TestLayers::MoneyCollider] = "MoneyCollider";
}

class PhysicsQueriesTest : public EngineTest {
 protected:
  PhysicsQueriesTest() : EngineTest(&NameTestLayers) {}

  // The order of these calls matters to callers: overlaps list colliders oldest first, so the
  // tests expect names in the order of creation.
  GameObject& Sphere(const std::string& name, Vec3 at, float radius, int layer = Layers::Default,
                     bool trigger = false) {
    GameObject& o = scene().CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    o.AddComponent<SphereCollider>(radius).isTrigger = trigger;
    return o;
  }
  // Keeps the order in which the query returned the colliders and does not sort, so tests can
  // check the order as well as the contents.
  std::vector<std::string> Overlap(Vec3 center, float radius, int mask) {
    std::vector<Collider*> found;
    Physics::OverlapSphere(center, radius, mask, found);
    std::vector<std::string> names;
    for (auto* c : found) names.push_back(c->gameObject().Name());
    return names;
  }
  // An empty string stands for a miss, so objects used with this helper need a name.
  std::string FirstHit(Vec3 origin, Vec3 dir, float maxDistance, int mask) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, dir, maxDistance, mask, &hit)) return "";
    return hit.collider->gameObject().Name();
  }
};

// One ray against one shape. The build function sets up the target, which lets a case scale or
// turn the object before the collider is added.
struct ShapeRayCase {
  const char* name;
  std::function<void(GameObject&)> build;
  Vec3 origin;
  // Need not have unit length; the expected distance is in world units along the normalized
  // direction.
  Vec3 direction;
  float distance;
  // Left at zero where the ray meets an edge and no single normal is right; the test then skips
  // the normal.
  Vec3 normal;
};

class RayShapesTest : public EngineTest, public ::testing::WithParamInterface<ShapeRayCase> {};

TEST_P(RayShapesTest, HitsAtTheSurface) {
  const auto& c = GetParam();
  GameObject& o = scene().CreateObject("target");
  c.build(o);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, 100, Physics::AllLayers, &hit));
  EXPECT_NEAR(hit.distance, c.distance, kTol);
  // The point is worked out from the expected distance, not from the reported one, so an error in
  // either result shows up separately.
  Vec3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
  EXPECT_NEAR(Vec3::Distance(hit.point, expectedPoint), 0, kTol);
  if (c.normal.SqrMagnitude() > 0) {
    EXPECT_NEAR(Vec3::Distance(hit.normal, c.normal), 0, kTol);
  }
  // Looking up the base type finds the collider whatever its shape, so one test body serves all
  // the cases.
  EXPECT_EQ(hit.collider, o.GetComponent<Collider>());
}

// The capsules take radius, full height and axis, 1 for y and 2 for z. A height of 3 includes the
// round ends, so they reach 1.5 from the centre and a ray from 10 away stops at 8.5. The side ray
// at y 0.9 still meets the straight part, which ends at 3 / 2 - 0.5 = 1. In the last case the ray
// starts sqrt(200) = 14.14 from the centre and stops 1 short of it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RayShapesTest,
    ::testing::Values(ShapeRayCase{"sphere",
                                   [](GameObject& o) { o.AddComponent<SphereCollider>(1.0f); },
                                   {-10, 0, 0},
                                   {1, 0, 0},
                                   9,
                                   {-1, 0, 0}},
                      ShapeRayCase{"scaled_sphere",
                                   [](GameObject& o) {
                                     // The ray comes down along the stretched axis, where radius 1
                                     // becomes 3, so it travels 10 - 3 = 7.
                                     o.transform().SetLocalScale({1, 3, 1});
                                     o.AddComponent<SphereCollider>(1.0f);
                                   },
                                   {0, 10, 0},
                                   {0, -1, 0},
                                   7,
                                   {0, 1, 0}},
                      ShapeRayCase{"box_face",
                                   [](GameObject& o) {
                                     // The sizes are full edge lengths: a box of 2 has its faces
                                     // at 1 from the centre, and the ray stops after 9.
                                     o.AddComponent<BoxCollider>(Vec3{2, 2, 2});
                                   },
                                   {0, 0, -10},
                                   {0, 0, 1},
                                   9,
                                   {0, 0, -1}},
                      ShapeRayCase{"box_with_centre_offset",
                                   [](GameObject& o) {
                                     // The centre moves to z 3 and the near face to z 2, so the
                                     // ray from z -10 travels 12.
                                     o.AddComponent<BoxCollider>(Vec3{2, 2, 2}).center = {0, 0, 3};
                                   },
                                   {0, 0, -10},
                                   {0, 0, 1},
                                   12,
                                   {0, 0, -1}},
                      ShapeRayCase{"turned_box_corner",
                                   [](GameObject& o) {
                                     // A quarter of a right-angle turn further each face would be
                                     // met squarely; at 45 degrees the ray runs into the upright
                                     // edge, half a diagonal or 1.414 from the centre.
                                     o.transform().SetRotation(Quat::Euler(0, 45, 0));
                                     o.AddComponent<BoxCollider>(Vec3{2, 2, 2});
                                   },
                                   {-10, 0, 0},
                                   {1, 0, 0},
                                   10 - 1.41421356f,
                                   {}},
                      ShapeRayCase{"upright_capsule_side",
                                   [](GameObject& o) { o.AddComponent<CapsuleCollider>(0.5f, 3.0f, 1); },
                                   {-10, 0.9f, 0},
                                   {1, 0, 0},
                                   9.5f,
                                   {-1, 0, 0}},
                      ShapeRayCase{"upright_capsule_top",
                                   [](GameObject& o) { o.AddComponent<CapsuleCollider>(0.5f, 3.0f, 1); },
                                   {0, 10, 0},
                                   {0, -1, 0},
                                   8.5f,
                                   {0, 1, 0}},
                      ShapeRayCase{"lying_capsule_end",
                                   [](GameObject& o) { o.AddComponent<CapsuleCollider>(0.5f, 3.0f, 2); },
                                   {0, 0, -10},
                                   {0, 0, 1},
                                   8.5f,
                                   {0, 0, -1}},
                      ShapeRayCase{"slanted_ray_onto_sphere",
                                   [](GameObject& o) { o.AddComponent<SphereCollider>(1.0f); },
                                   {-10, -10, 0},
                                   {1, 1, 0},
                                   14.1421356f - 1,
                                   {-0.70710678f, -0.70710678f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueriesTest, MasksChooseWhatRaysAndOverlapsSee) {
  // The four lie along x at 5, 10, 15 and 2, so the nearest object that a mask lets through
  // differs from case to case.
  Sphere("near", {5, 0, 0}, 0.5f, Layers::Default);
  Sphere("coin", {10, 0, 0}, 0.5f, TestLayers::MoneyCollider);
  Sphere("shore", {15, 0, 0}, 0.5f, TestLayers::Ground);
  Sphere("hidden", {2, 0, 0}, 0.5f, Layers::IgnoreRaycast);
  struct Case {
    int mask;
    const char* ray;
    std::vector<std::string> overlap;
  };
  // The ray picks the nearest object while the overlap lists by age: with all layers the ray finds
  // "hidden" at x 2, yet the same object comes last in the list because it was created last.
  const Case cases[] = {
      {Physics::DefaultRaycastLayers, "near", {"near", "coin", "shore"}},
      {Physics::AllLayers, "hidden", {"near", "coin", "shore", "hidden"}},
      {LayerMask::GetMask({"MoneyCollider"}), "coin", {"coin"}},
      {LayerMask::GetMask({"Ground", "MoneyCollider"}), "coin", {"coin", "shore"}},
      {1 << TestLayers::Ground, "shore", {"shore"}},
      {LayerMask::Nothing, "", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}, Physics::Infinity, c.mask), c.ray) << c.mask;
    // The sphere reaches from x 0.5 to 15.5 and so touches all four objects; only the mask decides
    // which are listed.
    EXPECT_THAT(Overlap({8, 0, 0}, 7.5f, c.mask), ElementsAreArray(c.overlap)) << c.mask;
  }
}

TEST_F(PhysicsQueriesTest, TriggersAreHitAndOverlapped) {
  Sphere("trigger", {5, 0, 0}, 1.0f, Layers::Default, true);
  EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}, 10, Physics::AllLayers), "trigger");
  // The query sphere reaches x 4.1 and the trigger begins at x 4, so they overlap by 0.1.
  EXPECT_THAT(Overlap({3.5f, 0, 0}, 0.6f, Physics::AllLayers), ElementsAre("trigger"));
}

TEST_F(PhysicsQueriesTest, ARayFromInsideAVolumeSeesWhatLiesBeyond) {
  // The ray starts at the centre of this sphere. Only surfaces met from outside count, so the way
  // out through its shell is not a hit.
  Sphere("around", {0, 0, 0}, 2.0f);
  Sphere("beyond", {6, 0, 0}, 1.0f);
  EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}, 20, Physics::AllLayers), "beyond");
}

TEST_F(PhysicsQueriesTest, DistanceLimitsAndBadArguments) {
  Sphere("target", {5, 0, 0}, 1.0f);
  // The surface is at x 4, so a limit of exactly 4 still hits and 3.99 does not: the limit is
  // inclusive.
  EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}, 4.0f, Physics::AllLayers), "target");
  EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}, 3.99f, Physics::AllLayers), "");
  EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 0}, 100, Physics::AllLayers), "");  // zero direction
  EXPECT_EQ(FirstHit({0, 0, 0}, {1, 0, 0}, -1, Physics::AllLayers), "");
  // The segment ends inside the sphere, past the surface at x 4. The next one stops at 3.5, before
  // it.
  EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {4.5f, 0, 0}, Physics::AllLayers));
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {3.5f, 0, 0}, Physics::AllLayers));
  EXPECT_FALSE(Physics::Linecast({4.5f, 0, 0}, {4.5f, 0, 0}, Physics::AllLayers));  // zero length
  RaycastHit hit;
  // Run the other way the line meets the far side at x 6, and the distance counts from its own
  // start: 10 - 6 = 4.
  ASSERT_TRUE(Physics::Linecast({10, 0, 0}, {0, 0, 0}, Physics::AllLayers, &hit));
  EXPECT_NEAR(hit.distance, 4, kTol);
}

TEST_F(PhysicsQueriesTest, SphereCastMeetsFacesAndRoundedEdges) {
  GameObject& wall = scene().CreateObject("wall");
  wall.transform().SetPosition({5, 0, 0});
  wall.AddComponent<BoxCollider>(Vec3{2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 10, Physics::AllLayers, &hit));
  // The distance is how far the sphere's centre travels. The face is at x 4 and the radius is 0.5,
  // so the centre stops at 3.5, while the hit point is on the face itself.
  EXPECT_NEAR(hit.distance, 3.5f, kTol);
  EXPECT_NEAR(Vec3::Distance(hit.point, {4, 0, 0}), 0, kTol);
  EXPECT_NEAR(Vec3::Distance(hit.normal, {-1, 0, 0}), 0, kTol);

  // Passing 0.2 inside the box's side edge: the sphere first touches the edge itself.
  wall.transform().SetPosition({5, 0, 1.2f});
  // The wall was moved within the frame, after a query. Without this call the next cast would
  // still meet it in its old place.
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 10, Physics::AllLayers, &hit));
  // The edge is at x 4, z 0.2. The centre moves along z 0 and touches when it is 0.5 from the
  // edge, so it is sqrt(0.25 - 0.04) = 0.458 short of x 4, at about 3.542.
  EXPECT_NEAR(hit.distance, 4 - std::sqrt(0.25f - 0.04f), kTol);
  EXPECT_NEAR(hit.point.x, 4, kTol);
  EXPECT_NEAR(hit.point.z, 0.2f, kTol);

  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10, Physics::AllLayers));  // a ray slips past
  // Now the side is at z 0.55, just outside the sphere's radius of 0.5. Testing against a box
  // merely enlarged by some margin could report a false hit here.
  wall.transform().SetPosition({5, 0, 1.55f});
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 10, Physics::AllLayers));

  // A sphere that already touches something at the start does not report it.
  Sphere("touching", {0.8f, 0, 0}, 0.5f);
  wall.transform().SetPosition({5, 0, 0});
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 10, Physics::AllLayers, &hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "wall");
}

TEST_F(PhysicsQueriesTest, OverlapsListTheOldestFirstAndFollowMovedObjects) {
  // Spread over many grid cells, created in a different order than their positions.
  Sphere("c", {-9, 0, 0}, 0.5f);
  Sphere("a", {9, 0, 3}, 0.5f);
  Sphere("b", {0, 0, -7}, 0.5f);
  // Starts well outside the query. It is also the youngest, so it must come last once it has moved
  // in, although it is then nearest to the centre.
  GameObject& mover = Sphere("mover", {50, 0, 50}, 0.5f);
  EXPECT_THAT(Overlap({0, 0, 0}, 10, Physics::AllLayers), ElementsAre("c", "a", "b"));

  mover.transform().SetPosition({1, 0, 1});
  Physics::SyncTransforms();
  EXPECT_THAT(Overlap({0, 0, 0}, 10, Physics::AllLayers), ElementsAre("c", "a", "b", "mover"));
  // Or without asking: the next frame's first query re-reads the transforms.
  mover.transform().SetPosition({80, 0, 80});
  // The step begins a new frame, which does the work of the explicit call to SyncTransforms above.
  Step();
  EXPECT_THAT(Overlap({0, 0, 0}, 10, Physics::AllLayers), ElementsAre("c", "a", "b"));

  // Filled in advance with two entries, so leftovers from an earlier query would show. The return
  // value is the number found.
  std::vector<Collider*> out{nullptr, nullptr};  // cleared first
  EXPECT_EQ(Physics::OverlapSphere({100, 0, 100}, 1, Physics::AllLayers, out), 0);
  EXPECT_THAT(out, IsEmpty());
}

TEST_F(PhysicsQueriesTest, ShapesFollowEveryKindOfChangeThoughOnlyMovedOnesAreRebuilt) {
  // Only what changed since the last sync is rebuilt: each way a collider can change must reach it.
  GameObject& parent = scene().CreateObject("parent");
  // Stays at local position 0 throughout, so each of its moves below comes from a parent and never
  // from its own transform.
  GameObject& child = Sphere("child", {0, 0, 0}, 0.5f);
  child.transform().SetParent(&parent.transform());
  GameObject& other = Sphere("other", {20, 0, 0}, 0.5f);
  EXPECT_THAT(Overlap({0, 0, 0}, 1, Physics::AllLayers), ElementsAre("child"));

  parent.transform().SetPosition({10, 0, 0});  // an ancestor moves
  Step();
  EXPECT_THAT(Overlap({10, 0, 0}, 1, Physics::AllLayers), ElementsAre("child"));
  parent.transform().SetLocalScale({8, 8, 8});  // an ancestor grows: radius 4
  Step();
  // The radius is 0.5 * 8 = 4. The query sphere starts at z 3.5, which a child still 0.5 in radius
  // would not reach.
  EXPECT_THAT(Overlap({10, 0, 4.5f}, 1, Physics::AllLayers), ElementsAre("child"));
  GameObject& far = scene().CreateObject("far");
  far.transform().SetPosition({-30, 0, 0});
  // With false the local pose is kept, so the child lands on the new parent at x -30 and loses the
  // old parent's scale of 8.
  child.transform().SetParent(&far.transform(), false);  // re-parented with its local pose
  Step();
  EXPECT_THAT(Overlap({-30, 0, 0}, 1, Physics::AllLayers), ElementsAre("child"));
  // Plain fields that can be written directly, with no setter to report the change. The sync has
  // to compare them itself, or the shape would stay old.
  other.GetComponent<SphereCollider>()->radius = 5;  // the collider's own field, nothing moved
  other.GetComponent<SphereCollider>()->center = {0, 0, 3};
  Step();
  // With centre z 3 and radius 5 the sphere reaches z 8, and the query begins at 6.5. It needs
  // both new values: either one alone would fall short.
  EXPECT_THAT(Overlap({20, 0, 7.5f}, 1, Physics::AllLayers), ElementsAre("other"));
}

TEST_F(PhysicsQueriesTest, GridSizeNeverChangesAnswers) {
  // The same random beach answered with a fine grid and with one cell for everything.
  Random& rnd = engine().random();
  for (int i = 0; i < 300; ++i) {
    GameObject& o = scene().CreateObject(fmt::format("o{}", i));
    o.transform().SetPosition({rnd.Range(-60.0f, 60.0f), rnd.Range(-2.0f, 2.0f), rnd.Range(-60.0f, 60.0f)});
    o.transform().SetRotation(Quat::Euler(0, rnd.Range(0.0f, 360.0f), 0));
    // An even mix of spheres, boxes, capsules and long boxes. The capsules' axis i % 3 takes each
    // of the three directions in turn.
    switch (i % 4) {
      case 0:
        o.AddComponent<SphereCollider>(rnd.Range(0.2f, 2.0f));
        break;
      case 1:
        o.AddComponent<BoxCollider>(Vec3{rnd.Range(0.5f, 6.0f), 1, rnd.Range(0.5f, 6.0f)});
        break;
      case 2:
        o.AddComponent<CapsuleCollider>(rnd.Range(0.2f, 1.0f), rnd.Range(1.0f, 5.0f), i % 3);
        break;
      default:
        o.AddComponent<BoxCollider>(Vec3{rnd.Range(20.0f, 60.0f), 1, 2});
        break;  // spans many cells
    }
  }
  struct Query {
    Vec3 origin, dir;
    float radius;
  };
  // The queries are drawn once and kept, so both grid sizes answer exactly the same ones.
  std::vector<Query> queries;
  for (int i = 0; i < 200; ++i) {
    float angle = rnd.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    // Every second query has radius 0 and so acts as a ray. Some origins lie outside the area
    // where the objects are placed, to cover empty parts of the grid.
    queries.push_back({{rnd.Range(-80.0f, 80.0f), rnd.Range(-1.0f, 1.0f), rnd.Range(-80.0f, 80.0f)},
                       {std::cos(angle), rnd.Range(-0.05f, 0.05f), std::sin(angle)},
                       i % 2 ? 0.0f : rnd.Range(0.1f, 3.0f)});
  }
  // Puts two strings per query into the list: first the cast's hit or "-", then the names found by
  // the overlap. The overlap names keep their order, so a grid that changed only the order would
  // be noticed.
  auto answers = [&] {
    std::vector<std::string> out;
    std::vector<Collider*> found;
    for (const auto& q : queries) {
      RaycastHit hit;
      bool any = Physics::SphereCast(q.origin, q.radius, q.dir, 120.0f, Physics::AllLayers, &hit);
      // The distance is rounded to thousandths, so a tiny difference in floating-point results is
      // mostly hidden while a different hit point is not.
      out.push_back(any ? hit.collider->gameObject().Name() + " " + std::to_string(std::lround(hit.distance * 1000))
                        : "-");
      Physics::OverlapSphere(q.origin, q.radius * 4, Physics::AllLayers, found);
      std::string names;
      for (auto* c : found) names += c->gameObject().Name() + ",";
      out.push_back(names);
    }
    return out;
  };
  auto& world = scene().System<PhysicsWorld>();
  world.SetCellSize(4);
  // The objects stay untouched between the two runs; only the cell size differs.
  auto fine = answers();
  world.SetCellSize(10000);
  auto coarse = answers();
  EXPECT_EQ(fine, coarse);
  int hits = 0;
  // Steps by 2 because the casts are at the even positions and the overlap lists between them.
  for (size_t i = 0; i < fine.size(); i += 2) hits += fine[i] != "-";
  EXPECT_GT(hits, 20);  // the beach is busy enough for the comparison to mean something
}

// ---------------------------------------------------------------------------------------------
// The ground heightfield

class HeightfieldQueriesTest : public PhysicsQueriesTest {
 protected:
  // The width and depth count samples, not cells, so the field is (w - 1) * cell wide. Heights are
  // given row by row with x running fastest, and there must be w * d of them.
  GroundHeightfield& Field(Vec3 origin, float cell, int w, int d, std::vector<float> heights) {
    GameObject& g = scene().CreateObject("ground");
    auto& f = g.AddComponent<GroundHeightfield>();
    f.origin = origin;
    f.cellSize = cell;
    f.SetHeights(w, d, std::move(heights));
    return f;
  }
};

TEST_F(HeightfieldQueriesTest, HeightIsBilinearAndClampedOutside) {
  // A single cell 2 wide, with 0 and 1 along z 0 and 2 and 3 along z 2. The middle is the mean of
  // all four, 1.5. Outside, the coordinates are clamped one by one: (1, 9) counts as (1, 2),
  // halfway between 2 and 3.
  auto& f = Field({0, 0, 0}, 2, 2, 2, {0, 1, 2, 3});
  struct Case {
    float x, z, h;
  };
  for (Case c : {Case{0, 0, 0}, Case{2, 0, 1}, Case{0, 2, 2}, Case{2, 2, 3}, Case{1, 1, 1.5f}, Case{1, 0, 0.5f},
                 Case{-5, -5, 0}, Case{9, 9, 3}, Case{1, 9, 2.5f}}) {
    EXPECT_NEAR(f.HeightAt(c.x, c.z), c.h, 1e-5f) << c.x << "," << c.z;
  }
  // Nothing here sets the layer; the heightfield moved its object to Ground by itself.
  EXPECT_EQ(f.gameObject().Layer(), TestLayers::Ground);
}

TEST_F(HeightfieldQueriesTest, BadGridIsLoggedAndFlat) {
  // A 3 x 3 grid needs 9 heights and gets 3. The field falls back to a flat 2 x 2 grid, so later
  // queries still have something valid to read.
  auto& f = Field({0, 0, 0}, 1, 3, 3, {1, 2, 3});
  EXPECT_TRUE(log().Contains("GroundHeightfield: expected at least 2 x 2 samples", LogLevel::Error));
  EXPECT_EQ(f.Width(), 2);
  EXPECT_FLOAT_EQ(f.HeightAt(0.5f, 0.5f), 0);
}

TEST_F(HeightfieldQueriesTest, RaysDownFindTheSurfaceHeight) {
  // A bumpy 5 x 5 grid moved with its object.
  std::vector<float> h;
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) h.push_back(std::sin(i * 1.3f) + std::cos(j * 0.7f) * 0.5f);
  auto& f = Field({-10, 0, -10}, 5, 5, 5, h);
  // With the object at x 3 and y 1, the field covers x -7 to 13 and z -10 to 10, and each height
  // rises by 1. Two of the points below lie close to the edges of the moved field.
  f.gameObject().transform().SetPosition({3, 1, 0});
  Physics::SyncTransforms();
  for (Vec2 p : {Vec2{-6.5f, -7.1f}, Vec2{0, 0}, Vec2{3.3f, 8.2f}, Vec2{12.9f, 9.9f}}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({p.x, 50, p.y}, Vec3::Down(), Physics::Infinity, 1 << TestLayers::Ground, &hit));
    // HeightAt takes and returns world values, so it can be compared with the hit directly. The
    // narrow tolerance means rays and HeightAt have to agree on the same surface between the
    // samples.
    EXPECT_NEAR(hit.point.y, f.HeightAt(p.x, p.y), kTol);
    EXPECT_NEAR(hit.distance, 50 - f.HeightAt(p.x, p.y), kTol);
    EXPECT_EQ(hit.collider, &f);
  }
  EXPECT_FALSE(Physics::Raycast({40, 50, 0}, Vec3::Down(), Physics::Infinity, Physics::AllLayers));  // beside it
}

TEST_F(HeightfieldQueriesTest, SlantedAndLevelRaysMeetTheSlope) {
  // The shore rises from -1 at x = 20 to 1 at x = 0: height = 1 - 0.1 x.
  Field({0, 0, -10}, 20, 2, 2, {1, -1, 1, -1});
  RaycastHit hit;
  // From the open sea, level at -0.1, toward the island: meets the sand at x = 11.
  ASSERT_TRUE(Physics::Raycast({30, -0.1f, 0}, {-1, 0, 0}, Physics::Infinity, 1 << TestLayers::Ground, &hit));
  // 1 - 0.1 x = -0.1 gives x 11, which is 19 from the start. The ray enters the grid at x 20,
  // where the sand is at -1, so it passes above the edge and meets the slope further in.
  EXPECT_NEAR(hit.point.x, 11, 1e-2f);
  EXPECT_NEAR(hit.distance, 19, 1e-2f);
  // The sand falls towards the sea, so its normal leans towards positive x, back at the incoming
  // ray.
  EXPECT_GT(hit.normal.x, 0);
  // From above at 45 degrees: 10 - s = 1 - 0.1 s at s = 10.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {1, -1, 0}, Physics::Infinity, Physics::AllLayers, &hit));
  EXPECT_NEAR(hit.point.x, 10, 1e-2f);
  // The direction (1, -1, 0) is not of unit length. The distance is the real way, 10 * sqrt(2),
  // and not the 10 steps of the parameter.
  EXPECT_NEAR(hit.distance, 10 * std::sqrt(2.0f), 1e-2f);
  // From below the sand, upward: passes through.
  EXPECT_FALSE(Physics::Raycast({5, -5, 0}, Vec3::Up(), Physics::Infinity, Physics::AllLayers));
}

TEST_F(HeightfieldQueriesTest, ALevelRayIntoTheGridsSideBelowItsSurfaceHitsTheEdge) {
  Field({0, 0, 0}, 1, 3, 3, std::vector<float>(9, 2.0f));
  RaycastHit hit;
  // The field is 2 high and begins at x 0. At height 1 the ray enters below the surface, so it has
  // to stop at the side after 5 rather than pass under the ground.
  ASSERT_TRUE(Physics::Raycast({-5, 1, 1}, {1, 0, 0}, Physics::Infinity, Physics::AllLayers, &hit));
  EXPECT_NEAR(hit.distance, 5, kTol);
  EXPECT_NEAR(Vec3::Distance(hit.normal, {-1, 0, 0}), 0, kTol);
}

TEST_F(HeightfieldQueriesTest, SpheresCastOntoAndOverlapTheGround) {
  Field({-10, 0, -10}, 10, 3, 3, std::vector<float>(9, 1.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.5f, Vec3::Down(), 10, Physics::AllLayers, &hit));
  // The ground is at 1 and the radius is 0.5, so the centre stops at 1.5, after 3.5 from its start
  // at 5.
  EXPECT_NEAR(hit.distance, 3.5f, kTol);
  EXPECT_NEAR(hit.point.y, 1, kTol);
  // The sphere reaches down to 0.9, just under the ground at 1. From 1.6 it reaches only 1.1 and
  // touches nothing.
  EXPECT_THAT(Overlap({0, 1.4f, 0}, 0.5f, 1 << TestLayers::Ground), ElementsAre("ground"));
  EXPECT_THAT(Overlap({0, 1.6f, 0}, 0.5f, 1 << TestLayers::Ground), IsEmpty());
  // The same place as the first overlap, but the ground is on the Ground layer and not on Default,
  // so this mask does not see it.
  EXPECT_THAT(Overlap({0, 1.4f, 0}, 0.5f, 1 << Layers::Default), IsEmpty());
}

// ---------------------------------------------------------------------------------------------
// Layers

TEST_F(PhysicsQueriesTest, LayerNamesComeFromTheEngineAndTheApplicationsTable) {
  struct Case {
    const char* name;
    int layer;
  };
  for (Case c :
       {Case{"Default", Layers::Default}, Case{"Ignore Raycast", Layers::IgnoreRaycast}, Case{"Water", Layers::Water},
        Case{"UI", Layers::UI}, Case{"Ground", 3}, Case{"MoneyCollider", 7}, Case{"NoSuchLayer", -1}, Case{"", -1}}) {
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    // The lookup is checked in both directions for known names only, since -1 has no name to
    // return to.
    if (c.layer >= 0) {
      EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
  }
  EXPECT_EQ(LayerMask::LayerToName(6), "") << "a layer the application did not name";
  // Layers without a name, the last valid one and numbers outside the 32 bits of a mask all give
  // an empty string, so the lookup has to check the range first.
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
}

// A plain test without a fixture: no engine is created here, so only the built-in names can be
// found.
TEST(LayerMaskTest, WithoutAnApplicationOnlyTheEnginesOwnLayersHaveNames) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), Layers::Default);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), Layers::UI);
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
  EXPECT_EQ(LayerMask::LayerToName(3), "");
}

// Uses EngineTest directly because PhysicsQueriesTest would name layer 3 Ground. The heightfield
// must not use the -1 from the failed lookup as a layer.
TEST_F(EngineTest, AHeightfieldStaysOnDefaultWhenNoLayerIsNamedGround) {
  auto& f = scene().CreateObject("ground").AddComponent<GroundHeightfield>();
  EXPECT_EQ(f.gameObject().Layer(), Layers::Default);
}

class LayerMaskLogTest : public PhysicsQueriesTest {};

TEST_F(LayerMaskLogTest, AnUnknownNameInAMaskIsLoggedAndAddsNothing) {
  // The misspelt name is left out and the known one still counts, giving only bit 3. Shifting by
  // the -1 of an unknown name would be undefined.
  EXPECT_EQ(LayerMask::GetMask({"Ground", "Grond"}), 1 << 3);
  EXPECT_TRUE(log().Contains("LayerMask: no layer named 'Grond'", LogLevel::Warning));
}

}  // namespace
}  // namespace tw::testing
