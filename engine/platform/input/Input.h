#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "platform/core/Event.h"
#include "platform/math/Vec.h"

namespace tw {

class StateHash;

// One press or release of the pointer, in the order they came.
struct PointerEdge {
  bool down = false;
  Vec2 position{};
  int64_t frame = 0;
};

// The keys the game reads (a desktop keyboard beside the touch screen).
enum class Key : uint8_t { Up, Down, Left, Right, W, A, S, D, Space, Enter, Escape, Count };

// The primary pointer: the first finger on a touch screen or the left mouse button; both feed
// the same state. The host (or a test, or a replay) calls SetPointer; the game reads it.
// "This frame" means the engine frame in which the change is seen: a change made between frames
// belongs to the next frame, one made during a frame to that frame.
class Input {
 public:
  Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // The engine's Input service (created on first use).
  static Input& Get();

  // 1 while the pointer is down, else 0 (a mouse press counts as a touch).
  int TouchCount() const { return down_ ? 1 : 0; }
  // Where the first touch is (the last known pointer position when there is none).
  Vec2 TouchPosition() const { return position_; }
  bool PointerPressed() const { return down_; }
  bool PointerPressedThisFrame() const;
  bool PointerReleasedThisFrame() const;
  // Screen pixels, origin bottom-left, y up.
  Vec2 PointerPosition() const { return position_; }
  // Every press and release of this frame, oldest first: a finger lifted and put down again
  // within one frame shows as a release and a press here though the pointer only reads "down".
  std::span<const PointerEdge> PointerEdgesThisFrame() const;

  void SetPointer(bool down, Vec2 screenPosition);

  // Keys: held now, and pressed in this frame (a change made between frames belongs to the next
  // frame, as the pointer's does).
  bool KeyHeld(Key key) const { return (keys_ & Bit(key)) != 0; }
  bool KeyPressedThisFrame(Key key) const;
  void SetKey(Key key, bool down);
  // Every held key as bits (1 << Key), for recording; SetKeys sets them all at once.
  uint32_t KeysHeld() const { return keys_; }
  void SetKeys(uint32_t held);

  // Forgets the pointer and the keys (focus lost, window left): released, no edges pending.
  void Reset();
  // How many times Reset ran: a recording notes a reset, as it drops the pending edges.
  int64_t ResetCount() const { return resetCount_; }
  // What the game can read (the pointer and the frames of its last press and release), for a
  // run's fingerprint.
  void HashState(StateHash& hash) const;

 private:
  int64_t FrameOfChange() const;
  void QueueEdge(bool down, Vec2 position, int64_t frame);

  // Enough for any frame a hand can make; past it the oldest edges go first.
  static constexpr size_t kMaxEdges = 16;
  std::array<PointerEdge, kMaxEdges> edges_{};
  size_t edgeCount_ = 0;

  bool down_ = false;
  Vec2 position_{};
  int64_t pressFrame_ = -1;
  int64_t releaseFrame_ = -1;
  int64_t frameBegun_ = -1;
  int64_t frameEnded_ = -1;
  int64_t resetCount_ = 0;
  static constexpr uint32_t Bit(Key key) { return 1u << static_cast<uint32_t>(key); }
  static constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
  uint32_t keys_ = 0;
  std::array<int64_t, kKeyCount> keyPressFrame_{};
  Subscription beginSub_;
  Subscription endSub_;
};

}  // namespace tw
