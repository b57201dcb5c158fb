#include "progression/DailyRewardManager.h"

#include <string>

#include "platform/clock/Clock.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/random/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "progression/PlayerLifebuoyBooster.h"
#include "progression/PlayerPowerUpBooster.h"
#include "progression/PlayerSpeedUpBooster.h"

namespace tw {

namespace {
// The schedule never writes a time further ahead than tomorrow at the latest hour.
constexpr double kLatestScheduleDays = 2.0;
}  // namespace

void DailyRewardManager::Awake() {
  // The first run only sets a time for tomorrow, so a new player gets nothing on the first day.
  if (!PlayerPrefs::HasKey(kTimestampKey)) {
    ScheduleNextReward();
    return;
  }
  RecomputeSecondsUntilReward();
}

int DailyRewardManager::ClampedHour() const {
  if (_hour >= 0 && _hour <= 23) return _hour;
  LogError("Daily reward: hour {} is not an hour of the day; using {}", _hour, _hour < 0 ? 0 : 23);
  return _hour < 0 ? 0 : 23;
}

void DailyRewardManager::Store(DateTime next) {
  nextReward_ = next;
  haveReward_ = true;
  PlayerPrefs::SetString(kTimestampKey, next.ToString());
}

void DailyRewardManager::ScheduleNextReward() {
  // Counted from today and not from the missed time: a reward collected on the 8th with hour 9
  // puts the next at 09:00 on the 9th, even if it was due on the 3rd.
  Store(Clock::Get().Today().AddDays(1).AddHours(ClampedHour()));
  RecomputeSecondsUntilReward();
}

void DailyRewardManager::ReadTimestamp() {
  const DateTime now = Clock::Get().Now();
  const bool present = PlayerPrefs::HasKey(kTimestampKey);
  const std::string text = present ? PlayerPrefs::GetString(kTimestampKey) : std::string();
  DateTime parsed;
  if (present && DateTime::TryParse(text, parsed)) {
    // A time further ahead than any schedule writes means the clock was set back. It still holds,
    // at a start as on a return: moving it nearer would give a reward now and another when the
    // clock is put right.
    if ((parsed - now).TotalDays() > kLatestScheduleDays && !(haveReward_ && parsed == nextReward_))
      LogWarning("Daily reward: \"{}\" {} is further ahead than any schedule (the clock was set back?); the reward "
                 "waits for it",
                 kTimestampKey, text);
    nextReward_ = parsed;
    haveReward_ = true;
    return;
  }
  if (present) {
    LogWarning("Daily reward: \"{}\" \"{}\" is no date; rescheduling", kTimestampKey, text);
  } else {
    LogWarning("Daily reward: \"{}\" is missing; rescheduling", kTimestampKey);
  }
  // A fresh timestamp that keeps the reward day: the one in effect before, else today's hour (a
  // reward already due today then comes at once rather than a day late).
  Store(haveReward_ ? nextReward_ : Clock::Get().Today().AddHours(ClampedHour()));
}

void DailyRewardManager::RecomputeSecondsUntilReward() {
  ReadTimestamp();
  // Zero or negative once the reward is due.
  _secondsUntilReward = static_cast<float>((nextReward_ - Clock::Get().Now()).TotalSeconds());
}

bool DailyRewardManager::HasOpenedMenu() const {
  const BaseCondition* menu = _menuOpened.Get();
  return menu && menu->IsReached();
}

void DailyRewardManager::Update() {
  _secondsUntilReward -= Time::Get().UnscaledDeltaTime();
  if (_secondsUntilReward > 0) return;
  // Due by the count: wait for the menus to close before asking the clock again.
  if (HasOpenedMenu()) return;
  // Summed frame times drift and the clock may have been changed, so the count is replaced by the
  // real remainder, and a reward not yet due goes back to counting.
  RecomputeSecondsUntilReward();
  if (_secondsUntilReward > 0) return;
  // Moves the stored time on before giving, so this day's reward cannot come due again next frame.
  ScheduleNextReward();
  GiveReward();
}

namespace {
template <class Booster>
bool Reward(Booster* booster) {
  if (!booster) return false;
  booster->AddReward(1);
  return true;
}
}  // namespace

void DailyRewardManager::GiveReward() {
  const int pick = Random::Get().Range(0, 3);
  const bool given = pick == 0   ? Reward(PlayerLifebuoyBooster::Instance())
                     : pick == 1 ? Reward(PlayerSpeedUpBooster::Instance())
                                 : Reward(PlayerPowerUpBooster::Instance());
  if (!given) {
    LogError("Daily reward: booster {} is not in the scene; nothing given", pick);
    return;
  }
  ++rewardsGiven_;
  LogInfo("Daily reward: one {} booster", pick == 0 ? "lifebuoy" : pick == 1 ? "speed" : "power");
}

void DailyRewardManager::OnApplicationPause(bool paused) {
  // Time spent in the background counts this way, whatever the frame times report.
  if (!paused) RecomputeSecondsUntilReward();
}

void DailyRewardManager::HashState(StateHash& hash) const { hash.Add(rewardsGiven_); }

}  // namespace tw
