/*
 * Stamps each pointer or key change with the engine frame it belongs to; the "this frame" queries
 * compare that stamp with the current frame count, so no flags need clearing when a frame ends.
 * The begin and end events tell FrameOfChange whether a frame is running. Pointer edges are also
 * queued, which keeps several changes within one frame apart.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/diagnostics/StateHash.h"

namespace tw {

Input::Input() {
  // The array starts as zeros, which would read as every key pressed in frame 0.
  keyPressFrame_.fill(-1);
  Engine& engine = Engine::Current();
  beginSub_ = engine.onBeginFrame.Subscribe([this] { frameBegun_ = Time::Get().FrameCount(); });
  endSub_ = engine.onEndFrame.Subscribe([this] { frameEnded_ = Time::Get().FrameCount(); });
}

Input& Input::Get() { return Engine::Current().Service<Input>(); }

// While frame 7 runs a change is stamped 7; once its end event has come, 8.
int64_t Input::FrameOfChange() const {
  int64_t now = Time::Get().FrameCount();
  bool inFrame = frameBegun_ == now && frameEnded_ != now;
  return inFrame ? now : now + 1;
}

bool Input::PointerPressedThisFrame() const { return pressFrame_ == Time::Get().FrameCount(); }
bool Input::PointerReleasedThisFrame() const { return releaseFrame_ == Time::Get().FrameCount(); }

std::span<const PointerEdge> Input::PointerEdgesThisFrame() const {
  // Edges are queued in frame order, so this frame's are one run between older and later ones.
  const int64_t now = Time::Get().FrameCount();
  size_t first = 0;
  while (first < edgeCount_ && edges_[first].frame < now) ++first;
  size_t last = first;
  while (last < edgeCount_ && edges_[last].frame == now) ++last;
  return {edges_.data() + first, last - first};
}

void Input::QueueEdge(bool down, Vec2 position, int64_t frame) {
  // Edges of frames already over are dropped; when still full, the oldest goes.
  const int64_t now = Time::Get().FrameCount();
  size_t keepFrom = 0;
  while (keepFrom < edgeCount_ && edges_[keepFrom].frame < now) ++keepFrom;
  // A full queue with nothing outdated gives up one edge, so the append below always has room.
  if (keepFrom == 0 && edgeCount_ == kMaxEdges) keepFrom = 1;
  for (size_t i = keepFrom; i < edgeCount_; ++i) edges_[i - keepFrom] = edges_[i];
  edgeCount_ -= keepFrom;
  edges_[edgeCount_++] = {down, position, frame};
}

void Input::SetPointer(bool down, Vec2 screenPosition) {
  position_ = screenPosition;
  // A move without a press or release updates the position only and queues no edge.
  if (down == down_) return;
  const int64_t frame = FrameOfChange();
  if (down) {
    pressFrame_ = frame;
  } else {
    releaseFrame_ = frame;
  }
  QueueEdge(down, screenPosition, frame);
  down_ = down;
}

bool Input::KeyPressedThisFrame(Key key) const {
  const auto i = static_cast<size_t>(key);
  return i < kKeyCount && keyPressFrame_[i] == Time::Get().FrameCount();
}

void Input::SetKey(Key key, bool down) {
  const auto i = static_cast<size_t>(key);
  // A repeated "down" for a held key is ignored, so it does not count as a new press.
  if (i >= kKeyCount || KeyHeld(key) == down) return;
  if (down) {
    keys_ |= Bit(key);
    keyPressFrame_[i] = FrameOfChange();
  } else {
    // The press frame stays, so a key tapped and let go within one frame still reads as pressed in
    // it.
    keys_ &= ~Bit(key);
  }
}

void Input::SetKeys(uint32_t held) {
  // Going through SetKey stamps only keys that changed. A value of 5 (bits 0 and 2) holds Up and
  // Left and releases the rest.
  for (size_t i = 0; i < kKeyCount; ++i) SetKey(static_cast<Key>(i), (held & (1u << i)) != 0);
}

// The last position is kept, and a pointer that was down reports no release.
void Input::Reset() {
  down_ = false;
  keys_ = 0;
  keyPressFrame_.fill(-1);
  pressFrame_ = -1;
  releaseFrame_ = -1;
  edgeCount_ = 0;
  ++resetCount_;
}

void Input::HashState(StateHash& hash) const {
  hash.Add(down_).Add(position_).Add(pressFrame_).Add(releaseFrame_).Add(keys_);
  for (int64_t frame : keyPressFrame_) hash.Add(frame);
}

}  // namespace tw
