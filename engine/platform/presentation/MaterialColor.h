#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/presentation/Material.h"

namespace tw {

// The material of the renderers on this object: its colour properties tint the shape,
// line and sprite drawn here. Reading a missing property logs once per object and gives white.
class MaterialColor : public Component {
 public:
  Material material;

  bool HasColor(std::string_view property) const { return material.HasColor(property); }
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color color) { material.SetColor(property, color); }
  Color Tint() const { return material.Tint(); }

 private:
  mutable bool warned_ = false;
};

}  // namespace tw
