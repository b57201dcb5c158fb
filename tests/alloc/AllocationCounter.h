#pragma once

namespace tw::testing {

// Heap allocations through operator new since the test binary started. Counted by the replacement
// operator new in CountingNew.cpp, which only this binary links.
long AllocationCount();

}  // namespace tw::testing
