#include "content/BeachProps.h"

#include "content/Palette.h"
#include "content/ShapeBuild.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"

namespace tw::content {

namespace {

Color PropColor(const PropLayout& prop, Color fallback) {
  Color c = fallback;
  if (!prop.color.empty() && !Color::FromHex(prop.color, c))
    LogWarning("Beach prop colour '" + prop.color + "' is not a colour; using the default");
  return c;
}

// Seen from above, each prop is one painted picture: the window host knows the names.
void AddSprite(GameObject& o, const char* name, Vec2 size, Color color, int order) {
  AddShape(o, ShapeKind::Sprite, size, color, order).spriteName = name;
}

}  // namespace

void BuildBeachProps(Scene& scene, const BeachLayout& layout) {
  GameObject& root = scene.CreateObject("Scenery");
  for (const PropLayout& prop : layout.props) {
    Vec3 p = prop.position;
    p.y = layout.terrain.HeightAt(p.x, p.z);
    GameObject& o = scene.CreateObject(prop.kind, &root);
    o.transform().SetPosition(p);
    o.transform().SetRotation(Quat::Euler(0, prop.yaw, 0));
    if (prop.kind == "umbrella") {
      AddSprite(o, sprites::kUmbrella, {3.4f, 3.4f}, PropColor(prop, palette::kUmbrellaDefault), 60);
    } else if (prop.kind == "towel") {
      AddSprite(o, sprites::kTowel, {1.2f, 2.3f}, PropColor(prop, palette::kTowelDefault), -5);
    } else if (prop.kind == "palm") {
      AddSprite(o, sprites::kPalm, {5.6f, 5.6f}, PropColor(prop, palette::kPalmLeaf), 70);
    } else {
      LogWarning("Beach prop kind '" + prop.kind + "' is unknown; leaving it out");
    }
  }
}

}  // namespace tw::content
