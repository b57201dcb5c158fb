/*
 * Exercises the folder that holds a program's saves and logs, using a real directory on disk. Most
 * tests act through the shared DataFolder and then check the result by reading back through it, by
 * listing the directory, or by opening files directly with the standard library. The captured log
 * is part of what is checked, so it is cleared wherever a message must belong to one step.
 * Switches such as the simulated crash, the simulated read error and background writing stay on
 * until turned off, so the tests that go on to need normal behaviour reset them. The last test
 * leaves the folder alone and checks how its default place is worked out from environment
 * variables.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/clock/TimeSpan.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using testing::EngineTest;

class DataFolderTest : public EngineTest {
 protected:
  DataFolder& folder() { return DataFolder::Get(); }
  // Names of everything directly in the data folder, not looking into subfolders. Hidden names are
  // included, so a temporary file starting with a dot shows up here. Comparing the whole set with
  // one name therefore also proves that nothing was left behind.
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dataDir())) names.insert(e.path().filename().string());
    return names;
  }
};

TEST_F(DataFolderTest, WholeFileWriteReplacesTheFileAndLeavesNothingElse) {
  EXPECT_EQ(folder().Path(), dataDir());
  EXPECT_FALSE(folder().Exists("Statistics.json"));
  std::string text = "stale";
  EXPECT_FALSE(folder().ReadText("Statistics.json", text));
  // A failed read must leave the caller's string as it was, so a default put there beforehand
  // survives.
  EXPECT_EQ(text, "stale");

  // The first version is longer on purpose: if the second were written over it without truncating,
  // the tail of the first would still follow {"a":2}.
  ASSERT_TRUE(folder().WriteText("Statistics.json", "{\"a\":1, a longer first version}"));
  ASSERT_TRUE(folder().WriteText("Statistics.json", "{\"a\":2}"));
  ASSERT_TRUE(folder().ReadText("Statistics.json", text));
  EXPECT_EQ(text, "{\"a\":2}");
  EXPECT_EQ(Listing(), std::set<std::string>{"Statistics.json"});

  ASSERT_TRUE(folder().WriteText("Statistics.json", ""));
  EXPECT_TRUE(folder().Exists("Statistics.json"));
  ASSERT_TRUE(folder().ReadText("Statistics.json", text));
  EXPECT_EQ(text, "");
}

TEST_F(DataFolderTest, SaveInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
  ASSERT_TRUE(folder().WriteText("BuildingsList.json", "old and whole"));
  folder().SimulateCrashBeforeRename(true);
  // The simulated crash makes the save report failure, and the temporary file stays on disk as it
  // would after a real one.
  EXPECT_FALSE(folder().WriteText("BuildingsList.json", "new"));
  folder().SimulateCrashBeforeRename(false);

  std::string text;
  ASSERT_TRUE(folder().ReadText("BuildingsList.json", text));
  EXPECT_EQ(text, "old and whole");
  int leftovers = 0;
  // IsTempName gives a bool, so the sum counts the matching names: the old file adds 0 and the one
  // abandoned temporary file adds 1.
  for (const auto& name : Listing()) leftovers += DataFolder::IsTempName("BuildingsList.json", name);
  EXPECT_EQ(leftovers, 1);

  // The next save goes through and takes the leftover with it.
  ASSERT_TRUE(folder().WriteText("BuildingsList.json", "newer"));
  ASSERT_TRUE(folder().ReadText("BuildingsList.json", text));
  EXPECT_EQ(text, "newer");
  EXPECT_EQ(Listing(), std::set<std::string>{"BuildingsList.json"});
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
  const char* names[] = {"../escape.json", "sub/file.json", "..", ".", "", "a\\b.json", "/etc/passwd", "x..json"};
  // Where "../escape.json" would land if it were joined to the folder's path unchecked.
  auto outside = dataDir().parent_path() / "escape.json";
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Without clearing, the refusal logged for the previous name would satisfy the check for this
    // one.
    log().ClearCaptured();
    EXPECT_FALSE(folder().WriteText(name, "data"));
    EXPECT_TRUE(log().Contains("Refused file name", LogLevel::Error));
    std::string text;
    EXPECT_FALSE(folder().ReadText(name, text));
    EXPECT_FALSE(folder().Exists(name));
    EXPECT_TRUE(folder().FullPath(name).empty());
  }
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_TRUE(Listing().empty());
  EXPECT_TRUE(DataFolder::IsPlainName("Statistics.json"));
  // A single leading dot is allowed; it is the two dots in a row that get "x..json" refused above.
  EXPECT_TRUE(DataFolder::IsPlainName(".hidden"));
}

TEST_F(DataFolderTest, SetAsideCopiesAreAllKeptAndSortByTime) {
  // Three damaged versions, two of them in the same second: none replaces another.
  const char* versions[] = {"first damaged", "second damaged", "third damaged"};
  std::vector<std::string> movedTo;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(folder().WriteText("Statistics.json", versions[i]));
    std::string name;
    ASSERT_TRUE(folder().MoveAside("Statistics.json", &name));
    movedTo.push_back(name);
    EXPECT_FALSE(folder().Exists("Statistics.json"));
    // The clock moves only after the second move, so versions 0 and 1 share the stamp 090000 and
    // the second of them needs the suffix -2, while version 2 gets 090100 with no suffix.
    if (i == 1) clock().Advance(TimeSpan::FromMinutes(1));
  }
  EXPECT_EQ(movedTo[0], "Statistics.json.corrupt-20260615T090000Z");
  EXPECT_EQ(movedTo[1], "Statistics.json.corrupt-20260615T090000Z-2");
  EXPECT_EQ(movedTo[2], "Statistics.json.corrupt-20260615T090100Z");
  // The copies come back oldest first, which is the order in which they were moved.
  EXPECT_EQ(folder().AsideCopies("Statistics.json"), movedTo);
  for (int i = 0; i < 3; ++i) {
    std::string text;
    ASSERT_TRUE(folder().ReadText(movedTo[i], text));
    EXPECT_EQ(text, versions[i]);
  }
  // A copy at the next name already (planted, or from another run) is skipped, not replaced.
  ASSERT_TRUE(folder().WriteText("Statistics.json.corrupt-20260615T090100Z-2", "planted"));
  // The clock still reads 09:01:00. The plain name is held by the third version and -2 by the
  // planted file, so this move has to end at -3.
  ASSERT_TRUE(folder().WriteText("Statistics.json", "fourth"));
  std::string name;
  ASSERT_TRUE(folder().MoveAside("Statistics.json", &name));
  EXPECT_EQ(name, "Statistics.json.corrupt-20260615T090100Z-3");
  std::string text;
  ASSERT_TRUE(folder().ReadText("Statistics.json.corrupt-20260615T090100Z-2", text));
  EXPECT_EQ(text, "planted");

  EXPECT_FALSE(folder().MoveAside("Statistics.json"));  // nothing left to move
  EXPECT_TRUE(folder().Remove(movedTo[0]));
  EXPECT_TRUE(folder().Remove(movedTo[0]));  // already gone counts as gone
}

TEST_F(DataFolderTest, OnlyRegularFilesAreReadAndNothingBlocks) {
  namespace fs = std::filesystem;
  // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a plain
  // blocking open would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((dataDir() / "fifo.json").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", dataDir() / "zero.json");
  fs::create_directory(dataDir() / "folder.json");
  {
    std::ofstream big(dataDir() / "big.json", std::ios::binary);
    // Seeking to the limit and writing one byte makes the file kMaxFileBytes + 1 long, the
    // smallest size that is too large, without writing all the bytes before it.
    big.seekp(static_cast<std::streamoff>(DataFolder::kMaxFileBytes));
    big.put('x');
  }
  struct Case {
    const char* name;
    FileReadStatus status;
  } cases[] = {{"fifo.json", FileReadStatus::NotRegular},
               {"zero.json", FileReadStatus::NotRegular},
               {"folder.json", FileReadStatus::NotRegular},
               {"big.json", FileReadStatus::TooLarge},
               {"missing.json", FileReadStatus::Missing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "untouched";
    EXPECT_EQ(folder().Read(c.name, text).status, c.status);
    EXPECT_EQ(text, "untouched");
    log().ClearCaptured();
    EXPECT_FALSE(folder().ReadText(c.name, text));
    // A missing file is an ordinary answer, as on a first start, and logs no error; each other
    // status must log one.
    EXPECT_EQ(log().Contains("Could not read", LogLevel::Error), c.status != FileReadStatus::Missing);
  }
  EXPECT_TRUE(log().Contains("not found") == false);

  // Appending never writes through a FIFO (which would block) or a link.
  auto outside = dataDir() / "outside.txt";
  { std::ofstream(outside) << "keep"; }
  fs::create_symlink(outside, dataDir() / "haptics.jsonl");
  log().ClearCaptured();
  EXPECT_FALSE(folder().AppendText("haptics.jsonl", "{}\n"));
  EXPECT_FALSE(folder().AppendText("fifo.json", "{}\n"));
  EXPECT_EQ(log().Count("Could not append"), 2);
  std::ifstream in(outside);
  std::string kept;
  // Had the append gone through the link, this first line would read "keep{}".
  std::getline(in, kept);
  EXPECT_EQ(kept, "keep");
}

TEST_F(DataFolderTest, ReadWithoutPermissionIsToldApart) {
  auto path = dataDir() / "Statistics.json";
  ASSERT_TRUE(folder().WriteText("Statistics.json", "{}"));
  std::string text;
  // The simulated error comes first so that the mapping from EACCES to NoPermission is checked
  // even when the test runs as root and skips the rest.
  folder().SimulateReadError(EACCES);
  EXPECT_EQ(folder().Read("Statistics.json", text).status, FileReadStatus::NoPermission);
  folder().SimulateReadError(0);
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop reads";
  std::filesystem::permissions(path, std::filesystem::perms::none);
  EXPECT_EQ(folder().Read("Statistics.json", text).status, FileReadStatus::NoPermission);
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST_F(DataFolderTest, SaveNeverWritesThroughAPlantedLink) {
  namespace fs = std::filesystem;
  auto victim = dataDir() / "victim.txt";
  { std::ofstream(victim) << "precious"; }
  // Links at the old fixed temporary name and at the next unique ones this process would pick.
  fs::create_symlink(victim, dataDir() / ".BuildingsList.json.tmp");
  // The temporary names contain the process id and a counter, so they can be predicted. The save
  // must still succeed with links sitting on these names, and must not write to the file they
  // point at.
  for (int n = 1; n <= 20; ++n)
    fs::create_symlink(
        victim, dataDir() / (".BuildingsList.json." + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp"));
  ASSERT_TRUE(folder().WriteText("BuildingsList.json", "the save"));
  std::string text;
  ASSERT_TRUE(folder().ReadText("BuildingsList.json", text));
  EXPECT_EQ(text, "the save");
  ASSERT_TRUE(folder().ReadText("victim.txt", text));
  EXPECT_EQ(text, "precious");
}

TEST_F(DataFolderTest, HeldFileIsNotWritten) {
  ASSERT_TRUE(folder().WriteText("BuildingsList.json", "the player's"));
  // Holding a file refuses writes only; reading it still works, as the end of the test shows.
  folder().Hold("BuildingsList.json");
  EXPECT_FALSE(folder().WriteText("BuildingsList.json", "fresh"));
  EXPECT_TRUE(log().Contains("left as it is for this run", LogLevel::Error));
  std::string text;
  ASSERT_TRUE(folder().ReadText("BuildingsList.json", text));
  EXPECT_EQ(text, "the player's");
}

// Saves handed to the folder's thread: the folder reads what was saved last, a removal is not
// undone by a save queued before it, a failure there is still told, and the flushes wait for the
// leaving moments (Sync).
TEST_F(DataFolderTest, SavesInTheBackgroundKeepTheirOrderAndTheirFailures) {
  folder().WriteInBackground(true);
  // Taken as a baseline, because the checks below compare against the count at this point rather
  // than against zero.
  const int syncs = folder().SyncCount();
  for (int i = 1; i <= 20; ++i) ASSERT_TRUE(folder().WriteText("BuildingsList.json", "save " + std::to_string(i)));
  std::string text;
  // The thread may not have written all twenty saves yet, but a read must already give the last
  // one accepted.
  ASSERT_TRUE(folder().ReadText("BuildingsList.json", text));
  EXPECT_EQ(text, "save 20");
  EXPECT_EQ(folder().SyncCount(), syncs) << "nothing is flushed while playing";

  ASSERT_TRUE(folder().WriteText("Statistics.json", "{}"));
  // The save just before may still be queued. If it ran after the removal, the file would come
  // back.
  ASSERT_TRUE(folder().Remove("Statistics.json"));
  EXPECT_FALSE(folder().Exists("Statistics.json"));

  // A folder where the file should be: the rename fails on the thread, and the next call says so.
  std::filesystem::create_directories(dataDir() / "Blocked.json" / "inside");
  log().ClearCaptured();
  // True here means only that the save was accepted. The rename onto a directory fails later, and
  // Sync brings that failure into the log.
  EXPECT_TRUE(folder().WriteText("Blocked.json", "x"));
  folder().Sync();
  EXPECT_TRUE(log().Contains("Could not save", LogLevel::Error));
  EXPECT_GT(folder().SyncCount(), syncs);
  EXPECT_EQ(Listing().count("BuildingsList.json"), 1u);
  // Unlike the simulated crash, a failed rename has to clean up its own temporary file.
  for (const auto& name : Listing()) EXPECT_FALSE(DataFolder::IsTempName("Blocked.json", name)) << name;
  folder().WriteInBackground(false);
  ASSERT_TRUE(folder().ReadText("BuildingsList.json", text));
  EXPECT_EQ(text, "save 20");
}

// Appended lines wait in the kept-open file's buffer: they reach the file on the engine's timer
// (every two seconds) and at a pause, never with a system call per line.
TEST_F(DataFolderTest, AppendedLinesReachTheFileOnTheTimerAndAtThePause) {
  // Reads the file directly, not through the folder, so that lines still waiting in the buffer are
  // not counted. A file that cannot be opened also gives an empty string.
  const auto onDisk = [&] {
    std::ifstream in(dataDir() / "haptics.jsonl", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  ASSERT_TRUE(folder().AppendText("haptics.jsonl", "{\"n\":1}\n"));
  ASSERT_TRUE(folder().AppendText("haptics.jsonl", "{\"n\":2}\n"));
  EXPECT_EQ(onDisk(), "");
  engine().Run(60);
  EXPECT_EQ(onDisk(), "");
  // With the 60 frames before, this makes 121, just past two seconds at 60 frames a second, so the
  // timer has come due once.
  engine().Run(61);
  EXPECT_EQ(onDisk(), "{\"n\":1}\n{\"n\":2}\n");
  ASSERT_TRUE(folder().AppendText("haptics.jsonl", "{\"n\":3}\n"));
  engine().SendApplicationPause(true);
  EXPECT_EQ(onDisk(), "{\"n\":1}\n{\"n\":2}\n{\"n\":3}\n");
}

TEST_F(DataFolderTest, AppendTextAddsLines) {
  ASSERT_TRUE(folder().AppendText("haptics.jsonl", "{\"n\":1}\n"));
  ASSERT_TRUE(folder().AppendText("haptics.jsonl", "{\"n\":2}\n"));
  std::string text;
  // No frame has run since the appends, yet the folder's own read must include the lines still in
  // its buffer.
  ASSERT_TRUE(folder().ReadText("haptics.jsonl", text));
  EXPECT_EQ(text, "{\"n\":1}\n{\"n\":2}\n");
}

TEST_F(DataFolderTest, WithoutAFolderNothingIsWritten) {
  DataFolder none{std::filesystem::path{}};
  EXPECT_FALSE(none.WriteText("Statistics.json", "x"));
  EXPECT_FALSE(none.Exists("Statistics.json"));
  // The same write again, to show that the missing folder is logged once and not at each call.
  EXPECT_FALSE(none.WriteText("Statistics.json", "x"));
  EXPECT_EQ(log().Count("No data folder"), 1);
}

// Sets an environment variable for the length of a scope and puts the earlier state back at its
// end. A null value removes the variable, which is a different case from setting it to an empty
// one. The name is kept as a pointer, so it must outlive the object, as a string literal does.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, since the pointer from getenv may not stay valid
    // after setenv or unsetenv. If the variable was not set, old_ stays empty and the destructor
    // removes the variable again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDataFolderTest, FollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* app;
    const char* expected;
  } cases[] = {
      {"/data/xdg", "/home/p", "demo", "/data/xdg/demo"},
      {nullptr, "/home/p", "demo", "/home/p/.local/share/demo"},
      {"relative/ignored", "/home/p", "demo", "/home/p/.local/share/demo"},
      {"", "/home/p", "demo", "/home/p/.local/share/demo"},
      {nullptr, nullptr, "demo", ""},
      // The name is the application's: one that would leave the data home gives no folder.
      {"/data/xdg", "/home/p", "../escape", ""},
      {"/data/xdg", "/home/p", "a/b", ""},
      {"/data/xdg", "/home/p", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.app) + " -> " + c.expected);
    // Both variables are restored at the end of each pass, so no case sees what the one before it
    // set.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataFolder(c.app), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace tw
