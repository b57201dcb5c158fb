/*
 * Drives walking agents over a built navigation mesh and checks what they report against where
 * their transforms really go. Tests usually build the mesh with Built(), place an agent through
 * MakeAgent, give it a destination, then advance frames with Step, StepSeconds or StepUntil and
 * compare position, velocity and remaining distance. The order matters: an agent joins the mesh
 * when its component is added or, if there is no mesh yet, when one is built, and it moves only as
 * frames are stepped. The later tests replace the plain setup with a custom surface height, a tiny
 * crowd or a very long strip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshWorld.h"
#include "tests/support/engine/FlatNavMeshTest.h"

namespace tw {
namespace {

class NavMeshAgentTest : public testing::FlatNavMeshTest {
 protected:
  // The position is set before the component is added, because adding it tries to join the mesh at
  // once from wherever the object stands. Adding it first would join, or warn, at the object's
  // initial position instead.
  NavMeshAgent& MakeAgent(Vec3 at, const char* name = "walker") {
    auto& o = scene().CreateObject(name);
    o.transform().SetPosition(at);
    return o.AddComponent<NavMeshAgent>();
  }
};

TEST_F(NavMeshAgentTest, WalksAroundACarvedWallAndReportsTheDistanceLeft) {
  auto& world = Built();
  // The box spans x 19 to 21 and z 8 to 32, right across the straight line from x 5 to x 35 at z
  // 20. The agent has to go round one end.
  auto& wall = scene().CreateObject("wall");
  wall.transform().SetPosition({20, 0.5f, 20});
  auto& obstacle = wall.AddComponent<NavMeshObstacle>();
  obstacle.SetSize({2, 2, 24});
  obstacle.SetCarving(true);
  auto& agent = MakeAgent({5, 0, 20});
  agent.SetStoppingDistance(0.5f);
  // The obstacle's cut reaches the mesh during a step, so the path has to be asked for after this
  // one. Asked earlier, it could run straight through the wall.
  Step();

  const Vec3 goal{35, 0, 20};
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_TRUE(agent.HasPath());
  EXPECT_FALSE(agent.PathPending());
  const float start = agent.RemainingDistance();
  EXPECT_NEAR(start, world.PathLength({5, 0, 20}, goal), 0.1f);
  // The straight line is 30 long. Round the end of the wall it is about 2 * sqrt(15^2 + 12.5^2) =
  // 39, so 38 separates the two cases.
  EXPECT_GT(start, 38.0f) << "the distance is measured around the wall, not through it";

  float previous = start;
  bool crossedWall = false;
  bool monotonic = true;
  // The predicate doubles as a per-frame probe: it records a wall crossing or a growing distance
  // on each call and keeps going, so a brief lapse in the middle of the walk still fails the test
  // afterwards.
  const bool arrived = StepUntil(
      [&] {
        const Vec3 p = agent.transform().Position();
        // This is the bare box without the agent radius, so a walker that merely brushes along the
        // wall does not count as crossing it.
        if (std::fabs(p.x - 20) < 1.0f && std::fabs(p.z - 20) < 12.0f) crossedWall = true;
        const float r = agent.RemainingDistance();
        // The 0.05 slack allows for small corrections while steering. The comparison is with the
        // previous frame and not with the start, so a short detour backwards shows up too.
        if (r > previous + 0.05f) monotonic = false;
        previous = r;
        // Both conditions are needed: the agent comes within the stopping distance while it is
        // still moving, and the position checks below want it at rest.
        return r <= agent.StoppingDistance() && agent.Velocity().Magnitude() < 0.05f;
      },
      30.0);
  ASSERT_TRUE(arrived) << "stuck at " << ToString(agent.transform().Position()) << " with " << agent.RemainingDistance()
                       << " left";
  EXPECT_FALSE(crossedWall);
  EXPECT_TRUE(monotonic);
  // The stopping distance of 0.5 plus 0.1 of tolerance.
  EXPECT_LE(Vec3::Distance(agent.transform().Position(), goal), 0.6f);
  EXPECT_NEAR(agent.transform().Position().y, 0.0f, 0.25f) << "kept on the mesh's surface";
  // Arriving does not clear the path or the destination; ResetPath, Warp and disabling are what
  // drop the path in these tests.
  EXPECT_TRUE(agent.HasPath());
  EXPECT_NEAR(Vec3::Distance(agent.Destination(), goal), 0.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, StandsStillOnceWithinTheStoppingDistance) {
  Built();
  auto& agent = MakeAgent({5, 0, 5});
  agent.SetStoppingDistance(4.0f);
  Step();
  ASSERT_TRUE(agent.SetDestination({30, 0, 5}));
  // Walkers set their speed every frame; that must not undo the braking.
  auto walk = [&] {
    agent.SetSpeed(3.5f);
    return false;
  };
  // walk() returns false, so the || always goes on to the distance check. This sets the speed
  // before each check without ending the wait early.
  ASSERT_TRUE(StepUntil([&] { return walk() || agent.RemainingDistance() <= 4.0f; }, 20.0));
  // The predicate never holds, so this runs for its full time and the result is ignored. It gives
  // the agent time to brake while its speed is still being set every frame.
  StepUntil(walk, 2.0);
  EXPECT_LT(agent.Velocity().Magnitude(), 0.01f);
  const float left = agent.RemainingDistance();
  EXPECT_LE(left, 4.0f);
  // The lower bound catches an agent that keeps creeping: with a stopping distance of 4 it may
  // overshoot to 2.5 but not drift on towards 0.
  EXPECT_GT(left, 2.5f) << "braked near the stopping distance rather than walking on to the end";
  const Vec3 p = agent.transform().Position();
  StepSeconds(1.0);
  EXPECT_LT(Vec3::Distance(p, agent.transform().Position()), 0.01f);
}

TEST_F(NavMeshAgentTest, RefusesDestinationsItCannotReach) {
  Built();
  auto& agent = MakeAgent({5, 0, 5});
  Step();
  // One case for each way to miss: too far sideways, too far up, and only slightly too far off the
  // edge. The last one pins the size of the snap distance from outside.
  struct Case {
    const char* what;
    Vec3 target;
  } cases[] = {
      {"far outside the mesh", {100, 0, 100}},
      {"high above the mesh", {10, 10, 10}},
      {"just beyond the snap distance off the edge", {-2.5f, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(agent.SetDestination(c.target));
    EXPECT_FALSE(agent.HasPath());
    // Without a path the remaining distance is infinite, not 0, so a caller testing for "distance
    // <= something" does not mistake a refused order for an arrival.
    EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
  }
  // A refused destination keeps the path the agent had.
  ASSERT_TRUE(agent.SetDestination({30, 0, 30}));
  EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
  EXPECT_TRUE(agent.HasPath());
  EXPECT_NEAR(agent.Destination().x, 30.0f, 0.05f);

  // A disabled agent is off the mesh, so even a reachable point is refused, and this refusal also
  // logs a warning.
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.SetDestination({20, 0, 20}));
  EXPECT_TRUE(log().Contains("not active on the navigation mesh", LogLevel::Warning));
}

TEST_F(NavMeshAgentTest, DisablingKeepsThePositionAndEnablingSnapsToTheMesh) {
  auto& world = Built();
  auto& agent = MakeAgent({5, 0, 5});
  Step();
  ASSERT_TRUE(agent.SetDestination({35, 0, 35}));
  StepSeconds(1.0);
  const Vec3 stoppedAt = agent.transform().Position();
  // Makes sure the agent was really under way, otherwise the checks on the dropped velocity and
  // path would prove nothing.
  EXPECT_GT(Vec3::Distance(stoppedAt, {5, 0, 5}), 1.0f);

  agent.SetEnabled(false);
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.Velocity(), Vec3::Zero());
  // Disabling takes the agent out of the crowd at once, with no step in between.
  EXPECT_EQ(world.AgentCount(), 0);
  StepSeconds(1.0);
  // Exact equality: once it has left the crowd, nothing may write to the transform any more.
  EXPECT_EQ(agent.transform().Position(), stoppedAt);

  // Lifted while off the crowd (carried, say), it comes back down onto the mesh.
  agent.transform().SetPosition(stoppedAt + Vec3{1, 1.5f, 0});
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.IsOnNavMesh());
  // The destination given before disabling is not taken up again; the caller has to set a new one.
  EXPECT_FALSE(agent.HasPath());
  EXPECT_NEAR(agent.transform().Position().x, stoppedAt.x + 1, 0.05f);
  EXPECT_NEAR(agent.transform().Position().y, 0.0f, 0.25f);
  // A leftover target or velocity would show here as drift away from the point where the agent
  // landed.
  Step(10);
  EXPECT_LT(Vec3::Distance(agent.transform().Position(), stoppedAt + Vec3{1, 0, 0}), 0.3f);
}

TEST_F(NavMeshAgentTest, EnablingFarFromTheMeshWaitsOffIt) {
  Built();
  auto& agent = MakeAgent({100, 0, 100});
  EXPECT_FALSE(agent.IsOnNavMesh());
  // The warning comes from adding the component itself, as no frame has been stepped yet.
  EXPECT_TRUE(log().Contains("not close enough to the navigation mesh", LogLevel::Warning));
  Step(5);
  // The transform is left exactly where it was put, not pulled to the nearest mesh edge.
  EXPECT_EQ(agent.transform().Position(), (Vec3{100, 0, 100}));
  EXPECT_EQ(log().Count("not close enough"), 1) << "warned once, not every frame";
}

TEST_F(NavMeshAgentTest, AgentsPlacedBeforeTheBuildJoinIt) {
  auto& agent = MakeAgent({10, 0.3f, 10});
  EXPECT_FALSE(agent.IsOnNavMesh());
  Built();
  // No step is taken after the build: building the mesh picks up agents that are already waiting.
  // The 0.3 of height is within snapping reach.
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.SetDestination({20, 0, 10}));
}

TEST_F(NavMeshAgentTest, WarpMovesToTheSnappedPointAndDropsThePath) {
  Built();
  auto& agent = MakeAgent({5, 0, 5});
  Step();
  ASSERT_TRUE(agent.SetDestination({35, 0, 5}));
  // Gets the agent moving first, so that the warp has both a path and a velocity to drop.
  Step(10);

  EXPECT_TRUE(agent.Warp({30, 1.0f, 30}));
  // The target is 1 above the ground and the agent lands on the mesh below it, so a warp snaps
  // just as joining does.
  EXPECT_NEAR(Vec3::Distance(agent.transform().Position(), {30, 0, 30}), 0.0f, 0.25f);
  EXPECT_FALSE(agent.HasPath());
  Step(10);
  EXPECT_LT(Vec3::Distance(agent.transform().Position(), {30, 0, 30}), 0.3f) << "no path: it stays";

  const Vec3 before = agent.transform().Position();
  // A warp that finds no mesh is refused as a whole: the agent keeps its place and stays in the
  // crowd.
  EXPECT_FALSE(agent.Warp({100, 0, 100}));
  EXPECT_EQ(agent.transform().Position(), before);
  EXPECT_TRUE(agent.IsOnNavMesh());

  agent.SetEnabled(false);
  EXPECT_FALSE(agent.Warp({10, 0, 10}));
  EXPECT_EQ(agent.transform().Position(), before);
}

TEST_F(NavMeshAgentTest, MovingTheTransformTeleportsAndKeepsTheDestination) {
  Built();
  auto& agent = MakeAgent({5, 0, 5});
  Step();
  ASSERT_TRUE(agent.SetDestination({35, 0, 5}));
  Step();
  // Writing the transform directly is a teleport, unlike Warp, which drops the path. The agent
  // notices the change on the next step.
  agent.transform().SetPosition({5, 0, 30});
  Step();
  // Had the crowd's own position won, the agent would be back near z 5.
  EXPECT_GT(agent.transform().Position().z, 29.0f);
  EXPECT_TRUE(agent.HasPath());
  EXPECT_NEAR(agent.Destination().x, 35.0f, 0.05f);
  // The path is planned afresh from the new place: the goal is still (35, 0, 5), now reached from
  // z 30.
  ASSERT_TRUE(StepUntil([&] { return agent.RemainingDistance() < 0.1f; }, 20.0));
}

TEST_F(NavMeshAgentTest, StoppedAgentsHoldTheirPathAndResume) {
  Built();
  auto& agent = MakeAgent({5, 0, 5});
  Step();
  ASSERT_TRUE(agent.SetDestination({35, 0, 5}));
  StepSeconds(0.5);
  agent.Stop();
  // Time to slow down; the position is recorded only afterwards, so the check below measures
  // standing still and not braking.
  StepSeconds(1.0);
  const Vec3 held = agent.transform().Position();
  StepSeconds(0.5);
  EXPECT_LT(Vec3::Distance(held, agent.transform().Position()), 0.01f);
  EXPECT_TRUE(agent.HasPath());
  agent.Resume();
  StepSeconds(0.5);
  // Resuming needs no new SetDestination, because stopping kept the path.
  EXPECT_GT(agent.transform().Position().x, held.x + 0.5f);
}

TEST_F(NavMeshAgentTest, ResetPathStopsTheWalk) {
  Built();
  auto& agent = MakeAgent({5, 0, 5});
  Step();
  ASSERT_TRUE(agent.SetDestination({35, 0, 5}));
  StepSeconds(0.5);
  agent.ResetPath();
  EXPECT_FALSE(agent.HasPath());
  // From the caller's side a reset looks the same as never having had a destination.
  EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
  StepSeconds(1.5);
  const Vec3 p = agent.transform().Position();
  StepSeconds(0.5);
  EXPECT_LT(Vec3::Distance(p, agent.transform().Position()), 0.01f);
}

TEST_F(NavMeshAgentTest, PathPartialForUnreachableGoals) {
  auto& world = Built();
  // A ring of four walls closing a pen in the middle.
  auto wallAt = [&](Vec3 p, Vec3 size) {
    auto& o = scene().CreateObject("wall");
    o.transform().SetPosition(p);
    auto& ob = o.AddComponent<NavMeshObstacle>();
    ob.SetSize(size);
    ob.SetCarving(true);
  };
  wallAt({20, 0, 14}, {14, 2, 1});
  wallAt({20, 0, 26}, {14, 2, 1});
  wallAt({14, 0, 20}, {1, 2, 14});
  wallAt({26, 0, 20}, {1, 2, 14});
  auto& agent = MakeAgent({5, 0, 5});
  Step();
  // A negative length means that no complete path exists. It stands apart from 0, which would be a
  // valid length.
  EXPECT_LT(world.PathLength({5, 0, 5}, {20, 0, 20}), 0.0f);
  ASSERT_TRUE(agent.SetDestination({20, 0, 20}));
  EXPECT_TRUE(agent.PathPartial());
  // SetDestination accepts the unreachable goal but moves the destination to where the partial
  // path ends. The outer faces of the walls are 6.5 from the centre, so an end outside the pen is
  // more than 5 away.
  EXPECT_GT(Vec3::Distance(agent.Destination(), {20, 0, 20}), 5.0f);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// A mesh that is flat at 0 while the "real" ground ripples: with a surface height set, walkers
// stand and snapped points sit on the ripples, and the crowd keeps steering them all the same.
TEST_F(NavMeshAgentTest, SurfaceHeightPutsWalkersOnTheRealGround) {
  auto& world = Built();
  // The ground also climbs with z, to about 0.9 at (30, 20), so leaving an agent at the mesh's
  // height 0 would miss by far more than the tolerance.
  auto ground = [](float x, float z) { return 0.1f * std::sin(x) + 0.05f * z; };
  world.SetSurfaceHeight(ground);
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition({12, 0.5f, 7}, 2, hit));
  EXPECT_NEAR(hit.position.y, ground(hit.position.x, hit.position.z), 1e-5f);

  auto& agent = MakeAgent({5, 0, 5});
  Step();
  ASSERT_TRUE(agent.SetDestination({30, 0, 20}));
  // Each frame is checked, not just the last one, because the height has to be applied again after
  // every move of the crowd.
  for (int i = 0; i < 120; ++i) {
    Step();
    const Vec3 p = agent.transform().Position();
    ASSERT_NEAR(p.y, ground(p.x, p.z), 1e-5f) << "frame " << i;
  }
  EXPECT_TRUE(StepUntil([&] { return agent.RemainingDistance() <= agent.StoppingDistance() + 0.1f; }, 20));
  // Compared in the plane only: the destination was given with y 0, while the walker stands on the
  // raised ground.
  EXPECT_LT(Vec2::Distance(agent.transform().Position().XZ(), Vec2{30, 20}), 1.0f);
}

TEST_F(NavMeshAgentTest, TheQuickDistanceTestAgreesWithTheMeasuredDistanceAllTheWayAroundAWall) {
  Built();
  auto& wall = scene().CreateObject("wall");
  wall.transform().SetPosition({20, 0.5f, 20});
  auto& obstacle = wall.AddComponent<NavMeshObstacle>();
  obstacle.SetSize({2, 2, 24});
  obstacle.SetCarving(true);
  auto& agent = MakeAgent({5, 0, 20});
  agent.SetStoppingDistance(0.5f);
  Step();
  // The one place where the two differ: without a path RemainingDistance is infinite, yet the
  // quick test answers false.
  EXPECT_FALSE(agent.RemainingDistanceExceeds(0)) << "no path";
  ASSERT_TRUE(agent.SetDestination({35, 0, 20}));
  // The values run from below the stopping distance up to 39, close to the full way of about 39
  // around the wall, so each stage of the walk has a threshold near it.
  const float thresholds[] = {0.3f, 1.0f, 2.0f, 3.5f, 8.0f, 20.0f, 39.0f};
  int frames = 0;
  do {
    // Checked before and after the crowd's step: right after SetDestination there are no corners.
    const float exact = agent.RemainingDistance();
    for (float t : thresholds)
      ASSERT_EQ(agent.RemainingDistanceExceeds(t), exact > t) << "threshold " << t << ", " << exact << " left";
    Step();
  } while (++frames < 30 * 60 && agent.Velocity().Magnitude() + agent.RemainingDistance() > 0.6f);
  EXPECT_LT(frames, 30 * 60) << "arrived";
}

TEST_F(NavMeshAgentTest, AFullCrowdGrowsAndItsWalkersKeepTheirWay) {
  auto& world = scene().System<NavMeshWorld>();
  NavMeshBuildSettings settings;
  // Deliberately too small, so that adding the third and the fifth agent each forces the crowd to
  // grow.
  settings.maxAgents = 2;
  ASSERT_TRUE(world.Build(testing::FlatGround(40), settings));
  EXPECT_EQ(world.CrowdCapacity(), 2);
  std::vector<NavMeshAgent*> agents;
  // The walkers start 5 apart in z and go parallel to x, so they do not have to avoid each other
  // and any disturbance comes from the growth.
  for (int i = 0; i < 2; ++i) agents.push_back(&MakeAgent({5, 0, 5.0f + 5 * i}));
  for (auto* a : agents) ASSERT_TRUE(a->SetDestination(a->transform().Position() + Vec3{28, 0, 0}));
  Step(30);
  const Vec3 halfway = agents[0]->transform().Position();
  const Vec3 velocity = agents[0]->Velocity();
  ASSERT_GT(velocity.Magnitude(), 1.0f);

  for (int i = 2; i < 5; ++i) agents.push_back(&MakeAgent({5, 0, 5.0f + 5 * i}));
  EXPECT_EQ(world.AgentCount(), 5);
  // From 2 to 4 for the third agent and from 4 to 8 for the fifth.
  EXPECT_EQ(world.CrowdCapacity(), 8) << "doubled twice";
  // The walkers already on their way carry on from where they were, as they were.
  EXPECT_TRUE(agents[0]->HasPath());
  // No frame has passed since the values were taken, so the comparison is exact: moving to a
  // larger crowd must carry over position, velocity and path unchanged.
  EXPECT_EQ(agents[0]->transform().Position(), halfway);
  EXPECT_EQ(agents[0]->Velocity(), velocity);
  world.ReserveAgents(20);
  // A reservation gives exactly the number asked for, where growth on demand doubles.
  EXPECT_EQ(world.CrowdCapacity(), 20);
  for (size_t i = 2; i < agents.size(); ++i)
    ASSERT_TRUE(agents[i]->SetDestination(agents[i]->transform().Position() + Vec3{28, 0, 0}));
  // The first two walkers get no new destination, so they reach x 5 + 28 = 33 only if theirs
  // survived each change of capacity.
  Step(15 * 60);
  for (size_t i = 0; i < agents.size(); ++i)
    EXPECT_NEAR(agents[i]->transform().Position().x, 33, 0.6f) << "walker " << i;
}

TEST_F(NavMeshAgentTest, APathLongerThanTheCrowdsCorridorIsWalkedAsAPartialOne) {
  // A long, narrow strip in small tiles: hundreds of polygons from one end to the other.
  NavMeshBuildInput strip;
  strip.heightGrid.countX = 601;
  strip.heightGrid.countZ = 4;
  strip.heightGrid.spacing = 1.0f;
  // One sample for each grid point, countX * countZ in all. 601 samples at spacing 1 make the
  // strip 600 long, and 4 make it 3 wide.
  strip.heightGrid.heights.assign(601 * 4, 0.0f);
  NavMeshBuildSettings settings;
  settings.cellSize = 0.1f;
  settings.tileSize = 16;
  settings.agentRadius = 0.2f;
  auto& world = scene().System<NavMeshWorld>();
  ASSERT_TRUE(world.Build(strip, settings));
  // A guard for the test itself: with too few polygons the whole path would fit into the corridor
  // and nothing would be cut.
  ASSERT_GT(world.PolygonCount(), 300);
  auto& agent = MakeAgent({1, 0, 1.5f});
  // Matches the radius the mesh was built for, so the agent fits the narrow strip.
  agent.SetRadius(0.2f);
  Step();
  ASSERT_TRUE(agent.SetDestination({599, 0, 1.5f}));
  EXPECT_TRUE(agent.PathPartial()) << "cut to the corridor's length";
  // The destination moves to the end of the shortened path, so a caller can tell how far this walk
  // will lead.
  EXPECT_LT(agent.Destination().x, 599.0f);
  const float start = agent.transform().Position().x;
  Step(120);
  EXPECT_GT(agent.transform().Position().x, start + 3) << "and walked";
}

}  // namespace
}  // namespace tw
