#pragma once
#include <functional>
#include <string>

#include <SDL.h>

#include "app/SceneRenderer.h"

namespace tw {
class Engine;
}

namespace tw::app {

struct WindowHostOptions {
  int width = 540;
  int height = 960;
  // Render `screenshotFrames` frames, write this PNG and return (no window needed).
  std::string screenshotPath;
  int screenshotFrames = 120;
  bool vsync = true;
  // Game-specific drawing after the scene and the interface.
  std::function<void(SDL_Renderer*, SceneRenderer&)> overlay;
  // Called once the scene renderer exists (the game's icon drawer is set here).
  std::function<void(SceneRenderer&)> prepareRenderer;
  // Drawn over the world and under the interface.
  std::function<void(SDL_Renderer*, SceneRenderer&)> underlay;
  std::string title = "Tidewatch";
  // Stop after this many frames (0: until the window is closed or the game quits).
  int maxFrames = 0;
  // Open an audio device (falls back to silence when there is none).
  bool audio = true;
  // The frame time to step, given the measured one (a replay hands back the recorded one).
  std::function<double(double)> frameTime;
  // Feed the mouse and fingers to Input (off while a replay plays the pointer).
  bool feedPointer = true;
};

// Exit codes of RunWindowHost.
inline constexpr int kWindowHostOk = 0;
inline constexpr int kWindowHostFailed = 1;
// No display could be opened: the caller may fall back to the headless host.
inline constexpr int kWindowHostNoDisplay = 2;
// In the browser: the frames were handed to the page, which calls them after the return; the
// caller keeps the engine and the options alive for the page's life.
inline constexpr int kWindowHostInBrowser = 3;

// The largest rectangle of the aspect aspectWidth:aspectHeight centred in an output of the given
// size (pixels, origin top-left).
SDL_Rect PortraitViewport(int outputWidth, int outputHeight, int aspectWidth, int aspectHeight);

// Runs the engine in an SDL2 window (portrait, resizable) until it is closed or the game quits:
// the mouse and the first finger feed Input, the window size feeds Screen, frames are paced to the
// target frame rate and the scene is drawn through SceneRenderer. With a screenshot path it steps
// exactly 1/60 s per frame and, when no window can be made (no display, the dummy video driver),
// draws into an offscreen surface instead.
int RunWindowHost(Engine& engine, const WindowHostOptions& options);

}  // namespace tw::app
