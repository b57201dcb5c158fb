#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/StaticState.h"

namespace tw {

namespace detail {
struct EventListenersBase {
  virtual ~EventListenersBase() = default;
  virtual void Remove(uint64_t id) = 0;
  virtual bool Has(uint64_t id) const = 0;
};
}  // namespace detail

// Unsubscribes when it goes out of scope (or on Reset), so a subscribe cannot outlive its
// listener. Safe if the event itself is gone first.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventListenersBase> event, uint64_t id) : event_(std::move(event)), id_(id) {}
  Subscription(Subscription&& o) noexcept : event_(std::move(o.event_)), id_(std::exchange(o.id_, 0)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      event_ = std::move(o.event_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (id_ != 0) {
      if (auto e = event_.lock()) e->Remove(id_);
      id_ = 0;
    }
    event_.reset();
  }
  // Still subscribed: neither reset nor dropped by the event (Clear, RemoveCodeListeners).
  // Lets go of the listener without unsubscribing it: it stays for the life of the event.
  void Release() {
    id_ = 0;
    event_.reset();
  }
  bool Active() const {
    if (id_ == 0) return false;
    auto e = event_.lock();
    return e && e->Has(id_);
  }

 private:
  std::weak_ptr<detail::EventListenersBase> event_;
  uint64_t id_ = 0;
};

// A synchronous event. Listeners are called in subscription order. A listener may subscribe or
// unsubscribe anyone (itself included) while the event is being raised: removed listeners are not
// called again, listeners added during a raise are called from the next raise on.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : listeners_(std::make_shared<Listeners>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) { return Add(std::move(handler), false); }
  // A listener that belongs to the scene's wiring (what a designer sets up on the object) rather
  // than to code that runs: it stays for the life of the event, and RemoveCodeListeners leaves it
  // in place. Capture only what is safe to reach as long as the event lives (Refs, not pointers).
  void SubscribeScene(Handler handler) {
    Subscription s = Add(std::move(handler), true);
    s.Release();
  }

  void Raise(Args... args) const {
    Listeners& l = *listeners_;
    auto keepAlive = listeners_;  // a listener may destroy the event's owner
    const size_t count = l.entries.size();
    ++l.raising;
    for (size_t i = 0; i < count && i < l.entries.size(); ++i) {
      if (l.entries[i].id != 0) l.entries[i].handler(args...);
    }
    if (--l.raising == 0 && l.dirty) l.Compact();
  }
  void operator()(Args... args) const { Raise(args...); }

  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& e : listeners_->entries) n += e.id != 0;
    return n;
  }
  // Drops every listener that code subscribed with Subscribe; scene listeners stay. Their
  // subscriptions become inactive; during a raise the dropped listeners not yet called are skipped.
  void RemoveCodeListeners() {
    Listeners& l = *listeners_;
    for (auto& e : l.entries)
      if (!e.scene) e.id = 0;
    if (l.raising == 0) {
      l.Compact();
    } else {
      l.dirty = true;
    }
  }
  // Drops every listener; their subscriptions become inactive. During a raise the listeners not
  // yet called are skipped, as if each had been unsubscribed.
  void Clear() {
    for (auto& e : listeners_->entries) e.id = 0;
    listeners_->dirty = true;
    listeners_ = std::make_shared<Listeners>();
  }

 private:
  struct Entry {
    uint64_t id;
    Handler handler;
    bool scene = false;
  };

  Subscription Add(Handler handler, bool scene) {
    uint64_t id = listeners_->nextId++;
    listeners_->entries.push_back({id, std::move(handler), scene});
    return Subscription(listeners_, id);
  }
  struct Listeners : detail::EventListenersBase {
    // A deque so that a listener subscribing during a raise cannot move the handler being run.
    std::deque<Entry> entries;
    uint64_t nextId = 1;
    int raising = 0;
    bool dirty = false;
    void Remove(uint64_t id) override {
      for (auto& e : entries) {
        if (e.id == id) {
          e.id = 0;
          if (raising == 0) {
            Compact();
          } else {
            dirty = true;
          }
          return;
        }
      }
    }
    bool Has(uint64_t id) const override {
      for (const auto& e : entries)
        if (e.id == id) return true;
      return false;
    }
    void Compact() {
      std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
      dirty = false;
    }
  };
  std::shared_ptr<Listeners> listeners_;
};

// A process-wide event (`static inline StaticEvent<int> OnThing;`): every listener is dropped with
// the rest of the game-wide state when a scene is torn down.
template <class... Args>
class StaticEvent : public Event<Args...> {
 public:
  StaticEvent() : resetId_(StaticState::Register([this] { this->Clear(); })) {}
  ~StaticEvent() { StaticState::Unregister(resetId_); }

 private:
  StaticState::Id resetId_;
};

// Holds several subscriptions of one component; clearing it unsubscribes them all.
class Subscriptions {
 public:
  void Add(Subscription s) { subs_.push_back(std::move(s)); }
  Subscriptions& operator+=(Subscription s) {
    Add(std::move(s));
    return *this;
  }
  void Clear() { subs_.clear(); }
  bool Empty() const { return subs_.empty(); }

 private:
  std::vector<Subscription> subs_;
};

}  // namespace tw
