// One libFuzzer binary per target: TW_FUZZ_ENTRY names the entry point (set by CMake).
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return tw::fuzz::TW_FUZZ_ENTRY(data, size); }
