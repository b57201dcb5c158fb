#pragma once
#include <memory>

#include "feedback/AmbientSoundsData.h"
#include "feedback/GlobalSoundsData.h"
#include "feedback/WorldSoundsData.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "tests/support/game/GameTest.h"

namespace tw::testing {

// A fresh game engine whose silent audio backend is at hand, and small sound tables whose clips
// are named after their ids ("g5" for global sound 5, "w2" for world sound 2).
class FeedbackFixture : public GameTest {
 protected:
  SilentAudioBackend& Silent() { return dynamic_cast<SilentAudioBackend&>(AudioSystem::Get().Backend()); }

  static std::shared_ptr<const GlobalSoundsData> GlobalTable() {
    auto t = std::make_shared<GlobalSoundsData>();
    for (int i = 1; i <= static_cast<int>(GlobalSFX::SharkNPCSaved); ++i)
      t->sourceSFXList.push_back({static_cast<GlobalSFX>(i), AudioClipId("g" + std::to_string(i))});
    return t;
  }
  static std::shared_ptr<const WorldSoundsData> WorldTable() {
    auto t = std::make_shared<WorldSoundsData>();
    for (int i = 1; i <= static_cast<int>(WorldSFX::SharkAttack); ++i)
      t->sourceSFXList.push_back({static_cast<WorldSFX>(i), AudioClipId("w" + std::to_string(i))});
    return t;
  }
  static std::string Clip(GlobalSFX id) { return "g" + std::to_string(static_cast<int>(id)); }
  static std::string Clip(WorldSFX id) { return "w" + std::to_string(static_cast<int>(id)); }
};

}  // namespace tw::testing
