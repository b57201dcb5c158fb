/*
 * Builds the speed and lifebuoy buttons over real booster components and checks what the player
 * sees: charge text, cover, time left and whether a click is accepted. Build stores the charges,
 * assembles one scene and steps a frame; a test then clicks a button, flips the extra condition or
 * raises the cast signal, lets time run and reads the widgets back. Assertions that follow a
 * signal or a condition change without a step also require the button to react within that call.
 */
#include <gtest/gtest.h>

#include "core/BaseCondition.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/LifebuoyBooster.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "progression/SpeedUpBoosterUI.h"
#include "tests/support/game/FlagCondition.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using testing::FlagCondition;

// The speed and lifebuoy buttons over their boosters, each with a filler, a count and (speed) the
// time left.
class BoosterButtonsTest : public testing::GameTest {
 protected:
  // Charges go into the store before the scene exists, so the buttons find them on their first
  // frame. The duration and the extra condition are set inside Assemble for the same reason; the
  // closing Step then runs that first frame.
  void Build(int speedCharges, int lifebuoyCharges, int duration = 60) {
    PlayerPrefs::SetInt("SpeedUpAmount", speedCharges);
    PlayerPrefs::SetInt("LifebouyAmount", lifebuoyCharges);
    scene().Assemble([&] {
      GameObject& lifeguard = scene().CreateObject("Lifeguard");
      speed = &lifeguard.AddComponent<PlayerSpeedUpBooster>();
      speed->_duration = duration;
      lifebuoy = &lifeguard.AddComponent<PlayerLifebuoyBooster>();
      extra = &scene().CreateObject("Extra").AddComponent<FlagCondition>();
      extra->reached = true;  // met unless a case says otherwise
      speedUi = &Face<SpeedUpBoosterUI>("SpeedButton");
      speedUi->_conditions.push_back(extra);
      speedTime = &scene().CreateObject("TimeLeft", &speedUi->gameObject()).AddComponent<Label>();
      speedUi->timeoutText = speedTime;
      buoyUi = &Face<LifebuoyBooster>("LifebuoyButton");
    });
    Step();
  }
  // Makes a button object with its filler image and count label as children and wires them to the
  // UI component. The button object gets no Image of its own here, because Fill takes the first
  // Image it finds from that object down and must land on the filler.
  template <class UI>
  UI& Face(const char* name) {
    GameObject& o = scene().CreateObject(name);
    o.AddComponent<Button>();
    GameObject& filler = scene().CreateObject("Filler", &o);
    auto& fill = filler.AddComponent<Image>();
    // This alpha is the resting value that the first two rows of the charge table expect to find
    // unchanged; the third row expects 0.75 instead.
    fill.color = Color(0, 0, 0, 0.6f);
    GameObject& count = scene().CreateObject("Count", &o);
    auto& ui = o.AddComponent<UI>();
    ui._buttonFiller = &fill;
    ui.amountText = &count.AddComponent<Label>();
    return ui;
  }
  static float Fill(const BaseCondition& ui) { return ui.gameObject().GetComponentInChildren<Image>()->FillAmount(); }
  static bool Usable(const BaseCondition& ui) { return ui.gameObject().GetComponent<Button>()->IsInteractable(); }

  PlayerSpeedUpBooster* speed = nullptr;
  PlayerLifebuoyBooster* lifebuoy = nullptr;
  FlagCondition* extra = nullptr;
  SpeedUpBoosterUI* speedUi = nullptr;
  Label* speedTime = nullptr;
  LifebuoyBooster* buoyUi = nullptr;
};

TEST_F(BoosterButtonsTest, TheButtonShowsItsChargesAndGreysOutWhenItCannotCast) {
  struct Case {
    const char* what;
    int charges;
    bool extraReached;
    const char* text;
    float fill;
    bool usable;
    float fillerAlpha;
  };
  // No charge gives empty text rather than "0" and a full cover. An unmet condition with two
  // charges covers the button just the same, but the text stays "2" and the cover is darker, which
  // tells the two blocked states apart.
  for (const Case c : {Case{"no charge", 0, true, "", 1, false, 0.6f}, Case{"two charges", 2, true, "2", 0, true, 0.6f},
                       Case{"an extra condition unmet", 2, false, "2", 1, false, 0.75f}}) {
    SCOPED_TRACE(c.what);
    // Build creates its objects anew and repoints the fields, so the scene of the previous row has
    // to go first.
    Restart();
    Build(c.charges, 0);
    extra->Set(c.extraReached);
    EXPECT_EQ(speedUi->AmountText()->Text(), c.text);
    EXPECT_FLOAT_EQ(Fill(*speedUi), c.fill);
    EXPECT_EQ(Usable(*speedUi), c.usable);
    EXPECT_EQ(speedUi->IsReached(), c.usable);
    EXPECT_FLOAT_EQ(speedUi->_buttonFiller.Get()->color.a, c.fillerAlpha);
  }
}

TEST_F(BoosterButtonsTest, ARunningBoosterCountsDownAndFillsThenFreesTheButton) {
  Build(2, 0);
  speedUi->GetButton()->Click();
  EXPECT_TRUE(speed->IsActive());
  // While the booster runs the button component itself is disabled, which is a different state
  // from being enabled but not interactable, as it is with no charges.
  EXPECT_FALSE(speedUi->GetButton()->Enabled()) << "switched off while it runs";
  EXPECT_FALSE(speedUi->AmountText()->gameObject().ActiveSelf());
  EXPECT_TRUE(speedTime->gameObject().ActiveSelf());
  EXPECT_EQ(speedTime->Text(), "1:00");
  EXPECT_FALSE(speedUi->IsReached());
  Step(6);
  EXPECT_EQ(speedTime->Text(), "0:59");
  StepSeconds(30);
  // Half of the 60 seconds gives 0.5. The tolerance of 0.02 is worth 1.2 seconds and absorbs the
  // six frames already stepped.
  EXPECT_NEAR(Fill(*speedUi), 0.5f, 0.02f);
  StepSeconds(31);
  EXPECT_FALSE(speed->IsActive());
  EXPECT_TRUE(speedUi->GetButton()->IsInteractable()) << "one charge left";
  EXPECT_FLOAT_EQ(Fill(*speedUi), 0);
  EXPECT_EQ(speedUi->AmountText()->Text(), "1");

  // The second cast spends the last charge, so this time the end of the run must not uncover the
  // button.
  speedUi->GetButton()->Click();
  StepSeconds(61);
  EXPECT_FALSE(speed->IsActive());
  EXPECT_FLOAT_EQ(Fill(*speedUi), 1) << "no charge left: it stays covered";
  EXPECT_FALSE(speedUi->GetButton()->IsInteractable());
}

TEST_F(BoosterButtonsTest, TheLifebuoyButtonWaitsForASwimmerInReach) {
  Build(0, 2);
  EXPECT_FALSE(Usable(*buoyUi));
  EXPECT_FLOAT_EQ(Fill(*buoyUi), 1) << "charges, but nobody in reach";
  EXPECT_EQ(buoyUi->AmountText()->Text(), "2");
  // The signal is raised by hand, with no swimmer in the scene. No frame is stepped before the
  // checks, since the booster itself reports false when it finds nobody in reach.
  PlayerLifebuoyBooster::OnLifebuoyCastCheckerUpdate.Raise(true);
  EXPECT_TRUE(Usable(*buoyUi));
  EXPECT_FLOAT_EQ(Fill(*buoyUi), 0);
  EXPECT_TRUE(buoyUi->IsReached());
  PlayerLifebuoyBooster::OnLifebuoyCastCheckerUpdate.Raise(false);
  EXPECT_FALSE(buoyUi->IsReached());
}

TEST_F(BoosterButtonsTest, ADurationOfZeroShowsNoProgressInsteadOfDividing) {
  Build(2, 0, 0);
  speedUi->GetButton()->Click();
  // Two frames, so that an error logged on each frame would show up as a count above one.
  Step(2);
  EXPECT_TRUE(log().Contains("duration is 0", LogLevel::Error));
  EXPECT_EQ(log().Count("duration is 0"), 1) << "said once, not every frame";
  EXPECT_FLOAT_EQ(Fill(*speedUi), 0);
  EXPECT_EQ(speedTime->Text(), "0:00");
}

}  // namespace
}  // namespace tw
