#include "content/BeachLayout.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"

namespace tw::content {

namespace {
Vec3 ReadVec3(const nlohmann::json& j, Vec3 fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}
Vec2 ReadVec2(const nlohmann::json& j, Vec2 fallback) {
  if (!j.is_array() || j.size() != 2) return fallback;
  return {j[0].get<float>(), j[1].get<float>()};
}
// A designer value that must lie in [lo, hi]; outside it the default stays, with a warning.
void ReadBounded(const nlohmann::json& section, const char* field, float lo, float hi, float& value,
                 const std::string& sourceName) {
  auto it = section.find(field);
  if (it == section.end()) return;
  const float v = it->get<float>();
  if (!(v >= lo && v <= hi)) {
    LogWarning("Beach layout " + sourceName + ": " + field + " " + std::to_string(v) + " is outside [" +
               std::to_string(lo) + ", " + std::to_string(hi) + "]; keeping " + std::to_string(value));
    return;
  }
  value = v;
}
}  // namespace

float TerrainLayout::ShoreOffset(float x) const {
  if (shoreWaveAmplitude == 0 || shoreWaveLength <= 0) return 0;
  return shoreWaveAmplitude * std::sin(x * 2.0f * Mathf::PI / shoreWaveLength);
}

float TerrainLayout::HeightAt(float x, float z) const {
  if (profile.empty()) return 0;
  float d = z - ShoreOffset(x);
  if (d <= profile.front().x) return profile.front().y;
  for (size_t i = 1; i < profile.size(); ++i) {
    if (d <= profile[i].x) {
      const Vec2 a = profile[i - 1], b = profile[i];
      float t = (d - a.x) / (b.x - a.x);
      return a.y + (b.y - a.y) * t;
    }
  }
  return profile.back().y;
}

std::optional<BeachLayout> BeachLayout::Load(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) {
    LogError("Beach layout not found: " + path.string());
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path.string());
}

std::optional<BeachLayout> BeachLayout::Parse(const std::string& text, const std::string& sourceName) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    LogError("Beach layout is not valid JSON: " + sourceName);
    return std::nullopt;
  }
  try {
    BeachLayout b;
    b.name = j.value("name", "Beach");
    if (auto t = j.find("terrain"); t != j.end()) {
      b.terrain.originX = t->value("originX", b.terrain.originX);
      b.terrain.originZ = t->value("originZ", b.terrain.originZ);
      b.terrain.sizeX = t->value("sizeX", b.terrain.sizeX);
      b.terrain.sizeZ = t->value("sizeZ", b.terrain.sizeZ);
      b.terrain.cellSize = t->value("cellSize", b.terrain.cellSize);
      for (auto& p : t->value("profile", nlohmann::json::array())) b.terrain.profile.push_back(ReadVec2(p, {}));
      if (auto w = t->find("shoreWave"); w != t->end()) {
        b.terrain.shoreWaveAmplitude = w->value("amplitude", 0.0f);
        b.terrain.shoreWaveLength = w->value("wavelength", 160.0f);
      }
    }
    for (auto& a : j.value("mapAreas", nlohmann::json::array())) {
      AreaLayout area;
      area.name = a.value("name", "MapArea");
      area.location = a.value("location", "Water");
      area.zone = a.value("zone", 0);
      area.center = ReadVec3(a.value("center", nlohmann::json()), {});
      area.halfSize = ReadVec2(a.value("halfSize", nlohmann::json()), {12.5f, 12.5f});
      b.mapAreas.push_back(std::move(area));
    }
    for (auto& pr : j.value("props", nlohmann::json::array()))
      b.props.push_back({pr.value("kind", ""), ReadVec3(pr.value("position", nlohmann::json()), {}),
                         pr.value("color", ""), pr.value("yaw", 0.0f)});
    for (auto& n : j.value("npcs", nlohmann::json::array()))
      b.npcs.push_back({n.value("template", ""), ReadVec3(n.value("position", nlohmann::json()), {})});
    for (auto& g : j.value("seagulls", nlohmann::json::array()))
      b.seagulls.push_back(
          {ReadVec3(g.value("center", nlohmann::json()), {}), g.value("radius", 5.0f), g.value("rotateSpeed", 30.0f)});
    if (auto l = j.find("lifeguard"); l != j.end()) {
      b.lifeguardPosition = ReadVec3(l->value("position", nlohmann::json()), b.lifeguardPosition);
      b.slowYPosition = l->value("slowYPosition", b.slowYPosition);
      b.swimYPosition = l->value("swimYPosition", b.swimYPosition);
    }
    if (auto c = j.find("camera"); c != j.end()) {
      b.cameraOrthographicSize = c->value("orthographicSize", b.cameraOrthographicSize);
      b.cameraHeight = c->value("height", b.cameraHeight);
      b.cameraFollowSmoothing = c->value("followSmoothing", b.cameraFollowSmoothing);
    }
    if (auto c = j.find("coins"); c != j.end()) b.coinPoolSize = c->value("prespawnAmount", b.coinPoolSize);
    if (auto c = j.find("spendingFlights"); c != j.end())
      b.spendingFlightPoolSize = c->value("prespawnAmount", b.spendingFlightPoolSize);
    if (auto m = j.find("npcManager"); m != j.end()) {
      b.randomNPCCanDrown = m->value("randomNPCCanDrown", b.randomNPCCanDrown);
      b.newRandomNPCCanDrown = m->value("newRandomNPCCanDrown", b.newRandomNPCCanDrown);
    }
    if (auto r = j.find("rescue"); r != j.end()) {
      RescueLayout& rl = b.rescue;
      ReadBounded(*r, "chainSpace", 0.1f, 10, rl.chainSpace, sourceName);
      ReadBounded(*r, "chainY", -10, 10, rl.chainY, sourceName);
      ReadBounded(*r, "ropeOffset", 0, 10, rl.ropeOffset, sourceName);
      ReadBounded(*r, "startThrowingYPos", -10, 10, rl.startThrowingYPos, sourceName);
      ReadBounded(*r, "landingMinDistance", 0.5f, 50, rl.landingMinDistance, sourceName);
      ReadBounded(*r, "landingDistanceStep", 0.1f, 20, rl.landingDistanceStep, sourceName);
      ReadBounded(*r, "landingAngle", 10, 180, rl.landingAngle, sourceName);
      ReadBounded(*r, "throwMinTime", 0.05f, 10, rl.throwMinTime, sourceName);
      ReadBounded(*r, "throwMaxTime", 0.05f, 10, rl.throwMaxTime, sourceName);
      ReadBounded(*r, "throwMinDistance", 0, 100, rl.throwMinDistance, sourceName);
      ReadBounded(*r, "throwMaxDistance", 0, 100, rl.throwMaxDistance, sourceName);
      ReadBounded(*r, "throwMaxYPoint", 0.5f, 50, rl.throwMaxYPoint, sourceName);
    }
    if (auto c = j.find("clinic"); c != j.end()) {
      b.clinic.position = ReadVec3(c->value("position", nlohmann::json()), b.clinic.position);
      float medics = static_cast<float>(b.clinic.medics);
      ReadBounded(*c, "medics", 0, 8, medics, sourceName);
      b.clinic.medics = static_cast<int>(medics);
      ReadBounded(*c, "medicSpeed", 0.5f, 50, b.clinic.medicSpeed, sourceName);
    }
    if (auto sh = j.find("sharks"); sh != j.end()) {
      SharksLayout& sl = b.sharks;
      for (auto& s : sh->value("sharks", nlohmann::json::array())) {
        SharkLayout shark;
        shark.position = ReadVec3(s.value("position", nlohmann::json()), {});
        for (auto& p : s.value("patrol", nlohmann::json::array())) shark.patrol.push_back(ReadVec3(p, {}));
        ReadBounded(s, "movingSpeed", 0.1f, 50, shark.movingSpeed, sourceName);
        ReadBounded(s, "swimToTargetTime", 0.1f, 60, shark.swimToTargetTime, sourceName);
        ReadBounded(s, "spinTime", 0.1f, 60, shark.spinTime, sourceName);
        ReadBounded(s, "startSpinRadius", 0, 50, shark.startSpinRadius, sourceName);
        ReadBounded(s, "endSpinRadius", 0, 50, shark.endSpinRadius, sourceName);
        ReadBounded(s, "sphereCastRadius", 0, 50, shark.sphereCastRadius, sourceName);
        ReadBounded(s, "angleRotation", -3600, 3600, shark.angleRotation, sourceName);
        sl.sharks.push_back(std::move(shark));
      }
      for (auto& a : sh->value("areas", nlohmann::json::array())) {
        SharkAreaLayout area;
        area.name = a.value("name", "SharkArea");
        area.zone = a.value("zone", 0);
        area.center = ReadVec3(a.value("center", nlohmann::json()), {});
        ReadBounded(a, "radius", 1, 50, area.radius, sourceName);
        sl.areas.push_back(std::move(area));
      }
      float minTime = static_cast<float>(sl.timerMinTime);
      float maxTime = static_cast<float>(sl.timerMaxTime);
      ReadBounded(*sh, "timerMinTime", 1, 3600, minTime, sourceName);
      ReadBounded(*sh, "timerMaxTime", 1, 3600, maxTime, sourceName);
      sl.timerMinTime = static_cast<int>(minTime);
      sl.timerMaxTime = static_cast<int>(maxTime);
    }
    return b;
  } catch (const nlohmann::json::exception& e) {
    LogError("Beach layout " + sourceName + " has a field of the wrong type: " + e.what());
    return std::nullopt;
  }
}

BeachLayout BeachLayout::BuiltIn() {
  BeachLayout b;
  b.name = "Built-in beach";
  b.terrain.profile = {{-125, 2.4f}, {-20, 2.2f}, {-6, 1.8f},  {0, 1.0f},   {4, 0.6f},
                       {12, -0.4f},  {22, -1.2f}, {70, -5.0f}, {125, -8.0f}};
  // One zone: a strip of sand, the shore and the water in front of it.
  for (int col = 0; col < 4; ++col) {
    float x = -37.5f + 25.0f * col;
    b.mapAreas.push_back({"Ground_" + std::to_string(col), "Ground", 0, {x, 2.2f, -37.5f}, {12.5f, 12.5f}});
    b.mapAreas.push_back({"Shore_" + std::to_string(col), "GroundWater", 0, {x, 0.0f, 12.5f}, {12.5f, 12.5f}});
    b.mapAreas.push_back({"Water_" + std::to_string(col), "Water", 0, {x, -2.0f, 37.5f}, {11.5f, 11.5f}});
  }
  b.sharks.sharks.push_back({{0, -1.39f, 55}, {{-30, 0, 50}, {30, 0, 50}, {30, 0, 65}, {-30, 0, 65}}});
  b.sharks.areas.push_back({"SharkArea_0", 0, {0, -2.0f, 40}, 10});
  for (int i = 0; i < 8; ++i) b.npcs.push_back({"Tourist_Coral", {-20.0f + 6.0f * i, 2.2f, -25.0f}});
  return b;
}

}  // namespace tw::content
