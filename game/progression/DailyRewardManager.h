#pragma once
#include "core/BaseCondition.h"
#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

// Once a day, from `_hour` o'clock local time, the player gets one charge of a random booster.
// It counts real time, so the reward comes due while the game is paused, but it waits until no
// menu covers the screen. Days without play are not made up.
class DailyRewardManager : public Component {
 public:
  static constexpr const char* kTimestampKey = "NextRewardTimestamp";

  // The hour of the day (0-23) from which a reward is due.
  int _hour = 9;
  // Seconds left until the next reward, counted down in real time.
  float _secondsUntilReward = 0;
  // Reached while a menu is open; the reward waits for it to close. None: no menu ever waits.
  Ref<BaseCondition> _menuOpened;

  // The next reward: tomorrow's date at `_hour`, stored and counted down from.
  void ScheduleNextReward();
  // The time left, from the stored timestamp.
  void RecomputeSecondsUntilReward();
  bool HasOpenedMenu() const;
  // Rewards given since the scene started (for the run's summary).
  int RewardsGiven() const { return rewardsGiven_; }
  // The reward time in effect: the stored one, or the one remembered when the store lost it.
  DateTime NextReward() const { return nextReward_; }

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void HashState(StateHash& hash) const override;

 private:
  int ClampedHour() const;
  // Reads the stored timestamp into nextReward_; a missing, unreadable or impossible one is
  // replaced (with a warning) so that no reward day is lost.
  void ReadTimestamp();
  void Store(DateTime next);
  void GiveReward();

  DateTime nextReward_;
  bool haveReward_ = false;
  int rewardsGiven_ = 0;
};

}  // namespace tw
