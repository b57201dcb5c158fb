#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace tw {

// A yes/no question about the state of play, answered by `IsReached`. The condition raises
// `ConditionChanged` whenever its answer may have changed; a raise does not promise a change, so
// listeners read `IsReached` again and tolerate repeats.
//
// Two styles: computing conditions work the answer out on every read (their write only raises);
// storing conditions keep it in a field (their write stores, then raises).
//
// It lives in core because every layer answers questions this way: the population's shark and
// drowning switches, the boosters, the interface's show-and-hide switches.
class BaseCondition : public Component {
 public:
  ~BaseCondition() override;

  Event<> ConditionChanged;

  virtual bool IsReached() const = 0;

 protected:
  // The condition's own write; only the condition itself answers.
  virtual void SetIsReached(bool value) = 0;
  void RaiseConditionChanged() const { ConditionChanged.Raise(); }
};

}  // namespace tw
