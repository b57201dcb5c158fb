#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/presentation/Color.h"

namespace tw {

// A drawing material reduced to what the game touches: a name and named colour properties
// ("_Color", "_BaseColor"). A plain value: copying it makes a private instance.
class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool HasColor(std::string_view property) const;
  // The property's colour, or `fallback` when it has none.
  Color GetColor(std::string_view property, Color fallback = Color::White()) const;
  // Adds the property when it is missing; setting a known one allocates nothing.
  void SetColor(std::string_view property, Color color);
  // "_BaseColor", else "_Color", else white: the tint a renderer applies.
  Color Tint() const;

 private:
  struct Property {
    std::string name;
    Color color;
  };
  std::string name_;
  std::vector<Property> colors_;
};

}  // namespace tw
