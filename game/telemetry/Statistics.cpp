/*
 * Keeps named counters and dates in two lists in memory, fills them from a file once, and writes
 * both back in full on pause and quit. A writer looks its name up, changes or appends the entry,
 * and then mirrors the new value to analytics; the set-style writers return early when nothing
 * changes. Loading mirrors nothing, so a restored value is not reported until a writer changes it.
 * Counters and dates are searched separately, so one name can exist in both lists.
 */
#include "telemetry/Statistics.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "core/GameDataManager.h"
#include "core/SavedDataUtility.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "telemetry/AnalyticsSystem.h"

namespace tw {

// The fallback serves callers that arrive while the slot is empty, possibly before this store's
// Awake. It loads the file before handing the store out, so no caller adds to a counter that has
// not been restored yet. Returns null without a scene or a store in it.
Statistics* Statistics::Instance() {
  if (Statistics* current = SceneInstance::Instance()) return current;
  Scene* scene = detail::CurrentSceneOrNull();
  Statistics* found = scene ? scene->FindObjectOfType<Statistics>() : nullptr;
  if (!found) return nullptr;
  found->ReclaimInstance();
  found->EnsureLoaded();
  return found;
}

void Statistics::AddToMetric(std::string_view metricName, int delta) {
  if (Statistics* statistics = Instance()) statistics->AddMetric(metricName, delta);
}

void Statistics::Awake() {
  scene().DontDestroyOnLoad(gameObject());
  // The game's clear-data utility sits below the store and reaches it through its hook.
  SavedDataUtility::Hooks().clearStatistics = &Statistics::ClearData;
  _intMetrics.reserve(32);
  _dateMetrics.reserve(10);
  EnsureLoaded();
}

// The teardown of a scene load empties every instance slot; the surviving store takes its own back.
void Statistics::OnEnable() { ReclaimInstance(); }

void Statistics::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void Statistics::OnApplicationQuit() { Save(); }

void Statistics::EnsureLoaded() {
  if (loaded_) return;
  // Set before loading, so a missing or unreadable file is not tried again. A second Load would
  // also put the file's older values over newer ones in memory, since a name already present takes
  // the file's value.
  loaded_ = true;
  Load();
}

void Statistics::Load() {
  std::optional<RawMetrics> raw;
  // A damaged file is logged and kept aside there; the store then starts empty. One bad entry
  // is left out there (or here, for a date that is no date) and costs no other counter.
  GameDataManager<RawMetrics>::ReadFile(kFileName, raw);
  if (!raw) return;
  for (const IntMetric& m : raw->IntMetrics) {
    if (m.Name.empty()) {
      LogWarning("{}: a counter without a name (value {}) is left out", kFileName, m.Value);
    } else if (int* existing = FindInt(m.Name)) {
      LogWarning("{}: the metric \"{}\" appears more than once; keeping its last value {}", kFileName, m.Name, m.Value);
      *existing = m.Value;
    } else {
      _intMetrics.emplace_back(m.Name, m.Value);
    }
  }
  // The order of these tests matters: date is filled by TryFromBinary, so the two branches that
  // use it must come after that test.
  for (const DateMetric& m : raw->DateMetrics) {
    DateTime date;
    if (m.Name.empty()) {
      LogWarning("{}: a date without a name is left out", kFileName);
    } else if (m.BinaryDate == 0) {
      // No date the game writes: what an unreadable value was defaulted to.
      LogWarning("{}: the date \"{}\" has no value; it is left out", kFileName, m.Name);
    } else if (!DateTime::TryFromBinary(m.BinaryDate, date)) {
      LogWarning("{}: the date \"{}\" is {}, which is no date; it is left out", kFileName, m.Name, m.BinaryDate);
    } else if (DateTime* existing = FindDate(m.Name)) {
      LogWarning("{}: the date \"{}\" appears more than once; keeping its last value", kFileName, m.Name);
      *existing = date;
    } else {
      _dateMetrics.emplace_back(m.Name, date);
    }
  }
}

bool Statistics::Save() const {
  RawMetrics raw;
  raw.IntMetrics.reserve(_intMetrics.size());
  for (const auto& [name, value] : _intMetrics) raw.IntMetrics.push_back({name, value});
  raw.DateMetrics.reserve(_dateMetrics.size());
  for (const auto& [name, value] : _dateMetrics) raw.DateMetrics.push_back({name, value.ToBinary()});
  return GameDataManager<RawMetrics>::WriteFile(raw, kFileName);
}

void Statistics::ClearData() {
  if (GameDataFiles::IsFileExists(kFileName)) GameDataFiles::EraseFile(kFileName);
}

// The pointer leads into the vector and is good only until the next append, which may move the
// entries; the writers use it at once and append only when it is null.
int* Statistics::FindInt(std::string_view name) {
  for (auto& [n, v] : _intMetrics)
    if (n == name) return &v;
  return nullptr;
}

const int* Statistics::FindInt(std::string_view name) const {
  for (auto& [n, v] : _intMetrics)
    if (n == name) return &v;
  return nullptr;
}

DateTime* Statistics::FindDate(std::string_view name) {
  for (auto& [n, v] : _dateMetrics)
    if (n == name) return &v;
  return nullptr;
}

// Writers store the value before calling this, so with no dispatcher, or when a service throws,
// the new value is still kept and saved later.
void Statistics::Mirror(std::string_view name, int value) const {
  if (AnalyticsSystem* analytics = AnalyticsSystem::Instance()) analytics->SetMetric(name, value);
}

void Statistics::Mirror(std::string_view name, DateTime value, DateTimeFormat format) const {
  if (AnalyticsSystem* analytics = AnalyticsSystem::Instance()) analytics->SetMetric(name, value, format);
}

int Statistics::GetIntMetric(std::string_view metricName, int defaultValue) const {
  const int* v = FindInt(metricName);
  return v ? *v : defaultValue;
}

// Leaves value untouched when the name is absent.
bool Statistics::TryGetDateMetric(std::string_view metricName, DateTime& value) const {
  for (auto& [n, v] : _dateMetrics) {
    if (n == metricName) {
      value = v;
      return true;
    }
  }
  return false;
}

// Presence counts, not the value: a stored 0 also blocks the write. A "total_money" restored as
// 500 stays 500 when it is offered 0 at the next launch, and nothing is mirrored.
void Statistics::SetMetricOnce(std::string_view metricName, int value) {
  if (FindInt(metricName)) return;
  _intMetrics.emplace_back(std::string(metricName), value);
  Mirror(metricName, value);
}

void Statistics::SetMetric(std::string_view metricName, int value) {
  if (int* v = FindInt(metricName)) {
    if (*v == value) return;
    *v = value;
  } else {
    _intMetrics.emplace_back(std::string(metricName), value);
  }
  Mirror(metricName, value);
}

// With 7 stored, 5 and 7 are ignored and 8 replaces it; an absent metric takes any value, even a
// negative one.
void Statistics::SetMaxMetric(std::string_view metricName, int value) {
  if (int* v = FindInt(metricName)) {
    if (value <= *v) return;
    *v = value;
  } else {
    _intMetrics.emplace_back(std::string(metricName), value);
  }
  Mirror(metricName, value);
}

void Statistics::AddMetric(std::string_view metricName, int delta) {
  int total = delta;
  if (int* v = FindInt(metricName)) {
    // A counter that has reached the limit stays there: a wrapped sum would turn a large total
    // into a negative one.
    const int64_t sum = static_cast<int64_t>(*v) + delta;
    constexpr int64_t kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // The sum is formed in 64 bits so that it can pass the limit before it is clamped: 2147483600
    // + 100 gives 2147483700, stored as 2147483647.
    total = static_cast<int>(sum < kMin ? kMin : sum > kMax ? kMax : sum);
    *v = total;
  } else {
    _intMetrics.emplace_back(std::string(metricName), total);
  }
  Mirror(metricName, total);
}

void Statistics::SetMetricOnce(std::string_view metricName, DateTime value, DateTimeFormat format) {
  if (FindDate(metricName)) return;
  _dateMetrics.emplace_back(std::string(metricName), value);
  Mirror(metricName, value, format);
}

// Only the ticks decide whether the date changed. The format is passed on but not stored, so the
// same date with another format is not sent again.
void Statistics::SetMetric(std::string_view metricName, DateTime value, DateTimeFormat format) {
  if (DateTime* v = FindDate(metricName)) {
    if (v->Ticks() == value.Ticks()) return;
    *v = value;
  } else {
    _dateMetrics.emplace_back(std::string(metricName), value);
  }
  Mirror(metricName, value, format);
}

}  // namespace tw
