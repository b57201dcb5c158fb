#pragma once
#include <array>
#include <chrono>
#include <cstdint>

namespace tw::app {

// The host's record of how long its frames took, on the wall clock: the median, the 99th
// percentile and the worst, leaving out the first second of the run (loading and first frames).
// Kept as a fixed histogram (about 1% wide steps from 1 us to 10 s), so a frame adds nothing to
// the heap however long the run. Wall time is only reported, never given to the game.
class FrameTimes {
 public:
  using Clock = std::chrono::steady_clock;

  // A frame of `micros` that began `runSeconds` (game time) into the run.
  void Add(double runSeconds, double micros);
  int Count() const { return count_; }
  double P50() const { return Percentile(0.50); }
  double P99() const { return Percentile(0.99); }
  double Max() const { return max_; }
  double Mean() const { return count_ > 0 ? sum_ / count_ : 0; }
  // The share of the frames (0..1) that took longer than `micros`, to the histogram's 1% steps.
  double ShareAbove(double micros) const;
  void Reset() { *this = FrameTimes{}; }
  // The smallest time at or above which a `fraction` of the frames lie; 0 with no frames.
  double Percentile(double fraction) const;

  // Times one stretch of work (a frame's update, its drawing) into a FrameTimes.
  class Span {
   public:
    Span() : start_(Clock::now()) {}
    double Micros() const { return std::chrono::duration<double, std::micro>(Clock::now() - start_).count(); }

   private:
    Clock::time_point start_;
  };

  static constexpr double kSkipSeconds = 1.0;

 private:
  static constexpr int kBins = 1700;
  static int Bin(double micros);
  static double BinTop(int bin);
  std::array<uint32_t, kBins> bins_{};
  int count_ = 0;
  double sum_ = 0;
  double max_ = 0;
};

}  // namespace tw::app
