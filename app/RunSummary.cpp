/*
 * Turns one run of the game into figures: a text report, a JSON object, or a file holding that
 * object. Event handlers raise counters as things happen, while a hook at the end of each frame
 * samples what no event here reports, such as state changes, time in each state and the
 * lifeguard's path. Both feed the same counts, which Print and Json read beside figures taken live
 * from the scene and the services. Events can lose their listeners with a scene, so the frame hook
 * first renews the lost subscriptions. The reports need the engine and its scene still in place
 * when they are called.
 */
#include "app/RunSummary.h"

#include "tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "buildings/NearestAviableBuildingRouteManager.h"
#include "buildings/NearestMoneyRouteManager.h"
#include "buildings/BuildingController.h"
#include "core/MoneyGlobalController.h"
#include "interface/InterfaceSafeArea.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/DesktopHaptics.h"
#include "population/NPCController.h"
#include "population/NPCManager.h"
#include "progression/DailyRewardManager.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"
#include "progression/PlayerUpgradeSystem.h"
#include "rescue/DrownedAgent.h"
#include "rescue/SharkStackPulledAgent.h"
#include "sharks/SharkAttackArea.h"
#include "sharks/SharkManager.h"
#include "sharks/SharkTrapController.h"
#include "telemetry/AnalyticsSystem.h"
#include "telemetry/LocalNotificationSystem.h"

namespace tw::app {

// The handlers capture this, so the summary has to stay at the same address for as long as they
// are subscribed.
RunSummary::RunSummary(Engine& engine) : engine_(engine) {
  npcs_.reserve(256);
  watched_.reserve(256);
  FollowHolidayMakers();
  frameEnd_ = engine.onEndFrame.Subscribe([this] { AfterFrame(); });
  Listen();
}

// Rebuilds the list when either subscription is gone, because raw pointers from the old scene can
// no longer be relied on. While both are active it returns at once, so calling it every frame
// costs little.
void RunSummary::FollowHolidayMakers() {
  if (npcAwake_.Active() && npcDestroyed_.Active()) return;
  npcs_.clear();
  // Inactive holiday-makers are listed too, as they can become active later with no new awake
  // event; Present leaves them out wherever people are counted.
  engine_.scene().FindObjectsOfType(npcs_, /*includeInactive=*/true);
  // Those not awake yet announce themselves when they wake.
  std::erase_if(npcs_, [](const NPCController* npc) { return !npc->Awoken(); });
  // The scan above dropped those not yet awake, so this append does not list anyone twice.
  npcAwake_ = NPCController::OnAnyNPCAwake.Subscribe([this](NPCController* npc) { npcs_.push_back(npc); });
  // Takes the pointer out on destruction, so the loops over npcs_ do not follow a dangling one.
  npcDestroyed_ = NPCController::OnAnyNPCDestroyed.Subscribe([this](NPCController* npc) { std::erase(npcs_, npc); });
}

// Listed is not the same as present: a holiday-maker can be inactive, or marked for destruction
// and not yet erased by the destroyed event.
bool RunSummary::Present(const NPCController& npc) {
  return npc.gameObject().ActiveInHierarchy() && !npc.gameObject().DestroyRequested();
}

// Each Active() check renews just what was lost. Without it, the call from every frame would keep
// making new subscriptions.
void RunSummary::Listen() {
  // The game-wide events drop their listeners when a scene is torn down: listen again.
  if (!saved_.Active())
    saved_ = DrownedAgent::OnAnyNPCSavedOnBeach.Subscribe(
        [this](bool wasDrowned) {
          // The conditional picks the counter itself, not a copy, so the increment lands in the
          // chosen field.
          ++(wasDrowned ? counts_.reanimated : counts_.savedDrowning);
          Progressed();
        });
  if (!sharkAttack_.Active())
    sharkAttack_ = SharkManager::OnSharkAttackEventStarted.Subscribe([this] { ++counts_.sharkAttacks; });
  // An attack event ends only when its victim is out of the water.
  if (!sharkAttackOver_.Active())
    sharkAttackOver_ = SharkManager::OnSharkAttackEventEnded.Subscribe([this] { ++counts_.savedFromShark; });
  if (!trapped_.Active())
    trapped_ = SharkTrapController::OnAnySharkTrapped.Subscribe([this] { ++counts_.sharksTrapped; });
  if (!takenFromTrap_.Active())
    takenFromTrap_ = SharkTrapController::OnAnySharkTakenFromTrap.Subscribe([this] { ++counts_.trapSharksTaken; });
  if (!trapSharkAshore_.Active())
    trapSharkAshore_ = SharkStackPulledAgent::OnAnySharkLandedOnBeach.Subscribe([this] { ++counts_.trapSharksAshore; });
  if (!added_.Active())
    added_ = MoneyGlobalController::OnMoneyAdded.Subscribe([this](int amount, std::string_view reason) {
      // Money enters the wallet only through coins reaching the lifeguard, and once through the
      // tutorial's starting money, which is not earned.
      if (reason == TutorialManager::kInitialMoneyReason) return;
      // Counts additions, not their value: one addition of 5 raises coinsCollected by 1 and
      // moneyEarned by 5. The return above also keeps the starting money from ending an idle
      // stretch.
      ++counts_.coinsCollected;
      counts_.moneyEarned += amount;
      Progressed();
    });
  if (!spent_.Active())
    spent_ = MoneyGlobalController::OnMoneySpent.Subscribe([this](int amount, std::string_view reason) {
      // Every payment counts as spent and as progress, whatever its reason; the tests below merely
      // sort it.
      counts_.moneySpent += amount;
      Progressed();
      // A level bought is paid with its track's reason; a hero level sets levels unpaid.
      if (reason.starts_with("upgrade_")) ++counts_.upgradesBought;
      if (reason == "ShopHeroUpgrade") ++counts_.heroLevelsBought;
      // Both ends of the reason must match, so other purchases starting with "Buy" are left out.
      // No reason can pass two of these three tests, since their beginnings differ.
      if (reason.starts_with("Buy") && reason.ends_with("Booster")) ++counts_.boostersBought;
    });
  // Shown and hidden are subscribed as a pair, with the shown one standing for both in the check.
  if (!routeShown_.Active()) {
    routeShown_ = NearestAviableBuildingRouteManager::OnNeedShowRoute.Subscribe([this](Transform* site) {
      // Counts changes of target, not events: showing A, A, B gives 2. The pointer is compared and
      // not followed, so it may outlive its site.
      if (site != routeTarget_) ++counts_.routesShown;
      routeTarget_ = site;
    });
    // Forgetting the target makes a later route to the same site count again: A, hide, A gives 2.
    routeHidden_ = NearestAviableBuildingRouteManager::OnNeedHideRoute.Subscribe([this] { routeTarget_ = nullptr; });
  }
  if (!moneyRouteShown_.Active()) {
    moneyRouteShown_ = NearestMoneyRouteManager::OnNeedShowRoute.Subscribe([this](Transform* building) {
      // Same rule as for building sites, with its own target, so the two kinds of guidance do not
      // disturb each other's counts.
      if (building != moneyRouteTarget_) ++counts_.moneyRoutesShown;
      moneyRouteTarget_ = building;
    });
    moneyRouteHidden_ = NearestMoneyRouteManager::OnNeedHideRoute.Subscribe([this] { moneyRouteTarget_ = nullptr; });
  }
  // The three events share one handler, so the total does not tell the booster types apart.
  auto boosterCast = [this](BoosterType) { ++counts_.boostersCast; };
  if (!cast_[0].Active()) cast_[0] = PlayerLifebuoyBooster::OnBoosterCasted.Subscribe(boosterCast);
  if (!cast_[1].Active()) cast_[1] = PlayerSpeedUpBooster::OnBoosterCasted.Subscribe(boosterCast);
  if (!cast_[2].Active()) cast_[2] = PlayerPowerUpBooster::OnBoosterCasted.Subscribe(boosterCast);
}

// Closes the idle stretch that ran until now and starts the next. With the last progress at 40 s
// and now at 95 s the stretch is 55 s, which replaces a longest of 30 s. The maximum must be taken
// before lastProgressSeconds is overwritten.
void RunSummary::Progressed() {
  const double now = engine_.time().TimeSinceStart();
  counts_.longestIdleSeconds = std::max(counts_.longestIdleSeconds, now - counts_.lastProgressSeconds);
  counts_.lastProgressSeconds = now;
}

// Includes the stretch still open, which Progressed has not closed yet, so a run that ends idle
// reports it. Nothing is stored, so it can be asked at any moment.
double RunSummary::LongestIdleSeconds() const {
  return std::max(counts_.longestIdleSeconds, engine_.time().TimeSinceStart() - counts_.lastProgressSeconds);
}

// Runs once at the end of each frame. The function returns early when there is no lifeguard, so
// whatever must run every frame belongs before that lookup.
void RunSummary::AfterFrame() {
  Listen();
  // The hero level however it is raised: the shop, the tutorial, a development command.
  if (!heroUpgraded_.Active()) {
    if (PlayerUpgradeSystem* system = PlayerUpgradeSystem::Instance()) {
      // The event reports later changes, so the level already reached is read once on subscribing.
      counts_.heroLevel = PlayerUpgradeSystem::GetCurrentUpgradeLevel();
      heroUpgraded_ = system->OnPlayerUpgrade.Subscribe([this](int level) { counts_.heroLevel = level; });
    }
  }
  if (!daily_) daily_ = engine_.scene().FindObjectOfType<DailyRewardManager>();
  // Copied rather than added, since the manager keeps the running count itself.
  if (const DailyRewardManager* daily = daily_.Get()) counts_.dailyRewards = daily->RewardsGiven();
  buildings_.Watch();
  tutorial_.Watch(engine_.time().TimeSinceStart());
  if (InterfaceSafeArea* safe = InterfaceSafeArea::Instance()) {
    // Each safe area keeps its own counts. When another instance takes over, the totals so far
    // become the base its counts are added to: 7 from the first and 2 from the second give 9.
    if (safe != safeArea_.Get()) {
      overlapsBefore_[0] = counts_.indicatorPanelOverlaps;
      overlapsBefore_[1] = counts_.indicatorOverlaps;
      safeArea_ = safe;
    }
    // Assigned from base plus current, not accumulated, so reading the same counts every frame
    // does not inflate the total.
    counts_.indicatorPanelOverlaps = overlapsBefore_[0] + safe->Counts().indicatorPanelOverlaps;
    counts_.indicatorOverlaps = overlapsBefore_[1] + safe->Counts().indicatorOverlaps;
  }
  // Comes after the building and tutorial watches, because it reads this frame's results of both.
  firstMinutes_.Watch(engine_.time().TimeSinceStart(), tutorial_.Seconds(), buildings_);
  const double dt = engine_.time().DeltaTime();
  const double now = engine_.time().TimeSinceStart();
  // Must come before the loop, which follows the raw pointers in the list.
  FollowHolidayMakers();
  for (NPCController* npc : npcs_) {
    if (!Present(*npc)) continue;
    // Slot in the upper 32 bits, generation in the lower: slot 3 with generation 2 gives 3 * 2^32
    // + 2 = 12884901890. A slot used again under a new generation is thus a new person. The slot
    // is widened first, as shifting a 32-bit value by 32 is undefined.
    const uint64_t key = (uint64_t{npc->Slot()} << 32) | npc->Generation();
    // Creates the entry at the first meeting. Entries are not erased here, so someone who goes
    // inactive and returns under the same key is not counted as new.
    Watched& w = watched_[key];
    const int state = static_cast<int>(npc->NpcCurrentState());
    auto startedDrowning = [&] {
      ++counts_.drowningsStarted;
      // Zero or more means an alarm is being timed; -1 means none is.
      w.drowningSince = now;
    };
    // The first meeting has no earlier state to compare with, so the current one is taken as the
    // start. Someone met already drowned does not raise the drowned counter, which needs a change
    // seen here.
    if (!w.seen) {
      w.seen = true;
      w.state = state;
      w.agent = npc->gameObject().GetComponent<DrownedAgent>();
      ++counts_.holidayMakersSeen;
      // Met already on its way: that trip counts too.
      if (state == static_cast<int>(NPCState::Moving)) ++(npc->onGround ? counts_.tripsToSea : counts_.tripsToBeach);
      if (state == static_cast<int>(NPCState::Drowning)) startedDrowning();
    } else if (state != w.state) {
      // Inside the branch for a changed state, so a trip lasting hundreds of frames counts once.
      // The ground flag at the start of the trip gives its direction.
      if (state == static_cast<int>(NPCState::Moving)) ++(npc->onGround ? counts_.tripsToSea : counts_.tripsToBeach);
      if (state == static_cast<int>(NPCState::Drowning)) startedDrowning();
      if (state == static_cast<int>(NPCState::Drowned)) {
        ++counts_.drowned;
        // The alarm time is kept after drowning, so a later rescue is still measured from the
        // alarm.
        if (w.drowningSince >= 0) {
          const double took = now - w.drowningSince;
          Counts& c = counts_;
          // The first measurement sets both ends, so no starting value can distort them: 30 s
          // gives 30 and 30, then 22.5 s gives 22.5 and 30. The count must therefore rise after
          // both lines.
          c.drowningToDrownedMin = c.drowningToDrownedCount ? std::min(c.drowningToDrownedMin, took) : took;
          c.drowningToDrownedMax = c.drowningToDrownedCount ? std::max(c.drowningToDrownedMax, took) : took;
          ++c.drowningToDrownedCount;
        }
      }
      w.state = state;
    }
    // Carried (and flying) while its controller rests; landed once it walks again or lies ashore.
    const DrownedAgent* agent = w.agent.Get();
    // Without a DrownedAgent, a resting controller alone counts as carried.
    const bool carried = !npc->Enabled() && !(agent && agent->OnBeach());
    // Fires in the one frame where carrying ends. An alarm at 100 s and a landing at 142 s give 42
    // s; someone carried without a timed alarm adds nothing.
    if (w.carried && !carried && w.drowningSince >= 0) {
      const double took = now - w.drowningSince;
      Counts& c = counts_;
      c.rescueMin = c.rescueCount ? std::min(c.rescueMin, took) : took;
      c.rescueMax = c.rescueCount ? std::max(c.rescueMax, took) : took;
      c.rescueTotal += took;
      ++c.rescueCount;
      // Ends the timing, so being carried again without a new alarm is not measured as a second
      // rescue.
      w.drowningSince = -1;
    }
    // Stored after the comparison above, which needs the previous frame's value.
    w.carried = carried;
    // Adds up person-seconds: ten people resting for one second add 10 s. The mask keeps the index
    // within 0 to 3, the four entries Print shows.
    counts_.secondsInState[static_cast<size_t>(state) & 3] += dt;
  }
  // Sampled at the end of the frame, so a peak that comes and goes within one frame is not seen.
  if (NPCManager* manager = NPCManager::Instance())
    counts_.mostInTrouble = std::max(counts_.mostInTrouble, manager->ActiveCount());

  GameObject* lifeguard = lifeguard_.Get();
  if (!lifeguard) {
    lifeguard = engine_.scene().FindWithTag("Player");
    lifeguard_ = lifeguard;
    lifeguardSpeed_ = lifeguard ? lifeguard->GetComponent<SpeedParameter>() : nullptr;
    // A newly found lifeguard may stand elsewhere; dropping the old position keeps that jump out
    // of the metres.
    haveLifeguardPosition_ = false;
  }
  if (!lifeguard) return;
  const Vec3 p = lifeguard->transform().Position();
  // Measured on the ground plane, so bobbing or climbing adds nothing: from (0, 0) to (3, 4) is 5
  // m at any height.
  const double moved = haveLifeguardPosition_ ? Vec2::Distance(p.XZ(), lastLifeguardPosition_.XZ()) : 0.0;
  lastLifeguardPosition_ = p;
  haveLifeguardPosition_ = true;
  const SpeedParameter* speed = lifeguardSpeed_.Get();
  // Deep water is tested first, so it wins if both flags are set. With no SpeedParameter the time
  // and metres go to land.
  if (speed && speed->Water) {
    counts_.lifeguardSecondsSwimming += dt;
    counts_.lifeguardMetresSwimming += moved;
  } else if (speed && speed->SemiWater) {
    counts_.lifeguardSecondsShallow += dt;
    counts_.lifeguardMetresShallow += moved;
  } else {
    counts_.lifeguardSecondsOnLand += dt;
    counts_.lifeguardMetresOnLand += moved;
  }
}

// A snapshot, unlike the running drowned counter, which also holds those saved later. The
// controller rests while someone is carried, so the Enabled test leaves out a swimmer already on
// the way to the beach.
int RunSummary::Lost() const {
  int lost = 0;
  for (const NPCController* npc : npcs_)
    if (Present(*npc) && npc->NpcCurrentState() == NPCState::Drowned && npc->Enabled()) ++lost;
  return lost;
}

int RunSummary::EventsSent() {
  const AnalyticsSystem* analytics = AnalyticsSystem::Instance();
  return analytics ? analytics->DeliveredEventCount() : 0;
}

// The size of the latest schedule, not a sum over the run.
int RunSummary::RemindersScheduled() {
  const LocalNotificationSystem* reminders = LocalNotificationSystem::Instance();
  return reminders ? static_cast<int>(reminders->LastScheduled().size()) : 0;
}

// Asks each object for its agent instead of using watched_, and ignores whether the controller is
// enabled, as one lying ashore may have it resting.
int RunSummary::WaitingAshore() const {
  int waiting = 0;
  for (const NPCController* npc : npcs_) {
    if (!Present(*npc)) continue;
    const DrownedAgent* agent = npc->gameObject().GetComponent<DrownedAgent>();
    if (agent && agent->OnBeach()) ++waiting;
  }
  return waiting;
}

int RunSummary::SoundsPlayed() const {
  const AudioSystem* audio = engine_.FindService<AudioSystem>();
  return audio ? audio->TotalPlayCount() : 0;
}

int RunSummary::Haptics() const {
  // Only the desktop implementation is asked for a count. The cast gives null for another kind of
  // haptics and for no service at all, and both report 0.
  const auto* desktop = dynamic_cast<const DesktopHaptics*>(engine_.FindService<IHaptics>());
  return desktop ? desktop->PlayCount() : 0;
}

// Changes nothing, so it can be called in the middle of a run. Lost, waiting ashore, traps and
// wallet are read at the moment of the call, the counters cover the time since construction.
void RunSummary::Print(std::FILE* out, uint64_t seed) const {
  const Time& t = engine_.time();
  const Counts& c = counts_;
  const double seconds = t.TimeSinceStart();
  std::fprintf(out, "Tidewatch headless run: seed %llu, %lld frames, %.1f s of game time, scene \"%s\"\n",
               static_cast<unsigned long long>(seed), static_cast<long long>(t.FrameCount()), seconds,
               engine_.scenes().ActiveSceneName().c_str());
  std::fprintf(out, "  swimmers saved: %d (%d taken while drowning, %d drowned and brought back to life)\n", Saved(),
               c.savedDrowning, c.reanimated);
  std::fprintf(out, "  swimmers lost: %d still drowned in the water at the end; %d lying ashore for a medic\n", Lost(),
               WaitingAshore());
  // Leaves the line out when nothing was timed, which also avoids dividing by zero.
  if (c.rescueCount > 0)
    std::fprintf(out, "  a rescue, from the alarm to the landing on the beach: %.0f s on average (%.0f to %.0f s)\n",
                 c.rescueTotal / c.rescueCount, c.rescueMin, c.rescueMax);
  std::fprintf(out, "  shark attacks: %d; swimmers taken from a shark: %d\n", c.sharkAttacks, c.savedFromShark);
  std::fprintf(out, "  shark traps: %d built; %d sharks caught in them, %d taken out, %d thrown ashore for a reward\n",
               TrapsBuilt(), c.sharksTrapped, c.trapSharksTaken, c.trapSharksAshore);
  std::fprintf(out, "  coins collected: %d; money earned %d, spent %d; wallet at the end: %d\n", c.coinsCollected,
               c.moneyEarned, c.moneySpent, MoneyGlobalController::CurrentMoney());
  std::fprintf(out, "  upgrades bought: %d; boosters cast: %d\n", c.upgradesBought, c.boostersCast);
  std::fprintf(out, "  sounds played: %d; vibrations: %d\n", SoundsPlayed(), Haptics());
  std::fprintf(out, "  guidance: pointed at %d sites to build and %d buildings with income waiting\n", c.routesShown,
               c.moneyRoutesShown);
  std::fprintf(out, "  interface: %d frames with a mark under a panel, %d with two indicators overlapping\n",
               c.indicatorPanelOverlaps, c.indicatorOverlaps);
  std::fprintf(out, "  shop: hero level %d (%d bought), %d booster charges bought; daily rewards: %d\n", c.heroLevel,
               c.heroLevelsBought, c.boostersBought, c.dailyRewards);
  std::fprintf(out, "  drownings started: %d; swimmers who drowned before help came: %d; most in trouble at once: %d\n",
               c.drowningsStarted, c.drowned, c.mostInTrouble);
  if (c.drowningToDrownedCount > 0)
    std::fprintf(out, "  from the alarm to drowned: %.1f to %.1f s (%d swimmers)\n", c.drowningToDrownedMin,
                 c.drowningToDrownedMax, c.drowningToDrownedCount);
  std::fprintf(out, "  holiday-makers: %d met during the run, %zu on the beach at the end\n", c.holidayMakersSeen,
               npcs_.size());
  std::fprintf(out, "  trips: %d to the sea, %d back to the beach\n", c.tripsToSea, c.tripsToBeach);
  double total = 0;
  for (double s : c.secondsInState) total += s;
  // 30 s out of 120 s gives 25. Before any time has been summed every share is 0 instead of a
  // division by zero.
  auto share = [&](int i) { return total > 0 ? 100.0 * c.secondsInState[i] / total : 0.0; };
  std::fprintf(out,
               "  holiday-makers' time by state, summed over all of them: resting %.0f s (%.0f%%), walking or "
               "swimming %.0f s (%.0f%%), drowning %.0f s (%.0f%%), drowned %.0f s (%.0f%%)\n",
               c.secondsInState[0], share(0), c.secondsInState[1], share(1), c.secondsInState[2], share(2),
               c.secondsInState[3], share(3));
  std::fprintf(out,
               "  lifeguard: %.0f m on land (%.0f s), %.0f m in shallow water (%.0f s), %.0f m swimming (%.0f s)\n",
               c.lifeguardMetresOnLand, c.lifeguardSecondsOnLand, c.lifeguardMetresShallow, c.lifeguardSecondsShallow,
               c.lifeguardMetresSwimming, c.lifeguardSecondsSwimming);
  std::fprintf(out, "  longest stretch with no rescue, no coin and no payment: %.0f s\n", LongestIdleSeconds());
  std::fprintf(out, "  telemetry: %d analytics events sent; %d reminders scheduled on leaving\n", EventsSent(),
               RemindersScheduled());
  const BuildingsSummary& b = buildings_;
  std::fprintf(out,
               "  buildings: %d of %d sites built, %d of %d zones open, %d collected from income; safety %d (level %d)\n",
               b.SitesBuilt(), b.SitesTotal(), b.ZonesOpen(), b.ZonesTotal(), b.IncomeCollected(), b.SafetyScore(), b.SafetyLevel());
  // These times are in microseconds, so dividing by 1000 gives the milliseconds printed: 2500
  // becomes 2.500.
  const FrameTimes& f = updateTimes_;
  // In milliseconds beside a screen's frame, which a player knows, rather than in microseconds.
  std::fprintf(out,
               "  smoothness: the game's own work took %.3f ms in a typical frame, more than %.3f ms in 1 frame of 100 "
               "and %.3f ms in the slowest; a screen showing 60 frames a second allows 16.7 ms a frame\n",
               f.P50() / 1000, f.P99() / 1000, f.Max() / 1000);
  // The sign carries the state: positive is the finishing time, negative means not finished, and
  // exactly 0 prints no tutorial line.
  if (tutorial_.Seconds() > 0) {
    std::fprintf(out, "  tutorial: all %d stages done after %.0f s\n", tutorial_.Stages(), tutorial_.Seconds());
  } else if (tutorial_.Seconds() < 0) {
    std::fprintf(out, "  tutorial: %d of 5 stages done\n", tutorial_.Stages());
  }
  // A negative site count means the five minutes are not over, and the line is left out. This f
  // hides the frame times' f within the statement.
  if (const FirstMinutesSummary& f = firstMinutes_; f.SitesBuilt() >= 0)
    std::fprintf(out, "  five minutes after the tutorial: safety %d -> %d, %d drowned, %d sites built\n",
                 f.SafetyAtStart(), f.SafetyAtEnd(), f.DrownedAtEnd(), f.SitesBuilt());
  // The plural follows the rounded minutes: 80 s is 1.33 minutes and reads "1 minute". The coins
  // here are the money's value, not the number of pickups given further up.
  std::fprintf(out,
               "In %.0f minute%s the lifeguard saved %d swimmer%s (%d brought back to life), lost %d, and collected %d "
               "in coins; the wallet holds %d.\n",
               seconds / 60.0, std::lround(seconds / 60.0) == 1 ? "" : "s", Saved(), Saved() == 1 ? "" : "s",
               c.reanimated, Lost(), c.moneyEarned, MoneyGlobalController::CurrentMoney());
}

// Searches the scene on each call, inactive areas included. An area counts once if either its own
// flag or its building says built, and the building is checked for null before its state is read.
int RunSummary::TrapsBuilt() const {
  std::vector<SharkAttackArea*> areas;
  engine_.scene().FindObjectsOfType(areas, /*includeInactive=*/true);
  return static_cast<int>(std::count_if(areas.begin(), areas.end(), [](const SharkAttackArea* a) {
    return a->isTrapBuilded || (a->Building() && a->Building()->GetBuildingState().isBuilded);
  }));
}

// The ordered type keeps the keys in the order they are added here, and dump without an indent
// puts them on one line.
std::string RunSummary::Json(uint64_t seed) const {
  const Counts& c = counts_;
  nlohmann::ordered_json j;
  // Rounded to thousandths: 12.34567 becomes 12.346.
  j["seconds"] = std::round(engine_.time().TimeSinceStart() * 1000) / 1000;
  j["seed"] = seed;
  j["frames"] = engine_.time().FrameCount();
  j["saved"] = Saved();
  j["saved_drowning"] = c.savedDrowning;
  j["reanimated"] = c.reanimated;
  j["shark_attacks"] = c.sharkAttacks;
  j["saved_from_shark"] = c.savedFromShark;
  j["traps_built"] = TrapsBuilt();
  j["sharks_trapped"] = c.sharksTrapped;
  j["trap_sharks_taken"] = c.trapSharksTaken;
  j["trap_sharks_ashore"] = c.trapSharksAshore;
  j["lost"] = Lost();
  j["waiting_ashore"] = WaitingAshore();
  j["coins_collected"] = c.coinsCollected;
  j["money_earned"] = c.moneyEarned;
  j["money_spent"] = c.moneySpent;
  j["wallet"] = MoneyGlobalController::CurrentMoney();
  j["rescues_timed"] = c.rescueCount;
  // Gives 0 when nothing was timed; rescues_timed tells that apart from a real mean.
  j["rescue_seconds_mean"] = c.rescueCount ? c.rescueTotal / c.rescueCount : 0.0;
  j["rescue_seconds_min"] = c.rescueMin;
  j["rescue_seconds_max"] = c.rescueMax;
  j["drownings_started"] = c.drowningsStarted;
  j["drowned"] = c.drowned;
  j["most_in_trouble"] = c.mostInTrouble;
  j["holiday_makers_seen"] = c.holidayMakersSeen;
  j["trips_to_sea"] = c.tripsToSea;
  j["trips_to_beach"] = c.tripsToBeach;
  j["lifeguard_metres_swimming"] = c.lifeguardMetresSwimming;
  j["upgrades_bought"] = c.upgradesBought;
  j["boosters_cast"] = c.boostersCast;
  j["sounds_played"] = SoundsPlayed();
  j["haptics"] = Haptics();
  j["routes_shown"] = c.routesShown;
  j["money_routes_shown"] = c.moneyRoutesShown;
  j["indicator_panel_overlaps"] = c.indicatorPanelOverlaps;
  j["indicator_overlaps"] = c.indicatorOverlaps;
  j["hero_level"] = c.heroLevel;
  j["hero_levels_bought"] = c.heroLevelsBought;
  j["boosters_bought"] = c.boostersBought;
  j["daily_rewards"] = c.dailyRewards;
  j["sites_built"] = buildings_.SitesBuilt();
  j["zones_open"] = buildings_.ZonesOpen();
  j["zones_total"] = buildings_.ZonesTotal();
  j["income_collected"] = buildings_.IncomeCollected();
  j["safety_score"] = buildings_.SafetyScore();
  j["longest_idle_seconds"] = std::round(LongestIdleSeconds() * 10) / 10;
  j["tutorial_stages"] = tutorial_.Stages();
  // Any negative value becomes exactly -1, so a reader has one value to test for an unfinished
  // tutorial.
  j["tutorial_seconds"] = tutorial_.Seconds() < 0 ? -1.0 : std::round(tutorial_.Seconds() * 10) / 10;
  // The five minutes after the tutorial's end (-1 until they are over).
  j["safety_at_tutorial_end"] = firstMinutes_.SafetyAtStart();
  j["safety_5_min_later"] = firstMinutes_.SafetyAtEnd();
  j["drowned_5_min_later"] = firstMinutes_.DrownedAtEnd();
  j["sites_built_in_5_min"] = firstMinutes_.SitesBuilt();
  j["events_sent"] = EventsSent();
  j["reminders_scheduled"] = RemindersScheduled();
  // Keeps one decimal: 47.26 becomes 47.3.
  const auto micros = [](double us) { return std::round(us * 10) / 10; };
  j["frame_us_p50"] = micros(updateTimes_.P50());
  j["frame_us_p99"] = micros(updateTimes_.P99());
  j["frame_us_max"] = micros(updateTimes_.Max());
  j["frame_us_mean"] = micros(updateTimes_.Mean());
  // The limit is in microseconds, 8000 for 8 ms. Six decimals keep rare slow frames visible:
  // 0.00033333 becomes 0.000333, where one decimal would show 0.
  j["frame_share_over_8ms"] = std::round(updateTimes_.ShareAbove(8000) * 1e6) / 1e6;
  return j.dump();
}

// Replaces an existing file. Returns false if it cannot be opened or a write fails.
bool RunSummary::WriteJson(const std::filesystem::path& path, uint64_t seed) const {
  std::ofstream out(path, std::ios::trunc);
  if (!out) return false;
  out << Json(seed) << '\n';
  // Flushes before testing the stream, because an error met later, when the destructor closes the
  // file, would not reach the caller.
  return static_cast<bool>(out.flush());
}

}  // namespace tw::app
