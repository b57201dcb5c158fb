#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace tw {

// The parameters of an animation state machine, as the game drives it: named triggers,
// bools, floats and integers. There is no state graph behind them here; the window host may
// show them and tests read them. A trigger stays set until it is consumed (ConsumeTrigger)
// or reset. Parameters come into being on first set; reading an unknown one gives its default.
// Setting a name already known allocates nothing.
class Animator : public Component {
 public:
  Animator();

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Clears the trigger and says whether it was set (what a state transition would do).
  bool ConsumeTrigger(std::string_view name);
  // How many times SetTrigger was called with this name (for tests and diagnostics).
  int TriggerCount(std::string_view name) const;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  bool HasParameter(std::string_view name) const;

  void HashState(StateHash& hash) const override;

  // Playback speed multiplier of the (notional) state machine.
  float speed = 1;

 private:
  enum class Kind { Trigger, Bool, Float, Int };
  struct Parameter {
    std::string name;
    Kind kind;
    bool set = false;  // trigger state or bool value
    float f = 0;
    int i = 0;
    int count = 0;  // SetTrigger calls
  };
  Parameter* Find(std::string_view name, Kind kind);
  const Parameter* Find(std::string_view name, Kind kind) const;
  Parameter& Get(std::string_view name, Kind kind);

  std::vector<Parameter> parameters_;
};

}  // namespace tw
