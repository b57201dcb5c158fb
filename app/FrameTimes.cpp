#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace tw::app {
namespace {
constexpr double kStep = 1.01;
const double kLogStep = std::log(kStep);
}  // namespace

int FrameTimes::Bin(double micros) {
  if (!(micros > 1.0)) return 0;
  return std::min(kBins - 1, static_cast<int>(std::log(micros) / kLogStep) + 1);
}

double FrameTimes::BinTop(int bin) { return std::pow(kStep, bin); }

void FrameTimes::Add(double runSeconds, double micros) {
  if (runSeconds < kSkipSeconds || !(micros >= 0)) return;
  ++bins_[static_cast<size_t>(Bin(micros))];
  ++count_;
  sum_ += micros;
  max_ = std::max(max_, micros);
}

double FrameTimes::ShareAbove(double micros) const {
  if (count_ == 0) return 0;
  double above = 0;
  // A bin counts when all of it lies above: its bottom is the previous bin's top.
  for (int bin = 1; bin < kBins; ++bin)
    if (BinTop(bin - 1) >= micros) above += bins_[static_cast<size_t>(bin)];
  return above / count_;
}

double FrameTimes::Percentile(double fraction) const {
  if (count_ == 0) return 0;
  const double wanted = std::ceil(std::clamp(fraction, 0.0, 1.0) * count_);
  double seen = 0;
  for (int bin = 0; bin < kBins; ++bin) {
    seen += bins_[static_cast<size_t>(bin)];
    // A bin's top can overshoot the worst frame itself.
    if (seen >= wanted && seen > 0) return std::min(BinTop(bin), max_);
  }
  return max_;
}

}  // namespace tw::app
