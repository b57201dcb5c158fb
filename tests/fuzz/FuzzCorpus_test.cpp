#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"
#include "platform/resources/Resources.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Every input kept for a fuzz target (those that once crashed or hung it, under
// tests/fuzz-corpus/<target>/, the seeds it starts from, under fuzz/seeds/<target>/, and the
// shipped file it reads) goes through the target's entry point again, here without libFuzzer: a
// fault that comes back fails.
class FuzzCorpusTest : public testing::EngineTest {
 protected:
  static std::vector<fs::path> Inputs(const std::string& target) {
    std::vector<fs::path> files;
    for (const char* root : {"tests/fuzz-corpus", "fuzz/seeds"}) {
      const fs::path dir = fs::path(TIDEWATCH_SOURCE_DIR) / root / target;
      std::error_code ec;
      for (auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().filename().string().front() != '.') files.push_back(e.path());
    }
    // The shipped data the targets read are inputs too.
    const fs::path assets = fs::path(TIDEWATCH_SOURCE_DIR) / "assets";
    if (target == "beach_layout") files.push_back(assets / "scenes" / "beach.json");
    if (target.rfind("settings_", 0) == 0) files.push_back(assets / "resources" / (target.substr(9) + ".json"));
    std::sort(files.begin(), files.end());
    return files;
  }
};

TEST_F(FuzzCorpusTest, EveryKeptInputRunsCleanly) {
  size_t count = 0;
  const fuzz::Target* targets = fuzz::Targets(count);
  size_t inputs = 0;
  for (size_t i = 0; i < count; ++i) {
    for (const fs::path& file : Inputs(targets[i].name)) {
      SCOPED_TRACE(file.string());
      std::ifstream in(file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), {});
      log().ClearCaptured();
      EXPECT_EQ(targets[i].entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0u) << "no kept inputs found";
}

}  // namespace
}  // namespace tw
