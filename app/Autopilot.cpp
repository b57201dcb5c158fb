#include "app/Autopilot.h"

#include "buildings/KeepInsideArea.h"

#include <limits>
#include <vector>

#include "buildings/BuildingController.h"
#include "buildings/BuildingPopup.h"
#include "content/Content.h"
#include "core/MoneyGlobalController.h"
#include "economy/MoneyFlyingComponent.h"
#include "economy/MoneySceneSystem.h"
#include "lifeguard/PlayerParametersContainer.h"
#include "lifeguard/PlayerUserInputController.h"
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
// A site this close is paid before a drowning swimmer is fetched: it takes a moment.
constexpr float kSiteReach = 30.0f;

// Free to be taken: in trouble, not carried, not on its way in.
bool Free(const NPCController& npc) {
  if (!npc.Enabled()) return false;
  // A lifebuoy on its way saves that one; a player goes for another.
  const auto* lifebuoy = npc.gameObject().GetComponent<NPCLifebuoyComponent>();
  if (lifebuoy && lifebuoy->Saving()) return false;
  const DrownedAgent* agent = npc.gameObject().GetComponent<DrownedAgent>();
  return agent && agent->ReadyForStack();
}

// Seconds left before it drowns; drowned ones come after every drowning one.
float TimeLeft(const NPCController& npc) {
  if (npc.NpcCurrentState() == NPCState::Drowned) return std::numeric_limits<float>::max() / 2;
  return npc.NpcData().drowningTime - npc.elapsedTimeSinceDrowningStart;
}
}  // namespace

Autopilot::Autopilot(Style style) {
  if (style == Style::Novice) {
    novice_ = std::make_unique<AutopilotNovice>();
    building_.KnowOnlyWhatIsSeen();
  }
}

Autopilot::~Autopilot() = default;

bool Autopilot::Knows(const GameObject& thing) const { return !novice_ || AutopilotNovice::Knows(thing); }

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
  // `eligible` is asked only of a point nearer than the best so far: it is the dearer test.
  template <class Eligible>
  bool Offer(Vec3 p, Eligible&& eligible) {
    const float d = Vec2::Distance(p.XZ(), from.XZ());
    if (d >= best || !eligible()) return false;
    best = d;
    at = p;
    found = true;
    return true;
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

NPCController* Autopilot::SwimmerInTrouble(Vec3 from, float within, Trouble kind) const {
  NPCManager* npcs = NPCManager::Instance();
  if (!npcs) return nullptr;
  NPCController* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  auto consider = [&](const std::vector<Ref<NPCController>>& list) {
    for (const auto& ref : list) {
      NPCController* npc = ref.Get();
      if (!npc || !Free(*npc) || Barred(npc) || !Knows(npc->gameObject())) continue;
      if (kind == Trouble::SharkVictim && !npc->AttackedByShark()) continue;
      const Vec3 p = npc->transform().Position();
      const float d = Vec2::Distance(p.XZ(), from.XZ());
      if (within > 0 && d > within) continue;
      // Most trouble first; the distance breaks ties (and ranks the drowned). Whether it can be
      // reached is the dearer test, asked only of a better one.
      const float score = within > 0 ? d : TimeLeft(*npc) + d * 0.01f;
      if (score < bestScore && Reachable(p)) {
        bestScore = score;
        best = npc;
      }
    }
  };
  if (kind != Trouble::Drowned) consider(npcs->drowningNPCList);
  if (kind != Trouble::Drowning) consider(npcs->drownedNPCList);
  return best;
}

bool Autopilot::NearestLyingCoin(Vec3 from, float reach, Goal& goal) const {
  MoneySceneSystem* money = MoneySceneSystem::Instance();
  if (!money) return false;
  NearestPoint nearest{from, reach, goal.at};
  for (const auto& ref : money->activeMoneyList) {
    MoneyFlyingComponent* coin = ref.Get();
    if (!coin || coin->isMoving() || coin->isDropping || Barred(coin) || !Knows(coin->gameObject())) continue;
    const Vec3 p = coin->transform().Position();
    if (nearest.Offer(p, [&] { return Reachable(p); })) goal.key = coin;
  }
  return nearest.found;
}

bool Autopilot::NearestLyingSwimmer(Vec3 from, float reach, Goal& goal) const {
  NPCManager* npcs = NPCManager::Instance();
  if (!npcs) return false;
  NearestPoint nearest{from, reach, goal.at};
  for (const auto& ref : npcs->drownedNPCList) {
    NPCController* npc = ref.Get();
    if (!npc || Barred(npc) || !Knows(npc->gameObject())) continue;
    const DrownedAgent* agent = npc->gameObject().GetComponent<DrownedAgent>();
    if (!agent || !agent->OnBeach()) continue;
    const Vec3 p = npc->transform().Position();
    if (nearest.Offer(p, [&] { return Reachable(p); })) goal.key = npc;
  }
  return nearest.found;
}

bool Autopilot::NearestFullTrap(Vec3 from, Goal& goal) const {
  const SharkAreasManager* areas = sharkAreas_.Get();
  if (!areas) return false;
  NearestPoint nearest{from, std::numeric_limits<float>::max(), goal.at};
  for (const auto* list : {&areas->sharkAttackAreas_0, &areas->sharkAttackAreas_1}) {
    for (const auto& ref : *list) {
      const SharkAttackArea* area = ref.Get();
      const SharkTrapController* trap = area ? area->GetSharkTrapController() : nullptr;
      if (!trap || trap->isEmpty || !trap->gameObject().ActiveInHierarchy() || Barred(trap) || !Knows(trap->gameObject()))
        continue;
      const Vec3 p = trap->transform().Position();
      if (nearest.Offer(p, [&] { return Reachable(p); })) goal.key = trap;
    }
  }
  return nearest.found;
}

namespace {
// Stall guard keys of the goals that are places rather than things.
constexpr char kAshoreKey = 0;
constexpr char kPostKey = 0;
constexpr char kTutorialKey = 0;
}  // namespace

const RescuerAgent* Autopilot::Rescuer(const GameObject& lifeguard) {
  if (!rescuer_) rescuer_ = lifeguard.GetComponentInChildren<RescuerAgent>();
  const RescuerAgent* rescuer = rescuer_.Get();
  return rescuer && rescuer->gameObject().ActiveInHierarchy() ? rescuer : nullptr;
}

Autopilot::Goal Autopilot::Decide(const GameObject& lifeguard) {
  const Vec3 from = lifeguard.transform().Position();
  auto walkTo = [](const NPCController& npc) { return Goal{Goal::Kind::Walk, npc.transform().Position(), &npc}; };
  const RescuerAgent* rescuer = Rescuer(lifeguard);
  const int carried = DrownedStackController::Count() + (rescuer ? rescuer->DrownedCount() : 0);

  // 1. Swimmers on the chain: another on the way while there is room, else ashore, where the chain
  //    is thrown (by the post when the shore straight ahead cannot be reached).
  if (carried > 0) {
    const bool room = rescuer ? rescuer->EnoughCurrentCapacity() : carried < PlayerParametersContainer::CurrentCapacity();
    if (room)
      if (const NPCController* next = SwimmerInTrouble(from, detour, Trouble::Any)) return walkTo(*next);
    if (!Barred(&kAshoreKey)) return {Goal::Kind::Walk, Vec3(from.x, post.y, post.z), &kAshoreKey};
    return {Goal::Kind::Walk, post, &kPostKey};
  }
  // 2. A shark's victim: nothing else drowns until it is out of the water.
  if (const NPCController* victim = SwimmerInTrouble(from, 0, Trouble::SharkVictim)) return walkTo(*victim);
  // 3. What lies at hand on the sand: a coin, a drowned swimmer waiting for the lifeguard's touch.
  Goal goal{Goal::Kind::Walk};
  if (NearestLyingCoin(from, kCoinReach, goal) || NearestLyingSwimmer(from, kLyingReach, goal)) return goal;
  // 4. The tutorial's errand, or a site at hand the wallet covers: paying takes a moment.
  const SpeedParameter* speed = speed_.Get();
  const bool free = !speed || !speed->Water;
  if (Goal errand = Errand(lifeguard, free, kSiteReach); errand.kind != Goal::Kind::Rest) return errand;
  // 5. A swimmer drowning goes before any building further away.
  if (const NPCController* swimmer = SwimmerInTrouble(from, 0, Trouble::Drowning)) return walkTo(*swimmer);
  // 6. A building errand anywhere.
  if (Goal errand = Errand(lifeguard, free, 0); errand.kind != Goal::Kind::Rest) return errand;
  // 7. A drowned swimmer still in the water.
  if (const NPCController* swimmer = SwimmerInTrouble(from, 0, Trouble::Drowned)) return walkTo(*swimmer);
  // 8. Nobody in trouble: a caught shark is worth the swim.
  if (NearestFullTrap(from, goal)) return goal;
  // 9. Back to the post.
  if (Vec2::Distance(post.XZ(), from.XZ()) > kArrived * 2 && !Barred(&kPostKey))
    return {Goal::Kind::Walk, post, &kPostKey};
  return {};
}

Autopilot::Goal Autopilot::Errand(const GameObject& lifeguard, bool free, float reach) {
  // A new errand starts only while the lifeguard is free: out of the deep water (wading is fine:
  // its post is at the water's edge); carrying nobody is Decide's first rule.
  Goal goal;
  AutopilotBuilding::Action action = AutopilotBuilding::Action::None;
  if (AutopilotTutorial::Running()) {
    // In the tutorial its errands replace the building rounds; its waits are its own.
    if (!free || Barred(&kTutorialKey)) return {};
    action = tutorial_.Choose(lifeguard, goal.at);
    if (action == AutopilotBuilding::Action::Walk) goal.key = &kTutorialKey;
  } else {
    action = building_.Choose(
        lifeguard, free, reach, [this](const BuildingController& site) { return Barred(&site); }, goal.at);
    goal.key = building_.Site();
  }
  switch (action) {
    case AutopilotBuilding::Action::Walk:
      goal.kind = Goal::Kind::Walk;
      return goal;
    case AutopilotBuilding::Action::Stand:
      goal.kind = Goal::Kind::Stand;  // standing still pays
      return goal;
    case AutopilotBuilding::Action::None:
      break;
  }
  return {};
}

void Autopilot::Pursue(const GameObject& lifeguard, const Goal& goal) {
  const Vec3 from = lifeguard.transform().Position();
  const PlayerUserInputController* stick = PlayerUserInputController::Instance();
  if (stick && !stick->Enabled()) {
    // The game has the controls (a throw, a reanimation, a close-up): no fault of the target's.
    stalls_.Hold(now_);
  } else if (goal.key && goal.kind != Goal::Kind::Rest) {
    // A walk comes closer; a stand pays, so the wallet falls.
    const float measure = goal.kind == Goal::Kind::Walk ? Vec2::Distance(goal.at.XZ(), from.XZ())
                                                        : static_cast<float>(MoneyGlobalController::CurrentMoney());
    switch (stalls_.Observe(goal.key, measure, now_)) {
      case AutopilotStallGuard::Verdict::Go:
        break;
      case AutopilotStallGuard::Verdict::Lift:    // the stick starts afresh where the finger comes down
      case AutopilotStallGuard::Verdict::GiveUp:  // the next frame decides without the target
        Release();
        return;
    }
  } else {
    stalls_.Clear();
  }
  if (goal.kind == Goal::Kind::Walk && Vec2::Distance(goal.at.XZ(), from.XZ()) > 0.05f) {
    Steer(from, goal.at);
  } else {
    Release();
  }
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
  // The ring is where the stick saw the touch begin: controls taken away and given back mid-drag
  // put it under the finger, wherever that was. Drag from the ring, as a player's eye would.
  if (const PlayerUserInputController* stick = PlayerUserInputController::Instance(); stick && stick->WasTouch())
    stickOrigin_ = stick->StartTouchPos();
  // The camera looks straight down with world +z up the screen, so a world direction on the
  // ground is the same direction on the screen.
  Vec2 dir = (to - from).XZ().Normalized();
  if (novice_) dir = novice_->Wander(dir);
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
  // A novice keeps its hands off the shop and the boosters for its first minutes.
  if (novice_ && !novice_->MayShop(Engine::Current().time().UnscaledTime())) return false;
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
  now_ = engine.time().TimeSinceStart();
  if (Tap(*lifeguard)) return;
  Goal goal = Decide(*lifeguard);
  // A novice acts on what it saw a moment ago.
  if (novice_) goal = novice_->React(goal, engine.time().UnscaledTime());
  Pursue(*lifeguard, goal);
}

}  // namespace tw::app
