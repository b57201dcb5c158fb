#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Compat.h"

namespace tw {

class Component;
class SequenceRunner;

// What the innermost running sequence of a chain is waiting for. One per started sequence.
struct SequenceWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, EndOfFrame, Until, FixedStep };
  Kind kind = Kind::None;
  double wakeAt = 0;
  int64_t suspendFrame = 0;
  uint64_t suspendPass = 0;
  std::function<bool()> until;
};

// A timed sequence: a C++20 coroutine that waits with `co_await Wait(2.0f)`, `NextFrame()`,
// `EndOfFrame()`, `WaitRealtime(s)`, `WaitUntil(pred)` or `WaitForFixedStep()`, and can await
// another sequence, which then runs to its end first. Started with Component::StartSequence,
// it runs at once until its first wait; the runner resumes it afterwards.
class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    SequenceWait* wait = nullptr;
    Handle* leaf = nullptr;  // the root's record of the innermost running sequence
    Handle parent;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    // Frames come from a pool kept for the life of the process, so starting a sequence on the
    // running beach (a coin's drop, a throw, a blink) allocates nothing once the pool is warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it as a nested step.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  SequenceWait::Kind kind;
  double seconds = 0;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time: stands still while the time scale is 0.
inline detail::WaitAwaiter Wait(float seconds) { return {SequenceWait::Kind::GameTime, seconds, {}}; }
// Waits `seconds` of real time, whatever the time scale.
inline detail::WaitAwaiter WaitRealtime(float seconds) { return {SequenceWait::Kind::RealTime, seconds, {}}; }
// Waits until the next frame's per-frame pass.
inline detail::WaitAwaiter NextFrame() { return {SequenceWait::Kind::NextFrame, 0, {}}; }
// Waits until the end of this frame, after everything has updated and been drawn.
inline detail::WaitAwaiter EndOfFrame() { return {SequenceWait::Kind::EndOfFrame, 0, {}}; }
// Waits until after the next physics step.
inline detail::WaitAwaiter WaitForFixedStep() { return {SequenceWait::Kind::FixedStep, 0, {}}; }
// Checks `condition` once per frame from the next frame on and goes on when it holds. The
// condition may stop its own sequence (deactivating its object, say). GCC 12 destroys the
// captures of a closure written inside `co_await` twice when the sequence is stopped while it
// waits: capture pointers and numbers only, or name the condition before awaiting it.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {SequenceWait::Kind::Until, 0, std::move(condition)};
}

// A started sequence. Reads true while the sequence runs, so it doubles as a busy flag.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  bool Running() const;
  explicit operator bool() const { return Running(); }
  void Clear() { runner_ = nullptr; }

 private:
  friend class SequenceRunner;
  SequenceHandle(SequenceRunner* r, uint32_t index, uint32_t gen) : runner_(r), index_(index), gen_(gen) {}
  SequenceRunner* runner_ = nullptr;
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

// Owns and resumes every started sequence of a scene.
class SequenceRunner {
 public:
  // Keeps room for many sequences at once, so starting one on the running beach allocates nothing.
  SequenceRunner();
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  SequenceHandle Start(Component* owner, Sequence sequence);
  void Stop(const SequenceHandle& handle);
  void StopAllOf(const Component* owner);
  void StopAll();
  bool IsRunning(uint32_t index, uint32_t gen) const;
  size_t RunningCount() const;

  // Called by the frame loop at its resume points.
  void ResumeAfterFixedStep();
  void ResumeFrame();
  void ResumeEndOfFrame();

 private:
  struct Entry {
    Sequence::Handle root;
    Sequence::Handle leaf;
    SequenceWait wait;
    const Component* owner = nullptr;
    uint32_t gen = 0;
    bool active = false;
    bool executing = false;
    bool stopRequested = false;
  };
  void Resume(uint32_t index);
  void Finish(uint32_t index);
  bool Due(const Entry& e, SequenceWait::Kind pass) const;
  void ResumePass(bool fixedStep, bool endOfFrame);

  std::vector<std::unique_ptr<Entry>> entries_;
  // One past the last running entry: the walks (every pass, and every object switched off or
  // destroyed) stop there instead of going through every slot kept ready.
  uint32_t activeEnd_ = 0;
  std::vector<uint32_t> free_;
  uint64_t pass_ = 0;
};

}  // namespace tw
