/*
 * Checks that debug lines reach the log file only after SetShowDebug(true), while a capture holds
 * them either way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/diagnostics/Log.h"

namespace tw {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Debug lines stay out of the player's terminal and log file unless asked for; a capture
// (tests) always sees them.
TEST(LogTest, DebugLinesAreShownOnlyWhenAsked) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("tw-log-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The enclosing block destroys the log before the file is read below.
    Log log;
    log.SetEcho(false);
    log.OpenFile(dir / "tidewatch.log");
    log.StartCapture();
    log.Write(LogLevel::Debug, "hidden detail");
    log.Write(LogLevel::Info, "ordinary line");
    // Affects only lines written from here on; the debug line already written is not added to the
    // file afterwards.
    log.SetShowDebug(true);
    log.Write(LogLevel::Debug, "asked-for detail");
    EXPECT_TRUE(log.Contains("hidden detail", LogLevel::Debug));
    EXPECT_TRUE(log.Contains("asked-for detail", LogLevel::Debug));
  }
  const std::string text = ReadAll(dir / "tidewatch.log");
  EXPECT_EQ(text.find("hidden detail"), std::string::npos);
  EXPECT_NE(text.find("[info] ordinary line"), std::string::npos);
  EXPECT_NE(text.find("[debug] asked-for detail"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tw
