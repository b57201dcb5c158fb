#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <fmt/format.h>

namespace tw::app {

FrameTimes::FrameTimes(size_t capacity) { samples_.reserve(capacity); }

void FrameTimes::Add(double seconds) {
  const double ms = std::max(0.0, seconds * 1000.0);
  if (samples_.size() < samples_.capacity()) samples_.push_back(static_cast<float>(ms));
  ++frames_;
  sum_ += ms;
  worst_ = std::max(worst_, ms);
  if (ms > 8.0) ++over8_;
}

void FrameTimes::Clear() {
  samples_.clear();
  frames_ = over8_ = 0;
  sum_ = worst_ = 0;
}

FrameTimes::Figures FrameTimes::Compute() const {
  Figures f;
  f.frames = frames_;
  if (frames_ == 0) return f;
  f.meanMs = sum_ / static_cast<double>(frames_);
  f.worstMs = worst_;
  f.shareOver8Ms = static_cast<double>(over8_) / static_cast<double>(frames_);
  std::vector<float> sorted(samples_);
  std::sort(sorted.begin(), sorted.end());
  auto at = [&](double q) {
    if (sorted.empty()) return 0.0;
    const auto i = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size()))) - 1;
    return static_cast<double>(sorted[std::min(i, sorted.size() - 1)]);
  };
  f.p50Ms = at(0.50);
  f.p99Ms = at(0.99);
  return f;
}

std::string FrameTimes::Json() const {
  const Figures f = Compute();
  return fmt::format(R"({{"frames":{},"meanMs":{:.4f},"p50Ms":{:.4f},"p99Ms":{:.4f},"worstMs":{:.4f},"shareOver8Ms":{:.6f}}})",
                     f.frames, f.meanMs, f.p50Ms, f.p99Ms, f.worstMs, f.shareOver8Ms);
}

bool FrameTimes::Write(const std::string& path) const {
  std::ofstream out(path);
  if (!out) return false;
  for (float ms : samples_) out << fmt::format("{:.4f}\n", ms);
  return static_cast<bool>(out);
}

}  // namespace tw::app
