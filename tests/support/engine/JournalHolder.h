#pragma once
#include <string>
#include <vector>

namespace tw::testing {

using Journal = std::vector<std::string>;

// A base listed before the engine fixture, so the journal outlives the engine, which still calls
// OnDisable and OnDestroy on what is left when it is torn down.
struct JournalHolder {
  Journal journal;
};

}  // namespace tw::testing
