/*
 * Checks the looping sound of a place in the world: it starts by itself at creation, fades with
 * the listener's distance and stays silent for an id its table does not list. MakePlace builds the
 * source and its controller, and the tests read what is running, and how loud, from the silent
 * backend.
 */
#include <gtest/gtest.h>

#include "feedback/AmbientSoundSourceController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/feedback/FeedbackFixture.h"

namespace tw {
namespace {

class AmbientSound : public testing::FeedbackFixture {
 protected:
  AudioSource& MakePlace(AmbientSFX id, Vec3 at) {
    AudioSource* source = nullptr;
    // The table and the id are set within the assembly, because the loop is chosen and started as
    // the place is created; setting them later would be too late.
    scene().Assemble([&] {
      GameObject& o = scene().CreateObject("Place");
      o.transform().SetPosition(at);
      source = &o.AddComponent<AudioSource>();
      source->loop = true;
      source->spatial = true;
      source->minDistance = 5;
      source->maxDistance = 25;
      auto& ambient = o.AddComponent<AmbientSoundSourceController>();
      auto table = std::make_shared<AmbientSoundsData>();
      table->sourceSFXList = {{AmbientSFX::Bar, AudioClipId("bar")}, {AmbientSFX::Shower, AudioClipId("shower")}};
      ambient.audioData = table;
      ambient.ambientSFXSource = id;
    });
    return *source;
  }
};

// A place's loop starts when it is made and is heard less the further the listener is.
TEST_F(AmbientSound, APlacesLoopStartsAtCreationAndFadesWithTheListenersDistance) {
  GameObject& ears = scene().CreateObject("Lifeguard");
  ears.AddComponent<AudioListener>();
  AudioSource& bar = MakePlace(AmbientSFX::Bar, {0, 0, 0});
  EXPECT_TRUE(bar.IsPlaying());
  EXPECT_EQ(Silent().RunningLoops("bar"), 1);
  // Higher than the full volume of 1, so the first comparison passes.
  float last = 2;
  // With a near distance of 5 and a far distance of 25, 0 lies inside full volume, 10 and 20 in
  // the fading range and 30 beyond it.
  for (float distance : {0.0f, 10.0f, 20.0f, 30.0f}) {
    SCOPED_TRACE(distance);
    ears.transform().SetPosition({distance, 0, 0});
    Step();
    const float volume = Silent().RunningVolume("bar");
    EXPECT_LE(volume, last);
    last = volume;
  }
  EXPECT_EQ(last, 0) << "silent beyond the far distance, still running";
  EXPECT_EQ(Silent().RunningLoops("bar"), 1);
  ears.transform().SetPosition({0, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(Silent().RunningVolume("bar"), 1);
}

TEST_F(AmbientSound, APlaceWithoutARowPlaysNothing) {
  // The table has rows for Bar and Shower only.
  AudioSource& quiet = MakePlace(AmbientSFX::Truck, {0, 0, 0});
  EXPECT_FALSE(quiet.IsPlaying());
  EXPECT_EQ(Silent().TotalPlays(), 0);
}

}  // namespace
}  // namespace tw
