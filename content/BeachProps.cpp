/*
 * Turns the layout's scenery into objects under one "Scenery" root. Umbrellas, towels and palms
 * each become a single flat picture, while a gull becomes a controller that is handed a template
 * to draw with. Draw orders decide what covers what, since everything is seen from above. Unusable
 * colours and unknown kinds are logged and the build carries on.
 */
#include "content/BeachProps.h"

#include "content/Palette.h"
#include "content/ShapeBuild.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "population/SeagullController.h"

namespace tw::content {

namespace {

// An empty colour skips the parse and gives the fallback without a warning. After a failed parse
// the fallback stands only as long as FromHex leaves its output alone on failure.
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

// A gull seen from above: a white body, wings spread across its heading with dark tips.
ObjectTemplate SeagullTemplate() {
  // The head sits at +z and the wings lie along x, so the bird's heading is its local +z. Orders
  // 90 to 93 stack wings, tips, body and head from bottom to top.
  return {"Seagull", [](GameObject& o) {
            Scene& scene = o.scene();
            const Color white = palette::kGull;
            const Color tips = palette::kGullTips;
            GameObject& wings = scene.CreateObject("wings", &o);
            AddShape(wings, ShapeKind::Rect, {2.4f, 0.42f}, white, 90);
            for (float x : {-1.1f, 1.1f}) {
              GameObject& tip = scene.CreateObject("tip", &o);
              tip.transform().SetLocalPosition({x, 0, 0});
              AddShape(tip, ShapeKind::Rect, {0.35f, 0.36f}, tips, 91);
            }
            AddShape(o, ShapeKind::Circle, {0.55f, 0.55f}, white, 92);
            GameObject& head = scene.CreateObject("head", &o);
            head.transform().SetLocalPosition({0, 0, 0.4f});
            AddShape(head, ShapeKind::Circle, {0.32f, 0.32f}, white, 93);
          }};
}

}  // namespace

void BuildBeachProps(Scene& scene, const BeachLayout& layout) {
  GameObject& root = scene.CreateObject("Scenery");
  for (const PropLayout& prop : layout.props) {
    Vec3 p = prop.position;
    // The ground decides the height: a y given in the layout for a prop has no effect.
    p.y = layout.terrain.HeightAt(p.x, p.z);
    GameObject& o = scene.CreateObject(prop.kind, &root);
    o.transform().SetPosition(p);
    o.transform().SetRotation(Quat::Euler(0, prop.yaw, 0));
    // Props lie under every character (orders from 7 up), so no one is hidden under an umbrella.
    if (prop.kind == "umbrella") {
      // Orders -5, -3 and -2 also rank the props among themselves: a palm covers an umbrella, and
      // an umbrella covers a towel.
      AddSprite(o, sprites::kUmbrella, {3.4f, 3.4f}, PropColor(prop, palette::kUmbrellaDefault), -3);
    } else if (prop.kind == "towel") {
      AddSprite(o, sprites::kTowel, {1.2f, 2.3f}, PropColor(prop, palette::kTowelDefault), -5);
    } else if (prop.kind == "palm") {
      AddSprite(o, sprites::kPalm, {5.6f, 5.6f}, PropColor(prop, palette::kPalmLeaf), -2);
    } else {
      // The object was created before its kind was checked, so an unknown kind still leaves an
      // empty, undrawn object under the root.
      LogWarning("Beach prop kind '" + prop.kind + "' is unknown; leaving it out");
    }
  }
  for (const SeagullLayout& gull : layout.seagulls) {
    GameObject& o = scene.CreateObject("SeagullController", &root);
    // Unlike the props, a gull keeps the layout's own height.
    o.transform().SetPosition(gull.center);
    auto& controller = o.AddComponent<SeagullController>();
    controller.radius = gull.radius;
    controller.rotateSpeed = gull.rotateSpeed;
    controller.seagullModel = SeagullTemplate();
  }
}

}  // namespace tw::content
