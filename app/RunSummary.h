#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/BuildingsSummary.h"
#include "app/FirstMinutesSummary.h"
#include "app/FrameTimes.h"
#include "app/TutorialSummary.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {
class DailyRewardManager;
class InterfaceSafeArea;
class DrownedAgent;
class Engine;
class GameObject;
class NPCController;
class SpeedParameter;
}  // namespace tw

namespace tw::app {

// Watches a headless run frame by frame and tells what a player wants to know: swimmers saved
// (while drowning, or drowned and brought back), lost, the coins and money, how long a rescue took
// from the alarm to the landing; then what the holiday-makers and the lifeguard did. It follows the
// holiday-makers through their own events and listens to the game-wide events again after a scene
// load, so it keeps counting across one.
class RunSummary {
 public:
  explicit RunSummary(Engine& engine);
  void Print(std::FILE* out, uint64_t seed) const;
  // The same summary as one JSON object (snake_case fields); false when the file cannot be written.
  bool WriteJson(const std::filesystem::path& path, uint64_t seed) const;
  std::string Json(uint64_t seed) const;

  // What it counted, for tests.
  struct Counts {
    std::array<double, 4> secondsInState{};  // summed over every holiday-maker, by NPCState
    int tripsToSea = 0;
    int tripsToBeach = 0;
    int drowningsStarted = 0;
    int drowned = 0;
    int mostInTrouble = 0;
    // Seconds from a swimmer's Drowning to its Drowned, over every swimmer seen going through both.
    double drowningToDrownedMin = 0, drowningToDrownedMax = 0;
    int drowningToDrownedCount = 0;
    int holidayMakersSeen = 0;
    double lifeguardSecondsOnLand = 0, lifeguardSecondsShallow = 0, lifeguardSecondsSwimming = 0;
    double lifeguardMetresOnLand = 0, lifeguardMetresShallow = 0, lifeguardMetresSwimming = 0;
    // The rescue.
    int savedDrowning = 0;     // taken while still drowning, back on their feet on landing
    int reanimated = 0;        // drowned, brought back to life ashore
    int sharkAttacks = 0;      // shark attack events started
    int savedFromShark = 0;    // shark attack events over: the victim taken from the shark
    int sharksTrapped = 0;     // sharks caught in traps
    int trapSharksTaken = 0;   // of those, taken out of their trap by the lifeguard
    int trapSharksAshore = 0;  // and thrown ashore, where each pays its reward
    int coinsCollected = 0;
    int moneyEarned = 0;
    int moneySpent = 0;
    // Seconds from a swimmer's alarm (its Drowning) to its landing on the beach.
    double rescueMin = 0, rescueMax = 0, rescueTotal = 0;
    int rescueCount = 0;
    // Progression: levels of the three upgrade tracks bought, boosters cast.
    int upgradesBought = 0;
    int boostersCast = 0;
    // The guidance: times the building route turned to a new site, the money route to new income.
    int routesShown = 0;
    // Frames where an indicator, a hint or the tutorial's target lay under a panel, and where two
    // indicators lay over one another (the safe area's tally, summed over scene loads).
    int indicatorPanelOverlaps = 0, indicatorOverlaps = 0;
    int moneyRoutesShown = 0;
    // The shop and the daily reward: the hero level at the end, hero levels and booster charges
    // bought, daily rewards received.
    int heroLevel = 0;
    int heroLevelsBought = 0;
    int boostersBought = 0;
    int dailyRewards = 0;
    // The game time of the last rescue, coin or payment, and the longest stretch between two of
    // them (the start of the run counting as one) seen so far.
    double lastProgressSeconds = 0;
    double longestIdleSeconds = 0;
  };
  const Counts& GetCounts() const { return counts_; }
  const BuildingsSummary& Buildings() const { return buildings_; }
  // The host's wall-clock time of each frame's update (Engine::Frame), which it adds itself.
  FrameTimes& UpdateTimes() { return updateTimes_; }
  const FrameTimes& UpdateTimes() const { return updateTimes_; }
  const TutorialSummary& Tutorial() const { return tutorial_; }
  const FirstMinutesSummary& FirstMinutes() const { return firstMinutes_; }
  int Saved() const { return counts_.savedDrowning + counts_.reanimated; }
  // Clips started (one-shots and loops) and vibrations asked of the device, over the run.
  int SoundsPlayed() const;
  int Haptics() const;
  // Swimmers drowned in the water at the end, nobody having come for them.
  int Lost() const;
  // Drowned swimmers lying on the beach at the end, waiting to be brought back.
  int WaitingAshore() const;
  // Shark areas whose trap is built at the end.
  int TrapsBuilt() const;
  // The longest stretch of game time with no rescue, no coin and no payment, up to now.
  double LongestIdleSeconds() const;
  // Analytics events that reached a service (none with --telemetry off).
  static int EventsSent();
  // Reminders the last focus loss scheduled (the headless run ends as a player leaving).
  static int RemindersScheduled();

 private:
  void AfterFrame();
  // A rescue, a coin or a payment happened now.
  void Progressed();
  void Listen();
  // Keeps npcs_ from the holiday-makers' own announcements; takes the roll from the scene only
  // when it is not listening yet (at the start, and after a scene load reset the game's events).
  void FollowHolidayMakers();
  static bool Present(const NPCController& npc);

  struct Watched {
    int state = 0;
    bool seen = false;
    double drowningSince = -1;
    bool carried = false;  // taken by the lifeguard: controller at rest, not lying ashore
    Ref<DrownedAgent> agent;  // found once, when the holiday-maker is first seen
  };
  Engine& engine_;
  Counts counts_;
  std::vector<NPCController*> npcs_;
  Subscription npcAwake_, npcDestroyed_;
  std::unordered_map<uint64_t, Watched> watched_;
  Ref<GameObject> lifeguard_;
  Ref<SpeedParameter> lifeguardSpeed_;
  Vec3 lastLifeguardPosition_{};
  bool haveLifeguardPosition_ = false;
  Subscription frameEnd_;
  BuildingsSummary buildings_;
  TutorialSummary tutorial_;
  FirstMinutesSummary firstMinutes_;
  FrameTimes updateTimes_;
  Subscription saved_, added_, spent_;
  std::array<Subscription, 3> cast_;
  Ref<DailyRewardManager> daily_;
  Ref<InterfaceSafeArea> safeArea_;
  int overlapsBefore_[2] = {0, 0};  // tallies of the safe areas of earlier scenes
  Subscription heroUpgraded_;
  Subscription sharkAttack_, sharkAttackOver_;
  Subscription trapped_, takenFromTrap_, trapSharkAshore_;
  Subscription routeShown_, routeHidden_, moneyRouteShown_, moneyRouteHidden_;
  // The routes' current targets, compared only, never followed.
  const void* routeTarget_ = nullptr;
  const void* moneyRouteTarget_ = nullptr;
};

}  // namespace tw::app
