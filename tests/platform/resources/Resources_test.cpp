/*
 * Checks how JSON files become typed records, and what is logged when a file does not fit. The
 * fixture points the shared Resources at a folder of its own; a test writes a file there with
 * WriteAsset, loads it by name and compares the record and the captured log. An asset that is
 * absent, unreadable, malformed or of another kind gives null and an error, while a bad, unknown
 * or missing field costs only that field and gives a warning. Results are remembered by name,
 * failures included, so the table tests use a new name for each case.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Resources.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using testing::EngineTest;

// Names no kind, so a "kind" in its file is passed over in silence. The defaults 1 and 10 are what
// the tests expect back for a field that is missing or refused.
struct TuningAsset {
  float delay = 1.0f;
  int perJob = 10;
};
// The listed member names are also the JSON keys, so renaming a member changes which files fill
// it.
TW_RECORD(TuningAsset, delay, perJob)

// A settings asset that names its kind, with a list of nested records.
struct PriceLine {
  std::string item;
  int price = 0;
};
TW_RECORD(PriceLine, item, price)
struct PriceList {
  // Load compares the file's "kind" with this text: a different kind refuses the asset, a missing
  // one only warns.
  static constexpr std::string_view kAssetKind = "PriceList";
  std::vector<PriceLine> lines;
  float discount = 0;
};
TW_RECORD(PriceList, lines, discount)

class ResourcesTest : public EngineTest {
 protected:
  ResourcesTest() {
    // The folder has to exist before WriteAsset runs, since std::ofstream creates a file but not
    // the folders above it.
    root_ = dataDir() / "resources";
    std::filesystem::create_directories(root_);
    Resources::Get().SetRoot(root_);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // test loads it.
  void WriteAsset(const std::string& name, const std::string& text) { std::ofstream(root_ / (name + ".json")) << text; }
  std::filesystem::path root_;
};

TEST_F(ResourcesTest, LoadsAnAssetByNameOnceAndSharesIt) {
  // The record has no field "extra"; that does not stop the load.
  WriteAsset("SettingsComponent", R"({"delay":0.25,"extra":true})");
  auto a = Resources::Get().Load<TuningAsset>("SettingsComponent");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->delay, 0.25f);
  EXPECT_EQ(a->perJob, 10);  // missing in the file: the record's default
  // Pointers are compared, so an equal copy from a second read of the file would fail here.
  EXPECT_EQ(Resources::Get().Load<TuningAsset>("SettingsComponent"), a);
}

TEST_F(ResourcesTest, MissingOrBrokenAssetsGiveNullAndAnErrorNamingThem) {
  // The first text ends in the middle of a field and does not parse. The second parses but holds
  // an array where an object is expected; both get the same message.
  WriteAsset("Broken", "{\"delay\": ");
  WriteAsset("WrongShape", R"([{"delay":1}])");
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

// A value that does not fit its field is refused with a warning naming the file and the field;
// the field keeps its default and the rest of the asset is used.
TEST_F(ResourcesTest, ValueThatDoesNotFitItsFieldKeepsTheDefaultWithAWarning) {
  // 2147483648 is one more than a 32-bit int holds, and 1e39 is above the largest float, about
  // 3.4e38. Such numbers must be refused, not wrapped or turned into infinity.
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {
      {R"({"delay":0.25,"perJob":99999999999})", "field \"perJob\": 99999999999 is outside"},
      {R"({"delay":0.25,"perJob":2147483648})", "field \"perJob\": 2147483648 is outside"},
      {R"({"delay":0.25,"perJob":1e300})", "field \"perJob\""},
      {R"({"delay":0.25,"perJob":"ten"})", "field \"perJob\": not a number"},
      {R"({"delay":1e39,"perJob":3})", "field \"delay\": 1e+39 is outside the range of a float"},
      {R"({"delay":"slow","perJob":3})", "field \"delay\": not a number"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string name = "Tuning" + std::to_string(n++);
    WriteAsset(name, c.text);
    // Without this, a warning from the case before could satisfy the checks below.
    log().ClearCaptured();
    auto asset = Resources::Get().Load<TuningAsset>(name);
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(log().Contains(c.field, LogLevel::Warning));
    EXPECT_TRUE(log().Contains(name + ".json", LogLevel::Warning));
    // The expected message tells which field is bad. With delay bad the record holds 1.0 and the
    // file's 3; with perJob bad it holds the file's 0.25 and 10.
    const bool delayBad = std::string(c.field).find("delay") != std::string::npos;
    EXPECT_EQ(asset->delay, delayBad ? 1.0f : 0.25f);
    EXPECT_EQ(asset->perJob, delayBad ? 3 : 10);
  }
}

TEST_F(ResourcesTest, AssetThatIsNotAPlainFileIsRefusedWithoutBlocking) {
  // Opening a FIFO to read normally waits for a writer, and /dev/zero has no end, so a plain open
  // and read would hang the test on either.
  ASSERT_EQ(::mkfifo((root_ / "Fifo.json").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", root_ / "Zero.json");
  for (const char* name : {"Fifo", "Zero"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Resources::Get().Load<TuningAsset>(name), nullptr);
    EXPECT_TRUE(log().Contains(std::string("Resource \"") + name + "\" could not be read", LogLevel::Error));
  }
}

// A misspelled or missing field used to read its default without a word.
TEST_F(ResourcesTest, UnknownAndMissingFieldsAreNamedWithTheFile) {
  // Each misspelling gives two warnings, one for the unknown name and one for the field it leaves
  // missing, hence the count of 4 below. List entries are numbered from 0, so the second line is
  // lines[1].
  WriteAsset("Prices",
             R"({"kind":"PriceList","lines":[{"item":"ice","price":2},{"item":"hat","prise":9}],"discont":0.5})");
  auto prices = Resources::Get().Load<PriceList>("Prices");
  ASSERT_NE(prices, nullptr) << "the asset still loads";
  EXPECT_EQ(prices->lines.size(), 2u);
  const std::string file = (root_ / "Prices.json").string();
  for (const std::string& line :
       {"Resource \"Prices\" (" + file + "): unknown field \"discont\" ignored",
        "Resource \"Prices\" (" + file + "): unknown field \"lines[1].prise\" ignored",
        "Resource \"Prices\" (" + file + "): field \"discount\" is missing; its default is used",
        "Resource \"Prices\" (" + file + "): field \"lines[1].price\" is missing; its default is used"})
    EXPECT_TRUE(log().Contains(line, LogLevel::Warning)) << line;
  EXPECT_EQ(log().Count("Prices"), 4) << "nothing about the fields that are right";
}

TEST_F(ResourcesTest, AnAssetOfAnotherKindIsRefused) {
  struct Case {
    const char* what;
    const char* text;
    bool loads;
    const char* logged;
    LogLevel level;
  } cases[] = {
      {"another kind", R"({"kind":"TuningAsset","delay":1,"perJob":2})", false,
       "is a \"TuningAsset\" asset, not \"PriceList\"; refused", LogLevel::Error},
      {"a kind that is no text", R"({"kind":7,"lines":[],"discount":0})", false, "is a 7 asset", LogLevel::Error},
      {"no kind at all", R"({"lines":[],"discount":0.1})", true, "field \"kind\" is missing; read as a \"PriceList\"",
       LogLevel::Warning},
      {"its own kind", R"({"kind":"PriceList","lines":[],"discount":0.1})", true, "", LogLevel::Info},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "Prices" + std::to_string(n++);
    WriteAsset(name, c.text);
    log().ClearCaptured();
    auto asset = Resources::Get().Load<PriceList>(name);
    EXPECT_EQ(asset != nullptr, c.loads);
    // An empty expected text means that the load must log nothing at all.
    if (*c.logged) {
      EXPECT_TRUE(log().Contains(c.logged, c.level));
    } else {
      EXPECT_TRUE(log().Captured().empty());
    }
  }
  // A type that names no kind reads the field as no field of its own, silently.
  WriteAsset("Tuning", R"({"kind":"Whatever","delay":1,"perJob":2})");
  log().ClearCaptured();
  EXPECT_NE(Resources::Get().Load<TuningAsset>("Tuning"), nullptr);
  EXPECT_TRUE(log().Captured().empty());
}

TEST_F(ResourcesTest, NewRootAndProvidedAssetsReplaceCachedOnes) {
  WriteAsset("SettingsComponent", R"({"delay":2})");
  EXPECT_EQ(Resources::Get().Load<TuningAsset>("SettingsComponent")->delay, 2.0f);

  TuningAsset provided;
  provided.perJob = 77;
  // The name was loaded from the file just before, so this shows that a provided record takes the
  // place of a cached one.
  Resources::Get().Provide("SettingsComponent", provided);
  EXPECT_EQ(Resources::Get().Load<TuningAsset>("SettingsComponent")->perJob, 77);

  auto other = dataDir() / "other";
  std::filesystem::create_directories(other);
  std::ofstream(other / "SettingsComponent.json") << R"({"delay":3})";
  // A new root drops the provided record too: the name now answers from the new folder, with delay
  // 3.
  Resources::Get().SetRoot(other);
  EXPECT_EQ(Resources::Get().Load<TuningAsset>("SettingsComponent")->delay, 3.0f);
}

TEST_F(ResourcesTest, DefaultRootIsUnderTheWorkingFolder) {
  // A separate instance, because the fixture has already changed the root of the shared one.
  Resources fresh;
  EXPECT_EQ(fresh.Root(), std::filesystem::path("assets/resources"));
  EXPECT_EQ(fresh.PathOf("Shop/Prices"), std::filesystem::path("assets/resources/Shop/Prices.json"));
  // A refused name gives an empty path. "a/../../b" goes one folder down and two up and so ends
  // above the root, while a subfolder as in "Shop/Prices" is accepted.
  EXPECT_TRUE(fresh.PathOf("/etc/passwd").empty());
  EXPECT_TRUE(fresh.PathOf("a/../../b").empty());
}

}  // namespace
}  // namespace tw
