#include "content/BeachLayout.h"

#include <algorithm>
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

namespace {
// A rounded maximum: where two shores meet, the corner of the island is rounded off.
float SoftMax(float a, float b, float k) { return 0.5f * (a + b + std::sqrt((a - b) * (a - b) + k * k)); }
}  // namespace

float TerrainLayout::ShoreDistance(float x, float z) const {
  auto ripple = [this](float t) {
    if (shoreRippleAmplitude == 0 || shoreRippleLength <= 0) return 0.0f;
    const float w = 2.0f * Mathf::PI / shoreRippleLength;
    // Only ever seaward of the wave: the ripple adds sand, so nothing landing at the water's edge
    // is put into the sea by it.
    return shoreRippleAmplitude * (0.5f + 0.5f * (std::sin(t * w) * 0.7f + std::sin(t * w * 2.3f + 1.7f) * 0.3f));
  };
  float d = z - ShoreOffset(x) - ripple(x);
  if (islandHalfWidth > 0) {
    d = SoftMax(d, std::fabs(x) - islandHalfWidth - ripple(z + 37.0f), 6.0f);
    d = SoftMax(d, islandSouthEdge - z - ripple(x + 91.0f), 6.0f);
  }
  return d;
}

float TerrainLayout::HeightAt(float x, float z) const {
  if (profile.empty()) return 0;
  float d = ShoreDistance(x, z);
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
      if (auto r = t->find("shoreRipple"); r != t->end()) {
        b.terrain.shoreRippleAmplitude = r->value("amplitude", 0.0f);
        b.terrain.shoreRippleLength = r->value("wavelength", 24.0f);
      }
      if (auto i = t->find("island"); i != t->end()) {
        b.terrain.islandHalfWidth = i->value("halfWidth", 0.0f);
        b.terrain.islandSouthEdge = i->value("southEdge", -1000.0f);
      }
      b.terrain.paintMargin = std::clamp(t->value("paintMargin", b.terrain.paintMargin), 0.0f, 200.0f);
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
      b.cameraLeadTime = c->value("leadTime", b.cameraLeadTime);
      b.cameraMaxLead = c->value("maxLead", b.cameraMaxLead);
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
  for (int i = 0; i < 8; ++i) b.npcs.push_back({"Tourist_Violet", {-20.0f + 6.0f * i, 2.2f, -25.0f}});
  return b;
}

}  // namespace tw::content
