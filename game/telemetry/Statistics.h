#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/SceneInstance.h"
#include "platform/storage/JsonRecord.h"
#include "telemetry/DateTimeFormat.h"

namespace tw {

// The player's long-lived counters and dates, kept in memory in the order each was first made
// and saved to "Statistics.json" when the application is paused or quits; every change is
// mirrored to the analytics dispatcher as a user property. Writers skip their work when there
// is no store. The store outlives scene loads (one per process) and reads its file once, at its
// creation, so a reload never reads an older file over newer values in memory. Its values carry
// over from earlier runs and hold wall-clock dates, so they stay out of the run's fingerprint.
//
// Mind the three switch metrics: "sound_off", "music_off" and "vibra_off" hold 1 while the sound,
// the music or the vibration is ON and 0 while it is off, despite their names. The dashboards read
// them that way, so they stay as they are.
class Statistics : public Component, public SceneInstance<Statistics, InstancePolicy::LatestWins> {
 public:
  static constexpr const char* kFileName = "Statistics.json";

  // The records of the file, in the order their fields are written.
  struct IntMetric {
    std::string Name;
    int32_t Value = 0;
  };
  struct DateMetric {
    std::string Name;
    int64_t BinaryDate = 0;  // DateTime::ToBinary: ticks and kind; local dates as universal ticks
  };
  struct RawMetrics {
    std::vector<IntMetric> IntMetrics;
    std::vector<DateMetric> DateMetrics;
  };

  // The registered store; when there is none, the first store of the scene is registered (and
  // reads its file if it has not yet).
  static Statistics* Instance();
  // One call for a writer that has nothing else to do with the store: adds when a store exists.
  static void AddToMetric(std::string_view metricName, int delta);

  int GetIntMetric(std::string_view metricName, int defaultValue) const;
  bool TryGetDateMetric(std::string_view metricName, DateTime& value) const;
  // Stores only when absent.
  void SetMetricOnce(std::string_view metricName, int value);
  // Stores when absent or different.
  void SetMetric(std::string_view metricName, int value);
  // Stores when absent or greater.
  void SetMaxMetric(std::string_view metricName, int value);
  // Adds, stopping at the limits of a 32-bit int rather than wrapping; always mirrors the new total.
  void AddMetric(std::string_view metricName, int delta);
  void SetMetricOnce(std::string_view metricName, DateTime value, DateTimeFormat format);
  void SetMetric(std::string_view metricName, DateTime value, DateTimeFormat format);

  // Overwrites "Statistics.json" with empty text when it exists; a live store keeps its values.
  static void ClearData();
  // Replaces the file with the metrics in memory (atomically).
  bool Save() const;

  const std::vector<std::pair<std::string, int>>& IntMetrics() const { return _intMetrics; }
  const std::vector<std::pair<std::string, DateTime>>& DateMetrics() const { return _dateMetrics; }

  void Awake() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void EnsureLoaded();
  void Load();
  int* FindInt(std::string_view name);
  const int* FindInt(std::string_view name) const;
  DateTime* FindDate(std::string_view name);
  void Mirror(std::string_view name, int value) const;
  void Mirror(std::string_view name, DateTime value, DateTimeFormat format) const;

  std::vector<std::pair<std::string, int>> _intMetrics;
  std::vector<std::pair<std::string, DateTime>> _dateMetrics;
  bool loaded_ = false;
};

TW_RECORD(Statistics::IntMetric, Name, Value)
TW_RECORD(Statistics::DateMetric, Name, BinaryDate)
TW_RECORD(Statistics::RawMetrics, IntMetrics, DateMetrics)

}  // namespace tw
