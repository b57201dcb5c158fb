#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"

namespace tw::app {

// The pointer over a run, as JSON Lines: one {"frame", "down", "x", "y"} record per change.
// Recording a run and replaying it with the same seed gives the same run, frame for frame.
struct PointerSample {
  int64_t frame = 0;
  bool down = false;
  Vec2 position;
};

class InputScript {
 public:
  // Appends a sample if the pointer changed since the last one.
  void Record(int64_t frame, bool down, Vec2 position);
  bool Save(const std::filesystem::path& path) const;
  // The largest script read (hours of input), the last frame and the screen coordinates a sample
  // may name.
  static constexpr size_t kMaxFileBytes = 64u << 20;
  static constexpr int64_t kMaxFrame = int64_t{1} << 40;
  static constexpr double kMaxCoordinate = 1e6;
  // False (and a log line) when the file is missing, not a regular file, too large or damaged (a
  // line that is not JSON, a field of the wrong type or beyond its range); good lines before a
  // bad one are kept.
  bool Load(const std::filesystem::path& path);
  // The same from the text of a script; `sourceName` names it in the log.
  bool Parse(std::string_view text, const std::string& sourceName);
  // The pointer as of `frame`: the last sample at or before it.
  PointerSample At(int64_t frame);
  const std::vector<PointerSample>& Samples() const { return samples_; }
  int64_t LastFrame() const { return samples_.empty() ? 0 : samples_.back().frame; }

 private:
  std::vector<PointerSample> samples_;
  size_t cursor_ = 0;
};

}  // namespace tw::app
