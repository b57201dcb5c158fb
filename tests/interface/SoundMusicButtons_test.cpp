/*
 * Checks the sound and music toggles: a click flips a stored setting, raises a static change event
 * and swaps the On and Off pictures. A template helper builds either toggle, so one table-driven
 * test can run the same presses on both. The remaining tests cover stored values other than 0 and
 * 1, and a music toggle that is disabled and enabled again.
 */
#include <gtest/gtest.h>

#include "interface/MusicButton.h"
#include "interface/SoundButton.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

class SoundMusicButtons : public testing::GameTest {
 protected:
  struct Toggle {
    Button* button;
    GameObject* on;
    GameObject* off;
  };
  template <class T>
  Toggle Make(const char* name) {
    Toggle made{};
    // Assembling holds back waking until the lambda has finished, so the toggle already has both
    // pictures assigned when it first shows its state. The tests check the pictures without taking
    // a step.
    scene().Assemble([&] {
      GameObject& o = scene().CreateObject(name);
      GameObject& on = *(made.on = &scene().CreateObject("On", &o));
      GameObject& off = *(made.off = &scene().CreateObject("Off", &o));
      Button*& button = made.button;
      button = &o.AddComponent<Button>();
      auto& toggle = o.AddComponent<T>();
      toggle.imageOn = &on;
      toggle.imageOff = &off;
    });
    return made;
  }
};

// Each press flips the stored value and raises the change once; two presses return it to where
// it was. The pictures follow.
TEST_F(SoundMusicButtons, PressingTwiceReturnsTheSettingAndRaisesTwice) {
  struct Case {
    const char* name;
    const char* key;
    Toggle toggle;
    StaticEvent<>* updated;
    bool (*isOn)();
  };
  // Both toggles exist before the loop starts, so the absent-key check for music also shows that
  // pressing the sound button did not write the music key.
  Case cases[] = {
      {"sound", SoundButton::kKey, Make<SoundButton>("Sound"), &SoundButton::SoundStateUpdated,
       &SoundButton::isSoundOn},
      {"music", MusicButton::kKey, Make<MusicButton>("Music"), &MusicButton::MusicStateUpdated,
       &MusicButton::isMusicOn},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    int raised = 0;
    // The subscription belongs to this pass of the loop, like the counter it refers to.
    Subscription s = c.updated->Subscribe([&] { ++raised; });
    EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
    EXPECT_TRUE(c.isOn()) << "absent reads as on";
    EXPECT_TRUE(c.toggle.on->ActiveSelf());
    EXPECT_FALSE(c.toggle.off->ActiveSelf());

    c.toggle.button->Click();
    // The default of -1 separates a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0);
    EXPECT_FALSE(c.isOn());
    EXPECT_FALSE(c.toggle.on->ActiveSelf());
    EXPECT_TRUE(c.toggle.off->ActiveSelf());

    c.toggle.button->Click();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
    EXPECT_TRUE(c.isOn());
    EXPECT_TRUE(c.toggle.on->ActiveSelf());
    EXPECT_EQ(raised, 2);
  }
}

TEST_F(SoundMusicButtons, AStoredValueOtherThanZeroReadsAsOnAndAPressTurnsItOff) {
  // Stored before the toggle is built, because the picture is checked straight after creation.
  PlayerPrefs::SetInt(SoundButton::kKey, 5);
  Toggle sound = Make<SoundButton>("Sound");
  EXPECT_TRUE(sound.on->ActiveSelf());
  // The press goes by on or off and not by the number: 5 reads as on, so the result is 0.
  sound.button->Click();
  EXPECT_EQ(PlayerPrefs::GetInt(SoundButton::kKey, -1), 0);
}

// The music toggle listens to its button only while enabled; the sound toggle (a button base)
// for the life of its object.
TEST_F(SoundMusicButtons, ADisabledMusicButtonIgnoresClicks) {
  Toggle music = Make<MusicButton>("Music");
  music.button->gameObject().GetComponent<MusicButton>()->SetEnabled(false);
  music.button->Click();
  EXPECT_TRUE(MusicButton::isMusicOn());
  // Enabling must attach the listener exactly once; attached twice, the click would flip the
  // setting off and on again and leave it on.
  music.button->gameObject().GetComponent<MusicButton>()->SetEnabled(true);
  music.button->Click();
  EXPECT_FALSE(MusicButton::isMusicOn());
}

}  // namespace
}  // namespace tw
