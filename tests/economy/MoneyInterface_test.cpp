/*
 * Checks the interface pieces around the wallet: the balance text, the bursts, the two money
 * buttons and the route line to a target. The buttons change the balance through
 * MoneyGlobalController; the text and the bursts react to its changes and are deaf while their
 * object is switched off. The route does not depend on the balance: it follows a source and a
 * target and is updated as frames run. Components that need their references on waking are built
 * inside Assemble.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/MoneyGlobalController.h"
#include "economy/AddMoneyButton.h"
#include "economy/MoneyParticlesUI.h"
#include "economy/MoneyRouteController.h"
#include "economy/MoneyTextUI.h"
#include "economy/SpendMoneyOnClick.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/presentation/LineRenderer.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using MoneyInterface = testing::GameTest;

TEST(MoneyTextFormat, TheBalanceTakesEveryPlaceholderAndTheTextIsCutAtItsRoom) {
  struct Case {
    std::string_view format;
    int money;
    size_t room;
    std::string_view expected;
  };
  // An unknown or unclosed placeholder stays as it is. In the last case "coins: " takes 7 of the 9
  // characters, leaving room for "12" only. The smallest int is written as a subtraction because
  // 2147483648 does not fit an int.
  const Case cases[] = {{"{0}", 1234, 64, "1234"},
                        {"<b>{0}</b>", -5, 64, "<b>-5</b>"},
                        {"{0} of {0}", 7, 64, "7 of 7"},
                        {"{1} {0", 3, 64, "{1} {0"},
                        {"", 9, 64, ""},
                        {"{0}", -2147483647 - 1, 64, "-2147483648"},
                        {"coins: {0}", 123456, 9, "coins: 12"}};
  for (const Case& c : cases) {
    std::array<char, 64> out{};
    const size_t n = MoneyTextUI::Format(c.format, c.money, out.data(), c.room);
    // The text is read by the returned length, so the check does not lean on a terminating zero.
    EXPECT_EQ(std::string_view(out.data(), n), c.expected) << c.format << " with " << c.money;
  }
}

TEST_F(MoneyInterface, TheBalanceRedrawsWhenEnabledAndOnEveryChangeAndPulsesWhilePaused) {
  MoneyGlobalController::SetMoney(40);
  LegacyAnimation* pulseP = nullptr;
  GameObject* balanceP = nullptr;
  Label* labelP = nullptr;
  scene().Assemble([&] {  // as a scene is built: the fields are set before the components wake
    GameObject& panel = scene().CreateObject("panel");
    pulseP = &panel.AddComponent<LegacyAnimation>();
    // Keeps the clip from starting by itself, so that its progress below comes from the balance
    // text.
    pulseP->playAutomatically = false;
    pulseP->AddClip({"Pulse", 0.5f, WrapMode::Once, {}});
    balanceP = &scene().CreateObject("balance", &panel);
    labelP = &balanceP->AddComponent<Label>();
    auto& text = balanceP->AddComponent<MoneyTextUI>();
    text.format = "<b>{0}</b>";
    text._animation = pulseP;
  });
  LegacyAnimation& pulse = *pulseP;
  GameObject& balance = *balanceP;
  Label& label = *labelP;
  Step();
  EXPECT_EQ(label.Text(), "<b>40</b>");
  Time::Get().SetTimeScale(0);
  MoneyGlobalController::AddMoney(2, "test");
  EXPECT_EQ(label.Text(), "<b>42</b>");
  // Six frames are 0.1 s, past the 0.05 s asked for and well inside the 0.5 s clip, which plays
  // once. With the time scale at 0, a pulse on game time would not have moved.
  Step(6);
  EXPECT_GT(pulse.State("Pulse")->time, 0.05f) << "the pulse runs in real time";
  balance.SetActive(false);
  MoneyGlobalController::SetMoney(7);
  EXPECT_EQ(label.Text(), "<b>42</b>") << "no redraw while disabled";
  // Enabling has to read the balance afresh, since the change to 7 went unheard.
  balance.SetActive(true);
  EXPECT_EQ(label.Text(), "<b>7</b>");
}

TEST_F(MoneyInterface, BurstsFollowEveryAddAndSpendButNotARefusedSpend) {
  GameObject* bursts = nullptr;
  ParticleEffect* inP = nullptr;
  ParticleEffect* outP = nullptr;
  scene().Assemble([&] {
    bursts = &scene().CreateObject("bursts");
    inP = &scene().CreateObject("in").AddComponent<ParticleEffect>();
    outP = &scene().CreateObject("out").AddComponent<ParticleEffect>();
    for (ParticleEffect* p : {inP, outP}) {
      // Without this the effects could play on waking, and PlayCount would no longer count just
      // the bursts caused by money.
      p->playOnAwake = false;
      p->loop = false;
    }
    auto& particles = bursts->AddComponent<MoneyParticlesUI>();
    particles.particleIn = inP;
    particles.particleOut = outP;
  });
  GameObject& o = *bursts;
  ParticleEffect& in = *inP;
  ParticleEffect& out = *outP;
  Step();
  MoneyGlobalController::AddMoney(10, "coin");
  EXPECT_EQ(in.PlayCount(), 1);
  EXPECT_TRUE(MoneyGlobalController::SpendMoney(4, "site"));
  EXPECT_EQ(out.PlayCount(), 1);
  // Only 4 of the 10 coins just added were spent, but 100 is far more than is left: the call
  // returns false and the outgoing burst stays at one.
  EXPECT_FALSE(MoneyGlobalController::SpendMoney(100, "site"));
  EXPECT_EQ(out.PlayCount(), 1);
  o.SetActive(false);
  MoneyGlobalController::AddMoney(1, "coin");
  EXPECT_EQ(in.PlayCount(), 1);
}

TEST_F(MoneyInterface, TheMoneyButtonsAddAndSpendAllOrNothingAndTheAddButtonClearsItsButtonWhenDisabled) {
  MoneyGlobalController::SetMoney(0);
  std::vector<std::string> spent;
  Subscription s = MoneyGlobalController::OnMoneySpent.Subscribe([&](int amount, std::string_view reason) {
    spent.push_back(std::to_string(amount) + " " + std::string(reason));
  });
  std::string addedReason;
  Subscription a =
      MoneyGlobalController::OnMoneyAdded.Subscribe([&](int, std::string_view reason) { addedReason = reason; });

  GameObject& spendObject = scene().CreateObject("spend");
  auto& spendButton = spendObject.AddComponent<Button>();
  spendObject.AddComponent<SpendMoneyOnClick>().moneyToSpend = 30;
  GameObject& addObject = scene().CreateObject("add");
  auto& addButton = addObject.AddComponent<Button>();
  addObject.AddComponent<AddMoneyButton>().moneyToAdd = 25;
  Step();

  // The balance is 0 and the price 30, so the click must leave no trace, not even a partial
  // payment.
  spendButton.Click();
  EXPECT_TRUE(spent.empty()) << "too little money: nothing spent, nothing raised";
  addButton.Click();
  addButton.Click();
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 50);
  EXPECT_EQ(addedReason, AddMoneyButton::kReason);
  // Two clicks of 25 made 50, so the same button now succeeds and leaves 50 - 30 = 20.
  spendButton.Click();
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 20);
  EXPECT_EQ(spent, std::vector<std::string>{"30 Tutorial_hero_upgrade"});

  int other = 0;
  // A foreign listener on the same button, to show that disabling AddMoneyButton removes others'
  // handlers along with its own.
  Subscription o = addButton.onClick.Subscribe([&] { ++other; });
  addObject.SetActive(false);
  addObject.SetActive(true);
  // Exactly one handler must answer: 20 + 25 = 45. Subscribing twice on enable would give 70.
  addButton.Click();
  EXPECT_EQ(other, 0) << "every code listener left with the disable";
  EXPECT_EQ(MoneyGlobalController::CurrentMoney(), 45) << "its own came back with the enable";
}

TEST_F(MoneyInterface, TheRouteRunsBetweenItsGapsHidesWhenTooShortAndEndsWithItsTarget) {
  GameObject& lifeguard = scene().CreateObject("lifeguard");
  GameObject* routeObjectP = nullptr;
  LineRenderer* lineP = nullptr;
  GameObject* markerP = nullptr;
  MoneyRouteController* routeP = nullptr;
  scene().Assemble([&] {
    routeObjectP = &scene().CreateObject("route");
    lineP = &scene().CreateObject("line", routeObjectP).AddComponent<LineRenderer>();
    markerP = &scene().CreateObject("marker", routeObjectP);
    routeP = &routeObjectP->AddComponent<MoneyRouteController>();
    routeP->source = &lifeguard;
    routeP->lineRenderer = lineP;
    routeP->targetMarker = markerP;
    routeP->offsetFromSource = 1;
    routeP->offsetFromTarget = 2;
  });
  GameObject& routeObject = *routeObjectP;
  LineRenderer& line = *lineP;
  GameObject& lineObject = line.gameObject();
  GameObject& marker = *markerP;
  MoneyRouteController& route = *routeP;
  Step();
  EXPECT_FALSE(routeObject.ActiveSelf()) << "hidden until asked";
  // The shortest distance with a line is the sum of both gaps, 1 + 2 = 3, kept squared as 9.
  EXPECT_EQ(route.MinDistanceSquared(), 9.0f);

  // The target point is the centre of its first shape, not its own position.
  GameObject& building = scene().CreateObject("building");
  // The building stands at x = 0 and its model 4 to the side, so the target point (4, 0, 10) tells
  // the shape's centre from the building's own position.
  building.transform().SetPosition({0, 0, 10});
  GameObject& model = scene().CreateObject("model", &building);
  model.transform().SetLocalPosition({4, 0, 0});
  model.AddComponent<ShapeRenderer>();
  route.ShowRoute(&building.transform(), true, {0, 1, 0});
  Step();
  ASSERT_TRUE(routeObject.ActiveSelf());
  const Vec3 to = route.TargetPoint();
  EXPECT_NEAR(to.x, 4, 1e-4f);
  // The lifeguard is still at the origin, so this is the direction of the route. Its length is
  // about 10.77, and the line runs from 1 to about 8.77 along it.
  const Vec3 u = (to - Vec3{}).Normalized();
  EXPECT_NEAR(Vec3::Distance(line.GetPosition(0), u * 1.0f), 0, 1e-4f);
  EXPECT_NEAR(Vec3::Distance(line.GetPosition(1), to - u * 2.0f), 0, 1e-4f);
  EXPECT_NEAR(Vec3::Distance(marker.transform().Position(), to + Vec3{0, 1, 0}), 0, 1e-4f);

  // Closer than both gaps together: no line, the marker stays.
  lifeguard.transform().SetPosition(to - Vec3{0, 0, 2.5f});
  Step();
  EXPECT_FALSE(lineObject.ActiveSelf());
  EXPECT_TRUE(marker.ActiveSelf());

  route.HideRoute();
  Step();
  EXPECT_FALSE(routeObject.ActiveSelf());
  // The marker is switched off by the call itself, without waiting for a frame.
  route.ShowRoute(&building.transform(), false, {});
  EXPECT_FALSE(marker.ActiveSelf());
  // The route is showing at this point, so hiding it afterwards can only come from noticing that
  // the target is gone.
  scene().Destroy(building);
  Step(2);
  EXPECT_FALSE(routeObject.ActiveSelf()) << "a target that is gone ends the route";
}

}  // namespace
}  // namespace tw
