#pragma once
#include <type_traits>
#include <utility>

#include "platform/core/StaticState.h"

namespace tw {

// A static value that goes back to its initial value when the scene is torn down, so a fresh
// scene (a test, a reload) never sees what the last one left behind. For static caches, flags,
// lookup tables and hooks:
//
//   static inline StaticValue<std::unordered_map<ObjectId, Ref<Coin>>> coinsByObject;
//   static inline StaticValue<float> speedBonus{1.0f};
//
//   coinsByObject->emplace(id, coin);   speedBonus = 2.0f;   float s = *speedBonus;
//
// The value is reset by copying its initial value over it, so T must be copyable. A StaticValue
// that is not static (a test's local) takes its reset out again when it is destroyed. One made
// with StaticLifetime::Run keeps its value through scene loads, until the run's scene goes:
//
//   static inline StaticValue<std::optional<bool>> cachedSetting{std::nullopt, StaticLifetime::Run};
template <class T>
class StaticValue {
 public:
  StaticValue() requires std::is_default_constructible_v<T> : StaticValue(T{}) {}
  explicit StaticValue(T initial, StaticLifetime lifetime = StaticLifetime::Scene)
      : initial_(initial), value_(std::move(initial)), resetId_(StaticState::Register([this] { Reset(); }, lifetime)) {}
  ~StaticValue() { StaticState::Unregister(resetId_); }
  StaticValue(const StaticValue&) = delete;
  StaticValue& operator=(const StaticValue&) = delete;

  T& Get() { return value_; }
  const T& Get() const { return value_; }
  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

  template <class U>
  requires std::is_assignable_v<T&, U&&> StaticValue& operator=(U&& value) {
    value_ = std::forward<U>(value);
    return *this;
  }

  // Back to the initial value now (the scene's teardown calls this).
  void Reset() { value_ = initial_; }
  const T& Initial() const { return initial_; }

 private:
  const T initial_;
  T value_;
  StaticState::Id resetId_;
};

}  // namespace tw
