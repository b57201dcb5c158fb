#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace tw {

// Fixed physics layer numbers. Objects carry one (GameObject::Layer); queries filter by a mask
// with one bit per layer.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Ground = 3;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int PlayerInteractionCollider = 6;
inline constexpr int MoneyCollider = 7;
inline constexpr int LifebuoyColliderNPC = 8;
inline constexpr int NPCSharkLookingCollider = 9;
inline constexpr int NPC = 10;
inline constexpr int Player = 11;
inline constexpr int Shark = 12;
inline constexpr int Building = 13;
inline constexpr int Obstacle = 14;
inline constexpr int Count = 32;
}  // namespace Layers

// A set of layers as a bit mask, and the table of layer names.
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
