#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/GameLayers.h"
#include "core/MoneyGlobalController.h"
#include "core/SettingsScriptable.h"
#include "core/StaticScriptableGetter.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneyPlayerCollecter.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/presentation/Animator.h"
#include "platform/resources/Resources.h"
#include "platform/storage/JsonRecord.h"
#include "tests/support/game/GameTest.h"

namespace tw::testing {

// Frames of 1/64 s add up exactly, so timings can be counted frame by frame.
inline constexpr double kFrame = 1.0 / 64.0;
// With these settings a drop takes 16 such frames and a flight 32.
inline constexpr float kDroppingTime = 0.25f;
inline constexpr float kMovingTime = 0.5f;

// A coin as the game's template makes it: animator, trigger sphere on the money layer, the coin.
inline ObjectTemplate CoinTemplate() {
  return {"Coin", [](GameObject& o) {
            o.SetLayer(Layers::MoneyCollider);
            o.AddComponent<Animator>();
            auto& sphere = o.AddComponent<SphereCollider>(0.3f);
            sphere.isTrigger = true;
            o.AddComponent<MoneyFlyingComponent>();
          }};
}

// A solid box on a layer: walls, crates and terraces for drops and throws to meet.
inline GameObject& MakeSolidBox(Scene& scene, Vec3 center, Vec3 size, int layer) {
  auto& o = scene.CreateObject("Box");
  o.SetLayer(layer);
  o.transform().SetPosition(center);
  o.AddComponent<BoxCollider>(size);
  return o;
}

class EconomyTest : public GameTest {
 protected:
  EconomyTest() {
    auto settings = FromJsonText<SettingsScriptable>(
        R"({"moneyMovingTime": 0.5, "moneyDroppingTime": 0.25, "delayBeforeMoneyBecomeCollectable": 0.1,
            "delayBeforeMoneyDisappear": 30})");
    Resources::Get().Provide(StaticScriptableGetter::kSettingsName, *settings);
    Frame();  // so the frame time is a whole frame from the start
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine().Frame(kFrame);
  }

  MoneySceneSystem& MakeService(int poolSize) {
    MoneySceneSystem* service = nullptr;
    scene().Assemble([&] {
      auto& s = scene().CreateObject("MoneyService").AddComponent<MoneySceneSystem>();
      s.prespawnAmount = poolSize;
      s.spawnPrefab = CoinTemplate();
      service = &s;
    });
    return *service;
  }

  MoneyPlayerCollecter& MakeCollector(Vec3 at, float radius) {
    MoneyPlayerCollecter* collector = nullptr;
    scene().Assemble([&] {
      auto& o = scene().CreateObject("Lifeguard");
      o.transform().SetPosition(at);
      auto& c = o.AddComponent<MoneyPlayerCollecter>();
      c.sphereCastRadius = radius;
      collector = &c;
    });
    return *collector;
  }

  GameObject& MakeBox(Vec3 center, Vec3 size, int layer) { return MakeSolidBox(scene(), center, size, layer); }

  // Frames until the coin has landed; false if it never does within a second.
  bool Land(MoneyFlyingComponent& coin) {
    for (int i = 0; i < 64 && coin.isDropping; ++i) Frame();
    return !coin.isDropping;
  }

  // Coins put into the world, in order, as OnMoneySpawn reports them.
  std::vector<MoneyFlyingComponent*> spawned;
  Subscription spawnSub =
      MoneySceneSystem::OnMoneySpawn.Subscribe([this](MoneyFlyingComponent* c) { spawned.push_back(c); });
  // Every wallet payment with its reason.
  std::vector<std::pair<int, std::string>> paid;
  Subscription paidSub = MoneyGlobalController::OnMoneyAdded.Subscribe(
      [this](int amount, std::string_view reason) { paid.emplace_back(amount, std::string(reason)); });
};

}  // namespace tw::testing
