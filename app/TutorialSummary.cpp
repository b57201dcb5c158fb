/*
 * Polls the tutorial once per call and keeps the time at which the last stage was first seen done.
 */
#include "app/TutorialSummary.h"

#include "tutorial/TutorialManager.h"

namespace tw::app {

void TutorialSummary::Watch(double now) {
  const TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial || !tutorial->Started()) return;
  const int stages = tutorial->completedStagesCount;
  // Zero also keeps the next line from stamping a time on later calls.
  if (!seen_ && stages >= TutorialManager::kStageCount) seconds_ = 0;
  if (seen_ && stages >= TutorialManager::kStageCount && seconds_ < 0) seconds_ = now;
  seen_ = true;
  stages_ = stages;
}

}  // namespace tw::app
