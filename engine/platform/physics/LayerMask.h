#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tw {

// Physics layer numbers. Objects carry one (GameObject::Layer); queries filter by a mask with one
// bit per layer. The engine's own layers are below; an application numbers the rest itself and
// names them through EngineOptions::layerNames.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Count = 32;
}  // namespace Layers

// Every layer's name by number; empty for an unnamed layer.
using LayerNameTable = std::array<std::string, Layers::Count>;
// The names of the engine's own layers: "Default", "TransparentFX", "Ignore Raycast", "Water", "UI".
LayerNameTable BuiltInLayerNames();

// A set of layers as a bit mask, and the lookup in the running engine's table of layer names
// (EngineOptions::layerNames; the built-in names when no engine runs).
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : value(mask) {}
  constexpr operator int() const { return value; }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < Layers::Count && (value & (1 << layer)) != 0;
  }

  static constexpr int Everything = ~0;
  static constexpr int Nothing = 0;
  static constexpr int Bit(int layer) { return layer >= 0 && layer < Layers::Count ? (1 << layer) : 0; }

  // The layer number of a name, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The name of a layer number; empty for unnamed or out-of-range layers.
  static const std::string& LayerToName(int layer);
  // The mask of the named layers. An unknown name adds nothing and logs a warning, so a typo in
  // a designer mask shows up instead of silently matching nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace tw
