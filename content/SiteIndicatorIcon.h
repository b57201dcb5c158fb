#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tw {
class GameObject;
class Image;
class UIDirectionIndicatorControllerBase;
}  // namespace tw

namespace tw::content {

// On the building route's indicator: its icon shows the mark of the site it points at (the bar's
// glass, the shower's head), so the arrow says what waits there, not only that something does.
class SiteIndicatorIcon : public Component {
 public:
  Ref<Image> icon;
  Ref<UIDirectionIndicatorControllerBase> indicator;

  void Awake() override;
  void LateUpdate() override;

 private:
  Ref<GameObject> shown_;
};

}  // namespace tw::content
