#include "platform/core/Sequence.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace tw {

namespace {

// Coroutine frames by size class. A freed frame goes back on its class's list and is never given
// back to the system; each class starts with a chunk of frames, so the first sequences of a run
// allocate nothing either. Everything runs on the main thread. Under AddressSanitizer a frame on
// a free list is poisoned (all but its link), so a frame used after its end is still caught.
class FramePool {
 public:
  static constexpr std::size_t kClasses[] = {128, 192, 256, 384, 512, 768, 1024, 1536, 2048, 3072, 4096};
  static constexpr int kClassCount = static_cast<int>(sizeof(kClasses) / sizeof(kClasses[0]));
  static constexpr int kFramesPerChunk = 32;

  // Never destroyed: a sequence may end while the process shuts down.
  static FramePool& Get() {
    static FramePool* pool = new FramePool;
    return *pool;
  }

  void* Allocate(std::size_t size) {
    const int c = ClassOf(size);
    if (c < 0) return ::operator new(size);
    if (!free_[c]) Grow(c);
    Node* node = free_[c];
    free_[c] = node->next;
    Unpoison(node, kClasses[c]);
    return node;
  }

  void Release(void* frame, std::size_t size) noexcept {
    const int c = ClassOf(size);
    if (c < 0) {
      ::operator delete(frame);
      return;
    }
    Node* node = static_cast<Node*>(frame);
    node->next = free_[c];
    free_[c] = node;
    Poison(node, kClasses[c]);
  }

 private:
  struct Node {
    Node* next;
  };

  FramePool() {
    for (int c = 0; c < kClassCount; ++c) Grow(c);
  }

  static int ClassOf(std::size_t size) {
    for (int c = 0; c < kClassCount; ++c)
      if (size <= kClasses[c]) return c;
    return -1;
  }

  void Grow(int c) {
    const std::size_t block = kClasses[c];
    // Chunks live as long as the process: frames may be freed by sequences of any later scene.
    auto* chunk = static_cast<std::byte*>(::operator new (block* kFramesPerChunk, std::align_val_t{16}));
    for (int i = kFramesPerChunk - 1; i >= 0; --i) {
      Node* node = reinterpret_cast<Node*>(chunk + block * static_cast<std::size_t>(i));
      node->next = free_[c];
      free_[c] = node;
      Poison(node, block);
    }
  }

  // The link stays readable; the rest of a free frame is off limits.
  static void Poison(Node* node, std::size_t block) {
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<std::byte*>(node) + sizeof(Node), block - sizeof(Node));
  }
  static void Unpoison(Node* node, std::size_t block) { ASAN_UNPOISON_MEMORY_REGION(node, block); }

  Node* free_[kClassCount] = {};
};

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) { return FramePool::Get().Allocate(size); }

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  FramePool::Get().Release(frame, size);
}

coro::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent) {
    if (p.leaf) *p.leaf = p.parent;
    return p.parent;
  }
  return coro::noop_coroutine();
}

coro::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  auto& up = parent.promise();
  child.wait = up.wait;
  child.leaf = up.leaf;
  child.parent = parent;
  if (child.leaf) *child.leaf = handle_;
  return handle_;
}

void detail::WaitAwaiter::await_suspend(Sequence::Handle h) {
  SequenceWait* w = h.promise().wait;
  if (!w) return;
  const Time& t = Time::Get();
  w->kind = kind;
  w->suspendFrame = t.FrameCount();
  switch (kind) {
    case SequenceWait::Kind::GameTime:
      w->wakeAt = t.TimeSinceStart() + seconds;
      break;
    case SequenceWait::Kind::RealTime:
      w->wakeAt = t.RealtimeSinceStartup() + seconds;
      break;
    default:
      w->wakeAt = 0;
      break;
  }
  w->until = std::move(until);
}

bool SequenceHandle::Running() const { return runner_ && runner_->IsRunning(index_, gen_); }

SequenceRunner::SequenceRunner() {
  constexpr uint32_t kPrepared = 128;
  entries_.reserve(kPrepared * 2);
  free_.reserve(kPrepared * 2);
  for (uint32_t i = 0; i < kPrepared; ++i) entries_.push_back(std::make_unique<Entry>());
  // Taken from the back: the lowest index first, as when the list grows one by one.
  for (uint32_t i = kPrepared; i-- > 0;) free_.push_back(i);
}

SequenceRunner::~SequenceRunner() { StopAll(); }

SequenceHandle SequenceRunner::Start(Component* owner, Sequence sequence) {
  if (!sequence.Valid()) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(entries_.size());
    entries_.push_back(std::make_unique<Entry>());
  }
  activeEnd_ = std::max(activeEnd_, index + 1);
  Entry& e = *entries_[index];
  e.root = sequence.Release();
  e.leaf = e.root;
  e.wait = {};
  e.owner = owner;
  e.active = true;
  e.stopRequested = false;
  ++e.gen;
  e.root.promise().wait = &e.wait;
  e.root.promise().leaf = &e.leaf;
  SequenceHandle handle(this, index, e.gen);
  Resume(index);  // runs until its first wait, as a started sequence should
  return handle;
}

bool SequenceRunner::IsRunning(uint32_t index, uint32_t gen) const {
  return index < entries_.size() && entries_[index]->gen == gen && entries_[index]->active &&
         !entries_[index]->stopRequested;
}

size_t SequenceRunner::RunningCount() const {
  size_t n = 0;
  for (uint32_t i = 0; i < activeEnd_; ++i) n += entries_[i]->active && !entries_[i]->stopRequested;
  return n;
}

void SequenceRunner::Stop(const SequenceHandle& handle) {
  if (handle.runner_ != this || !IsRunning(handle.index_, handle.gen_)) return;
  Entry& e = *entries_[handle.index_];
  e.stopRequested = true;
  if (!e.executing) Finish(handle.index_);
}

void SequenceRunner::StopAllOf(const Component* owner) {
  for (uint32_t i = 0; i < activeEnd_; ++i) {
    Entry& e = *entries_[i];
    if (e.active && e.owner == owner && !e.stopRequested) {
      e.stopRequested = true;
      if (!e.executing) Finish(i);
    }
  }
}

void SequenceRunner::StopAll() {
  for (uint32_t i = 0; i < activeEnd_; ++i) {
    Entry& e = *entries_[i];
    if (e.active) {
      e.stopRequested = true;
      if (!e.executing) Finish(i);
    }
  }
}

void SequenceRunner::Finish(uint32_t index) {
  Entry& e = *entries_[index];
  if (!e.active) return;
  e.active = false;
  while (activeEnd_ > 0 && !entries_[activeEnd_ - 1]->active) --activeEnd_;
  auto root = std::exchange(e.root, {});
  e.leaf = {};
  e.wait.until = nullptr;
  e.owner = nullptr;
  ++e.gen;
  free_.push_back(index);
  if (root) root.destroy();  // destroys nested sequences with it
}

void SequenceRunner::Resume(uint32_t index) {
  Entry& e = *entries_[index];
  e.executing = true;
  e.wait.kind = SequenceWait::Kind::None;
  e.leaf.resume();
  // `entries_` may have grown while it ran; re-fetch the entry.
  Entry& after = *entries_[index];
  after.executing = false;
  after.wait.suspendPass = pass_;
  if (after.stopRequested || after.root.done()) Finish(index);
}

bool SequenceRunner::Due(const Entry& e, SequenceWait::Kind pass) const {
  const Time& t = Time::Get();
  const bool laterFrame = e.wait.suspendFrame < t.FrameCount();
  switch (e.wait.kind) {
    case SequenceWait::Kind::NextFrame:
      return pass == SequenceWait::Kind::NextFrame && laterFrame;
    case SequenceWait::Kind::GameTime:
      return pass == SequenceWait::Kind::NextFrame && laterFrame && t.TimeSinceStart() + 1e-9 >= e.wait.wakeAt;
    case SequenceWait::Kind::RealTime:
      return pass == SequenceWait::Kind::NextFrame && laterFrame && t.RealtimeSinceStartup() + 1e-9 >= e.wait.wakeAt;
    case SequenceWait::Kind::Until:
      return pass == SequenceWait::Kind::NextFrame && laterFrame && (!e.wait.until || e.wait.until());
    case SequenceWait::Kind::EndOfFrame:
      return pass == SequenceWait::Kind::EndOfFrame && e.wait.suspendPass < pass_;
    case SequenceWait::Kind::FixedStep:
      return pass == SequenceWait::Kind::FixedStep && e.wait.suspendPass < pass_;
    case SequenceWait::Kind::None:
      return false;
  }
  return false;
}

void SequenceRunner::ResumePass(bool fixedStep, bool endOfFrame) {
  ++pass_;
  const auto kind = fixedStep ? SequenceWait::Kind::FixedStep
                              : (endOfFrame ? SequenceWait::Kind::EndOfFrame : SequenceWait::Kind::NextFrame);
  // One started during the pass in a slot added to the list waits for the next pass; one started
  // in a free slot already there is reached in this one, as the bound grows with it.
  const size_t count = entries_.size();
  for (uint32_t i = 0; i < count && i < activeEnd_; ++i) {
    Entry& e = *entries_[i];
    if (!e.active || e.executing || e.stopRequested) continue;
    // A condition may stop its own sequence (switching its object off, say): while it runs the
    // entry counts as executing, so the stop waits until the condition has returned.
    e.executing = true;
    const bool due = Due(e, kind);
    e.executing = false;
    if (e.stopRequested) {
      Finish(i);
    } else if (due) {
      Resume(i);
    }
  }
}

void SequenceRunner::ResumeAfterFixedStep() { ResumePass(true, false); }
void SequenceRunner::ResumeFrame() { ResumePass(false, false); }
void SequenceRunner::ResumeEndOfFrame() { ResumePass(false, true); }

}  // namespace tw
