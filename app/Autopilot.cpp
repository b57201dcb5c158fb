#include "app/Autopilot.h"

#include "buildings/KeepInsideArea.h"

#include <limits>
#include <vector>

#include "buildings/BuildingPopup.h"
#include "content/Content.h"
#include "core/MoneyGlobalController.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "population/NPCController.h"
#include "population/NPCLifebuoyComponent.h"
#include "population/NPCManager.h"
#include "rescue/DrownedAgent.h"
#include "rescue/DrownedStackController.h"
#include "rescue/RescuerAgent.h"
#include "sharks/SharkAreasManager.h"
#include "sharks/SharkAttackArea.h"
#include "sharks/SharkTrapController.h"

namespace tw::app {

namespace {
// Drag length in pixels: comfortably past full strength for the default stick.
constexpr float kDrag = 90.0f;
// How close counts as there.
constexpr float kArrived = 1.2f;
// Coins and lying swimmers further than this are left for later.
constexpr float kCoinReach = 30.0f;
constexpr float kLyingReach = 25.0f;

// Free to be taken: in trouble, not carried, not on its way in.
bool Free(const NPCController& npc) {
  if (!npc.Enabled()) return false;
  // A lifebuoy on its way saves that one; a player goes for another.
  const auto* lifebuoy = npc.gameObject().GetComponent<NPCLifebuoyComponent>();
  if (lifebuoy && lifebuoy->lifebuoyCor.Running()) return false;
  const DrownedAgent* agent = npc.gameObject().GetComponent<DrownedAgent>();
  return agent && agent->ReadyForStack();
}

// Seconds left before it drowns; drowned ones come after every drowning one.
float TimeLeft(const NPCController& npc) {
  if (npc.NpcCurrentState() == NPCState::Drowned) return std::numeric_limits<float>::max() / 2;
  return npc.NpcData().drowningTime - npc.elapsedTimeSinceDrowningStart;
}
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

namespace {
// Keeps the nearest of the points offered that lies within `best` of `from`.
struct NearestPoint {
  Vec3 from;
  float best;
  Vec3& at;
  bool found = false;
  void Offer(Vec3 p) {
    const float d = Vec2::Distance(p.XZ(), from.XZ());
    if (d < best) {
      best = d;
      at = p;
      found = true;
    }
  }
};
}  // namespace

bool Autopilot::Reachable(Vec3 p) const {
  // Something inside a closed zone or beyond the lifeguard's limit would hold it at the rope for good.
  const KeepInsideArea* bounds = lifeguard_ ? bounds_.Get() : nullptr;
  if (!bounds) return true;
  constexpr float kSlack = 1.5f;
  return !bounds->IsBlocked(p.x, p.z) && p.x >= bounds->min.x - kSlack && p.x <= bounds->max.x + kSlack &&
         p.z >= bounds->min.y - kSlack && p.z <= bounds->max.y + kSlack;
}

NPCController* Autopilot::SwimmerInTrouble(Engine&, Vec3 from, float within) const {
  NPCManager* npcs = NPCManager::Instance();
  if (!npcs) return nullptr;
  NPCController* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  auto consider = [&](const std::vector<Ref<NPCController>>& list) {
    for (const auto& ref : list) {
      NPCController* npc = ref.Get();
      if (!npc || !Free(*npc) || !Reachable(npc->transform().Position())) continue;
      const float d = Vec2::Distance(npc->transform().Position().XZ(), from.XZ());
      if (within > 0 && d > within) continue;
      // Most trouble first; the distance breaks ties (and ranks the drowned).
      const float score = within > 0 ? d : TimeLeft(*npc) + d * 0.01f;
      if (score < bestScore) {
        bestScore = score;
        best = npc;
      }
    }
  };
  consider(npcs->drowningNPCList);
  consider(npcs->drownedNPCList);
  return best;
}

bool Autopilot::NearestLyingCoin(Vec3 from, float reach, Vec3& at) const {
  MoneySceneSystem* money = MoneySceneSystem::Instance();
  if (!money) return false;
  NearestPoint nearest{from, reach, at};
  for (const auto& ref : money->activeMoneyList) {
    MoneyFlyingComponent* coin = ref.Get();
    if (!coin || coin->isMoving() || coin->isDropping) continue;
    const Vec3 p = coin->transform().Position();
    if (!Reachable(p)) continue;
    nearest.Offer(p);
  }
  return nearest.found;
}

bool Autopilot::NearestLyingSwimmer(Engine&, Vec3 from, float reach, Vec3& at) const {
  NPCManager* npcs = NPCManager::Instance();
  if (!npcs) return false;
  NearestPoint nearest{from, reach, at};
  for (const auto& ref : npcs->drownedNPCList) {
    NPCController* npc = ref.Get();
    if (!npc) continue;
    const DrownedAgent* agent = npc->gameObject().GetComponent<DrownedAgent>();
    if (!agent || !agent->OnBeach()) continue;
    const Vec3 p = npc->transform().Position();
    if (!Reachable(p)) continue;
    nearest.Offer(p);
  }
  return nearest.found;
}

bool Autopilot::NearestFullTrap(Vec3 from, Vec3& at) const {
  const SharkAreasManager* areas = sharkAreas_.Get();
  if (!areas) return false;
  NearestPoint nearest{from, std::numeric_limits<float>::max(), at};
  for (const auto* list : {&areas->sharkAttackAreas_0, &areas->sharkAttackAreas_1}) {
    for (const auto& ref : *list) {
      const SharkAttackArea* area = ref.Get();
      const SharkTrapController* trap = area ? area->GetSharkTrapController() : nullptr;
      if (!trap || trap->isEmpty || !trap->gameObject().ActiveInHierarchy()) continue;
      const Vec3 p = trap->transform().Position();
      if (Reachable(p)) nearest.Offer(p);
    }
  }
  return nearest.found;
}

const RescuerAgent* Autopilot::Rescuer(const GameObject& lifeguard) {
  if (!rescuer_) rescuer_ = lifeguard.GetComponentInChildren<RescuerAgent>();
  const RescuerAgent* rescuer = rescuer_.Get();
  return rescuer && rescuer->gameObject().ActiveInHierarchy() ? rescuer : nullptr;
}

bool Autopilot::ChooseTarget(Engine& engine, Vec3 from, Vec3& target) {
  const GameObject* lifeguard = lifeguard_.Get();
  const RescuerAgent* rescuer = lifeguard ? Rescuer(*lifeguard) : nullptr;
  const int carried = DrownedStackController::Count() + (rescuer ? rescuer->DrownedCount() : 0);
  const bool room = rescuer ? rescuer->EnoughCurrentCapacity() : carried < PlayerParametersContainer::CurrentCapacity();
  if (carried > 0) {
    // Another one on the way while there is room; else ashore, where the chain is thrown.
    if (room) {
      if (NPCController* next = SwimmerInTrouble(engine, from, detour)) {
        target = next->transform().Position();
        return true;
      }
    }
    target = Vec3(from.x, post.y, post.z);
    return true;
  }
  Vec3 at;
  if (NearestLyingCoin(from, kCoinReach, at) || NearestLyingSwimmer(engine, from, kLyingReach, at)) {
    target = at;
    return true;
  }
  if (NPCController* swimmer = SwimmerInTrouble(engine, from, 0)) {
    target = swimmer->transform().Position();
    return true;
  }
  // Nobody in trouble: a caught shark is worth the swim.
  if (NearestFullTrap(from, at)) {
    target = at;
    return true;
  }
  if (Vec2::Distance(post.XZ(), from.XZ()) > kArrived * 2) {
    target = post;
    return true;
  }
  return false;
}

void Autopilot::Steer(Vec3 from, Vec3 to) {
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

void Autopilot::Release() {
  if (!pressed_) return;
  Input::Get().SetPointer(false, stickOrigin_);
  pressed_ = false;
}

bool Autopilot::CanSpare(const GameObject& lifeguard, int price) const {
  // Buildings first: only while no site is being paid and the next site is out of reach for a
  // while (it needs more than this purchase again beyond the wallet), or there is none.
  const int wallet = MoneyGlobalController::CurrentMoney();
  if (price <= 0 || price > wallet || building_.Busy()) return false;
  const int siteLeft = building_.NextSiteMoneyLeft(lifeguard);
  return siteLeft < 0 || siteLeft - wallet > price;
}

bool Autopilot::InterfaceTap(const GameObject& lifeguard, Vec2& at) {
  if (building_.PopupButton(at) || tutorial_.ButtonToTap(at)) return true;
  // A new player follows the tutorial and buys nothing until it is over.
  if (AutopilotTutorial::Running()) return false;
  if (shop_.ShopTap([&](int price) { return CanSpare(lifeguard, price); }, at)) return true;
  // A booster when two or more swimmers are drowning at once, looked at now and then.
  if (--framesToCast_ > 0) return false;
  framesToCast_ = 60;
  NPCManager* npcs = NPCManager::Instance();
  if (!npcs || npcs->drowningNPCList.size() < 2) return false;
  return shop_.BoosterTap(DrownedStackController::Count() >= PlayerParametersContainer::CurrentCapacity(), at);
}

bool Autopilot::Tap(const GameObject& lifeguard) {
  Input& input = Input::Get();
  if (tapping_) {
    input.SetPointer(false, tapAt_);
    tapping_ = false;
    return true;
  }
  Vec2 at;
  if (!InterfaceTap(lifeguard, at)) return false;
  if (pressed_) {
    Release();  // lift the finger off the stick first; tap on the next frame
    return true;
  }
  tapAt_ = at;
  input.SetPointer(true, tapAt_);
  tapping_ = true;
  return true;
}

void Autopilot::Drive(Engine& engine) {
  if (engine.scenes().ActiveSceneIndex() == content::kStartSceneIndex) {
    Release();
    PressPlay(engine);
    return;
  }
  GameObject* lifeguard = lifeguard_.Get();
  if (!lifeguard) {
    lifeguard = engine.scene().FindWithTag("Player");
    lifeguard_ = lifeguard;
    sharkAreas_ = engine.scene().FindObjectOfType<SharkAreasManager>();
    if (!lifeguard) return;
    bounds_ = lifeguard->GetComponent<KeepInsideArea>();
    speed_ = lifeguard->GetComponent<SpeedParameter>();
    rescuer_ = nullptr;
  }
  if (Tap(*lifeguard)) return;
  const bool inTutorial = AutopilotTutorial::Running();
  const Vec3 from = lifeguard->transform().Position();
  Vec3 target;
  // A building errand starts only while the lifeguard is free: out of the deep water (wading is
  // fine: its post is at the water's edge) and carrying nobody.
  const SpeedParameter* speed = speed_.Get();
  const RescuerAgent* rescuer = Rescuer(*lifeguard);
  const int carried = DrownedStackController::Count() + (rescuer ? rescuer->DrownedCount() : 0);
  const bool free = carried == 0 && (!speed || !speed->Water);
  // In the tutorial its errands replace the building rounds.
  AutopilotBuilding::Action errand = AutopilotBuilding::Action::None;
  if (!inTutorial) {
    errand = building_.Choose(*lifeguard, free, target);
  } else if (free) {
    errand = tutorial_.Choose(*lifeguard, target);
  }
  switch (errand) {
    case AutopilotBuilding::Action::Walk:
      Steer(from, target);
      return;
    case AutopilotBuilding::Action::Stand:
      Release();  // standing still pays
      return;
    case AutopilotBuilding::Action::None:
      break;
  }
  if (ChooseTarget(engine, from, target) && Vec2::Distance(target.XZ(), from.XZ()) > 0.05f) {
    Steer(from, target);
  } else {
    Release();
  }
}

}  // namespace tw::app
