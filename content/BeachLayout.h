#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace tw::content {

// The designer's beach as read from assets/scenes/<name>.json. Only the scene assembly reads it;
// the game's components get their values from the assembly, never from the file.
struct TerrainLayout {
  float originX = -125, originZ = -125;
  float sizeX = 250, sizeZ = 250;
  float cellSize = 2.5f;
  // Height over the distance north of the shoreline, piecewise linear.
  std::vector<Vec2> profile;
  float shoreWaveAmplitude = 0;
  float shoreWaveLength = 160;
  // A shorter ripple over every shoreline, so no stretch of it reads as a ruler-straight cut; it
  // moves the shoreline seaward by up to its amplitude, never inland.
  float shoreRippleAmplitude = 0;
  float shoreRippleLength = 24;
  // The island's other shores: beyond |x| = islandHalfWidth and south of islandSouthEdge the
  // sand runs into the sea as it does at the main shore (a half-width of 0: no such shores).
  float islandHalfWidth = 0;
  float islandSouthEdge = -1000;
  // How far past the heightfield the sea is painted, so no view of the world reaches its end.
  float paintMargin = 30;

  // World height of the ground (sand or sea floor) at a point.
  float HeightAt(float x, float z) const;
  // How far north of x=0's shoreline the shoreline lies at x.
  float ShoreOffset(float x) const;
  // How far seaward of the nearest shoreline a point lies (negative inland).
  float ShoreDistance(float x, float z) const;
};

struct AreaLayout {
  std::string name;
  std::string location;  // "Ground", "GroundWater" or "Water"
  int zone = 0;
  Vec3 center;
  Vec2 halfSize;
};

struct PlacedNpc {
  std::string templateName;
  Vec3 position;
};

// Scenery on the sand: umbrellas, towels and palms. Drawn only; nothing walks around them.
struct PropLayout {
  std::string kind;  // "umbrella", "towel" or "palm"
  Vec3 position;
  std::string color;  // "#RRGGBB"; empty for the kind's own colour
  float yaw = 0;
};

// One building site: its saved id, its kind (a BuildingType name), the zone whose fence it
// unlocks, where it stands (x, z) and how big its plot is.
struct SiteLayout {
  std::string id;
  std::string kind;
  int zone = 0;
  Vec3 position;
  Vec2 size{5, 5};
  // Seconds of timed construction on the wall clock; 0 builds at once.
  int timedSeconds = 0;
  // For a Fence: 1, 2 or 3 (the zone it closes, plus one).
  int fenceID = 0;
  // The pier: it carries the upgrade area.
  bool pier = false;
  // Left out of the all-buildings-done metric.
  bool excludedFromAllDone = false;
  // Seconds of one income cycle; 0 keeps the producer's default.
  float incomeSeconds = 0;
  // Named by a shark area as the place of its trap (not read from the file): the sharks build the
  // trap on it, it earns nothing, and its fence does not wait for it; it shows with its zone.
  bool sharkTrap = false;
};

struct BuildingsLayout {
  std::vector<SiteLayout> sites;
  // The shop's standing place.
  Vec3 upgradeStation{-18, 0, -14};
  bool hasUpgradeStation = false;
};

// The rescue's designer values: the carried chain, the throw ashore and its landing rings.
struct RescueLayout {
  float chainSpace = 1.5f;  // between two links of the chain
  float chainY = -0.7f;     // world height of the chain
  float ropeOffset = 1;     // height of the rope above the links
  float startThrowingYPos = -0.1f;
  float landingMinDistance = 5;
  float landingDistanceStep = 2.5f;
  float landingAngle = 40;
  // The thrown arc: flight time over distance, and its absolute top height.
  float throwMinTime = 0.7f;
  float throwMaxTime = 1.2f;
  float throwMinDistance = 5;
  float throwMaxDistance = 12;
  float throwMaxYPoint = 5;
};

// The clinic on the sand and its team.
struct ClinicLayout {
  Vec3 position{-16, 2, -14};
  int medics = 2;
  float medicSpeed = 8;
};

// A seagull circling a point above the beach.
struct SeagullLayout {
  Vec3 center;
  float radius = 5;
  float rotateSpeed = 30;  // degrees per second
};

// A shark: where it starts, the loop of points it patrols in open water and its attack values.
struct SharkLayout {
  Vec3 position;
  std::vector<Vec3> patrol;
  float movingSpeed = 6;
  float swimToTargetTime = 5;
  float spinTime = 5;
  float startSpinRadius = 6;
  float endSpinRadius = 2.5f;
  float sphereCastRadius = 8;
  float angleRotation = 540;
};

// A stretch of water where the sharks hunt, in one map zone.
struct SharkAreaLayout {
  std::string name;
  int zone = 0;
  Vec3 center;
  float radius = 10;
  std::string site;  // the name of the building site that holds its trap; empty for none
};

struct SharksLayout {
  std::vector<SharkLayout> sharks;
  std::vector<SharkAreaLayout> areas;
  // The wait before the next attack, seconds.
  int timerMinTime = 120;
  int timerMaxTime = 360;
  // The traps' chance, at each check a second while out of view, of catching a shark.
  float trapSpawnChance = 1;
};

struct BeachLayout {
  std::string name;
  TerrainLayout terrain;
  std::vector<AreaLayout> mapAreas;
  std::vector<PlacedNpc> npcs;
  std::vector<PropLayout> props;
  BuildingsLayout buildings;
  std::vector<SeagullLayout> seagulls;
  Vec3 lifeguardPosition{0, 1.5f, -6};
  float slowYPosition = 0.8f;
  float swimYPosition = -0.5f;
  float cameraOrthographicSize = 21;
  float cameraHeight = 40;
  float cameraFollowSmoothing = 6;
  // The camera looks ahead by this many seconds of the lifeguard's travel, at most maxLead units.
  float cameraLeadTime = 0.5f;
  float cameraMaxLead = 4;
  int coinPoolSize = 60;
  int spendingFlightPoolSize = 50;
  bool randomNPCCanDrown = true;
  bool newRandomNPCCanDrown = true;
  RescueLayout rescue;
  ClinicLayout clinic;
  SharksLayout sharks;

  // What a layout may ask for. Each of these makes the game allocate or work in proportion, so a
  // layout beyond them is refused (error line) and the built-in beach used instead.
  static constexpr size_t kMaxFileBytes = 4u << 20;
  static constexpr float kMaxCoordinate = 10000;
  static constexpr float kMinTerrainSize = 10, kMaxTerrainSize = 1000;
  static constexpr float kMinCellSize = 0.5f, kMaxCellSize = 50;
  static constexpr int kMaxTerrainCells = 400;  // across, on each axis
  static constexpr size_t kMaxProfilePoints = 256;
  static constexpr size_t kMaxMapAreas = 1000;
  static constexpr int kMaxZones = 100;
  static constexpr size_t kMaxProps = 5000;
  static constexpr size_t kMaxNpcs = 2000;  // the stress beach holds 1000
  static constexpr int kMaxPoolSize = 1000;
  static constexpr size_t kMaxSites = 500;
  static constexpr size_t kMaxSharks = 50;
  static constexpr size_t kMaxPatrolPoints = 100;
  static constexpr size_t kMaxSharkAreas = 100;
  static constexpr float kMaxSiteSize = 100;
  static constexpr int kMaxTimedSeconds = 7 * 24 * 3600;  // a week
  static constexpr float kMaxIncomeSeconds = 24 * 3600;

  // Nullopt (and an error line) when the file is missing, not a regular file, too large, or not
  // a beach within the limits above.
  static std::optional<BeachLayout> Load(const std::filesystem::path& path);
  static std::optional<BeachLayout> Parse(const std::string& text, const std::string& sourceName);
  // A small beach that needs no file: the fallback when the layout cannot be read.
  static BeachLayout BuiltIn();
};

}  // namespace tw::content
