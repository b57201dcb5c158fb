#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tw::app {

// The game's update time of each frame of a run (seconds), kept for its figures: the page reports
// them in the browser, --frame-times writes them from the desktop, so the two can be compared.
// Room for `capacity` frames is taken at once; frames past it are counted in the mean and the worst
// but not in the percentiles.
class FrameTimes {
 public:
  explicit FrameTimes(size_t capacity = 60 * 60 * 10);

  void Add(double seconds);
  void Clear();

  struct Figures {
    size_t frames = 0;
    double meanMs = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double worstMs = 0;
    double shareOver8Ms = 0;  // of the frames, 0..1
  };
  Figures Compute() const;
  // One JSON object of the figures.
  std::string Json() const;
  // One frame's update in milliseconds a line; false when the file cannot be written.
  bool Write(const std::string& path) const;

 private:
  std::vector<float> samples_;
  size_t frames_ = 0;
  size_t over8_ = 0;
  double sum_ = 0;
  double worst_ = 0;
};

}  // namespace tw::app
