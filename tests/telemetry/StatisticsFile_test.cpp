/*
 * Drives the statistics store through application runs against files in the data folder and
 * compares what it loads, logs and writes. A test either writes "Statistics.json" first or starts
 * without one, then builds the components, which load it. Changes stay in memory until a pause, a
 * quit or a direct save, and the exact JSON text is then compared. Restart followed by another
 * Build stands for the next launch: the folder's content carries over, the components do not. A
 * file written after Build comes too late for that run's load.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/core/Scene.h"
#include "platform/storage/DataFolder.h"
#include "telemetry/AnalyticsSystem.h"
#include "telemetry/Statistics.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/RecordingAnalytics.h"

namespace tw {
namespace {

// The store over a real data folder: what is in "Statistics.json" when the scene starts, what is
// written when the application pauses or quits.
class StatisticsFileTest : public testing::GameTest {
 protected:
  // Builds one object carrying the recorder, the analytics system and the store, then steps once.
  // The recorder and store members are reassigned by each call, so after a Restart use the newly
  // returned reference, not the one from the earlier run.
  Statistics& Build() {
    scene().Assemble([&] {
      GameObject& o = scene().CreateObject("Telemetry");
      recorder = &o.AddComponent<testing::RecordingAnalytics>();
      o.AddComponent<AnalyticsSystem>();
      store = &o.AddComponent<Statistics>();
    });
    Step();  // the application's calls reach started components
    return *store;
  }
  // ASSERT_TRUE needs a function returning void and leaves only this helper: a failed write marks
  // the test failed, but the calling test carries on.
  static void WriteFile(const std::string& text) { ASSERT_TRUE(DataFolder::Get().WriteText("Statistics.json", text)); }
  // The result of ReadText is dropped, so a failed read shows up only through the comparison the
  // caller makes on the text.
  static std::string ReadFile() {
    std::string text;
    DataFolder::Get().ReadText("Statistics.json", text);
    return text;
  }

  // Both pointers are null until Build has run and refer to the components of the latest run.
  Statistics* store = nullptr;
  testing::RecordingAnalytics* recorder = nullptr;
};

TEST_F(StatisticsFileTest, WrittenOnPauseAndQuitAndReadBackAtTheNextStartWithoutMirroring) {
  Statistics& s = Build();
  EXPECT_TRUE(s.IntMetrics().empty()) << "no file: an empty store";
  // Adding to a counter that does not exist yet starts it from zero, so the first save holds 1.
  s.AddMetric("session_count", 1);
  s.SetMetric("last_area", 3);
  s.SetMetric("reg_day", DateTime(2026, 6, 15, 0, 0, 0, 0, DateTimeKind::Local), DateTimeFormat::Date);
  EXPECT_FALSE(DataFolder::Get().Exists("Statistics.json")) << "a change alone writes nothing";

  engine().SendApplicationPause(false);
  EXPECT_FALSE(DataFolder::Get().Exists("Statistics.json")) << "only a pause that begins saves";
  engine().SendApplicationPause(true);
  // Entries are written in the order they were first set, and the date as its binary number, so
  // the whole text can be compared.
  EXPECT_EQ(ReadFile(), R"({"IntMetrics":[{"Name":"session_count","Value":1},{"Name":"last_area","Value":3}],)"
                        R"("DateMetrics":[{"Name":"reg_day","BinaryDate":)" +
                            std::to_string(DateTime(2026, 6, 15, 0, 0, 0, 0, DateTimeKind::Local).ToBinary()) + "}]}");

  // Changed after the pause has saved 1, so the 2 read in the next run can only come from the save
  // made on quit.
  s.AddMetric("session_count", 1);
  engine().Quit();
  Restart();
  Statistics& again = Build();
  EXPECT_EQ(again.GetIntMetric("session_count", 0), 2) << "the quit wrote the later value";
  EXPECT_EQ(again.GetIntMetric("last_area", 0), 3);
  DateTime day;
  ASSERT_TRUE(again.TryGetDateMetric("reg_day", day));
  EXPECT_EQ(day, DateTime(2026, 6, 15, 0, 0, 0, 0, DateTimeKind::Local));
  EXPECT_EQ(day.Kind(), DateTimeKind::Local);
  // This recorder was created by the second Build, so it has seen none of the changes made in the
  // first run.
  EXPECT_TRUE(recorder->metrics.empty()) << "loading mirrors nothing";
}

// A file that is not the record is kept aside under a name of its own and the store starts empty;
// the next save writes a fresh file beside the copy.
TEST_F(StatisticsFileTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"not JSON", R"({"IntMetrics":[{"Name":"session_count","Val)"},
      {"nothing in it reads", R"({"IntMetrics":"three","DateMetrics":[{"Name":5,"BinaryDate":"x"}]})"},
      {"not an object", "[1,2,3]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.text);
    // Each round expects the same error text, so a message left from the round before would
    // satisfy the check without this.
    log().ClearCaptured();
    Statistics& s = Build();
    EXPECT_TRUE(s.IntMetrics().empty());
    EXPECT_TRUE(s.DateMetrics().empty());
    EXPECT_TRUE(log().Contains("Statistics.json could not be read", LogLevel::Error));
    const auto copies = DataFolder::Get().AsideCopies("Statistics.json");
    // The list must not be empty before back() is called on it. Earlier rounds may have left
    // copies too, so the last one is compared.
    ASSERT_FALSE(copies.empty());
    std::string kept;
    ASSERT_TRUE(DataFolder::Get().ReadText(copies.back(), kept));
    EXPECT_EQ(kept, c.text) << "the damaged file is kept as it was";

    s.AddMetric("session_count", 1);
    engine().SendApplicationPause(true);
    EXPECT_EQ(ReadFile(), R"({"IntMetrics":[{"Name":"session_count","Value":1}],"DateMetrics":[]})");
    Restart();
  }
}

// One entry that does not read costs that entry alone: every other counter and date is kept, and
// the file is not set aside.
TEST_F(StatisticsFileTest, OneBadEntryCostsOnlyThatEntry) {
  // A local date's number depends on the zone in force, so it is computed here instead of being
  // written out as a constant.
  const std::string regDay = std::to_string(DateTime(2026, 6, 15, 0, 0, 0, 0, DateTimeKind::Local).ToBinary());
  const struct {
    const char* what;
    // Each case spoils just one of the two; the other is a sound entry. Their places give the
    // indexes in the warnings, IntMetrics[2] and DateMetrics[1].
    std::string badInt, badDate;  // in place of the third counter and the second date
    const char* warning;
  } cases[] = {
      {"a number that is no date", R"({"Name":"last_area","Value":2})",
       R"({"Name":"last_day","BinaryDate":4611686018427387903})", "the date \"last_day\" is 4611686018427387903"},
      {"a date of the wrong kind", R"({"Name":"last_area","Value":2})", R"({"Name":"last_day","BinaryDate":"today"})",
       "field \"DateMetrics[1].BinaryDate\": not a number"},
      {"a counter beyond an int", R"({"Name":"last_area","Value":2147483648})",
       R"({"Name":"last_day","BinaryDate":)" + regDay + "}", "field \"IntMetrics[2].Value\": 2147483648 is outside"},
      {"an entry that is no counter", "17", R"({"Name":"last_day","BinaryDate":)" + regDay + "}",
       "field \"IntMetrics[2]\": not an object; the entry is left out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(R"({"IntMetrics":[{"Name":"session_count","Value":5},{"Name":"total_money","Value":900},)" + c.badInt +
              R"(],"DateMetrics":[{"Name":"reg_day","BinaryDate":)" + regDay + "}," + c.badDate + "]}");
    log().ClearCaptured();
    Statistics& s = Build();
    EXPECT_EQ(s.GetIntMetric("session_count", 0), 5);
    EXPECT_EQ(s.GetIntMetric("total_money", 0), 900);
    DateTime day;
    ASSERT_TRUE(s.TryGetDateMetric("reg_day", day));
    EXPECT_EQ(day, DateTime(2026, 6, 15, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_TRUE(log().Contains(c.warning, LogLevel::Warning));
    EXPECT_FALSE(log().Contains("could not be read", LogLevel::Error));
    EXPECT_TRUE(DataFolder::Get().AsideCopies("Statistics.json").empty());
    Restart();
  }
}

TEST_F(StatisticsFileTest, AClearedFileIsAnEmptyStoreAndDuplicateNamesKeepTheirLastValue) {
  WriteFile("");
  EXPECT_TRUE(Build().IntMetrics().empty());
  EXPECT_TRUE(log().Captured().empty()) << "an erased file is no damage";
  Restart();

  // The second "a" overwrites the value in the first one's slot: a=1, b=2, a=3 gives a=3, b=2.
  WriteFile(R"({"IntMetrics":[{"Name":"a","Value":1},{"Name":"b","Value":2},{"Name":"a","Value":3}],)"
            R"("DateMetrics":[{"Name":"d","BinaryDate":5},{"Name":"d","BinaryDate":7}]})");
  Statistics& s = Build();
  EXPECT_TRUE(log().Contains("the metric \"a\" appears more than once; keeping its last value 3", LogLevel::Warning));
  EXPECT_TRUE(log().Contains("the date \"d\" appears more than once", LogLevel::Warning));
  ASSERT_EQ(s.IntMetrics().size(), 2u);
  EXPECT_EQ(s.IntMetrics()[0], (std::pair<std::string, int>{"a", 3})) << "at the place it first had";
  EXPECT_EQ(s.IntMetrics()[1], (std::pair<std::string, int>{"b", 2}));
  ASSERT_EQ(s.DateMetrics().size(), 1u);
  // 5 and 7 have neither kind bit set, so no zone shift applies and the ticks equal the number in
  // the file.
  EXPECT_EQ(s.DateMetrics()[0].second.Ticks(), 7);
  EXPECT_TRUE(DataFolder::Get().AsideCopies("Statistics.json").empty()) << "a duplicate is no reason to set it aside";

  Statistics::ClearData();
  EXPECT_EQ(ReadFile(), "");
  EXPECT_EQ(s.GetIntMetric("a", 0), 3) << "the live store keeps its values";
}

// Local dates are stored as universal ticks with the local flag: a summer and a winter date in a
// zone with summer time, a universal date and one of no kind, and the int limits, as another
// program wrote them, come back intact and are written back as the same text.
TEST_F(StatisticsFileTest, AFileFromAnotherProgramIsReadIntactAndWrittenBackTheSame) {
  // Central European rules in POSIX form: one hour ahead of universal time in winter, two from the
  // last Sunday of March to the last Sunday of October. tzset makes the C library take up the
  // changed variable.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  // The destructor also runs when an ASSERT leaves the test early, so the process goes back to UTC
  // either way.
  struct RestoreZone {
    ~RestoreZone() {
      setenv("TZ", "UTC", 1);
      tzset();
    }
  } restore;
  const DateTime summerLocal(2026, 7, 1, 0, 0, 0, 0, DateTimeKind::Local);
  const DateTime winterLocal(2025, 12, 24, 0, 0, 0, 0, DateTimeKind::Local);
  // Half an hour after summer time begins in this zone, at 01:00 universal time. A universal date
  // must pass through without any shift.
  const DateTime utc(2026, 3, 29, 1, 30, 0, 0, DateTimeKind::Utc);
  const DateTime unspecified(2024, 2, 29, 12, 0, 0, 0, DateTimeKind::Unspecified);
  // The numbers as the other program computed them: universal ticks plus the kind's bit.
  const auto local = [](int64_t utcTicks) {
    // Bit 63 marks a local date. The work is done unsigned because that bit is the sign bit, so
    // local dates appear in the file as negative numbers.
    return static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | (1ull << 63));
  };
  // Local midnight on 1 July is 22:00 universal time on 30 June, hence two hours off; the December
  // date below is only one hour off. The offsets are spelled out rather than taken from ToBinary,
  // so the expected numbers do not depend on the conversion being tested.
  const int64_t summerBinary = local(summerLocal.Ticks() - 2 * TimeSpan::kTicksPerHour);
  const int64_t winterBinary = local(winterLocal.Ticks() - 1 * TimeSpan::kTicksPerHour);
  const int64_t utcBinary = static_cast<int64_t>(static_cast<uint64_t>(utc.Ticks()) | (1ull << 62));
  const std::string text =
      R"({"IntMetrics":[{"Name":"session_count","Value":12},{"Name":"total_money","Value":2147483647},)"
      R"({"Name":"debt","Value":-2147483648},{"Name":"average_fps","Value":0}],"DateMetrics":[)"
      R"({"Name":"reg_day","BinaryDate":)" +
      std::to_string(winterBinary) + R"(},{"Name":"last_day","BinaryDate":)" + std::to_string(summerBinary) +
      R"(},{"Name":"server_day","BinaryDate":)" + std::to_string(utcBinary) + R"(},{"Name":"plain","BinaryDate":)" +
      std::to_string(unspecified.Ticks()) + "}]}";
  WriteFile(text);

  Statistics& s = Build();
  EXPECT_TRUE(log().Captured().empty());
  EXPECT_EQ(s.GetIntMetric("session_count", 0), 12);
  EXPECT_EQ(s.GetIntMetric("total_money", 0), INT_MAX);
  EXPECT_EQ(s.GetIntMetric("debt", 0), INT_MIN);
  // The fallback is -1 so that a stored zero can be told from a missing counter.
  EXPECT_EQ(s.GetIntMetric("average_fps", -1), 0);
  const struct {
    const char* name;
    DateTime expected;
  } dates[] = {{"reg_day", winterLocal}, {"last_day", summerLocal}, {"server_day", utc}, {"plain", unspecified}};
  for (const auto& d : dates) {
    SCOPED_TRACE(d.name);
    DateTime read;
    ASSERT_TRUE(s.TryGetDateMetric(d.name, read));
    EXPECT_EQ(read.Ticks(), d.expected.Ticks());
    EXPECT_EQ(read.Kind(), d.expected.Kind());
  }
  // Nothing was changed since loading, so matching text shows that entry order, kind bits and both
  // zone offsets survive the round trip.
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(ReadFile(), text);
}

}  // namespace
}  // namespace tw
