#pragma once
#include <string>

#include "platform/clock/TimeSpan.h"
#include "platform/diagnostics/Log.h"
#include "progression/BoosterUIBase.h"

namespace tw {

// The button of a booster that runs for a while. Idle it shows the charges; running, its button
// is switched off, the charges give way to the time left, and the filler grows from 0 to 1 over
// the booster's duration.
template <class T>
class TimeLimitedBoosterUIBase : public BoosterUIBase<T> {
 public:
  Ref<Label> timeoutText;
  // Minutes without a leading zero, a colon, two-digit seconds: 95 s shows 1:35.
  std::string timeoutFormat = "m\\:ss";

  // The base rule, and the booster is not running.
  bool IsReached() const override {
    const T* booster = this->Booster();
    return BoosterUIBase<T>::IsReached() && booster && !booster->IsActive();
  }

  void Start() override {
    BoosterUIBase<T>::Start();
    T* booster = this->Booster();
    if (!booster) return;
    timeoutChanged_ = booster->TimeoutChanged.Subscribe([this] { UpdateUsageProgress(); });
    disabled_ = booster->BoosterDisabled.Subscribe([this] { EnableAvailableButton(); });
    ShowFace(booster->IsActive());
    ShowTimeout(booster->Timeout());
  }

  void OnDestroy() override {
    BoosterUIBase<T>::OnDestroy();
    timeoutChanged_.Reset();
    disabled_.Reset();
  }

  // Every frame while the booster runs, and once more when it stops.
  void UpdateUsageProgress() {
    const T* booster = this->Booster();
    if (!booster) return;
    Image* filler = this->_buttonFiller.Get();
    if (filler) filler->color = this->_activeColor;
    ShowFace(booster->IsActive());
    if (filler) filler->SetFillAmount(Progress(*booster));
    ShowTimeout(booster->Timeout());
  }

  // When the run ends: usable again if a charge is left.
  void EnableAvailableButton() {
    const T* booster = this->Booster();
    if (!booster || booster->Amount() < 1) return;
    if (Image* filler = this->_buttonFiller.Get()) filler->SetFillAmount(0);
    if (Button* b = this->GetButton()) b->interactable = true;
  }

 protected:
  void SetIsReached(bool value) override { BoosterUIBase<T>::SetIsReached(value); }

 private:
  // The fraction of the run gone by. A duration of 0 has no progress to show: the filler stays
  // clear rather than dividing by zero.
  float Progress(const T& booster) {
    const int duration = booster.Duration();
    if (duration <= 0) {
      if (!durationReported_) LogError("Booster button: the booster's duration is {}; no progress shown", duration);
      durationReported_ = true;
      return 0;
    }
    return 1.0f - booster.Timeout() / static_cast<float>(duration);
  }
  void ShowFace(bool running) {
    if (Button* b = this->GetButton()) b->SetEnabled(!running);
    if (Label* amount = this->AmountText()) amount->gameObject().SetActive(!running);
    if (Label* timeout = timeoutText.Get()) timeout->gameObject().SetActive(running);
  }
  void ShowTimeout(float seconds) {
    Label* timeout = timeoutText.Get();
    if (!timeout) return;
    TimeSpan::FromSeconds(seconds).Format(timeoutFormat, timeoutBuffer_);
    timeout->SetText(timeoutBuffer_);
  }

  Subscription timeoutChanged_;
  Subscription disabled_;
  std::string timeoutBuffer_ = std::string(16, ' ');
  bool durationReported_ = false;
};

}  // namespace tw
