#pragma once

namespace tw::app {

// Frames a popup, window or button stays up before the autopilot taps it, as a person reads it.
inline constexpr int kReadingFrames = 40;
// How far inside a plot's edge counts as standing in it.
inline constexpr float kInside = 0.8f;

}  // namespace tw::app
