/*
 * Turns a beach layout's text into a BeachLayout and works out the height of its ground. Load
 * reads the file and hands the text to Parse, which walks the JSON section by section with
 * LayoutReaders whose path follows the object being read, so an error names the exact field.
 * Fields left out keep the structs' defaults; one that fails its check throws a LayoutError, which
 * Parse logs and turns into nullopt. Shark areas are tied to building sites once both are read.
 * HeightAt builds on ShoreDistance, and that on ShoreOffset; BuiltIn fills the same structs from
 * constants, without these checks.
 */
#include "content/BeachLayout.h"

#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/diagnostics/Log.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/RegularFile.h"

namespace tw::content {

namespace {

// A field that does not fit: the layout is refused as a whole (the built-in beach stands in).
struct LayoutError {
  // The field's path and what is wrong with it; Parse puts the source's name in front when it logs
  // the error.
  std::string text;
};

// Reads fields by path with their limits; never copies a JSON value.
class LayoutReader {
 public:
  // The path serves the messages only. Each call is also given the JSON object to read, and the
  // caller must keep the two in step: a reader made for "camera" but handed another object would
  // blame the wrong field.
  explicit LayoutReader(std::string path = {}) : path_(std::move(path)) {}
  LayoutReader In(std::string_view name) const { return LayoutReader(Join(name)); }
  // Chained with In it spells nested places: In("props").At(3) followed by Join("color") gives
  // "props[3].color".
  LayoutReader At(size_t index) const { return LayoutReader(path_ + "[" + std::to_string(index) + "]"); }

  // An explicit null counts as absent, so a layout can write null to keep a default. The pointer
  // leads into the caller's document and is good only as long as that document lives.
  static const nlohmann::json* Find(const nlohmann::json& j, std::string_view key) {
    auto it = j.find(key);
    return it == j.end() || it->is_null() ? nullptr : &*it;
  }

  // An absent key leaves `out` untouched, so whatever the caller stored there beforehand is the
  // default. The other readers that fill an `out` work the same way.
  void Number(const nlohmann::json& j, std::string_view key, float& out, float lo, float hi) const {
    if (const nlohmann::json* v = Find(j, key)) out = NumberValue(*v, Join(key), lo, hi);
  }
  // Reads through a double so that 3.0 is accepted as 3 while 3.5 is refused. The range is tested
  // before the cast, because casting a double that does not fit an int is undefined.
  void Int(const nlohmann::json& j, std::string_view key, int& out, int lo, int hi) const {
    const nlohmann::json* v = Find(j, key);
    if (!v) return;
    const std::string where = Join(key);
    if (!v->is_number()) Fail(where, "has the wrong type (not a number)");
    const double d = v->get<double>();
    if (d != std::trunc(d)) Fail(where, v->dump() + " is not a whole number");
    if (!(d >= lo && d <= hi)) Fail(where, v->dump() + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    out = static_cast<int>(d);
  }
  void Bool(const nlohmann::json& j, std::string_view key, bool& out) const {
    const nlohmann::json* v = Find(j, key);
    if (!v) return;
    if (!v->is_boolean()) Fail(Join(key), "has the wrong type (not true or false)");
    out = v->get<bool>();
  }
  void Text(const nlohmann::json& j, std::string_view key, std::string& out) const {
    const nlohmann::json* v = Find(j, key);
    if (!v) return;
    if (!v->is_string()) Fail(Join(key), "has the wrong type (not text)");
    out = v->get_ref<const std::string&>();
  }
  // [x, y, z] (or [x, y]) within +-limit; a value of another shape keeps the fallback, as before.
  template <size_t N>
  void Vector(const nlohmann::json& j, std::string_view key, float (&out)[N], float limit) const {
    const nlohmann::json* v = Find(j, key);
    // Only the shape is forgiven here: two numbers where three are wanted keep the fallback. With
    // the right count, an element that is not a number or lies beyond the limit still refuses the
    // whole layout.
    if (!v || !v->is_array() || v->size() != N) return;
    VectorOf(*v, Join(key), out, limit);
  }
  // The caller must have checked that `v` is an array of N entries, since indexing a const JSON
  // array does not check its bounds. A bad element is named by its own index, as in
  // "terrain.profile[4][1]".
  template <size_t N>
  void VectorOf(const nlohmann::json& v, const std::string& where, float (&out)[N], float limit) const {
    for (size_t i = 0; i < N; ++i) out[i] = NumberValue(v[i], where + "[" + std::to_string(i) + "]", -limit, limit);
  }
  // The array starts with the present coordinates, so a missing or misshapen value writes the same
  // position back.
  void Position(const nlohmann::json& j, std::string_view key, Vec3& out, float limit) const {
    float v[3] = {out.x, out.y, out.z};
    Vector(j, key, v, limit);
    out = {v[0], v[1], v[2]};
  }
  // The list under `key` (nullptr when absent), refused beyond `maxItems`.
  const nlohmann::json* List(const nlohmann::json& j, std::string_view key, size_t maxItems) const {
    // Callers skip their loop on nullptr. The count is checked before anything is reserved or
    // read, so an oversized list costs no more than its parsing.
    const nlohmann::json* v = Find(j, key);
    if (!v) return nullptr;
    if (!v->is_array()) Fail(Join(key), "has the wrong type (not a list)");
    if (v->size() > maxItems)
      Fail(Join(key), "has " + std::to_string(v->size()) + " entries, more than " + std::to_string(maxItems));
    return v;
  }
  // Unlike Vector, a section of the wrong type is refused rather than skipped; only an absent or
  // null one gives nullptr.
  const nlohmann::json* Object(const nlohmann::json& j, std::string_view key) const {
    const nlohmann::json* v = Find(j, key);
    if (v && !v->is_object()) Fail(Join(key), "has the wrong type (not an object)");
    return v;
  }
  // Expects the complete path in `where`, not a bare key, hence the Join in its callers. It never
  // returns, so the code after a failed check can rely on the check having held.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw LayoutError{"field \"" + where + "\" " + what};
  }
  // At the root there is no path yet, so the key stands alone instead of getting a leading dot.
  std::string Join(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }

 private:
  float NumberValue(const nlohmann::json& v, const std::string& where, float lo, float hi) const {
    if (!v.is_number()) Fail(where, "has the wrong type (not a number)");
    const double d = v.get<double>();
    // Compared as a double, before narrowing, so the message shows the number as the file's value
    // and not a rounded float. Written as a negated "inside" test, it would refuse a NaN as well.
    if (!(d >= lo && d <= hi)) Fail(where, v.dump() + " is outside " + fmt::format("{}..{}", lo, hi));
    return static_cast<float>(d);
  }
  std::string path_;
};

}  // namespace

// A sine along x. With a wavelength of 160, the offset is 0 at x = 0, the full amplitude at x = 40
// and minus the amplitude at x = 120. The early return also keeps a wavelength of 0, which Parse
// accepts, out of the division.
float TerrainLayout::ShoreOffset(float x) const {
  if (shoreWaveAmplitude == 0 || shoreWaveLength <= 0) return 0;
  return shoreWaveAmplitude * std::sin(x * 2.0f * Mathf::PI / shoreWaveLength);
}

namespace {
// A rounded maximum: where two shores meet, the corner of the island is rounded off.
float SoftMax(float a, float b, float k) { return 0.5f * (a + b + std::sqrt((a - b) * (a - b) + k * k)); }
}  // namespace

// Works out a signed distance to each shore, positive on the sea's side, and joins them with
// SoftMax, so the shore a point is furthest beyond decides. The main shore is measured along z,
// not at right angles to its curve.
float TerrainLayout::ShoreDistance(float x, float z) const {
  auto ripple = [this](float t) {
    if (shoreRippleAmplitude == 0 || shoreRippleLength <= 0) return 0.0f;
    // The two sines are weighted 0.7 and 0.3, so their sum stays within -1..1 and the result
    // within 0..amplitude. Changing the weights so that they add up to more than 1 would break
    // that bound.
    const float w = 2.0f * Mathf::PI / shoreRippleLength;
    // Only ever seaward of the wave: the ripple adds sand, so nothing landing at the water's edge
    // is put into the sea by it.
    return shoreRippleAmplitude * (0.5f + 0.5f * (std::sin(t * w) * 0.7f + std::sin(t * w * 2.3f + 1.7f) * 0.3f));
  };
  float d = z - ShoreOffset(x) - ripple(x);
  if (islandHalfWidth > 0) {
    // SoftMax is never below the larger distance. Where both are 0 it gives 0.5 * sqrt(36) = 3, so
    // the sharp corner already counts as 3 units out to sea, which rounds it. The effect fades as
    // the two move apart: 10 and -10 give about 10.4.
    d = SoftMax(d, std::fabs(x) - islandHalfWidth - ripple(z + 37.0f), 6.0f);
    // The south shore is joined to the result of the step before, so its corners with the side
    // shores are rounded too. Its ripple reads x shifted by 91, so that it does not repeat the
    // main shore's pattern at the same x. With a half-width of 0 the south edge has no effect.
    d = SoftMax(d, islandSouthEdge - z - ripple(x + 91.0f), 6.0f);
  }
  return d;
}

// Looks the shore distance up in the profile. Beyond either end the height stays level: with the
// built-in profile, a distance of -200 gives 2.4 and one of 300 gives -8. An empty profile means
// flat ground at 0.
float TerrainLayout::HeightAt(float x, float z) const {
  if (profile.empty()) return 0;
  float d = ShoreDistance(x, z);
  if (d <= profile.front().x) return profile.front().y;
  for (size_t i = 1; i < profile.size(); ++i) {
    // The first point at or beyond `d` closes the segment. In the built-in profile a distance of 8
    // falls between (4, 0.6) and (12, -0.4), so t = 0.5 and the height is 0.1. The division needs
    // distances that strictly grow, which Parse enforces for layouts from a file.
    if (d <= profile[i].x) {
      const Vec2 a = profile[i - 1], b = profile[i];
      float t = (d - a.x) / (b.x - a.x);
      return a.y + (b.y - a.y) * t;
    }
  }
  return profile.back().y;
}

// A missing file has its own message, apart from one that is there but cannot be read. Either way
// the caller gets nullopt and has to choose a replacement itself.
std::optional<BeachLayout> BeachLayout::Load(const std::filesystem::path& path) {
  std::string text;
  const FileReadResult r = ReadRegularFile(path, text, kMaxFileBytes);
  if (r.status == FileReadStatus::Missing) {
    LogError("Beach layout not found: " + path.string());
    return std::nullopt;
  }
  if (!r.Ok()) {
    LogError("Beach layout " + path.string() + " could not be read: " + r.Describe(kMaxFileBytes));
    return std::nullopt;
  }
  return Parse(text, path.string());
}

std::optional<BeachLayout> BeachLayout::Parse(const std::string& text, const std::string& sourceName) {
  std::string parseError;
  const nlohmann::json j = ParseJson(text, &parseError);
  // Broken text and well-formed JSON that is not an object, such as a bare list, are both turned
  // away here. Only the first has a parser message to add.
  if (j.is_discarded() || !j.is_object()) {
    LogError("Beach layout is not valid JSON: " + sourceName + (j.is_discarded() ? " (" + parseError + ")" : ""));
    return std::nullopt;
  }
  constexpr float kCoord = BeachLayout::kMaxCoordinate;
  try {
    const LayoutReader root;
    // Everything is read into this local beach, which is returned only at the end. A refusal at
    // any depth leaves the try block and drops it with all that was already filled in.
    BeachLayout b;
    b.name = "Beach";
    root.Text(j, "name", b.name);
    if (const nlohmann::json* t = root.Object(j, "terrain")) {
      const LayoutReader r = root.In("terrain");
      TerrainLayout& terrain = b.terrain;
      r.Number(*t, "originX", terrain.originX, -kCoord, kCoord);
      r.Number(*t, "originZ", terrain.originZ, -kCoord, kCoord);
      r.Number(*t, "sizeX", terrain.sizeX, kMinTerrainSize, kMaxTerrainSize);
      r.Number(*t, "sizeZ", terrain.sizeZ, kMinTerrainSize, kMaxTerrainSize);
      r.Number(*t, "cellSize", terrain.cellSize, kMinCellSize, kMaxCellSize);
      // Size and cell size can each be within limits and still make too fine a grid together: 250
      // units at 0.5 a cell is 500 cells, more than 400. This must follow the reads above, as it
      // also has to cover a default paired with a value from the file.
      for (float size : {terrain.sizeX, terrain.sizeZ})
        if (size / terrain.cellSize > kMaxTerrainCells)
          r.Fail(r.Join("cellSize"), fmt::format("{} makes {} cells across, more than {}", terrain.cellSize,
                                                 std::lround(size / terrain.cellSize), kMaxTerrainCells));
      if (const nlohmann::json* profile = r.List(*t, "profile", kMaxProfilePoints)) {
        for (size_t i = 0; i < profile->size(); ++i) {
          const nlohmann::json& p = (*profile)[i];
          const std::string where = r.Join("profile") + "[" + std::to_string(i) + "]";
          // There is no fallback for a single point, so a wrong shape is refused here. The check
          // also meets VectorOf's condition on the entry count.
          if (!p.is_array() || p.size() != 2) r.Fail(where, "is not a point [distance, height]");
          float point[2] = {0, 0};
          r.VectorOf(p, where, point, kCoord);
          // Heights are interpolated between neighbours: their distances must grow.
          if (!terrain.profile.empty() && point[0] <= terrain.profile.back().x)
            r.Fail(where, "does not lie beyond the point before it");
          terrain.profile.push_back({point[0], point[1]});
        }
      }
      if (const nlohmann::json* w = r.Object(*t, "shoreWave")) {
        const LayoutReader wr = r.In("shoreWave");
        terrain.shoreWaveAmplitude = 0;
        terrain.shoreWaveLength = 160;
        wr.Number(*w, "amplitude", terrain.shoreWaveAmplitude, -kCoord, kCoord);
        // A wavelength of 0 is allowed and means no wave, as ShoreOffset treats it.
        wr.Number(*w, "wavelength", terrain.shoreWaveLength, 0, kCoord);
      }
      if (const nlohmann::json* rp = r.Object(*t, "shoreRipple")) {
        const LayoutReader rr = r.In("shoreRipple");
        rr.Number(*rp, "amplitude", terrain.shoreRippleAmplitude, 0, 50);
        rr.Number(*rp, "wavelength", terrain.shoreRippleLength, 0, kCoord);
      }
      if (const nlohmann::json* is = r.Object(*t, "island")) {
        const LayoutReader ir = r.In("island");
        ir.Number(*is, "halfWidth", terrain.islandHalfWidth, 0, kCoord);
        ir.Number(*is, "southEdge", terrain.islandSouthEdge, -kCoord, kCoord);
      }
      // The painted sea past the heightfield: a wide margin costs memory, so it is bounded.
      r.Number(*t, "paintMargin", terrain.paintMargin, 0, 200);
    }
    if (const nlohmann::json* areas = root.List(j, "mapAreas", kMaxMapAreas)) {
      b.mapAreas.reserve(areas->size());
      for (size_t i = 0; i < areas->size(); ++i) {
        const nlohmann::json& a = (*areas)[i];
        const LayoutReader r = root.In("mapAreas").At(i);
        // `r` already stands at "mapAreas[i]", and its Join would add a key to that. The entry's
        // own path is therefore spelled out from the root; the other lists do the same.
        if (!a.is_object()) r.Fail(root.Join("mapAreas") + "[" + std::to_string(i) + "]", "is not an object");
        AreaLayout area;
        // These stand in for a missing name or location and must be set before the reads, which
        // would otherwise be overwritten.
        area.name = "MapArea";
        area.location = "Water";
        r.Text(a, "name", area.name);
        r.Text(a, "location", area.location);
        r.Int(a, "zone", area.zone, 0, kMaxZones - 1);
        r.Position(a, "center", area.center, kCoord);
        // Half sizes, so the default area is 25 by 25 around its centre.
        float half[2] = {12.5f, 12.5f};
        r.Vector(a, "halfSize", half, kCoord);
        area.halfSize = {half[0], half[1]};
        b.mapAreas.push_back(std::move(area));
      }
    }
    if (const nlohmann::json* props = root.List(j, "props", kMaxProps)) {
      b.props.reserve(props->size());
      for (size_t i = 0; i < props->size(); ++i) {
        const nlohmann::json& pr = (*props)[i];
        const LayoutReader r = root.In("props").At(i);
        if (!pr.is_object()) r.Fail(root.Join("props") + "[" + std::to_string(i) + "]", "is not an object");
        PropLayout prop;
        r.Text(pr, "kind", prop.kind);
        r.Position(pr, "position", prop.position, kCoord);
        r.Text(pr, "color", prop.color);
        r.Number(pr, "yaw", prop.yaw, -36000, 36000);
        b.props.push_back(std::move(prop));
      }
    }
    if (const nlohmann::json* npcs = root.List(j, "npcs", kMaxNpcs)) {
      b.npcs.reserve(npcs->size());
      for (size_t i = 0; i < npcs->size(); ++i) {
        const nlohmann::json& n = (*npcs)[i];
        const LayoutReader r = root.In("npcs").At(i);
        if (!n.is_object()) r.Fail(root.Join("npcs") + "[" + std::to_string(i) + "]", "is not an object");
        PlacedNpc npc;
        r.Text(n, "template", npc.templateName);
        r.Position(n, "position", npc.position, kCoord);
        b.npcs.push_back(std::move(npc));
      }
    }
    // Gulls have no limit of their own and share the props' one.
    if (const nlohmann::json* gulls = root.List(j, "seagulls", kMaxProps)) {
      for (size_t i = 0; i < gulls->size(); ++i) {
        const nlohmann::json& g = (*gulls)[i];
        const LayoutReader r = root.In("seagulls").At(i);
        if (!g.is_object()) r.Fail(root.Join("seagulls") + "[" + std::to_string(i) + "]", "is not an object");
        SeagullLayout gull;
        r.Position(g, "center", gull.center, kCoord);
        r.Number(g, "radius", gull.radius, 0, kCoord);
        r.Number(g, "rotateSpeed", gull.rotateSpeed, -3600, 3600);
        b.seagulls.push_back(gull);
      }
    }
    if (const nlohmann::json* bl = root.Object(j, "buildings")) {
      const LayoutReader br = root.In("buildings");
      if (const nlohmann::json* sites = br.List(*bl, "sites", BeachLayout::kMaxSites)) {
        b.buildings.sites.reserve(sites->size());
        for (size_t i = 0; i < sites->size(); ++i) {
          const nlohmann::json& st = (*sites)[i];
          const LayoutReader r = br.In("sites").At(i);
          if (!st.is_object()) r.Fail(br.Join("sites") + "[" + std::to_string(i) + "]", "is not an object");
          SiteLayout site;
          site.kind = "SimpleBuilding";
          r.Text(st, "id", site.id);
          r.Text(st, "kind", site.kind);
          r.Int(st, "zone", site.zone, -1, 2);
          r.Position(st, "position", site.position, kCoord);
          float size[2] = {site.size.x, site.size.y};
          r.Vector(st, "size", size, BeachLayout::kMaxSiteSize);
          // Vector bounds the size only to within +-100, so zero and negative plots have to be
          // caught here. A size of the wrong shape keeps the default 5 by 5 and passes.
          if (size[0] <= 0 || size[1] <= 0) r.Fail(r.Join("size"), "is not above 0");
          site.size = {size[0], size[1]};
          r.Int(st, "timedSeconds", site.timedSeconds, 0, BeachLayout::kMaxTimedSeconds);
          r.Int(st, "fenceID", site.fenceID, 0, 3);
          r.Bool(st, "pier", site.pier);
          r.Bool(st, "excludedFromAllDone", site.excludedFromAllDone);
          r.Number(st, "incomeSeconds", site.incomeSeconds, 0, BeachLayout::kMaxIncomeSeconds);
          b.buildings.sites.push_back(std::move(site));
        }
      }
      // The key's presence alone turns the station on. A value of the wrong shape leaves it at its
      // default place, (-18, 0, -14), while without the key hasUpgradeStation stays false.
      if (Vec3 station = b.buildings.upgradeStation; LayoutReader::Find(*bl, "upgradeStation")) {
        br.Position(*bl, "upgradeStation", station, kCoord);
        b.buildings.upgradeStation = station;
        b.buildings.hasUpgradeStation = true;
      }
    }
    if (const nlohmann::json* l = root.Object(j, "lifeguard")) {
      const LayoutReader r = root.In("lifeguard");
      // The lifeguard's and the camera's values sit directly in BeachLayout, not in structs of
      // their own, so each falls back to the initialiser there.
      r.Position(*l, "position", b.lifeguardPosition, kCoord);
      r.Number(*l, "slowYPosition", b.slowYPosition, -kCoord, kCoord);
      r.Number(*l, "swimYPosition", b.swimYPosition, -kCoord, kCoord);
    }
    if (const nlohmann::json* c = root.Object(j, "camera")) {
      const LayoutReader r = root.In("camera");
      r.Number(*c, "orthographicSize", b.cameraOrthographicSize, 1, kCoord);
      r.Number(*c, "height", b.cameraHeight, 1, kCoord);
      r.Number(*c, "followSmoothing", b.cameraFollowSmoothing, 0, 1000);
      r.Number(*c, "leadTime", b.cameraLeadTime, 0, 10);
      r.Number(*c, "maxLead", b.cameraMaxLead, 0, 100);
    }
    if (const nlohmann::json* c = root.Object(j, "coins"))
      root.In("coins").Int(*c, "prespawnAmount", b.coinPoolSize, 0, kMaxPoolSize);
    if (const nlohmann::json* c = root.Object(j, "spendingFlights"))
      root.In("spendingFlights").Int(*c, "prespawnAmount", b.spendingFlightPoolSize, 0, kMaxPoolSize);
    if (const nlohmann::json* m = root.Object(j, "npcManager")) {
      const LayoutReader r = root.In("npcManager");
      r.Bool(*m, "randomNPCCanDrown", b.randomNPCCanDrown);
      r.Bool(*m, "newRandomNPCCanDrown", b.newRandomNPCCanDrown);
    }
    // Each value is optional by itself: a "rescue" object with only "chainY" changes that one and
    // leaves the rest of RescueLayout at its defaults.
    if (const nlohmann::json* rescue = root.Object(j, "rescue")) {
      const LayoutReader r = root.In("rescue");
      RescueLayout& rl = b.rescue;
      r.Number(*rescue, "chainSpace", rl.chainSpace, 0.1f, 10);
      r.Number(*rescue, "chainY", rl.chainY, -10, 10);
      r.Number(*rescue, "ropeOffset", rl.ropeOffset, 0, 10);
      r.Number(*rescue, "startThrowingYPos", rl.startThrowingYPos, -10, 10);
      r.Number(*rescue, "landingMinDistance", rl.landingMinDistance, 0.5f, 50);
      r.Number(*rescue, "landingDistanceStep", rl.landingDistanceStep, 0.1f, 20);
      r.Number(*rescue, "landingAngle", rl.landingAngle, 10, 180);
      r.Number(*rescue, "throwMinTime", rl.throwMinTime, 0.05f, 10);
      r.Number(*rescue, "throwMaxTime", rl.throwMaxTime, 0.05f, 10);
      r.Number(*rescue, "throwMinDistance", rl.throwMinDistance, 0, 100);
      r.Number(*rescue, "throwMaxDistance", rl.throwMaxDistance, 0, 100);
      r.Number(*rescue, "throwMaxYPoint", rl.throwMaxYPoint, 0.5f, 50);
    }
    if (const nlohmann::json* c = root.Object(j, "clinic")) {
      const LayoutReader r = root.In("clinic");
      r.Position(*c, "position", b.clinic.position, kCoord);
      r.Int(*c, "medics", b.clinic.medics, 0, 8);
      r.Number(*c, "medicSpeed", b.clinic.medicSpeed, 0.5f, 50);
    }
    if (const nlohmann::json* sh = root.Object(j, "sharks")) {
      const LayoutReader sr = root.In("sharks");
      SharksLayout& sl = b.sharks;
      if (const nlohmann::json* sharks = sr.List(*sh, "sharks", BeachLayout::kMaxSharks)) {
        for (size_t i = 0; i < sharks->size(); ++i) {
          const nlohmann::json& s = (*sharks)[i];
          const LayoutReader r = sr.In("sharks").At(i);
          if (!s.is_object()) r.Fail(sr.Join("sharks") + "[" + std::to_string(i) + "]", "is not an object");
          SharkLayout shark;
          r.Position(s, "position", shark.position, kCoord);
          // A shark without a patrol list is accepted and keeps an empty loop, so users of
          // `patrol` must expect no points.
          if (const nlohmann::json* patrol = r.List(s, "patrol", BeachLayout::kMaxPatrolPoints)) {
            for (size_t k = 0; k < patrol->size(); ++k) {
              const nlohmann::json& p = (*patrol)[k];
              const std::string where = r.Join("patrol") + "[" + std::to_string(k) + "]";
              // Stricter than Position, which would quietly keep a fallback: a list entry has
              // none. `point` may start uninitialised, because VectorOf either fills all three
              // values or throws.
              if (!p.is_array() || p.size() != 3) r.Fail(where, "is not a point [x, y, z]");
              float point[3];
              r.VectorOf(p, where, point, kCoord);
              shark.patrol.push_back({point[0], point[1], point[2]});
            }
          }
          r.Number(s, "movingSpeed", shark.movingSpeed, 0.1f, 50);
          r.Number(s, "swimToTargetTime", shark.swimToTargetTime, 0.1f, 60);
          r.Number(s, "spinTime", shark.spinTime, 0.1f, 60);
          r.Number(s, "startSpinRadius", shark.startSpinRadius, 0, 50);
          r.Number(s, "endSpinRadius", shark.endSpinRadius, 0, 50);
          r.Number(s, "sphereCastRadius", shark.sphereCastRadius, 0, 50);
          r.Number(s, "angleRotation", shark.angleRotation, -3600, 3600);
          sl.sharks.push_back(std::move(shark));
        }
      }
      if (const nlohmann::json* areas = sr.List(*sh, "areas", BeachLayout::kMaxSharkAreas)) {
        for (size_t i = 0; i < areas->size(); ++i) {
          const nlohmann::json& a = (*areas)[i];
          const LayoutReader r = sr.In("areas").At(i);
          if (!a.is_object()) r.Fail(sr.Join("areas") + "[" + std::to_string(i) + "]", "is not an object");
          SharkAreaLayout area;
          r.Text(a, "name", area.name);
          r.Int(a, "zone", area.zone, 0, kMaxZones - 1);
          r.Position(a, "center", area.center, kCoord);
          r.Number(a, "radius", area.radius, 1, 50);
          // Only the name is stored here. It is matched to a building site after all sections are
          // read.
          r.Text(a, "site", area.site);
          sl.areas.push_back(std::move(area));
        }
      }
      sr.Int(*sh, "timerMinTime", sl.timerMinTime, 0, 3600);
      sr.Int(*sh, "timerMaxTime", sl.timerMaxTime, 0, 3600);
      sr.Number(*sh, "trapSpawnChance", sl.trapSpawnChance, 0, 1);
    }
    // Done last, since both lists must be complete. A name that matches no site marks nothing, and
    // several sites with the same id are all marked. The test for an empty name matters: without
    // it, an area that names no site would turn every site lacking an id into a trap.
    for (const SharkAreaLayout& area : b.sharks.areas)
      for (SiteLayout& site : b.buildings.sites)
        if (!area.site.empty() && site.id == area.site) site.sharkTrap = true;
    return b;
  } catch (const LayoutError& e) {
    // The one place where a refused field is reported; callers learn only that there is no beach.
    LogError("Beach layout " + sourceName + " refused: " + e.text);
    return std::nullopt;
  }
}

BeachLayout BeachLayout::BuiltIn() {
  BeachLayout b;
  b.name = "Built-in beach";
  // These points do not pass through Parse, so whoever edits them must keep the distances strictly
  // growing, or HeightAt may divide by zero. The ground passes height 0 at a distance of 8.8,
  // between the points at 4 and 12.
  b.terrain.profile = {{-125, 2.4f}, {-20, 2.2f}, {-6, 1.8f},  {0, 1.0f},   {4, 0.6f},
                       {12, -0.4f},  {22, -1.2f}, {70, -5.0f}, {125, -8.0f}};
  // One zone: a strip of sand, the shore and the water in front of it.
  for (int col = 0; col < 4; ++col) {
    // Gives x = -37.5, -12.5, 12.5 and 37.5. With half sizes of 12.5 the ground and shore areas
    // touch and span -50 to 50; the water areas, at 11.5, leave 2 units between neighbours.
    float x = -37.5f + 25.0f * col;
    b.mapAreas.push_back({"Ground_" + std::to_string(col), "Ground", 0, {x, 2.2f, -37.5f}, {12.5f, 12.5f}});
    b.mapAreas.push_back({"Shore_" + std::to_string(col), "GroundWater", 0, {x, 0.0f, 12.5f}, {12.5f, 12.5f}});
    b.mapAreas.push_back({"Water_" + std::to_string(col), "Water", 0, {x, -2.0f, 37.5f}, {11.5f, 11.5f}});
  }
  // Values are matched to members by their order in SharkLayout, and the members not listed keep
  // their defaults. A new member placed before `patrol` would shift them. The patrol is a
  // rectangle of 60 by 15 units.
  b.sharks.sharks.push_back({{0, -1.39f, 55}, {{-30, 0, 50}, {30, 0, 50}, {30, 0, 65}, {-30, 0, 65}}});
  // The area's site is left empty, so it has no trap, which fits a beach without building sites.
  b.sharks.areas.push_back({"SharkArea_0", 0, {0, -2.0f, 40}, 10});
  // A row of eight from x = -20 to 22. At z = -25 the profile gives a height of about 2.21, so at
  // 2.2 they stand at the level of the sand; changing the profile means changing this height too.
  for (int i = 0; i < 8; ++i) b.npcs.push_back({"Tourist_Violet", {-20.0f + 6.0f * i, 2.2f, -25.0f}});
  return b;
}

}  // namespace tw::content
