#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {
class DrownedAgent;
class GameObject;
class RectTransform;
}  // namespace tw

namespace tw::content {

// Short hints, each shown once at the moment it first matters and never pausing the game: a
// hand that drags until the first drag; "stand here to build" the first time the lifeguard stands
// in a site the wallet can pay into; the safety bar and the carried count named the first time
// they change; "touch to revive" over the first drowned swimmer lying ashore. Each is stored as
// shown under its own preference key (cleared with all saved data); the settings menu turns them
// all off (HintsOff).
class FirstTimeHints : public Component {
 public:
  enum Kind { Drag, Build, Safety, Capacity, Revive, kKinds };
  struct Hint {
    Ref<GameObject> panel;
    float left = 0;  // seconds still shown
    bool done = false;
  };
  Hint hints[kKinds];
  Ref<GameObject> lifeguard;
  // The hand of the drag hint, moved to and fro under it.
  Ref<RectTransform> hand;
  float showSeconds = 5;

  static const char* Key(Kind kind);
  bool Showing(Kind kind) const { return hints[kind].left > 0; }
  bool Done(Kind kind) const { return hints[kind].done; }

  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Show(Kind kind, GameObject* follow = nullptr);
  void Hide(Kind kind);
  // Reads the settings switch (at the start and at each flip): off hides every hint and shows
  // none until it is on again.
  void ApplySwitch();
  bool StandsInPayableSite() const;
  DrownedAgent* DrownedAshore();

  Subscriptions subscriptions_;
  // The last swimmers thrown ashore: a drowned one among them is the revive hint's subject.
  std::array<Ref<DrownedAgent>, 8> thrown_;
  size_t nextThrown_ = 0;
  Vec2 pressedAt_{};
  Vec3 startPosition_{};
  float handPhase_ = 0;
  float pollIn_ = 0;
  int safetyAtStart_ = 0;
  bool off_ = false;
};

}  // namespace tw::content
