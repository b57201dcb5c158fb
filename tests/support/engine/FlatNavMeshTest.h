#pragma once
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshWorld.h"
#include "tests/support/engine/EngineTest.h"
#include "tests/support/engine/FlatGround.h"

namespace tw::testing {

// An engine whose scene can have a navigation mesh over flat ground on demand.
class FlatNavMeshTest : public EngineTest {
 protected:
  // Builds the scene's mesh over FlatGround(size) and returns its world.
  NavMeshWorld& Built(int size = 40) {
    auto& world = scene().System<NavMeshWorld>();
    EXPECT_TRUE(world.Build(FlatGround(size)));
    return world;
  }
};

}  // namespace tw::testing
