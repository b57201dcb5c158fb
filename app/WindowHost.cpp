#include "app/WindowHost.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/SceneRenderer.h"
#include "app/SdlMixerAudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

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
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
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
  PointerFeed(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

  void Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) return;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        input.SetPointer(mouseDown_, FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerActive_) return;
        input.SetPointer(mouseDown_, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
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

  void Forget(Input& input) {
    mouseDown_ = false;
    fingerActive_ = false;
    input.Reset();
  }

 private:
  Vec2 FromWindow(float x, float y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    if (!window_) ww = pw, wh = ph;
    float sx = static_cast<float>(pw) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(ph) / static_cast<float>(std::max(wh, 1));
    return {x * sx, static_cast<float>(ph) - y * sy};
  }
  Vec2 FromNormalised(float x, float y) const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return {x * static_cast<float>(pw), (1.0f - y) * static_cast<float>(ph)};
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool mouseDown_ = false;
  bool fingerActive_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace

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

  auto sceneRenderer = std::make_unique<SceneRenderer>(renderer);
  if (options.prepareRenderer) options.prepareRenderer(*sceneRenderer);
  Input& input = Input::Get();
  Screen& screen = Screen::Get();
  PointerFeed pointer(window, renderer);
  auto syncScreen = [&] {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w > 0 && h > 0 && (w != screen.Width() || h != screen.Height())) screen.SetSize(w, h);
  };
  syncScreen();

  if (options.underlay) sceneRenderer->underlay = [&](SDL_Renderer* r) { options.underlay(r, *sceneRenderer); };
  auto previousRender = engine.onRender;
  engine.onRender = [&] {
    sceneRenderer->Draw(engine.scene());
    if (options.overlay) options.overlay(renderer, *sceneRenderer);
  };

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  int frames = 0;
  int exitCode = kWindowHostOk;
  bool running = true;
  bool paused = false;
  bool focused = true;
  while (running) {
    Uint64 frameStart = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE) running = false;
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
              if (options.feedPointer) pointer.Forget(input);
              engine.SendApplicationFocus(focused = false);
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              engine.SendApplicationFocus(focused = true);
              break;
            case SDL_WINDOWEVENT_MINIMIZED:
              if (!paused) engine.SendApplicationPause(paused = true);
              break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
              if (paused) engine.SendApplicationPause(paused = false);
              break;
            default:
              break;
          }
          break;
        default:
          if (options.feedPointer) pointer.Handle(e, input);
          break;
      }
    }
    if (!running) {
      // Closing the window is leaving the game: the reminders of the absence are scheduled.
      if (focused) engine.SendApplicationFocus(false);
      engine.Quit();
      break;
    }
    syncScreen();

    double dt = 1.0 / 60.0;
    if (!screenshot) {
      Uint64 now = SDL_GetPerformanceCounter();
      dt = std::clamp(static_cast<double>(now - last) / frequency, 0.0, 0.25);
      last = now;
    }
    if (options.frameTime) dt = options.frameTime(dt);
    engine.Frame(dt);
    ++frames;

    if (screenshot && frames >= std::max(1, options.screenshotFrames)) {
      exitCode = SavePng(renderer, options.screenshotPath) ? kWindowHostOk : kWindowHostFailed;
      break;
    }
    if (window) SDL_RenderPresent(renderer);
    if (engine.QuitRequested() || (options.maxFrames > 0 && frames >= options.maxFrames)) break;

    if (!screenshot) {
      int fps = engine.time().TargetFrameRate();
      double target = 1.0 / (fps > 0 ? fps : 60);
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
      if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }
  }

  engine.onRender = previousRender;
  sceneRenderer.reset();
  if (installedAudio) audio.SetBackend(nullptr);
  SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (offscreen) SDL_FreeSurface(offscreen);
  SDL_Quit();
  return exitCode;
}

}  // namespace tw::app
