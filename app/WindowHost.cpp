#include "app/WindowHost.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/FrameTimes.h"
#include "app/SceneRenderer.h"
#include "app/SdlMixerAudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

#ifdef __EMSCRIPTEN__
#include "app/web/BrowserHost.h"
#endif

namespace tw::app {
namespace {

bool SavePng(SDL_Renderer* renderer, const std::string& path) {
  std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path() && !std::filesystem::is_directory(target.parent_path(), ec)) {
    LogError("Screenshot: the folder '{}' does not exist", target.parent_path().string());
    return false;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    LogError("Screenshot: no surface ({})", SDL_GetError());
    return false;
  }
  // The whole output, bars included: with a viewport set, a null rectangle reads only the viewport.
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderSetViewport(renderer, nullptr);
  const SDL_Rect all{0, 0, w, h};
  bool ok = SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
  SDL_RenderSetViewport(renderer, &viewport);
  if (!ok) {
    LogError("Screenshot: the picture could not be read back ({})", SDL_GetError());
  } else if (IMG_SavePNG(surface, path.c_str()) != 0) {
    LogError("Screenshot: '{}' could not be written ({})", path, IMG_GetError());
    ok = false;
  } else {
    LogInfo("Screenshot written to {} ({}x{})", path, w, h);
  }
  SDL_FreeSurface(surface);
  return ok;
}

// Mouse and the first finger feed the one pointer; whichever starts a press owns it until it ends.
class PointerFeed {
 public:
  // Both pointers are borrowed, and the window is null when drawing offscreen.
  PointerFeed(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

  void Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID; dropping them keeps
        // one touch from being handled twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) return;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        input.SetPointer(mouseDown_, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerActive_) return;
        // Motion without a press goes through as well, with mouseDown_ false, so the pointer's
        // position follows a hovering mouse.
        input.SetPointer(mouseDown_, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
        // A finger refused here stays ignored until it lifts and touches again, because its later
        // motion and release don't match finger_.
        if (fingerActive_ || mouseDown_) return;
        fingerActive_ = true;
        finger_ = e.tfinger.fingerId;
        input.SetPointer(true, FromNormalised(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (fingerActive_ && e.tfinger.fingerId == finger_)
          input.SetPointer(true, FromNormalised(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (fingerActive_ && e.tfinger.fingerId == finger_) {
          fingerActive_ = false;
          input.SetPointer(false, FromNormalised(e.tfinger.x, e.tfinger.y));
        }
        break;
      default:
        break;
    }
  }

  // Clears the ownership flags, so a press whose release never reaches this window can't keep the
  // other device locked out.
  void Forget(Input& input) {
    mouseDown_ = false;
    fingerActive_ = false;
    input.Reset();
  }

 private:
  // Mouse events come in window units, which on a high-DPI display are larger than output pixels:
  // with a window 540 wide and an output of 1080, sx is 2 and x = 100 becomes 200.
  Vec2 FromWindow(float x, float y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    // Without a window the two sizes are made equal, which gives a scale of 1.
    if (!window_) ww = pw, wh = ph;
    float sx = static_cast<float>(pw) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(ph) / static_cast<float>(std::max(wh, 1));
    return FromOutput(x * sx, y * sy);
  }
  // SDL gives finger positions as fractions of the window, so 0.5 across an output of 1080 pixels
  // is 540.
  Vec2 FromNormalised(float x, float y) const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return FromOutput(x * static_cast<float>(pw), y * static_cast<float>(ph));
  }
  // Output pixels (origin top-left) to the game's screen: the portrait viewport, origin bottom-left.
  Vec2 FromOutput(float x, float y) const {
    SDL_Rect vp{};
    SDL_RenderGetViewport(renderer_, &vp);
    // With a viewport at y = 100 and 960 high, output y = 300 becomes 1060 - 300 = 760. Nothing is
    // clamped: a point on the bars comes out negative or beyond the viewport's size.
    return {x - static_cast<float>(vp.x), static_cast<float>(vp.y + vp.h) - y};
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  // At most one of these two flags is true, since each device's press is refused while the other
  // holds the pointer.
  bool mouseDown_ = false;
  bool fingerActive_ = false;
  SDL_FingerID finger_ = 0;
};

// The game's keys by SDL key; F11 is the host's own.
bool ToGameKey(SDL_Keycode key, Key& out) {
  switch (key) {
    case SDLK_UP:
      out = Key::Up;
      return true;
    case SDLK_DOWN:
      out = Key::Down;
      return true;
    case SDLK_LEFT:
      out = Key::Left;
      return true;
    case SDLK_RIGHT:
      out = Key::Right;
      return true;
    case SDLK_w:
      out = Key::W;
      return true;
    case SDLK_a:
      out = Key::A;
      return true;
    case SDLK_s:
      out = Key::S;
      return true;
    case SDLK_d:
      out = Key::D;
      return true;
    case SDLK_SPACE:
      out = Key::Space;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      out = Key::Enter;
      return true;
    case SDLK_ESCAPE:
      out = Key::Escape;
      return true;
    default:
      return false;
  }
}

// Dark bars over whatever of the output lies outside the game's viewport.
void DrawBars(SDL_Renderer* renderer, const SDL_Rect& viewport) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  if (viewport.x <= 0 && viewport.y <= 0 && viewport.w >= w && viewport.h >= h) return;
  // SDL places and clips fills relative to the viewport, so it is widened to the whole output to
  // reach the bars.
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 12, 18, 24, 255);
  // For a 1920x1080 output and a viewport 607 wide at x = 656, the side bars are 656 and 657 wide,
  // and the other two have no height and are skipped.
  const SDL_Rect bars[] = {{0, 0, viewport.x, h},
                           {viewport.x + viewport.w, 0, w - viewport.x - viewport.w, h},
                           {0, 0, w, viewport.y},
                           {0, viewport.y + viewport.h, w, h - viewport.y - viewport.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
  // The next events are converted before syncScreen runs again, so the game's viewport must be
  // back in place by then.
  SDL_RenderSetViewport(renderer, &viewport);
}

// Full screen over the window's display, and back. Without a window manager an X server does not
// honour the full-screen request itself (the window keeps its size while the renderer draws for
// the whole display, a quarter of the picture showing until a resize), so the window is first
// made borderless and moved over the display by hand; under a window manager that step changes
// nothing the request would not. `windowed` keeps the window's place to come back to.
void ToggleFullScreen(SDL_Window* window, SDL_Rect& windowed) {
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowed.w, windowed.h);
    SDL_SetWindowPosition(window, windowed.x, windowed.y);
    return;
  }
  SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
  SDL_GetWindowSize(window, &windowed.w, &windowed.h);
  SDL_Rect bounds{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
  }
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The frame times the window host measures on the wall clock and shows on F3: the update (the
// frame without its drawing) and the drawing with its present, which waits for the display.
struct FrameTimings {
  FrameTimes update, draw;
  bool show = false;
  char updateText[96] = "";
  char drawText[96] = "";
  double renderMicros = 0;
};

// One frame of the window host after another: events, the frame, the picture. A class so the
// browser, which owns the main loop there, can run one step per animation frame.
class WindowLoop {
 public:
  WindowLoop(Engine& engine, const WindowHostOptions& options, SDL_Renderer* renderer, SDL_Window* window,
             Input& input, PointerFeed& pointer, std::function<void()> syncScreen, FrameTimings& timings)
      : engine_(engine),
        options_(options),
        renderer_(renderer),
        window_(window),
        input_(input),
        pointer_(pointer),
        syncScreen_(std::move(syncScreen)),
        timings_(timings),
        screenshot_(!options.screenshotPath.empty()),
        frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
        last_(SDL_GetPerformanceCounter()),
        windowed_{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(options.width, 1), std::max(options.height, 1)} {}

  // False once the loop is over (window closed, the game quit, the frames or the screenshot done).
  bool Step() {
    frameStart_ = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    if (!running_) {
      // Closing the window is leaving the game: the reminders of the absence are scheduled.
      if (focused_) engine_.SendApplicationFocus(false);
      engine_.Quit();
      return false;
    }
    syncScreen_();

    double dt = 1.0 / 60.0;
    if (!screenshot_) {
      Uint64 now = SDL_GetPerformanceCounter();
      dt = std::clamp(static_cast<double>(now - last_) / frequency_, 0.0, 0.25);
      last_ = now;
    }
    if (options_.frameTime) dt = options_.frameTime(dt);
    const double runSeconds = engine_.time().UnscaledTime();
    const FrameTimes::Span update;
    timings_.renderMicros = 0;
    engine_.Frame(dt);
    const double frameMicros = update.Micros();
    ++frames_;

    if (screenshot_ && frames_ >= std::max(1, options_.screenshotFrames)) {
      exitCode_ = SavePng(renderer_, options_.screenshotPath) ? kWindowHostOk : kWindowHostFailed;
      return false;
    }
    const FrameTimes::Span present;
    if (window_) SDL_RenderPresent(renderer_);
    timings_.update.Add(runSeconds, frameMicros - timings_.renderMicros);
    timings_.draw.Add(runSeconds, timings_.renderMicros + present.Micros());
    // Twice a second is often enough to read, and keeps the text still.
    if (timings_.show && frames_ % 30 == 0) {
      std::snprintf(timings_.updateText, sizeof timings_.updateText, "update %.0f / %.0f / %.0f us",
                    timings_.update.P50(), timings_.update.P99(), timings_.update.Max());
      std::snprintf(timings_.drawText, sizeof timings_.drawText, "draw %.0f / %.0f / %.0f us", timings_.draw.P50(),
                    timings_.draw.P99(), timings_.draw.Max());
    }
    return !(engine_.QuitRequested() || (options_.maxFrames > 0 && frames_ >= options_.maxFrames));
  }

  // Waits out the rest of the frame at the target frame rate.
  void Pace() const {
    if (screenshot_) return;
    int fps = engine_.time().TargetFrameRate();
    double target = 1.0 / (fps > 0 ? fps : 60);
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / frequency_;
    if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
  }

  // The page hidden or shown (the browser's own signal, acted on at once: a hidden page runs no
  // frames). Hidden is paused and out of focus, as a phone's app switcher.
  void SetPageHidden(bool hidden) {
    if (hidden) {
      if (options_.feedPointer) pointer_.Forget(input_);
      if (!paused_) engine_.SendApplicationPause(paused_ = true);
      if (focused_) engine_.SendApplicationFocus(focused_ = false);
    } else {
      if (paused_) engine_.SendApplicationPause(paused_ = false);
      if (!focused_) engine_.SendApplicationFocus(focused_ = true);
      // The time spent hidden is no frame of the game.
      last_ = SDL_GetPerformanceCounter();
    }
  }
  // In the browser the page's visibility drives pause and focus; SDL's own window events for them
  // arrive late (a hidden page runs no frames) and are left alone.
  void FollowPageVisibility() { followPage_ = true; }

  int ExitCode() const { return exitCode_; }

 private:
  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        running_ = false;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        if (down && e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
          timings_.show = !timings_.show;
          break;
        }
        if (down && e.key.keysym.sym == SDLK_F11 && window_ && !e.key.repeat) {
          ToggleFullScreen(window_, windowed_);
          break;
        }
        // Escape is the game's (it opens the settings menu); closing the window quits.
        Key key{};
        if (options_.feedPointer && ToGameKey(e.key.keysym.sym, key)) input_.SetKey(key, down);
        break;
      }
      case SDL_WINDOWEVENT:
        if (!followPage_) HandleWindowEvent(e.window.event);
        break;
      default:
        if (options_.feedPointer) pointer_.Handle(e, input_);
        break;
    }
  }

  void HandleWindowEvent(Uint8 event) {
    switch (event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
        if (options_.feedPointer) pointer_.Forget(input_);
        engine_.SendApplicationFocus(focused_ = false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine_.SendApplicationFocus(focused_ = true);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        if (!paused_) engine_.SendApplicationPause(paused_ = true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        if (paused_) engine_.SendApplicationPause(paused_ = false);
        break;
      default:
        break;
    }
  }

  Engine& engine_;
  const WindowHostOptions& options_;
  SDL_Renderer* renderer_;
  SDL_Window* window_;
  Input& input_;
  PointerFeed& pointer_;
  std::function<void()> syncScreen_;
  FrameTimings& timings_;
  const bool screenshot_;
  const double frequency_;
  Uint64 last_;
  // The window's place before full screen, to come back to.
  SDL_Rect windowed_;
  Uint64 frameStart_ = 0;
  int frames_ = 0;
  int exitCode_ = kWindowHostOk;
  bool running_ = true;
  bool paused_ = false;
  bool focused_ = true;
  bool followPage_ = false;
};


// What the window host's frames draw with and feed from, and the loop that runs them.
struct WindowFrames {
  WindowFrames(Engine& engine, const WindowHostOptions& options, SDL_Renderer* renderer, SDL_Window* window,
               int width, int height)
      : engine(engine),
        renderer(renderer),
        width(width),
        height(height),
        sceneRenderer(std::make_unique<SceneRenderer>(renderer)),
        pointer(window, renderer),
        viewport{0, 0, width, height},
        previousRender(engine.onRender),
        loop(engine, options, renderer, window, Input::Get(), pointer, [this] { SyncScreen(); }, timings) {
    if (options.prepareRenderer) options.prepareRenderer(*sceneRenderer);
    SyncScreen();
    if (options.underlay)
      sceneRenderer->underlay = [this, &options](SDL_Renderer* r) { options.underlay(r, *sceneRenderer); };
    engine.onRender = [this, &options] {
      const FrameTimes::Span render;
      sceneRenderer->Draw(this->engine.scene());
      if (options.overlay) options.overlay(this->renderer, *sceneRenderer);
      if (timings.show && timings.updateText[0]) {
        // Two short lines on a dark panel between the top panels and the booster buttons: one
        // long line ran off both edges of a portrait screen and was lost over the balance.
        const Screen& screen = Screen::Get();
        const Vec2 center{screen.Width() * 0.5f, screen.Height() - 200.0f};
        sceneRenderer->FillRect(center, Vec2{300.0f, 72.0f}, 0.0f, Color::FromBytes(0x26, 0x32, 0x38, 0xD9));
        sceneRenderer->DrawText("median / 99% / worst", center + Vec2{0.0f, 22.0f}, 15.0f, Color{1, 1, 1, 1});
        sceneRenderer->DrawText(timings.updateText, center, 15.0f, Color{1, 1, 1, 1});
        sceneRenderer->DrawText(timings.drawText, center - Vec2{0.0f, 22.0f}, 15.0f, Color{1, 1, 1, 1});
      }
      DrawBars(this->renderer, viewport);
      timings.renderMicros = render.Micros();
    };
  }
  ~WindowFrames() {
    engine.onRender = previousRender;
    const FrameTimes& update = timings.update;
    const FrameTimes& draw = timings.draw;
    if (update.Count() > 0)
      LogInfo(
          "Frame times after the first second: update median {:.0f} us, 99th percentile {:.0f} us, worst {:.0f} us, "
          "mean {:.1f} us over {} frames, {:.2f} % over 8 ms; "
          "drawing and present median {:.0f} us, 99th percentile {:.0f} us, worst {:.0f} us",
          update.P50(), update.P99(), update.Max(), update.Mean(), update.Count(), 100.0 * update.ShareAbove(8000.0),
          draw.P50(), draw.P99(), draw.Max());
  }
  WindowFrames(const WindowFrames&) = delete;
  WindowFrames& operator=(const WindowFrames&) = delete;

  // The game keeps its portrait proportions whatever the window's shape: it is drawn into the
  // largest portrait viewport that fits, with dark bars beside it, and the interface scales with it.
  void SyncScreen() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) return;
    viewport = PortraitViewport(w, h, width, height);
    SDL_RenderSetViewport(renderer, &viewport);
    Screen& screen = Screen::Get();
    if (viewport.w != screen.Width() || viewport.h != screen.Height()) screen.SetSize(viewport.w, viewport.h);
  }

  Engine& engine;
  SDL_Renderer* renderer;
  const int width, height;
  std::unique_ptr<SceneRenderer> sceneRenderer;
  PointerFeed pointer;
  SDL_Rect viewport;
  FrameTimings timings;
  std::function<void()> previousRender;
  WindowLoop loop;
};

}  // namespace

SDL_Rect PortraitViewport(int outputWidth, int outputHeight, int aspectWidth, int aspectHeight) {
  const int w = std::max(outputWidth, 1), h = std::max(outputHeight, 1);
  // 64-bit values keep the products below from overflowing int.
  const int64_t aw = std::max(aspectWidth, 1), ah = std::max(aspectHeight, 1);
  SDL_Rect r{0, 0, w, h};
  // Compares w/h with aw/ah by cross-multiplying, which avoids rounding. 1920x1080 at 540:960
  // gives 1843200 > 583200, so the width becomes 583200 / 960 = 607 and x = 656.
  if (int64_t{w} * ah > int64_t{h} * aw) {
    r.w = std::max(1, static_cast<int>(int64_t{h} * aw / ah));  // too wide: bars left and right
    r.x = (w - r.w) / 2;
  } else {
    // An exact match also lands here and keeps the full height. 1000x2000 at 540:960 gives a
    // height of 1777 and y = 111.
    r.h = std::max(1, static_cast<int>(int64_t{w} * ah / aw));  // too tall: bars above and below
    r.y = (h - r.h) / 2;
  }
  return r;
}

int RunWindowHost(Engine& engine, const WindowHostOptions& options) {
  const bool screenshot = !options.screenshotPath.empty();
  const int width = std::max(options.width, 1);
  const int height = std::max(options.height, 1);

  bool video = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (!video) {
    if (!screenshot) {
      LogWarning("Window host: no display ({})", SDL_GetError());
      SDL_Quit();
      return kWindowHostNoDisplay;
    }
    LogInfo("Window host: no display ({}); drawing the screenshot offscreen", SDL_GetError());
  }
  const char* driver = video ? SDL_GetCurrentVideoDriver() : nullptr;
  // These drivers show nothing on a screen: fine for a screenshot, no use to play.
  const bool dummyDriver = driver && std::strcmp(driver, "dummy") == 0;
  const bool invisibleDriver = dummyDriver || (driver && std::strcmp(driver, "offscreen") == 0);
  if (invisibleDriver && !screenshot) {
    LogWarning("Window host: no display (the '{}' video driver shows nothing)", driver);
    SDL_Quit();
    return kWindowHostNoDisplay;
  }

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* offscreen = nullptr;
  if (video && !dummyDriver) {
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window) {
      Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync && !screenshot ? SDL_RENDERER_PRESENTVSYNC : 0);
      renderer = SDL_CreateRenderer(window, -1, flags);
      if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
      LogWarning("Window host: no window or renderer ({})", SDL_GetError());
      if (window) SDL_DestroyWindow(window);
      window = nullptr;
      if (!screenshot) {
        SDL_Quit();
        return kWindowHostNoDisplay;
      }
    }
  }
  if (!renderer) {
    // Screenshots without a window: a software renderer drawing into a plain surface.
    offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = offscreen ? SDL_CreateSoftwareRenderer(offscreen) : nullptr;
    if (!renderer) {
      LogError("Window host: no offscreen renderer ({})", SDL_GetError());
      if (offscreen) SDL_FreeSurface(offscreen);
      SDL_Quit();
      return kWindowHostFailed;
    }
  }
  if (window) SDL_SetWindowMinimumSize(window, 180, 320);

  AudioSystem& audio = AudioSystem::Get();
  bool installedAudio = false;
  if (options.audio && !screenshot) {
    if (auto backend = SdlMixerAudioBackend::Open()) {
      audio.SetBackend(std::move(backend));
      installedAudio = true;
    }
  }

  // On the heap: in the browser the frames run on after this function has returned.
  auto frames = std::make_unique<WindowFrames>(engine, options, renderer, window, width, height);
#ifdef __EMSCRIPTEN__
  // The page's frames use them for the page's life: nothing here is torn down.
  WindowFrames& kept = *frames.release();
  kept.loop.FollowPageVisibility();
  RunInBrowser({[&kept] { return kept.loop.Step(); }, [&kept](bool hidden) { kept.loop.SetPageHidden(hidden); },
                &kept.timings.update});
  return kWindowHostInBrowser;
#else
  while (frames->loop.Step()) frames->loop.Pace();
#endif
  const int exitCode = frames->loop.ExitCode();
  frames.reset();

  if (installedAudio) audio.SetBackend(nullptr);
  SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (offscreen) SDL_FreeSurface(offscreen);
  SDL_Quit();
  return exitCode;
}

}  // namespace tw::app
