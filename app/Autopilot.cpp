#include "app/Autopilot.h"

#include <limits>
#include <vector>

#include "content/Content.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "population/NPCController.h"
#include "population/NPCManager.h"

namespace tw::app {

namespace {
// Drag length in pixels: comfortably past full strength for the default stick.
constexpr float kDrag = 90.0f;
// How close counts as there.
constexpr float kArrived = 1.2f;
// Coins further than this are left for later.
constexpr float kCoinReach = 30.0f;
}  // namespace

bool Autopilot::PressPlay(Engine& engine) {
  // Wait a moment, as a person would, then tap the first button on the title screen: a press on
  // it and a release the next frame, through the pointer, so a recording of the run holds the tap.
  Input& input = Input::Get();
  if (tapping_) {
    input.SetPointer(false, tapAt_);
    tapping_ = false;
    framesOnTitle_ = 0;
    return true;
  }
  if (++framesOnTitle_ < 45) return true;
  std::vector<Button*> buttons;
  engine.scene().FindObjectsOfType(buttons);
  for (Button* b : buttons) {
    const auto* rect = b->gameObject().GetComponent<RectTransform>();
    if (b->IsInteractable() && rect) {
      tapAt_ = rect->ScreenRect().Center();
      input.SetPointer(true, tapAt_);
      tapping_ = true;
      return true;
    }
  }
  framesOnTitle_ = 0;
  return true;
}

bool Autopilot::ChooseTarget(Vec3 from, Vec3& target) const {
  float best = std::numeric_limits<float>::max();
  bool found = false;
  if (MoneySceneSystem* money = MoneySceneSystem::Instance()) {
    for (const auto& ref : money->activeMoneyList) {
      MoneyFlyingComponent* coin = ref.Get();
      if (!coin || coin->isMoving() || coin->isDropping) continue;
      const Vec3 p = coin->transform().Position();
      const float d = Vec2::Distance(p.XZ(), from.XZ());
      if (d < kCoinReach && d < best) {
        best = d;
        target = p;
        found = true;
      }
    }
  }
  if (found) return true;
  if (NPCManager* npcs = NPCManager::Instance()) {
    auto consider = [&](const std::vector<Ref<NPCController>>& list) {
      for (const auto& ref : list) {
        NPCController* npc = ref.Get();
        if (!npc) continue;
        const Vec3 p = npc->transform().Position();
        const float d = Vec2::Distance(p.XZ(), from.XZ());
        if (d < best) {
          best = d;
          target = p;
          found = true;
        }
      }
    };
    consider(npcs->drowningNPCList);
    consider(npcs->drownedNPCList);
  }
  // Beside a swimmer in trouble: stay with it.
  if (found) return best > kArrived;
  if (Vec2::Distance(post.XZ(), from.XZ()) > kArrived * 2) {
    target = post;
    return true;
  }
  return false;
}

void Autopilot::Steer(Engine& engine, Vec3 from, Vec3 to) {
  (void)engine;
  Input& input = Input::Get();
  if (!pressed_) {
    const Screen& screen = Screen::Get();
    stickOrigin_ = {screen.Width() * 0.5f, screen.Height() * 0.3f};
    input.SetPointer(true, stickOrigin_);
    pressed_ = true;
    return;  // the stick starts where the finger lands; drag from the next frame on
  }
  // The camera looks straight down with world +z up the screen, so a world direction on the
  // ground is the same direction on the screen.
  const Vec2 dir = (to - from).XZ().Normalized();
  input.SetPointer(true, stickOrigin_ + dir * kDrag);
}

void Autopilot::Release(Engine&) {
  if (!pressed_) return;
  Input::Get().SetPointer(false, stickOrigin_);
  pressed_ = false;
}

void Autopilot::Drive(Engine& engine) {
  if (engine.scenes().ActiveSceneIndex() == content::kStartSceneIndex) {
    Release(engine);
    PressPlay(engine);
    return;
  }
  GameObject* lifeguard = lifeguard_.Get();
  if (!lifeguard) {
    lifeguard = engine.scene().FindWithTag("Player");
    lifeguard_ = lifeguard;
    if (!lifeguard) return;
  }
  const Vec3 from = lifeguard->transform().Position();
  Vec3 target;
  if (ChooseTarget(from, target)) {
    Steer(engine, from, target);
  } else {
    Release(engine);
  }
}

}  // namespace tw::app
