// The first-time hints on the shipped beach: each shown once, at its moment, without pausing, kept
// as shown across a restart of the game, cleared with all saved data, and all off by the toggle.
#include <gtest/gtest.h>

#include "content/BeachMenus.h"
#include "content/FirstTimeHints.h"
#include "core/PersistentKeys.h"
#include "core/SavedDataUtility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "rescue/DrownedStackController.h"
#include "tests/e2e/RescueFixture.h"

namespace tw {
namespace {

using content::FirstTimeHints;

class FirstTimeHintsOnTheBeach : public testing::RescueFixture {
 protected:
  FirstTimeHints& Hints() {
    auto* hints = scene().FindObjectOfType<FirstTimeHints>();
    EXPECT_NE(hints, nullptr);
    return *hints;
  }
  bool Shown(FirstTimeHints::Kind kind) {
    GameObject* panel = Hints().hints[kind].panel.Get();
    return panel && panel->ActiveInHierarchy();
  }
};

TEST_F(FirstTimeHintsOnTheBeach, TheDragHandStaysUntilTheFirstDragAndIsNeverShownAgain) {
  LoadQuietBeach();
  Step(3);
  EXPECT_TRUE(Shown(FirstTimeHints::Drag));
  EXPECT_FALSE(Shown(FirstTimeHints::Build));
  StepSeconds(3);
  EXPECT_TRUE(Shown(FirstTimeHints::Drag)) << "no time limit: it waits for the player";
  EXPECT_GT(Time::Get().TimeScale(), 0) << "nothing pauses";
  GameObject* lifeguard = Hints().lifeguard.Get();
  ASSERT_NE(lifeguard, nullptr);
  const Vec3 ahead = lifeguard->transform().Position() + Vec3{6, 0, 0};
  SteerUntil([&] { return ahead; }, [&] { return !Shown(FirstTimeHints::Drag); }, 5);
  LetGo();
  EXPECT_FALSE(Shown(FirstTimeHints::Drag));
  EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::HintDragShown), 1);

  // A new start of the game remembers it; clearing all saved data forgets it.
  LoadBeach();
  Step(3);
  EXPECT_FALSE(Shown(FirstTimeHints::Drag));
  SavedDataUtility::ClearAllSavedData();
  EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::HintDragShown), 0);
}

TEST_F(FirstTimeHintsOnTheBeach, TheCarriedCountIsNamedOnceForAFewSecondsAndTheToggleTurnsEveryHintOff) {
  LoadQuietBeach();
  Step(2);
  DrownedStackController::OnDrownedCountChanged.Raise(1);
  Step();
  EXPECT_TRUE(Shown(FirstTimeHints::Capacity));
  StepSeconds(Hints().showSeconds + 0.5);
  EXPECT_FALSE(Shown(FirstTimeHints::Capacity)) << "gone after a few seconds";
  DrownedStackController::OnDrownedCountChanged.Raise(2);
  Step();
  EXPECT_FALSE(Shown(FirstTimeHints::Capacity)) << "once only";

  // Off: the hand goes and nothing new shows.
  PlayerPrefs::SetInt(PersistentKeys::HintDragShown, 0);
  PlayerPrefs::SetInt(PersistentKeys::HintCapacityShown, 0);
  LoadBeach();
  Step(3);
  EXPECT_TRUE(Shown(FirstTimeHints::Drag));
  // Switched off as a player does, in the settings menu.
  GameObject* settings = Named("SettingsPanel");
  ASSERT_NE(settings, nullptr);
  settings->SetActive(true);
  Step();
  GameObject* slot = Named(content::kHintsButtonSlot);
  Button* toggle = slot ? slot->GetComponentInChildren<Button>() : nullptr;
  ASSERT_NE(toggle, nullptr);
  ASSERT_TRUE(toggle->Click());
  EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::HintsOff), 1);
  settings->SetActive(false);
  Step();
  EXPECT_FALSE(Shown(FirstTimeHints::Drag));
  DrownedStackController::OnDrownedCountChanged.Raise(1);
  Step();
  EXPECT_FALSE(Shown(FirstTimeHints::Capacity));
  EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::HintCapacityShown), 0) << "not spent while off";
}

// A swimmer brought ashore while drowning gets up at once: only a drowned one lying on the sand
// is told to be revived by touch.
TEST_F(FirstTimeHintsOnTheBeach, TouchToReviveComesWithTheFirstDrownedSwimmerLyingAshore) {
  LoadQuietBeach();
  NPCController* swimmer = WaitForSwimmer();
  ASSERT_NE(swimmer, nullptr);
  auto* agent = swimmer->gameObject().GetComponent<DrownedAgent>();
  ASSERT_NE(agent, nullptr);
  swimmer->StartDrowning(NPCController::DrowingSource::Default);
  swimmer->Drown();
  Step(2);
  ASSERT_EQ(swimmer->NpcCurrentState(), NPCState::Drowned);
  ASSERT_TRUE(Take(swimmer));
  EXPECT_FALSE(Shown(FirstTimeHints::Revive)) << "not while it is carried";
  ASSERT_TRUE(BringAshore());
  ASSERT_TRUE(WaitUntil([&] { return agent->OnBeach(); }, 5));
  ASSERT_TRUE(WaitUntil([&] { return Shown(FirstTimeHints::Revive); }, 1)) << "shown while it lies there";
  EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::HintReviveShown), 1);
}

}  // namespace
}  // namespace tw
