/*
 * Checks a looping attack sound that leaves its shark for the length of an attack. The start event
 * carries a position: the sound's object is detached, moved there and played, and the end event
 * stops it and hangs it back under the shark. The fixture assembles both objects and steps once
 * before a test raises an event.
 */
#include <gtest/gtest.h>

#include "feedback/SharkAudioController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "sharks/SharkController.h"
#include "tests/feedback/FeedbackFixture.h"

namespace tw {
namespace {

class SharkAudio : public testing::FeedbackFixture {
 protected:
  SharkAudio() {
    // The controller's references are assigned within the same Assemble call that creates it,
    // ahead of the first step.
    scene().Assemble([&] { Build(); });
    Step();
  }
  void Build() {
    GameObject& sharkObject = scene().CreateObject("Shark");
    sharkObject.transform().SetPosition({10, 0, 10});
    shark = &sharkObject.AddComponent<SharkController>();
    sound = &scene().CreateObject("AttackSound", &sharkObject);
    source = &sound->AddComponent<AudioSource>();
    auto& attack = sound->AddComponent<SharkAudioController>();
    attack.audioSource = source;
    attack.sharkController = shark;
    attack.worldSoundsData = WorldTable();
  }
  SharkController* shark = nullptr;
  GameObject* sound = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(SharkAudio, TheAttackLoopStaysAtTheAttackWhileTheSharkMovesAndComesBackAfter) {
  // The fixture sets neither the clip nor the loop flag, so both come from the controller, before
  // an attack has begun.
  EXPECT_EQ(source->clip.id, Clip(WorldSFX::SharkAttack));
  EXPECT_TRUE(source->loop);

  shark->OnSharkAttackStart.Raise({30, 0, 40});
  EXPECT_EQ(sound->transform().Parent(), nullptr);
  EXPECT_EQ(sound->transform().Position(), Vec3(30, 0, 40));
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(Silent().RunningLoops(Clip(WorldSFX::SharkAttack)), 1);

  shark->transform().SetPosition({50, 0, 50});
  EXPECT_EQ(sound->transform().Position(), Vec3(30, 0, 40)) << "left where the attack is";

  shark->OnSharkAttackEnd.Raise();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Silent().RunningLoops(Clip(WorldSFX::SharkAttack)), 0);
  EXPECT_EQ(sound->transform().Parent(), &shark->transform());
  // Parenting keeps the world position: with the shark at (50, 0, 50) the sound now has an offset
  // of (-20, 0, -10) from it.
  EXPECT_EQ(sound->transform().Position(), Vec3(30, 0, 40)) << "re-attached where it was";

  shark->OnSharkAttackStart.Raise({-5, 0, 8});
  EXPECT_EQ(sound->transform().Position(), Vec3(-5, 0, 8));
  EXPECT_EQ(Silent().PlayCount(Clip(WorldSFX::SharkAttack)), 2);
}

TEST_F(SharkAudio, ADisabledControllerIgnoresItsShark) {
  sound->GetComponent<SharkAudioController>()->SetEnabled(false);
  shark->OnSharkAttackStart.Raise({30, 0, 40});
  EXPECT_FALSE(source->IsPlaying());
  // The parent is checked too, since a handler that ran would have detached the object.
  EXPECT_EQ(sound->transform().Parent(), &shark->transform());
}

}  // namespace
}  // namespace tw
