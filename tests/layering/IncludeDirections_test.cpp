// Which part of the tree may include which. The build already refuses an include of the game from
// the engine (the engine's include root holds only the engine); this suite holds the finer rules
// the compiler cannot: the directions between the game's subsystems, and that nothing below the
// hosts reaches up into content/ or app/.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kRoot = TIDEWATCH_SOURCE_DIR;

// A game folder may include the engine, itself and the folders listed here. A folder added to
// game/ gets its row here, so every new arrow is a decision; the table itself must stay acyclic.
const std::map<std::string, std::set<std::string>> kGameDirections = {
    {"core", {}},
    {"buildings", {"core", "economy", "lifeguard", "telemetry"}},
    {"economy", {"core"}},
    {"lifeguard", {"core"}},
    {"telemetry", {"core"}},
    {"population", {"core", "buildings", "economy", "lifeguard", "telemetry"}},
    {"rescue", {"core", "buildings", "economy", "lifeguard", "population", "telemetry"}},
    {"clinic", {"core", "population", "rescue"}},
    // Upgrades and boosters act on the lifeguard, its carried chain and the swimmers; the upgrade
    // settings asset those read sits in core, so nothing below looks up here.
    {"progression", {"core", "buildings", "economy", "lifeguard", "population", "rescue", "telemetry"}},
    // The indicators follow the building and money routes; the restart button counts itself in
    // the statistics.
    {"interface", {"core", "buildings", "lifeguard", "population", "progression", "rescue", "telemetry"}},
    {"sharks", {"core", "buildings", "economy", "interface", "lifeguard", "population", "rescue", "telemetry"}},
    // The tutorial leads the player through everything below it and drives it by direct calls;
    // nothing looks up here (the registry's end-of-tutorial signal sits in buildings).
    {"tutorial",
     {"core", "buildings", "economy", "lifeguard", "population", "progression", "rescue", "telemetry"}},
    // Sound and vibration answer everyone's events and nobody listens back, so they sit on top.
    {"feedback", {"core", "interface", "lifeguard", "population", "progression", "rescue", "sharks", "telemetry"}},
};

struct Include {
  fs::path file;
  std::string target;  // the included path as written, e.g. "core/Wallet.h"
};

std::vector<Include> IncludesBelow(const fs::path& folder) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, kInclude)) found.push_back({entry.path(), m[1].str()});
  }
  return found;
}

std::string FirstComponent(const std::string& path) { return path.substr(0, path.find('/')); }

TEST(IncludeDirections, EveryGameFolderHasARowAndIncludesOnlyWhatItsRowAllows) {
  for (const auto& entry : fs::directory_iterator(kRoot / "game")) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    auto row = kGameDirections.find(folder);
    ASSERT_NE(row, kGameDirections.end()) << "game/" << folder << " has no row in the direction table";
    for (const auto& inc : IncludesBelow(entry.path())) {
      const std::string to = FirstComponent(inc.target);
      const bool allowed = to == "platform" || to == folder || row->second.contains(to);
      EXPECT_TRUE(allowed) << inc.file.lexically_relative(kRoot).string() << " includes \"" << inc.target << "\": game/"
                           << folder << " may not use " << to;
    }
  }
}

TEST(IncludeDirections, TheDirectionTableHasNoCycle) {
  // Depth-first search with the usual three colours; a grey node met again closes a cycle.
  std::map<std::string, int> colour;
  std::function<bool(const std::string&)> acyclicFrom = [&](const std::string& node) {
    colour[node] = 1;
    for (const auto& next : kGameDirections.at(node)) {
      if (!kGameDirections.contains(next)) return false;
      if (colour[next] == 1 || (colour[next] == 0 && !acyclicFrom(next))) return false;
    }
    colour[node] = 2;
    return true;
  };
  for (const auto& [node, _] : kGameDirections) {
    if (colour[node] == 0) {
      EXPECT_TRUE(acyclicFrom(node)) << "a cycle through " << node;
    }
  }
}

TEST(IncludeDirections, TheEngineIncludesOnlyItself) {
  for (const auto& inc : IncludesBelow(kRoot / "engine" / "platform"))
    EXPECT_EQ(FirstComponent(inc.target), "platform")
        << inc.file.lexically_relative(kRoot).string() << " includes \"" << inc.target << "\"";
}

TEST(IncludeDirections, ContentNeverReachesUpIntoTheHosts) {
  for (const auto& inc : IncludesBelow(kRoot / "content"))
    EXPECT_NE(FirstComponent(inc.target), "app")
        << inc.file.lexically_relative(kRoot).string() << " includes \"" << inc.target << "\"";
}

}  // namespace
