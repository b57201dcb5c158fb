#pragma once
#include <charconv>
#include <string>
#include <vector>

#include "core/BaseCondition.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/presentation/Color.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace tw {

// One button of the booster panel: it shows the booster's charges, greys itself out while the
// booster cannot be cast and casts it when pressed. The button is itself a condition, reached
// while its booster can be cast, so other interface pieces (the booster tutorial) can follow it.
// T is the booster class.
template <class T>
class BoosterUIBase : public BaseCondition {
 public:
  static constexpr const char* kDescriptionClip = "DescriptionShow";

  Ref<Label> amountText;
  // Over the button: fill 0 while usable, 1 while not; a running booster's time progress.
  Ref<Image> _buttonFiller;
  Ref<LegacyAnimation> _descriptionAnimation;
  Ref<Label> _descriptionTextComponent;
  std::string _descriptionText;
  // Extra conditions that must all be reached for the button to be usable.
  std::vector<Ref<BaseCondition>> _conditions;
  Color _activeColor{1, 1, 1, 1};
  Color _inactiveColor{1, 1, 1, 0.75f};

  virtual T* Booster() const = 0;
  Button* GetButton() const { return button_.Get(); }
  Label* AmountText() const { return amountText.Get(); }

  // Reached when the booster is there, has a charge, and every extra condition is reached.
  bool IsReached() const override {
    const T* booster = Booster();
    if (!booster || booster->Amount() < 1) return false;
    for (const auto& c : _conditions)
      if (const BaseCondition* condition = c.Get(); condition && !condition->IsReached()) return false;
    return true;
  }

  void Awake() override {
    if (Image* filler = _buttonFiller.Get()) {
      _activeColor = filler->color;
      _inactiveColor = filler->color;
      _inactiveColor.a = 0.75f;
    }
    button_ = gameObject().template GetComponent<Button>();
    if (Button* b = button_.Get()) click_ = b->onClick.Subscribe([this] { BoosterClicked(); });
    for (const auto& c : _conditions)
      if (BaseCondition* condition = c.Get())
        conditions_ += condition->ConditionChanged.Subscribe([this] { OnConditionChanged(); });
  }

  void Start() override {
    if (T* booster = Booster()) amountChanged_ = booster->AmountChanged.Subscribe([this] { UpdateAmount(); });
    UpdateAmount();
  }

  void OnDestroy() override {
    click_.Reset();
    amountChanged_.Reset();
    conditions_.Clear();
  }

  // Shows the charges and greys the button out unless it is reached.
  void UpdateAmount() {
    const T* booster = Booster();
    const int amount = booster ? booster->Amount() : 0;
    Image* filler = _buttonFiller.Get();
    Label* text = AmountText();
    const bool reached = IsReached();
    if (amount < 1) {
      if (filler) filler->SetFillAmount(1);
      if (text) text->SetText({});
    } else {
      if (filler) {
        filler->color = reached ? _activeColor : _inactiveColor;
        filler->SetFillAmount(reached ? 0.0f : 1.0f);
      }
      if (text) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, amount).ptr;
        text->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
      }
    }
    if (Button* b = button_.Get()) b->interactable = reached;
    RaiseConditionChanged();
  }

  void BoosterClicked() {
    T* booster = Booster();
    SetIsReached(booster && booster->Amount() >= 1);
    if (booster) booster->CastBooster();
    if (LegacyAnimation* description = _descriptionAnimation.Get()) {
      if (Label* label = _descriptionTextComponent.Get()) {
        label->SetEnabled(true);
        label->SetText(_descriptionText);
      }
      description->Play(kDescriptionClip);
    }
  }

 protected:
  // Computed from the booster on every read: a write only tells the listeners to look again.
  void SetIsReached(bool) override { RaiseConditionChanged(); }

  Ref<Button> button_;

 private:
  void OnConditionChanged() {
    RaiseConditionChanged();
    UpdateAmount();
  }

  Subscription click_;
  Subscription amountChanged_;
  Subscriptions conditions_;
};

}  // namespace tw
