#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/diagnostics/StateHash.h"

namespace tw {

Input::Input() {
  Engine& engine = Engine::Current();
  beginSub_ = engine.onBeginFrame.Subscribe([this] { frameBegun_ = Time::Get().FrameCount(); });
  endSub_ = engine.onEndFrame.Subscribe([this] { frameEnded_ = Time::Get().FrameCount(); });
}

Input& Input::Get() { return Engine::Current().Service<Input>(); }

int64_t Input::FrameOfChange() const {
  int64_t now = Time::Get().FrameCount();
  bool inFrame = frameBegun_ == now && frameEnded_ != now;
  return inFrame ? now : now + 1;
}

bool Input::PointerPressedThisFrame() const { return pressFrame_ == Time::Get().FrameCount(); }
bool Input::PointerReleasedThisFrame() const { return releaseFrame_ == Time::Get().FrameCount(); }

void Input::SetPointer(bool down, Vec2 screenPosition) {
  position_ = screenPosition;
  if (down == down_) return;
  if (down) {
    pressFrame_ = FrameOfChange();
  } else {
    releaseFrame_ = FrameOfChange();
  }
  down_ = down;
}

void Input::Reset() {
  down_ = false;
  pressFrame_ = -1;
  releaseFrame_ = -1;
  ++resetCount_;
}

void Input::HashState(StateHash& hash) const { hash.Add(down_).Add(position_).Add(pressFrame_).Add(releaseFrame_); }

}  // namespace tw
