/*
 * Draws the safety level and the progress within it from the numbers the safety manager reports.
 * The manager is looked up in Awake, listened to while the bar is enabled, and read once in Start,
 * because its event comes only with a change of score. Each drawing goes through Draw, which also
 * needs the manager's table and running sums.
 */
#include "buildings/SafetyBarController.h"

#include <algorithm>

#include <fmt/format.h>

#include "buildings/SafetyData.h"
#include "buildings/SafetyManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace tw {

void SafetyBarController::Awake() {
  if (!safetyManager) safetyManager = scene().FindObjectOfType<SafetyManager>(true);
}

void SafetyBarController::Subscribe() {
  // Keeps a single subscription, so one change draws once.
  if (updates_.Active()) return;
  if (SafetyManager* manager = safetyManager.Get())
    updates_ = manager->OnSafetyScoreUpdate.Subscribe([this](int level, int score) { Draw(level, score); });
}

void SafetyBarController::OnEnable() { Subscribe(); }

void SafetyBarController::OnDisable() { updates_.Reset(); }

void SafetyBarController::Start() {
  if (SafetyManager* manager = safetyManager.Get()) Draw(manager->CurrentSafetyLevel(), manager->CurrentSafetyScore);
}

void SafetyBarController::Draw(int level, int score) {
  buffer_.clear();
  fmt::format_to(std::back_inserter(buffer_), "{}", level);
  if (Label* text = levelText.Get()) text->SetText(buffer_);
  const SafetyManager* manager = safetyManager.Get();
  if (!manager) return;
  const auto& table = manager->GetSafetyData().SafetyScoresPerLevel();
  const auto& sums = manager->AccumulatedScoresForNextLevelList;
  // The arithmetic needs two entries at least; with fewer there is nothing to measure against.
  if (table.size() < 2 || sums.size() != table.size()) return;
  // With a table of 10, 20, 30 the sums are 10, 30, 60. Level 1 at score 15 gives i = 1, progress
  // 15 - 10 = 5 of 20, fill 0.25. Level 3 is held at i = 2, so score 75 shows 45/30.
  const int i = std::clamp(level, 1, static_cast<int>(table.size()) - 1);
  const float progress = static_cast<float>(score) - static_cast<float>(sums[static_cast<size_t>(i - 1)]);
  const float needed = static_cast<float>(table[static_cast<size_t>(i)]);
  buffer_.clear();
  fmt::format_to(std::back_inserter(buffer_), "{}/{}", progress, needed);
  if (Label* text = safetyScoreText.Get()) text->SetText(buffer_);
  fill_ = needed != 0 ? progress / needed : 0.0f;
  if (RectTransform* rect = fillerImageRect.Get()) rect->anchorMax.x = fill_;
}

}  // namespace tw
