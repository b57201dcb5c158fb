#include "content/SiteIndicatorIcon.h"

#include "interface/UIDirectionIndicatorControllerBase.h"
#include "platform/core/GameObject.h"
#include "platform/presentation/ShapeRenderer.h"
#include "platform/ui/Image.h"

namespace tw::content {

namespace {
// Room for the longest mark's name, so a new target never grows the text while the beach runs.
constexpr size_t kSpriteNameRoom = 48;
}  // namespace

void SiteIndicatorIcon::Awake() {
  if (Image* image = icon.Get()) image->sprite.reserve(kSpriteNameRoom);
}

void SiteIndicatorIcon::LateUpdate() {
  const UIDirectionIndicatorControllerBase* pointer = indicator.Get();
  GameObject* target = pointer ? pointer->GetTarget() : nullptr;
  if (target == shown_.Get()) return;
  shown_ = target;
  Image* image = icon.Get();
  if (!image || !target) return;
  // The site's mark is the sprite of its "Icon" child.
  for (Transform* child : target->transform().Children()) {
    if (child->gameObject().Name() != "Icon") continue;
    if (const auto* mark = child->gameObject().GetComponent<ShapeRenderer>(); mark && !mark->spriteName.empty()) {
      image->sprite.assign(mark->spriteName);
      image->color = mark->color;
    }
    return;
  }
}

}  // namespace tw::content
