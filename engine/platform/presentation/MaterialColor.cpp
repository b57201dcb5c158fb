/*
 * Reads a colour by name, with one warning flag shared by all properties, so a second missing name
 * gives white silently.
 */
#include "platform/presentation/MaterialColor.h"

#include "platform/core/GameObject.h"
#include "platform/diagnostics/Log.h"

namespace tw {

Color MaterialColor::GetColor(std::string_view property) const {
  if (material.HasColor(property)) return material.GetColor(property);
  if (!warned_) {
    warned_ = true;
    LogWarning("Material '{}' on '{}' has no colour property '{}'", material.Name(), gameObject().Name(), property);
  }
  return Color::White();
}

}  // namespace tw
