/*
 * Drives a simulated beach frame by frame and checks what a swimmer shows and pays: blinking, the
 * speech bubble, animator values, splashes, coins and the lifebuoy's flight, with a circling
 * seagull as a separate case. The swimmer tests build the beach first, then the coin service where
 * payment matters, then the swimmer, and Step() moves time on at sixty frames a second. Outcomes
 * are read from the swimmer's parts and from state shared through the fixture: the collected
 * coins, the captured log and the stored preferences. Coins pile up across payouts, so tests that
 * pay repeatedly clear them before counting a single payout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/PersistentKeys.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RichText.h"
#include "population/NPCManager.h"
#include "population/NPCSpeakingSystem.h"
#include "population/SeagullController.h"
#include "tests/population/PresentationFixture.h"

namespace tw {
namespace {

using testing::PresentationTest;
using testing::PresentedNpc;

// --- eyes ---------------------------------------------------------------------------------

TEST_F(PresentationTest, EyesBlinkWhileAliveStayShutWhileDrownedAndReanimationOpensThem) {
  BuildBeach();
  PresentedNpc p = MakeDrowning();
  EXPECT_TRUE(p.eyes->EyesOpen()) << "a drowning swimmer still has its eyes open";
  bool shut = false, reopened = false;
  // 600 frames are ten seconds. An open eye counts as reopened only once a shut one has been seen,
  // so eyes that never move fail the check after the loop.
  for (int i = 0; i < 60 * 10; ++i) {
    Step();
    if (!p.eyes->EyesOpen()) shut = true;
    if (shut && p.eyes->EyesOpen()) reopened = true;
    EXPECT_NE(p.opened->ActiveSelf(), p.closed->ActiveSelf()) << "exactly one pair of eyes shows";
  }
  EXPECT_TRUE(shut && reopened) << "no blink in ten seconds";

  p.npc->Drown();
  Step(2);
  ASSERT_EQ(p.npc->NpcCurrentState(), NPCState::Drowned);
  // Drowning switches the eyes component off, which is what holds the lids shut. Switching it on
  // again below must open them at once, before another frame runs.
  EXPECT_FALSE(p.eyes->Enabled());
  for (int i = 0; i < 60 * 10; ++i) {
    Step();
    ASSERT_FALSE(p.eyes->EyesOpen()) << "a drowned swimmer blinked after " << i << " frames";
    ASSERT_TRUE(p.closed->ActiveSelf());
  }

  p.eyes->SetEnabled(true);  // what the rescuer's reanimation does
  EXPECT_TRUE(p.eyes->EyesOpen());
  // Cleared because the first loop left it true; otherwise the next loop would end before its
  // first step and the check would pass without a blink.
  shut = false;
  for (int i = 0; i < 60 * 10 && !shut; ++i) {
    Step();
    shut = !p.eyes->EyesOpen();
  }
  EXPECT_TRUE(shut) << "blinking did not resume after the reanimation";
}

// With the rescue's own agent and rescuer: carried while drowned, landed, touched, woken.
TEST_F(PresentationTest, ADrownedSwimmerAshoreKeepsItsEyesShutUntilTheLifeguardsTouchWakesItAndThenPays) {
  BuildBeach();
  MakeCoinService();
  GameObject& lifeguard = scene().CreateObject("Lifeguard");
  lifeguard.transform().SetPosition({28, kSand, 12});
  auto& rescuer = scene().CreateObject("Rescuer", &lifeguard).AddComponent<RescuerAgent>();
  PresentedNpc p = MakeDrowning(NPCController::DrowingSource::Default, /*realAgent=*/true);
  p.npc->Drown();
  Step(2);
  ASSERT_EQ(p.npc->NpcCurrentState(), NPCState::Drowned);
  // The body is moved by hand between being taken and being landed, which stands in for the
  // carrying. It ends two units from the lifeguard, at x 30 against 28.
  p.drownedAgent->SupportInWater();  // taken, carried ashore and thrown
  p.object->transform().SetPosition({30, kSand, 12});
  p.drownedAgent->LandingOnBeach();
  ASSERT_TRUE(p.drownedAgent->OnBeach());
  for (int i = 0; i < 60 * 5; ++i) {
    Step();
    ASSERT_FALSE(p.eyes->EyesOpen()) << "a drowned swimmer on the sand blinked";
  }
  // Reaching the sand pays nothing by itself; the coins must wait for the reanimation.
  EXPECT_TRUE(coins.empty());

  rescuer.Reanimate(p.drownedAgent);
  ASSERT_TRUE(StepUntil([&] { return p.eyes->EyesOpen(); }, 5)) << "the reanimation never opened the eyes";
  EXPECT_TRUE(p.sparkle->ActiveSelf()) << "the sparkle under the eyes";
  ASSERT_TRUE(StepUntil([&] { return !coins.empty(); }, 5)) << "woken but never paid";
  Step();
  EXPECT_EQ(CoinTotal(), 10) << "a reanimated swimmer pays the reanimation reward";
  EXPECT_TRUE(coins[0]->IsBuildingMoney()) << "the first payout of the game";
  // The result is dropped on purpose: the next line checks the state itself, so a failure reports
  // which state the swimmer was in.
  StepUntil([&] { return p.npc->NpcCurrentState() == NPCState::Moving; }, 2);
  EXPECT_EQ(p.npc->NpcCurrentState(), NPCState::Moving);
  // This frame may fall in the middle of a blink, so shut lids are accepted as long as the
  // component is enabled.
  EXPECT_TRUE(p.eyes->EyesOpen() || p.eyes->Enabled()) << "alive again: blinking, not shut";
}

// --- speech -------------------------------------------------------------------------------

TEST_F(PresentationTest, TheBubbleComesWithARestByChanceAndGoesWhenTheWalkGoesOn) {
  // Chances of 0 and 1 take the luck out of the draw: either no rest has a bubble or each one
  // does.
  struct Case {
    float chance;
    bool speaks;
  } cases[] = {{0.0f, false}, {1.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chance);
    BuildBeach();
    PresentedNpc p = MakePresented({30, kSand, 12});
    p.speech->_chance = c.chance;
    int rests = 0, bubbles = 0, walksWithBubble = 0;
    // The bubble is read inside the notification, so it must already be up when Idle is announced
    // and already gone when the next state is. With chance 1, three rests must give three bubbles
    // and no walk with one. The subscription is declared after the counters its handler captures
    // by reference, so it is destroyed before them.
    Subscription watch = p.npc->OnThisNPCStateChanged.Subscribe([&](NPCState state) {
      if (state == NPCState::Idle) {
        ++rests;
        if (p.speech->BubbleShown()) {
          ++bubbles;
          std::vector<TextRun> runs;
          ParseRichText(p.bubbleText->Text(), runs);
          // A fatal assertion inside a lambda leaves only the lambda; the test goes on stepping
          // and still reports the failure.
          ASSERT_EQ(runs.size(), 1u) << p.bubbleText->Text();
          EXPECT_EQ(runs[0].kind, TextRun::Kind::Sprite);
          EXPECT_EQ(runs[0].spriteAsset, "spritesheet");
        }
      } else if (p.speech->BubbleShown()) {
        ++walksWithBubble;
      }
    });
    Step();
    EXPECT_FALSE(p.bubble->ActiveSelf()) << "hidden at the first frame";
    StepUntil([&] { return rests >= 3; }, 60);
    EXPECT_GE(rests, 3);
    EXPECT_EQ(bubbles, c.speaks ? rests : 0);
    EXPECT_EQ(walksWithBubble, 0) << "the bubble stayed up on the walk";
    scene().Destroy(*p.object);
    Step();
  }
}

TEST_F(PresentationTest, EverySmileIsOneSpriteOfTheSheetAndTheDrawCoversTheSheet) {
  std::string text;
  std::vector<TextRun> runs;
  // Each index goes through formatting and parsing and must come back unchanged, as one sprite run
  // with no stray text around it.
  for (int i = 0; i < NPCSpeakingSystem::amount; ++i) {
    NPCSpeakingSystem::FormatSmile(i, text);
    ParseRichText(text, runs);
    ASSERT_EQ(runs.size(), 1u) << text;
    EXPECT_EQ(runs[0].kind, TextRun::Kind::Sprite) << text;
    EXPECT_EQ(runs[0].spriteAsset, "spritesheet") << text;
    EXPECT_EQ(runs[0].spriteIndex, i) << text;
  }
  EXPECT_EQ(NPCSpeakingSystem::format.size(), 32u);
  std::set<int> seen;
  // The set is ordered, so its size together with its smallest and largest member proves that the
  // draw reaches each index from 0 to amount - 1 and nothing outside. The many draws make it very
  // unlikely that one is missed by chance.
  for (int i = 0; i < 1000; ++i) {
    ParseRichText(NPCSpeakingSystem::GetRandomSmile(), runs);
    ASSERT_EQ(runs.size(), 1u);
    seen.insert(runs[0].spriteIndex);
  }
  EXPECT_EQ(seen.size(), size_t(NPCSpeakingSystem::amount));
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), NPCSpeakingSystem::amount - 1);
}

// --- animator and splashes ----------------------------------------------------------------

TEST_F(PresentationTest, AnimatorShowsCappedSpeedAndTheDrowningPosesAndFreezesTheWalkWhileDrowning) {
  BuildBeach();
  PresentedNpc p = MakePresented({30, kSand, 12});
  float fastest = 0;
  for (int i = 0; i < 60 * 3; ++i) {
    Step();
    // The highest speed is kept because the cap alone would also hold for an animator whose speed
    // stayed at zero.
    fastest = std::max(fastest, p.animator->GetFloat("Speed"));
    EXPECT_EQ(p.animator->GetBool("OnGround"), p.npc->onGround);
    EXPECT_LE(p.animator->GetFloat("Speed"), params->groundSpeed + 1e-4f);
  }
  EXPECT_GT(fastest, 0.0f);

  PresentedNpc s = MakeDrowning();
  EXPECT_TRUE(s.animator->GetBool("IsDrowning"));
  EXPECT_FALSE(s.animator->GetBool("IsDrowned"));
  EXPECT_TRUE(s.splash->ActiveSelf()) << "splashes while drowning";
  // A marker value: if the walk still wrote the speed during the two frames after drowning, the 7
  // would be overwritten.
  s.animator->SetFloat("Speed", 7);
  s.npc->Drown();
  Step(2);
  EXPECT_FALSE(s.animator->GetBool("IsDrowning"));
  EXPECT_TRUE(s.animator->GetBool("IsDrowned"));
  EXPECT_EQ(s.animator->GetFloat("Speed"), 7) << "the walk is not driven while drowned";
  EXPECT_FALSE(s.splash->ActiveSelf());
}

TEST_F(PresentationTest, SplashesStopWhenTheSwimmerIsTakenThoughItsStateStaysFrozen) {
  BuildBeach();
  PresentedNpc p = MakeDrowning();
  EXPECT_TRUE(p.splash->ActiveSelf());
  p.agent->PickUp();
  Step(5);
  EXPECT_FALSE(p.splash->ActiveSelf());
  // Since the state does not change on being taken, the splashes cannot wait for a state change to
  // go off.
  EXPECT_EQ(p.npc->NpcCurrentState(), NPCState::Drowning) << "the carried swimmer publishes nothing";
}

// --- rescue payout ------------------------------------------------------------------------

TEST_F(PresentationTest, OnlyTheFirstPayoutOfASavedGameIsBuildingMoneyUnlessTheSwimmerRepeatsTheTutorial) {
  BuildBeach();
  MakeCoinService();
  PresentedNpc a = MakePresented({30, kSand, 12});
  PresentedNpc b = MakePresented({32, kSand, 12});
  b.money->_repeatTutor = true;
  Step();
  struct Save {
    PresentedNpc* who;
    // Traced in order: a's first payout finds nothing stored and is building money, its second is
    // ordinary. b repeats the tutorial, so it gets building money although the flag is set, and
    // that does not bring it back for a.
    bool building;
  } saves[] = {{&a, true}, {&a, false}, {&b, true}, {&a, false}, {&b, true}};
  int i = 0;
  for (const Save& s : saves) {
    SCOPED_TRACE(i++);
    coins.clear();
    s.who->agent->SavedOnBeach.Raise(false);
    ASSERT_EQ(coins.size(), 2u);
    for (auto* coin : coins) {
      EXPECT_EQ(coin->IsBuildingMoney(), s.building);
      EXPECT_FALSE(coin->IsTutor());
      EXPECT_FALSE(coin->MovesToPlayerAfterDrop());
      EXPECT_EQ(coin->MoneyReason(), "drowning_saved");
    }
    EXPECT_EQ(PlayerPrefs::GetInt(PersistentKeys::TutorGivedMoney), 1);
  }
}

TEST_F(PresentationTest, AFirstPayoutAlreadyStoredMakesTheNextOrdinaryMoney) {
  // Stored before anything is built, so the flag is there however early the payout code reads it.
  PlayerPrefs::SetInt(PersistentKeys::TutorGivedMoney, 1);
  BuildBeach();
  MakeCoinService();
  PresentedNpc a = MakePresented({30, kSand, 12});
  Step();
  a.agent->SavedOnBeach.Raise(false);
  ASSERT_FALSE(coins.empty());
  EXPECT_FALSE(coins[0]->IsBuildingMoney());
}

TEST_F(PresentationTest, OnlyASharksVictimReachesTheTutorialStepAndOnlyOnce) {
  BuildBeach();
  MakeCoinService();
  const std::string key = std::string(PersistentKeys::TutorialStepPrefix) + "money_shark";
  // The ordinary swimmer has to go first: the key stays stored, so after the shark's victim its
  // absence could no longer be checked.
  PresentedNpc plain = MakeDrowning(NPCController::DrowingSource::Default);
  plain.agent->SavedOnBeach.Raise(false);
  EXPECT_FALSE(PlayerPrefs::HasKey(key));
  PresentedNpc victim = MakeDrowning(NPCController::DrowingSource::Shark);
  victim.agent->SavedOnBeach.Raise(true);
  EXPECT_TRUE(PlayerPrefs::HasKey(key)) << "a reanimated shark victim counts too";
}

TEST_F(PresentationTest, TheRewardFollowsHowTheSwimmerWasSaved) {
  using Source = NPCController::DrowingSource;
  struct Case {
    const char* what;
    Source source;
    bool drowned;
    int paid;
  } cases[] = {
      {"a drowning swimmer saved", Source::Default, false, 20},
      {"a drowned swimmer reanimated", Source::Default, true, 10},
      {"a shark's victim saved alive", Source::Shark, false, 50},
      {"a shark's victim reanimated", Source::Shark, true, 10},
  };
  BuildBeach();
  MakeCoinService();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PresentedNpc p = MakeDrowning(c.source);
    // Cleared just before the payout so that the total belongs to this case alone.
    coins.clear();
    p.agent->SavedOnBeach.Raise(c.drowned);
    EXPECT_EQ(CoinTotal(), c.paid);
    for (auto* coin : coins)
      EXPECT_LT(Vec3::Distance(coin->transform().Position(), p.npc->transform().Position()), 3.5f)
          << "coins drop around the swimmer";
    scene().Destroy(*p.object);
    Step(30);  // the coins land and wait; the pool has room for them all
  }
}

// --- seagull ------------------------------------------------------------------------------

TEST_F(PresentationTest, TheSeagullCirclesItsControllerAtItsRadius) {
  SeagullController* controller = nullptr;
  // The fields are set while the scene is being assembled, because the gull is expected at its
  // place on the circle straight afterwards, without a single step.
  scene().Assemble([&] {
    GameObject& o = scene().CreateObject("Seagulls");
    o.transform().SetPosition({10, 8, 10});
    controller = &o.AddComponent<SeagullController>();
    controller->radius = 4;
    controller->rotateSpeed = 90;
    controller->seagullModel = {"Gull", [](GameObject&) {}};
  });
  GameObject* gull = controller->Seagull();
  ASSERT_NE(gull, nullptr);
  EXPECT_EQ(gull->transform().Parent(), &controller->transform());
  const Vec3 center{10, 8, 10};
  EXPECT_LT(Vec3::Distance(gull->transform().Position(), center + Vec3{-4, 0, 0}), 1e-4f) << "starts on the left";
  EXPECT_LT(Vec3::Distance(gull->transform().Forward(), Vec3::Forward()), 1e-4f) << "facing the world's forward";
  const Vec3 start = gull->transform().Position();
  // 90 degrees a second for two seconds is 180 degrees: from x 6 to x 14 around the centre at x
  // 10, which is twice the radius of 4.
  Step(120);  // two seconds: half a turn
  EXPECT_NEAR(Vec3::Distance(gull->transform().Position(), center), 4.0f, 1e-3f);
  EXPECT_NEAR(Vec3::Distance(gull->transform().Position(), start), 8.0f, 0.1f) << "across the circle";
}

// --- lifebuoy -----------------------------------------------------------------------------

class LifebuoyTest : public PresentationTest {
 protected:
  // The end point is asked of the swimmer's lifebuoy at the time of the call, and the middle point
  // is lifted four units so that the ring flies in an arc.
  BezierCurve CurveTo(const PresentedNpc& p) {
    const Vec3 from{30, kSand + 1, 20};
    const Vec3 to = p.lifebuoy->lifebuoyEndPosition();
    return BezierCurve(from, (from + to) * 0.5f + Vec3{0, 4, 0}, to);
  }
  // The cast cuts off the fraction, so half a frame is added to round to the nearest: 0.25 seconds
  // give 15.5 and then 15, and a product that lands just under 15 still gives 15.
  int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
};

TEST_F(LifebuoyTest, ASwimmerThatDrownsWhileTheLifebuoyFliesIsStillSavedPaidAndSentAshore) {
  BuildBeach();
  MakeCoinService();
  PresentedNpc p = MakeDrowning();
  EXPECT_TRUE(p.lifebuoy->canAcceptLifebouy);
  EXPECT_TRUE(p.target->ActiveSelf()) << "the booster can find a drowning swimmer";
  EXPECT_FALSE(p.ring->ActiveSelf());
  const BezierCurve curve = CurveTo(p);
  p.lifebuoy->StartLifebuoyOperation(curve);
  EXPECT_FALSE(p.target->ActiveSelf());
  EXPECT_TRUE(p.ring->ActiveSelf());

  Step(Frames(kLifebuoyFlyingTime / 2));
  EXPECT_LT(Vec3::Distance(p.ring->transform().Position(), curve.EvaluatePosition(0.5f)), 0.5f)
      << "half-way along the curve";
  p.npc->Drown();
  Step(2);
  ASSERT_EQ(p.npc->NpcCurrentState(), NPCState::Drowned);
  EXPECT_TRUE(coins.empty());

  // The two frames spent on drowning count towards the flight as well, so this passes its end by
  // about four frames.
  Step(Frames(kLifebuoyFlyingTime / 2) + 2);
  EXPECT_FALSE(p.npc->isDrowned);
  EXPECT_FALSE(p.npc->isDrowning);
  // A lifebuoy rescue pays one coin of 10, unlike the two coins dropped when a swimmer is saved on
  // the beach.
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]->cost, 10);
  EXPECT_EQ(coins[0]->MoneyReason(), "saved_with_lifebuoy");
  EXPECT_TRUE(coins[0]->MovesToPlayerAfterDrop()) << "the lifebuoy's reward flies to the lifeguard by itself";
  EXPECT_FALSE(coins[0]->IsBuildingMoney());
  EXPECT_TRUE(p.ring->ActiveSelf()) << "the lifebuoy rides with the swimmer";
  EXPECT_EQ(p.ring->transform().LocalPosition(), p.lifebuoy->lifebouyLocalPosition);
  // A check for absent text passes for any misspelt word, so this must match the message exactly
  // as the next test finds it in the log.
  EXPECT_FALSE(log().Contains("interraption"));

  Step(Frames(1.0f) + 2);
  EXPECT_EQ(p.npc->NpcCurrentState(), NPCState::Moving) << "on its way to the beach";
  EXPECT_GT(p.npc->destination.y, 1.0f);
}

TEST_F(LifebuoyTest, ASwimmerTakenByTheLifeguardDuringTheFlightEndsTheThrowWithAnErrorAndNoReward) {
  BuildBeach();
  MakeCoinService();
  PresentedNpc p = MakeDrowning();
  const BezierCurve curve = CurveTo(p);
  p.lifebuoy->StartLifebuoyOperation(curve);
  Step(Frames(kLifebuoyFlyingTime / 3));
  p.agent->PickUp();
  // The ring is hidden inside PickUp() itself; the error and the end of the coroutine are looked
  // for only after the next frames.
  EXPECT_FALSE(p.ring->ActiveSelf()) << "taken: the lifebuoy goes at once";
  EXPECT_FALSE(p.lifebuoy->canAcceptLifebouy);
  Step(2);
  EXPECT_TRUE(log().Contains("LifebuoyOperation coroutine interraption happened", LogLevel::Error));
  EXPECT_FALSE(p.lifebuoy->lifebuoyCor.Running());
  EXPECT_FALSE(p.ring->ActiveSelf());
  EXPECT_FALSE(p.target->ActiveSelf());
  EXPECT_EQ(p.ring->transform().Position(), curve.point_3());
  // Twice the flying time is more than the throw had left, so a late reward or a second error
  // would have shown up by now.
  Step(Frames(kLifebuoyFlyingTime * 2));
  EXPECT_TRUE(coins.empty()) << "no reward for a throw that did not arrive";
  EXPECT_EQ(log().Count("interraption"), 1);
}

TEST_F(LifebuoyTest, ASecondThrowIsRefusedAndSoIsAThrowToASwimmerNotInTrouble) {
  BuildBeach();
  MakeCoinService();
  PresentedNpc walker = MakePresented({30, kSand, 12});
  Step();
  walker.lifebuoy->StartLifebuoyOperation(CurveTo(walker));
  EXPECT_FALSE(walker.lifebuoy->lifebuoyCor.Running());
  EXPECT_FALSE(walker.ring->ActiveSelf());

  PresentedNpc p = MakeDrowning();
  const BezierCurve first = CurveTo(p);
  p.lifebuoy->StartLifebuoyOperation(first);
  Step(Frames(kLifebuoyFlyingTime / 2));
  // This curve starts and ends at x 0, while the first one starts at x 30, so a ring that switched
  // curves would show up in its position. The tolerance covers the one frame flown past the
  // half-way point.
  const BezierCurve elsewhere({0, 5, 0}, {0, 9, 0}, {0, 5, 0});
  p.lifebuoy->StartLifebuoyOperation(elsewhere);
  Step();
  EXPECT_LT(Vec3::Distance(p.ring->transform().Position(), first.EvaluatePosition(0.5f)), 1.0f)
      << "the first lifebuoy flies on";
  Step(Frames(kLifebuoyFlyingTime));
  ASSERT_FALSE(p.npc->isDrowning);
  // The flight is over here, so it is the swimmer's state and no longer a running throw that must
  // refuse this one. An accepted throw would take the ring off its riding position.
  p.lifebuoy->StartLifebuoyOperation(elsewhere);  // saved: nothing left to throw to
  Step(2);
  EXPECT_EQ(p.ring->transform().LocalPosition(), p.lifebuoy->lifebouyLocalPosition) << "still riding along";
  Step(Frames(2));
  EXPECT_EQ(CoinTotal(), 10) << "one reward";
}

// Saved, the swimmer rests a second in the water before the lifebuoy sends it ashore, and reads as
// resting until its walk begins: a scheduler due every tenth of a second leaves it alone all the
// way, and it walks ashore saved, not drowning.
TEST_F(LifebuoyTest, TheDrowningSchedulerLeavesTheSavedSwimmerAloneUntilItHeadsAshore) {
  BuildBeach();
  MakeCoinService();
  auto& manager = scene().CreateObject("npcs").AddComponent<NPCManager>();
  manager.nPCDrowningSettingsData = std::make_shared<NPCDrowningSettingsData>(0.1f, 1000.0f);
  manager.randomNPCCanDrown = true;
  PresentedNpc p = MakeDrowning();
  p.lifebuoy->StartLifebuoyOperation(CurveTo(p));
  // Set after the throw and before the ring arrives, so the swimmer must be sent ashore by the
  // rescue and not by its own rest running out.
  p.npc->nextIdleTime = 100;  // a long rest in the water, drawn on its last trip
  Step(Frames(kLifebuoyFlyingTime) + 2);
  ASSERT_FALSE(p.npc->isDrowning) << "saved";
  Step(Frames(0.5f));
  // Half a second falls inside the one-second rest. The swimmer is on the manager's list and the
  // timer is past its 0.1 seconds, so the scheduler had both the time and a candidate; without
  // these two checks, staying afloat would prove nothing.
  ASSERT_EQ(manager.idleInWaterNPC.size(), 1u) << "resting in the water, the only one there";
  EXPECT_GT(manager.elapsedTimeSinceLastDrowning, 0.1f) << "the scheduler is due and finds nobody free";
  EXPECT_FALSE(p.npc->isDrowning);
  ASSERT_TRUE(StepUntil([&] { return p.npc->onGround; }, 60)) << "it walks ashore";
  EXPECT_FALSE(p.npc->isDrowning);
  EXPECT_EQ(manager.drowningNPCList.size(), 0u);
}

TEST_F(LifebuoyTest, TheLifebuoyFadesOnlyAfterTheSwimmerHasStoodOnTheGroundForThreeSeconds) {
  BuildBeach();
  MakeCoinService();
  PresentedNpc p = MakeDrowning();
  p.lifebuoy->StartLifebuoyOperation(CurveTo(p));
  ASSERT_TRUE(StepUntil([&] { return p.npc->onGround; }, 60)) << "the saved swimmer never reached the beach";
  int frames = 0;
  // Counts frames from the first one on the ground until the alpha drops. The limit of 600 frames
  // ends the loop if the fade never starts, and the resulting ten seconds then fail the upper
  // bound.
  while (p.ringMaterial->GetColor("_BaseColor").a >= 1.0f && frames < Frames(10)) {
    ASSERT_TRUE(p.ring->ActiveSelf());
    Step();
    ++frames;
  }
  const float seconds = frames / 60.0f;
  EXPECT_GE(seconds, 3.0f);
  // Three seconds of standing, up to a quarter second until the next check, and three frames of
  // slack: 3.3 seconds, or 198 frames.
  EXPECT_LE(seconds, 3.0f + 0.25f + 0.05f) << "checked every quarter second";
  const Color fading = p.ringMaterial->GetColor("_BaseColor");
  EXPECT_NEAR(fading.r, kRingColor.r, 1e-5f) << "only the alpha changes";
  // Read on the first frame of the fade, so the alpha must still be close to 1: the ring fades
  // gradually and does not jump.
  EXPECT_GT(fading.a, 0.9f);
  Step(Frames(p.lifebuoy->fadeDuration / 2));
  EXPECT_NEAR(p.ringMaterial->GetColor("_BaseColor").a, 0.5f, 0.05f);
  Step(Frames(p.lifebuoy->fadeDuration / 2) + 2);
  EXPECT_FALSE(p.ring->ActiveSelf());
  // The colour must be restored as the ring is hidden, or a later throw would start with an
  // invisible ring.
  EXPECT_EQ(p.ringMaterial->GetColor("_BaseColor"), kRingColor) << "opaque again for the next throw";
}

}  // namespace
}  // namespace tw
