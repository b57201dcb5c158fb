/*
 * Switches a building's display between two sets of objects, one for the countdown and one for the
 * waiting coin's value. Showing one set hides the other, and hiding the display turns off only
 * their common parent.
 */
#include "buildings/BuildingMoneyTimer.h"

#include <cmath>

#include "platform/clock/TimeSpan.h"
#include "platform/core/GameObject.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/ui/Label.h"

namespace tw {

void BuildingMoneyTimer::SetTimer(float time) {
  Label* text = timerText.Get();
  if (!text) return;
  buffer_.clear();
  // A time that is not finite shows as zero, without the added second. The text buffer is kept
  // between calls so that frequent updates can reuse its memory.
  TimeSpan::FromSeconds(std::isfinite(time) ? time + 1.0 : 0.0).Format(timeFormat, buffer_);
  text->SetText(buffer_);
}

bool BuildingMoneyTimer::Shown() const {
  const GameObject* ui = parentUI.Get();
  return ui && ui->ActiveSelf();
}

void BuildingMoneyTimer::ShowTime(bool showAnimation) {
  showsMoneyDone_ = false;
  if (GameObject* ui = parentUI.Get()) ui->SetActive(true);
  for (auto& o : timerObjects)
    if (GameObject* object = o.Get()) object->SetActive(true);
  for (auto& o : moneyDoneObjects)
    if (GameObject* object = o.Get()) object->SetActive(false);
  if (LegacyAnimation* anim = takeMoneyAnim.Get()) {
    // Stops a clip still running from the coin display, even when no new animation is wanted.
    anim->Stop();
    if (showAnimation) anim->Play(kScaleTimerClip);
  }
}

void BuildingMoneyTimer::HideTime() {
  if (GameObject* ui = parentUI.Get()) ui->SetActive(false);
}

void BuildingMoneyTimer::ShowMoneyDone(int moneyAmount) {
  showsMoneyDone_ = true;
  if (GameObject* ui = parentUI.Get()) ui->SetActive(true);
  for (auto& o : moneyDoneObjects)
    if (GameObject* object = o.Get()) object->SetActive(true);
  for (auto& o : timerObjects)
    if (GameObject* object = o.Get()) object->SetActive(false);
  if (Label* text = moneyText.Get()) text->SetText(std::to_string(moneyAmount));
  if (LegacyAnimation* anim = takeMoneyAnim.Get()) anim->Play(kTakeMoneyClip);
}

}  // namespace tw
