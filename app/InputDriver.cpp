#include "app/InputDriver.h"

#include <utility>

#include "app/Autopilot.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace tw::app {

InputDriver::InputDriver(Engine& engine) : engine_(engine) {
  // Input marks its frame before we feed it, so a change fed here belongs to the frame about to
  // run, as a change the window made between frames does.
  resetsSeen_ = Input::Get().ResetCount();
  sub_ = engine.onBeginFrame.Subscribe([this] { BeforeFrame(); });
}

InputDriver::~InputDriver() {
  if (recording_ && !recordPath_.empty()) record_.Save(recordPath_);
}

bool InputDriver::Replay(const std::filesystem::path& path) {
  InputScript script;
  const bool whole = script.Load(path);
  if (!whole && script.Samples().empty()) return false;
  Replay(std::move(script));
  return true;
}

void InputDriver::Replay(InputScript script) {
  replay_ = std::move(script);
  replaying_ = true;
  autopilot_.reset();
}

void InputDriver::UseAutopilot(Autopilot::Style style) {
  if (!replaying_) autopilot_ = std::make_unique<Autopilot>(style);
}

void InputDriver::Record(std::filesystem::path path) {
  recording_ = true;
  recordPath_ = std::move(path);
}

double InputDriver::FrameTime(double measured) {
  if (!replaying_) return measured;
  return replay_.At(engine_.time().FrameCount() + 1).frameTime;
}

void InputDriver::BeforeFrame() {
  Input& input = Input::Get();
  Screen& screen = Screen::Get();
  // The frame count read here is the frame about to run.
  const int64_t frame = engine_.time().FrameCount();
  if (replaying_) {
    const PointerSample s = replay_.At(frame);
    if (s.reset && s.frame == frame) input.Reset();
    if (s.screenWidth != screen.Width() || s.screenHeight != screen.Height())
      screen.SetSize(s.screenWidth, s.screenHeight);
    // A frame that saw more presses and releases than its change shows gets them all again.
    if (s.frame == frame)
      for (int i = 0; i < s.edges; ++i) input.SetPointer(!input.PointerPressed(), s.position);
    input.SetPointer(s.down, s.position);
    input.SetKeys(static_cast<uint32_t>(s.keys));
  } else if (autopilot_) {
    autopilot_->Drive(engine_);
  }
  if (recording_) {
    PointerSample s{frame, input.PointerPressed(), input.PointerPosition()};
    s.frameTime = engine_.time().HostDeltaTime();
    s.screenWidth = screen.Width();
    s.screenHeight = screen.Height();
    s.reset = input.ResetCount() != resetsSeen_;
    s.keys = static_cast<int>(input.KeysHeld());
    // One edge (or none) is what a change of the pointer shows; more are written down.
    const int edges = static_cast<int>(input.PointerEdgesThisFrame().size());
    if (edges > 1) s.edges = edges;
    if (record_.Samples().empty()) record_.SetStartScene(engine_.scenes().ActiveSceneIndex());
    record_.Record(s);
  }
  resetsSeen_ = input.ResetCount();
}

}  // namespace tw::app
