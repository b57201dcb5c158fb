/*
 * Translates between layer names and numbers and combines named layers into a bit mask, looking
 * each name up in one table.
 */
#include "platform/physics/LayerMask.h"

#include "platform/core/Engine.h"
#include "platform/diagnostics/Log.h"

namespace tw {
LayerNameTable BuiltInLayerNames() {
  LayerNameTable n{};
  n[Layers::Default] = "Default";
  n[Layers::TransparentFX] = "TransparentFX";
  n[Layers::IgnoreRaycast] = "Ignore Raycast";
  n[Layers::Water] = "Water";
  n[Layers::UI] = "UI";
  return n;
}

namespace {

// Chosen anew on each call, so the running engine's names take over from the built-in ones.
const LayerNameTable& Names() {
  if (Engine::HasCurrent()) return Engine::Current().Options().layerNames;
  static const LayerNameTable builtIn = BuiltInLayerNames();
  return builtIn;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < Layers::Count; ++i)
    if (names[i] == name) return i;
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= Layers::Count) return empty;
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      LogWarning("LayerMask: no layer named '{}'", name);
      continue;
    }
    // With the built-in names, "Water" and "UI" give 16 | 32 = 48.
    mask |= 1 << layer;
  }
  return mask;
}

}  // namespace tw
