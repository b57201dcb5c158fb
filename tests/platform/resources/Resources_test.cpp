#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/resources/Resources.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using testing::EngineTest;

struct TuningAsset {
  float delay = 1.0f;
  int perJob = 10;
};
TW_RECORD(TuningAsset, delay, perJob)

class ResourcesTest : public EngineTest {
 protected:
  ResourcesTest() {
    root_ = dataDir() / "resources";
    std::filesystem::create_directories(root_);
    Resources::Get().SetRoot(root_);
  }
  void WriteAsset(const std::string& name, const std::string& text) { std::ofstream(root_ / (name + ".json")) << text; }
  std::filesystem::path root_;
};

TEST_F(ResourcesTest, LoadsAnAssetByNameOnceAndSharesIt) {
  WriteAsset("SettingsComponent", R"({"delay":0.25,"extra":true})");
  auto a = Resources::Get().Load<TuningAsset>("SettingsComponent");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->delay, 0.25f);
  EXPECT_EQ(a->perJob, 10);  // missing in the file: the record's default
  EXPECT_EQ(Resources::Get().Load<TuningAsset>("SettingsComponent"), a);
}

TEST_F(ResourcesTest, MissingOrBrokenAssetsGiveNullAndAnErrorNamingThem) {
  WriteAsset("Broken", "{\"delay\": ");
  WriteAsset("WrongShape", R"({"delay":"slow"})");
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"UpgradesComponent", "Resource \"UpgradesComponent\" not found"},
      {"Broken", "Resource \"Broken\" is not a valid settings record"},
      {"WrongShape", "Resource \"WrongShape\" is not a valid settings record"},
      {"../secrets", "Resource \"../secrets\" refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Resources::Get().Load<TuningAsset>(c.name), nullptr);
    EXPECT_TRUE(log().Contains(c.message, LogLevel::Error));
    // Asked again (every frame, say): still null, not logged again.
    EXPECT_EQ(Resources::Get().Load<TuningAsset>(c.name), nullptr);
    EXPECT_EQ(log().Count(c.message), 1);
  }
}

TEST_F(ResourcesTest, NewRootAndProvidedAssetsReplaceCachedOnes) {
  WriteAsset("SettingsComponent", R"({"delay":2})");
  EXPECT_EQ(Resources::Get().Load<TuningAsset>("SettingsComponent")->delay, 2.0f);

  TuningAsset provided;
  provided.perJob = 77;
  Resources::Get().Provide("SettingsComponent", provided);
  EXPECT_EQ(Resources::Get().Load<TuningAsset>("SettingsComponent")->perJob, 77);

  auto other = dataDir() / "other";
  std::filesystem::create_directories(other);
  std::ofstream(other / "SettingsComponent.json") << R"({"delay":3})";
  Resources::Get().SetRoot(other);
  EXPECT_EQ(Resources::Get().Load<TuningAsset>("SettingsComponent")->delay, 3.0f);
}

TEST_F(ResourcesTest, DefaultRootIsUnderTheWorkingFolder) {
  Resources fresh;
  EXPECT_EQ(fresh.Root(), std::filesystem::path("assets/resources"));
  EXPECT_EQ(fresh.PathOf("Shop/Prices"), std::filesystem::path("assets/resources/Shop/Prices.json"));
  EXPECT_TRUE(fresh.PathOf("/etc/passwd").empty());
  EXPECT_TRUE(fresh.PathOf("a/../../b").empty());
}

}  // namespace
}  // namespace tw
