#pragma once
#include <functional>

namespace tw {

// Game-wide state (static events, Instance pointers, static caches) registers how to reset
// itself here; the scene calls ResetAll when it is torn down, so a fresh scene starts from nothing
// and a reload leaves no lapsed listener behind.
class StaticState {
 public:
  static void Register(std::function<void()> reset);
  static void ResetAll();
};

// Declare one per static member at namespace scope: `TW_STATIC_RESET(Foo::instance_ = nullptr);`
#define TW_STATIC_RESET_CAT2(a, b) a##b
#define TW_STATIC_RESET_CAT(a, b) TW_STATIC_RESET_CAT2(a, b)
#define TW_STATIC_RESET(...)                                             \
  static const bool TW_STATIC_RESET_CAT(twStaticReset_, __LINE__) = [] { \
    ::tw::StaticState::Register([] { __VA_ARGS__; });                    \
    return true;                                                         \
  }()

}  // namespace tw
