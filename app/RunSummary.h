#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {
class Engine;
class GameObject;
class NPCController;
}  // namespace tw

namespace tw::app {

// Watches a headless run frame by frame and prints what happened on the beach: how the
// holiday-makers spent their time, their trips, the drownings, and where the lifeguard went.
// It follows the holiday-makers through their own events, so it keeps counting across a scene load.
class RunSummary {
 public:
  explicit RunSummary(Engine& engine);
  void Print(std::FILE* out, uint64_t seed) const;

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
  };
  const Counts& GetCounts() const { return counts_; }

 private:
  void AfterFrame();
  // Keeps npcs_ from the holiday-makers' own announcements; takes the roll from the scene only
  // when it is not listening yet (at the start, and after a scene load reset the game's events).
  void FollowHolidayMakers();

  struct Watched {
    int state = 0;
    bool seen = false;
    double drowningSince = -1;
  };
  Engine& engine_;
  Counts counts_;
  std::vector<NPCController*> npcs_;
  Subscription npcAwake_, npcDestroyed_;
  std::unordered_map<uint64_t, Watched> watched_;
  Ref<GameObject> lifeguard_;
  Vec3 lastLifeguardPosition_{};
  bool haveLifeguardPosition_ = false;
  Subscription frameEnd_;
};

}  // namespace tw::app
