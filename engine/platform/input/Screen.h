#pragma once

namespace tw {

// The drawable size in pixels; the window host keeps it up to date, headless runs keep the
// portrait default.
class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  static Screen& Get();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Sizes below 1 pixel are refused with a log line (the previous size stays).
  void SetSize(int width, int height);

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

}  // namespace tw
