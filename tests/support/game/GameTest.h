#pragma once
#include "core/GameEngineOptions.h"
#include "tests/support/engine/EngineTest.h"

namespace tw::testing {

// A fresh engine as EngineTest makes it, registered for the game as the hosts do it (the game's
// name and layer names). The fixture for every test above the engine.
class GameTest : public EngineTest {
 protected:
  GameTest() : EngineTest(&ApplyGameEngineOptions) {}
};

}  // namespace tw::testing
