#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/services/IHaptics.h"

namespace tw {

class GameObject;
enum class BoosterType : int;

// Answers gameplay events and button presses with a vibration of the kind each calls for; every
// request passes the player's setting in HapticService and nothing else.
class HapticHandler : public Component {
 public:
  // For animation and scene events.
  void Selection();
  void Soft();
  void Medium();
  void Failure();
  void Warning();

  // The kind a booster cast asks for.
  static HapticKind KindForBooster(BoosterType type);
  // The kind a press on this button's object asks for.
  static HapticKind KindForButton(const GameObject* pressed);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscriptions subscriptions_;
};

}  // namespace tw
