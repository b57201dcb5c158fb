/*
 * Checks how Log treats the file it is given: it refuses a FIFO or a symbolic link under the log's
 * name, and it keeps the file under a size limit by rotating it. The case that might block runs in
 * a forked child with a time limit, so a hang fails the test instead of stopping the whole run.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/diagnostics/Log.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using testing::EngineTest;

std::string ReadWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `body` in a child process; true when it finished on its own within the time.
bool FinishesWithin(std::chrono::milliseconds limit, const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The child leaves through _exit, which skips the destructors and exit handlers copied from
    // the test process.
    body();
    ::_exit(0);
  }
  const auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    // WNOHANG makes this a poll. A child that crashed or returned another code counts as a failure
    // too.
    if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  // Reached only when time ran out; the child has been killed and reaped by now, so no zombie
  // remains.
  return false;
}

class LogFileTest : public EngineTest {
 protected:
  std::filesystem::path LogPath() const { return dataDir() / "tidewatch.log"; }
};

TEST_F(LogFileTest, FifoOrLinkAtTheLogsNameIsRefusedWithoutBlocking) {
  // Opening a FIFO for writing normally blocks until a reader appears, and nobody reads this one.
  ASSERT_EQ(::mkfifo(LogPath().c_str(), 0644), 0);
  EXPECT_TRUE(FinishesWithin(std::chrono::seconds(5), [&] {
    Log log;
    log.SetEcho(false);
    log.OpenFile(LogPath());
    log.Write(LogLevel::Info, "a line");
  }));
  // Repeated in this process because whatever the child's log captured is gone with the child.
  Log log;
  log.SetEcho(false);
  log.StartCapture();
  log.OpenFile(LogPath());
  EXPECT_TRUE(log.Contains("Could not open the log file", LogLevel::Warning));

  std::filesystem::remove(LogPath());
  auto victim = dataDir() / "victim.txt";
  { std::ofstream(victim) << "precious"; }
  std::filesystem::create_symlink(victim, LogPath());
  log.OpenFile(LogPath());
  log.Write(LogLevel::Error, "must not land in the victim");
  // Unchanged text means the link's target was neither truncated nor appended to.
  EXPECT_EQ(ReadWhole(victim), "precious");
}

TEST_F(LogFileTest, FileIsCappedAndRotated) {
  Log log;
  log.SetEcho(false);
  log.SetFileLimit(1000);
  log.OpenFile(LogPath());
  const std::string line(90, 'x');
  // With its prefix a line takes at least 97 bytes, so 100 lines exceed the limit of 1000 more
  // than nine times and force rotations.
  for (int i = 0; i < 100; ++i) log.Write(LogLevel::Info, line);
  auto older = LogPath();
  older += ".1";
  EXPECT_LE(std::filesystem::file_size(LogPath()), 1000u);
  EXPECT_LE(std::filesystem::file_size(older), 1000u);
  // The older file must be nearly full, which rules out rotating too early.
  EXPECT_GT(std::filesystem::file_size(older), 800u);
  // The newest lines are in the current file.
  EXPECT_NE(ReadWhole(LogPath()).find("[info] " + line), std::string::npos);
}

}  // namespace
}  // namespace tw
