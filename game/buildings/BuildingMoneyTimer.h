#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {

class GameObject;
class Label;
class LegacyAnimation;

// The display above an income building: a countdown to the next coin, or the value of the coin
// waiting to be picked up.
class BuildingMoneyTimer : public Component {
 public:
  static constexpr const char* kScaleTimerClip = "ScaleTimer";
  static constexpr const char* kTakeMoneyClip = "TakeMoneyAnim";

  Ref<GameObject> parentUI;
  std::vector<Ref<GameObject>> timerObjects;
  std::vector<Ref<GameObject>> moneyDoneObjects;
  Ref<Label> timerText;
  Ref<Label> moneyText;
  std::string timeFormat = "m\\:ss";
  Ref<LegacyAnimation> takeMoneyAnim;

  // The countdown shows `time` + 1 s, so the whole seconds left rounded up (9.5 s shows 0:10).
  void SetTimer(float time);
  void ShowTime(bool showAnimation);
  void HideTime();
  void ShowMoneyDone(int moneyAmount);

  bool ShowsMoneyDone() const { return showsMoneyDone_; }
  bool Shown() const;

 private:
  std::string buffer_;
  bool showsMoneyDone_ = false;
};

}  // namespace tw
