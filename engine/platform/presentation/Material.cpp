/*
 * Keeps colour properties in a small list searched linearly by exact name.
 */
#include "platform/presentation/Material.h"

namespace tw {

bool Material::HasColor(std::string_view property) const {
  for (auto& p : colors_)
    if (p.name == property) return true;
  return false;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
  for (auto& p : colors_)
    if (p.name == property) return p.color;
  return fallback;
}

// Searching before appending keeps names unique, so the first match found by the readers is the
// only one.
void Material::SetColor(std::string_view property, Color color) {
  for (auto& p : colors_) {
    if (p.name == property) {
      p.color = color;
      return;
    }
  }
  colors_.push_back({std::string(property), color});
}

// "_BaseColor" wins whatever order the two were set in.
Color Material::Tint() const {
  for (auto& p : colors_)
    if (p.name == "_BaseColor") return p.color;
  return GetColor("_Color", Color::White());
}

}  // namespace tw
