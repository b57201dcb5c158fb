#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {
class GameObject;
class Label;
class ZoneLockLook;
}  // namespace tw

namespace tw::content {

// A short celebration when a zone opens, pausing nothing: a banner naming the new stretch swells
// in and fades after a few seconds, with the building fanfare and a burst of confetti. Zones open
// when the game starts are not celebrated.
class ZoneOpenedBanner : public Component {
 public:
  Ref<ZoneLockLook> zones;
  Ref<GameObject> banner;
  Ref<Label> text;
  // The stretches' names by zone index; a zone past the list is "the next stretch".
  std::vector<std::string> names;
  float showSeconds = 3.5f;

  // The zone last celebrated, or -1.
  int Celebrated() const { return celebrated_; }

  void Start() override;
  void Update() override;

 private:
  std::vector<bool> closed_;
  std::string caption_;
  float left_ = 0;
  int celebrated_ = -1;
};

}  // namespace tw::content
