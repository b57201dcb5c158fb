#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/math/Vec.h"

namespace tw::app {

// What the host fed one frame: the pointer, the frame time it stepped and the screen size (the
// camera and the stick read it). A sample holds from its frame until the next sample.
struct PointerSample {
  // The headless host's step, and the frame time of recordings made before frame times were kept.
  static constexpr double kDefaultFrameTime = 1.0 / 60.0;

  int64_t frame = 0;
  bool down = false;
  Vec2 position;
  double frameTime = kDefaultFrameTime;
  int screenWidth = Screen::kDefaultWidth;
  int screenHeight = Screen::kDefaultHeight;
  // The host forgot the pointer (focus lost) just before this frame: no press or release is seen.
  bool reset = false;
  // Presses and releases seen by this frame when there were more than the change from the last
  // sample shows: a finger lifted and put down again, or a tap, between two frames.
  int edges = 0;
  // The keys held (bits 1 << Key), steering and the menu's keys.
  int keys = 0;
};

// A run's input, as JSON Lines: one {"frame", "down", "x", "y", "dt", "w", "h"} record per change,
// with "keys" (the held keys as bits) while any is held, "reset": true on a frame the host forgot the pointer before,
// "edges" on a frame that saw more presses and releases than its change shows, and the start scene on the first.
// Recording a run and replaying it with the same seed gives the same run, frame for frame, also
// when the window stepped uneven frame times. Older files without "dt", "w" and "h" replay at
// 1/60 s per frame on the default screen, as they were recorded headless.
class InputScript {
 public:
  // Appends a sample if anything changed since the last one (the position only counts while the
  // pointer is down).
  void Record(const PointerSample& sample);
  void Record(int64_t frame, bool down, Vec2 position) { Record(PointerSample{frame, down, position}); }
  bool Save(const std::filesystem::path& path) const;
  // False (and a log line) when the file is missing, not a regular file, too large or damaged;
  // good lines before a bad one are kept. A line is damaged when it is not a JSON object, a field
  // has the wrong type or a value beyond its range (a frame past kMaxFrame, a position past
  // kMaxCoordinate, a frame time or screen size out of range), or its frame goes back in time.
  bool Load(const std::filesystem::path& path);
  // The same from the text of a script; `sourceName` names it in the log.
  bool Parse(std::string_view text, const std::string& sourceName);
  // The input as of `frame`: the last sample at or before it (a default sample before the first).
  PointerSample At(int64_t frame);
  const std::vector<PointerSample>& Samples() const { return samples_; }
  int64_t LastFrame() const { return samples_.empty() ? 0 : samples_.back().frame; }
  // The scene the recorded run started in (-1: not known; recordings without it started on the
  // beach). Written on the first line as "scene".
  int StartScene() const { return startScene_; }
  void SetStartScene(int scene) { startScene_ = scene; }

  // The accepted ranges of a loaded frame time (seconds) and screen side (pixels), the last frame
  // and the screen coordinate a sample may name, the largest start scene and the largest script
  // read (hours of input).
  static constexpr double kMaxFrameTime = 1.0;
  static constexpr int kMaxScreenSide = 16384;
  static constexpr int64_t kMaxFrame = int64_t{1} << 40;
  static constexpr double kMaxCoordinate = 1e6;
  static constexpr int kMaxScene = 1000;
  static constexpr size_t kMaxFileBytes = 64u << 20;
  // The most presses and releases one frame keeps.
  static constexpr int kMaxEdges = 16;
  // Every key the game reads held at once.
  static constexpr int kAllKeys = (1 << static_cast<int>(Key::Count)) - 1;

 private:
  std::vector<PointerSample> samples_;
  size_t cursor_ = 0;
  int startScene_ = -1;
};

}  // namespace tw::app
