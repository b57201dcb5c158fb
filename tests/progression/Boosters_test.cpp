/*
 * Checks the three boosters without their buttons: casting, running out, storing charges, rewards
 * and the effects on speed and capacity. The fixture provides the settings resources first, then
 * assembles a lifeguard carrying the boosters, the statistics and the parameters container. Tests
 * call CastBooster, AddBooster or AddReward, let seconds pass with StepSeconds, and read the
 * outcome from PlayerPrefs, the static modifiers, the log and the raised signals. With no stored
 * amount a booster starts at three charges, and many of the expected numbers build on that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/BaseCondition.h"
#include "core/GameLayers.h"
#include "core/PersistentKeys.h"
#include "core/StaticScriptableGetter.h"
#include "core/UpgradesScriptable.h"
#include "interface/SpeedBoosterActivityCondition.h"
#include "lifeguard/PlayerController.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/resources/Resources.h"
#include "platform/storage/PlayerPrefs.h"
#include "population/NPCLifebuoyCollider.h"
#include "population/NPCLifebuoyComponent.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "telemetry/Statistics.h"
#include "tests/support/game/FlagCondition.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using testing::FlagCondition;

// Shared setup: one lifeguard with all three boosters, and a recorder for the cards they ask to
// show.
class BoostersTest : public testing::GameTest {
 protected:
  BoostersTest() {
    UpgradesScriptable upgrades;
    // Base of the capacity sums below: 5 normally, 10 while the power booster doubles it.
    upgrades.startCapacity = 5;
    Resources::Get().Provide(StaticScriptableGetter::kUpgradesName, upgrades);
    BoosterSettingsScriptable boosters;
    // Power has no entry here, and Lifebuoy comes first. The test of the fallback card depends on
    // both facts.
    boosters.boosterInfosList = {{"lifebuoy.svg", "Lifebuoy", "Throw", BoosterType::Lifebuoy},
                                 {"speed.svg", "Speed", "Run", BoosterType::Speed}};
    Resources::Get().Provide(StaticScriptableGetter::kBoostersName, boosters);
    scene().Assemble([&] {
      lifeguard = &scene().CreateObject("Lifeguard");
      lifeguard->AddComponent<PlayerParametersContainer>();
      stats = &lifeguard->AddComponent<Statistics>();
      speed = &lifeguard->AddComponent<PlayerSpeedUpBooster>();
      power = &lifeguard->AddComponent<PlayerPowerUpBooster>();
      lifebuoy = &lifeguard->AddComponent<PlayerLifebuoyBooster>();
      trail = &scene().CreateObject("Trail", lifeguard);
      glow = &scene().CreateObject("Glow", lifeguard);
      speed->_unreachedTrail = trail;
      speed->_reachedTrail = glow;
      // Both effect sets start hidden, so a test that finds one active knows that the booster
      // switched it on.
      trail->SetActive(false);
      glow->SetActive(false);
    });
    // Records each requested card as name and title, for example "Speed:BOOSTER", so that one
    // comparison checks which cards came and in what order.
    popups = BoosterSignals::PopupRequested.Subscribe(
        [this](const BoosterInfo& info, std::string_view title, std::string_view) {
          shown.push_back(info.name + ":" + std::string(title));
        });
  }
  GameObject* lifeguard = nullptr;
  Statistics* stats = nullptr;
  PlayerSpeedUpBooster* speed = nullptr;
  PlayerPowerUpBooster* power = nullptr;
  PlayerLifebuoyBooster* lifebuoy = nullptr;
  GameObject* trail = nullptr;
  GameObject* glow = nullptr;
  std::vector<std::string> shown;
  // Declared after the list its callback writes to, so it is destroyed before that list.
  Subscription popups;
};

TEST_F(BoostersTest, ANewPlayerCastsTheSpeedBoosterForSixtySeconds) {
  ASSERT_EQ(PlayerSpeedUpBooster::Instance(), speed);
  EXPECT_FALSE(speed->IsActive());
  EXPECT_EQ(speed->Amount(), 3);
  std::vector<BoosterType> casted;
  Subscription c = PlayerSpeedUpBooster::OnBoosterCasted.Subscribe([&](BoosterType t) { casted.push_back(t); });
  int disabled = 0;
  Subscription d = speed->BoosterDisabled.Subscribe([&] { ++disabled; });

  speed->CastBooster();
  // The fallback of -1 tells a missing key from a stored number: 3 starting charges less one cast
  // must really have been written as 2.
  EXPECT_EQ(PlayerPrefs::GetInt("SpeedUpAmount", -1), 2);
  EXPECT_EQ(casted, std::vector<BoosterType>{BoosterType::Speed});
  EXPECT_EQ(stats->GetIntMetric("used_speedup", 0), 1);
  EXPECT_TRUE(log().Contains("cast booster:Speed"));
  EXPECT_TRUE(speed->IsActive());
  EXPECT_FLOAT_EQ(speed->Timeout(), 60);
  EXPECT_FLOAT_EQ(PlayerController::SpeedBoosterModifier(), 2);
  EXPECT_TRUE(trail->ActiveSelf()) << "no condition: the unreached set";

  // Brackets the end of the 60 seconds: still running after 59.5, over after 60.5, with the
  // disabled signal raised once in between.
  StepSeconds(59.5);
  EXPECT_TRUE(speed->IsActive());
  EXPECT_EQ(disabled, 0);
  StepSeconds(1);
  EXPECT_FALSE(speed->IsActive());
  EXPECT_EQ(disabled, 1);
  EXPECT_FLOAT_EQ(PlayerController::SpeedBoosterModifier(), 1);
  EXPECT_FALSE(trail->ActiveSelf());
}

// One stored charge makes the first cast the last one, so the signal must name Power at that
// moment.
TEST_F(BoostersTest, TheLastChargeStartsTheTutorialAndAnEmptyBoosterCastsNothing) {
  PlayerPrefs::SetInt(PersistentKeys::PowerUpAmount, 1);
  std::vector<BoosterType> last;
  Subscription s = BoosterSignals::LastChargeSpent.Subscribe([&](BoosterType t) { last.push_back(t); });
  power->CastBooster();
  EXPECT_EQ(power->Amount(), 0);
  EXPECT_EQ(last, std::vector<BoosterType>{BoosterType::Power});
  // The first cast has to run out before the second attempt; otherwise an active booster would not
  // show whether the empty one had cast. The use count of 1 confirms that the second call did
  // nothing.
  StepSeconds(61);
  power->CastBooster();
  EXPECT_FALSE(power->IsActive());
  EXPECT_EQ(power->Amount(), 0);
  EXPECT_EQ(stats->GetIntMetric("used_powerup", 0), 1);
}

// A cast without a target is refused before anything is spent: the amount stays 3 and the use is
// not counted.
TEST_F(BoostersTest, ALifebuoyWithNobodyInReachSpendsNothing) {
  lifebuoy->CastBooster();
  EXPECT_EQ(lifebuoy->Amount(), 3);
  EXPECT_EQ(stats->GetIntMetric("used_bayou", 0), 0);
  // Starts at the opposite of the expected value, so the check passes only if the signal really
  // arrives with false.
  bool ready = true;
  Subscription s = PlayerLifebuoyBooster::OnLifebuoyCastCheckerUpdate.Subscribe([&](bool r) { ready = r; });
  Step();
  EXPECT_FALSE(ready);
}

TEST_F(BoostersTest, TheLifebuoyGoesToTheNearestSwimmerThatCanTakeItTheFirstListedOnATie) {
  std::vector<NPCLifebuoyComponent*> buoys;
  scene().Assemble([&] {
    // First and Second both stand 5 away on opposite sides, which makes the tie. Busy is nearer at
    // 2 but gets ruled out below, and Far at 30 loses on distance.
    for (auto [name, x] : {std::pair{"First", 5.0f}, {"Second", -5.0f}, {"Busy", 2.0f}, {"Far", 30.0f}}) {
      GameObject& swimmer = scene().CreateObject(name);
      swimmer.transform().SetPosition({x, 0, 0});
      auto& buoy = swimmer.AddComponent<NPCLifebuoyComponent>();
      GameObject& target = scene().CreateObject("Target", &swimmer);
      // The layer, the collider and the link back to the swimmer sit on a child object, so the
      // booster has to get from the collider it hits to the component that takes the lifebuoy.
      target.SetLayer(Layers::LifebuoyColliderNPC);
      target.AddComponent<SphereCollider>().radius = 0.5f;
      target.AddComponent<NPCLifebuoyCollider>().npcLifebuoyComponent = &buoy;
      buoys.push_back(&buoy);
    }
  });
  Step();
  // Brings the colliders to the positions just set, so that a physics query in the cast finds the
  // swimmers where they stand.
  Physics::SyncTransforms();
  // The flags are set after the step and right before the cast, so no frame can change them in
  // between.
  for (NPCLifebuoyComponent* b : buoys) b->canAcceptLifebouy = true;
  buoys[2]->canAcceptLifebouy = false;  // its lifebuoy is already on the way
  lifebuoy->CastBooster();
  EXPECT_TRUE(log().Contains("lifebuoy to First"));
  EXPECT_EQ(lifebuoy->Amount(), 2);
  EXPECT_EQ(stats->GetIntMetric("used_bayou", 0), 1);
}

TEST_F(BoostersTest, ThePowerBoosterDoublesCapacityAndGivesItBackExactlyOverManyCasts) {
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 5);
  power->CastBooster();
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 10);
  StepSeconds(61);
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 5);

  // Factors whose reciprocals are not exact in float; multiplying in and out drifts.
  PlayerPrefs::SetInt(PersistentKeys::PowerUpAmount, 1000);
  // Four factors with 50 casts each spend 200 of the 1000 stored charges, so no cast fails for
  // want of one. The factor is changed only between runs, when no booster is active.
  for (float factor : {1.1f, 0.7f, 1.3f, 3.0f}) {
    SCOPED_TRACE(factor);
    power->_capacityModifier = factor;
    for (int i = 0; i < 50; ++i) {
      power->CastBooster();
      ASSERT_TRUE(power->IsActive());
      // Just past the 60 seconds, so the run has ended before the next cast begins.
      StepSeconds(60.1);
      ASSERT_FALSE(power->IsActive());
      // Compared exactly: a float comparison with tolerance would let a drift of a few units in
      // the last place pass, and such a drift could grow from cast to cast.
      ASSERT_EQ(PlayerParametersContainer::Instance()->capacityMultiplier, 1.0f);
      ASSERT_EQ(PlayerParametersContainer::CurrentCapacity(), 5);
    }
  }
}

// The casts still go through, but a bad factor counts as 1: capacity stays at 5 and the speed
// modifier at 1.
TEST_F(BoostersTest, AModifierOfZeroOrLessIsNeutralWithAnErrorLine) {
  power->_capacityModifier = 0;
  speed->_speedModifier = -1;
  power->CastBooster();
  speed->CastBooster();
  EXPECT_TRUE(log().Contains("capacity modifier 0 is not above 0", LogLevel::Error));
  EXPECT_TRUE(log().Contains("speed modifier -1 is not above 0", LogLevel::Error));
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 5);
  EXPECT_FLOAT_EQ(PlayerController::SpeedBoosterModifier(), 1);
  // Called directly as well, because the container has to refuse a zero by itself and not rely on
  // the booster having filtered it.
  PlayerParametersContainer::MultiplyCapacity(0);
  EXPECT_EQ(PlayerParametersContainer::CurrentCapacity(), 5);
}

// Runs the same checks over the three boosters, then casts one to show that the other keys are
// left alone.
TEST_F(BoostersTest, EachBoosterKeepsItsChargesUnderItsOwnKey) {
  struct Row {
    // Plain function pointers: the lambdas below capture nothing, which is why they go through
    // Instance() and not through the fixture's fields.
    const char* key;
    int (*amount)();
    void (*add)(int);
  };
  const Row rows[] = {
      {"LifebouyAmount", [] { return PlayerLifebuoyBooster::Instance()->Amount(); },
       [](int n) { PlayerLifebuoyBooster::Instance()->AddBooster(n); }},
      {"SpeedUpAmount", [] { return PlayerSpeedUpBooster::Instance()->Amount(); },
       [](int n) { PlayerSpeedUpBooster::Instance()->AddBooster(n); }},
      {"PowerUpAmount", [] { return PlayerPowerUpBooster::Instance()->Amount(); },
       [](int n) { PlayerPowerUpBooster::Instance()->AddBooster(n); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(PlayerPrefs::GetInt(row.key, -1), -1) << "absent for a new player";
    EXPECT_EQ(row.amount(), 3);
    // Adding to a missing key starts from the default of three, so 3 + 2 = 5 is what gets stored,
    // not 2.
    row.add(2);
    EXPECT_EQ(PlayerPrefs::GetInt(row.key, -1), 5);
    // Writes behind the booster's back; an amount cached in the component would still say 5.
    PlayerPrefs::SetInt(row.key, 7);
    EXPECT_EQ(row.amount(), 7) << "read afresh from the store";
  }
  // The loop left each key at 7, so the cast takes Power to 6 and Speed has to stay at 7.
  power->CastBooster();
  EXPECT_EQ(PlayerPrefs::GetInt("PowerUpAmount", -1), 6);
  EXPECT_EQ(PlayerPrefs::GetInt("SpeedUpAmount", -1), 7) << "a cast spends only its own";
}

TEST_F(BoostersTest, ChargesAreStoredPastTheMaximumAndTheFirstPurchaseIntroducesTheType) {
  EXPECT_FALSE(BoosterSettingsScriptable::WasBoosterTypeDiscovered(BoosterType::Speed));
  speed->AddBooster(10);
  speed->AddBooster(10);
  // 3 + 10 + 10 = 23: the maximum is reported but does not cut the stored number.
  EXPECT_EQ(PlayerPrefs::GetInt("SpeedUpAmount", -1), 23);
  EXPECT_TRUE(speed->IsMaxAmount());
  EXPECT_EQ(PlayerPrefs::GetInt("TypeOfBoosterHasAlreadyBeenUsedSpeed", 0), 1);
  speed->AddReward(1);
  speed->AddReward(1);
  // Two purchases give one card, because only the first introduces the type; the two rewards give
  // a card each, although the type is known by then.
  EXPECT_EQ(shown, (std::vector<std::string>{"Speed:BOOSTER", "Speed:DAILY REWARD", "Speed:DAILY REWARD"}));

  // A type missing from the list falls back to the list's first entry.
  power->AddBooster(1);
  // Only the card is borrowed from the first entry. The discovery mark and the added charge still
  // belong to Power, as the next two checks show.
  EXPECT_EQ(shown.back(), "Lifebuoy:BOOSTER");
  EXPECT_EQ(PlayerPrefs::GetInt("TypeOfBoosterHasAlreadyBeenUsedPower", 0), 1);
  EXPECT_EQ(power->Amount(), 4);
}

TEST_F(BoostersTest, AnEmptyBoosterListShowsNoCardButStillAddsTheCharges) {
  // Replaces the list after the scene was built, so the booster has to look it up when charges are
  // added. The missing card must not stop 3 + 2 = 5 from being stored.
  Resources::Get().Provide(StaticScriptableGetter::kBoostersName, BoosterSettingsScriptable{});
  lifebuoy->AddBooster(2);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(log().Contains("the booster info list is empty", LogLevel::Error));
  EXPECT_EQ(lifebuoy->Amount(), 5);
}

TEST_F(BoostersTest, TheConditionPicksTheEffectSetWhileTheBoosterRuns) {
  FlagCondition* condition = nullptr;
  ParticleEffect* sparks = nullptr;
  // Adds to the scene the constructor already built; the condition and the particles have to be
  // attached to the booster before the cast.
  scene().Assemble([&] {
    condition = &lifeguard->AddComponent<FlagCondition>();
    sparks = &scene().CreateObject("Sparks", lifeguard).AddComponent<ParticleEffect>();
  });
  speed->_condition = condition;
  speed->_reachedParticleSystem = {sparks};
  condition->Set(true);
  speed->CastBooster();
  EXPECT_TRUE(glow->ActiveSelf());
  EXPECT_FALSE(trail->ActiveSelf());
  EXPECT_TRUE(sparks->IsPlaying());
  // Switching in mid-run swaps the two sets at once, with no frame stepped, and the particles of
  // the reached set stop along with it.
  condition->Set(false);
  EXPECT_FALSE(glow->ActiveSelf());
  EXPECT_TRUE(trail->ActiveSelf());
  EXPECT_FALSE(sparks->IsPlaying());
  StepSeconds(61);
  // The condition was false before, so this is a real change. A booster still subscribed after its
  // run would light the glow again.
  condition->Set(true);
  EXPECT_FALSE(glow->ActiveSelf()) << "no longer listening once it ran out";
}

TEST_F(BoostersTest, TheSpeedConditionFollowsTheBooster) {
  SpeedBoosterActivityCondition* condition = nullptr;
  scene().Assemble(
      [&] { condition = &scene().CreateObject("Condition").AddComponent<SpeedBoosterActivityCondition>(); });
  // Gives the new condition its first frame before the counter subscribes, so that signals from
  // starting up are not counted.
  Step();
  int raised = 0;
  Subscription s = condition->ConditionChanged.Subscribe([&] { ++raised; });
  EXPECT_FALSE(condition->IsReached());
  speed->CastBooster();
  EXPECT_TRUE(condition->IsReached());
  // Requires at least one signal, not an exact number. The count at this point is then the
  // baseline for seeing that the end of the run is announced too.
  EXPECT_GE(raised, 1);
  const int atCast = raised;
  StepSeconds(61);
  EXPECT_FALSE(condition->IsReached());
  EXPECT_GT(raised, atCast) << "told when it ran out";
}

}  // namespace
}  // namespace tw
