#pragma once
#include <cstdint>

namespace tw {
class Engine;
}

namespace tw::app {

// A fingerprint of the whole running game at this moment, for determinism checks: the clock, the
// random engine, the wallet, the pointer and screen size the game reads, and every object in the
// scene (active or not, in scene order) with its name, activity, layer, transform and each
// component's type, enabled flag and HashState. A component added later is covered by its
// object's transform at once and by its own state as soon as it overrides HashState. Allocates
// nothing, so it can run every frame.
uint64_t HashRun(Engine& engine);

}  // namespace tw::app
