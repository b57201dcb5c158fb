#include "content/BeachProps.h"

#include "content/ShapeBuild.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "population/SeagullController.h"

namespace tw::content {

namespace {

Color PropColor(const PropLayout& prop, Color fallback) {
  Color c = fallback;
  if (!prop.color.empty() && !Color::FromHex(prop.color, c))
    LogWarning("Beach prop colour '" + prop.color + "' is not a colour; using the default");
  return c;
}

// A gull seen from above: a white body, wings spread across its heading with dark tips.
ObjectTemplate SeagullTemplate() {
  return {"Seagull", [](GameObject& o) {
            Scene& scene = o.scene();
            const Color white = Color::FromBytes(250, 250, 250);
            const Color tips = Color::FromBytes(55, 71, 79);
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
    p.y = layout.terrain.HeightAt(p.x, p.z);
    GameObject& o = scene.CreateObject(prop.kind, &root);
    o.transform().SetPosition(p);
    o.transform().SetRotation(Quat::Euler(0, prop.yaw, 0));
    if (prop.kind == "umbrella") {
      const Color c = PropColor(prop, Color::FromBytes(242, 95, 92));
      AddShape(o, ShapeKind::Circle, {3.2f, 3.2f}, c, 60);
      GameObject& stripe = scene.CreateObject("stripe", &o);
      AddShape(stripe, ShapeKind::Ring, {2.1f, 2.1f}, Color::Lerp(c, Color::White(), 0.6f), 61).ringThickness = 0.3f;
      GameObject& top = scene.CreateObject("top", &o);
      AddShape(top, ShapeKind::Circle, {0.35f, 0.35f}, Color::White(), 62);
    } else if (prop.kind == "towel") {
      AddShape(o, ShapeKind::Rect, {1.1f, 2.2f}, PropColor(prop, Color::FromBytes(36, 123, 160)), -5);
    } else if (prop.kind == "palm") {
      const Color leaf = PropColor(prop, Color::FromBytes(58, 150, 74));
      for (int i = 0; i < 5; ++i) {
        GameObject& frond = scene.CreateObject("frond", &o);
        frond.transform().SetLocalRotation(Quat::Euler(0, 72.0f * i, 0));
        frond.transform().SetLocalPosition(frond.transform().LocalRotation() * Vec3{0, 0, 1.3f});
        AddShape(frond, ShapeKind::Rect, {1.0f, 2.8f}, leaf, 70);
      }
      GameObject& crown = scene.CreateObject("crown", &o);
      AddShape(crown, ShapeKind::Circle, {1.1f, 1.1f}, Color::FromBytes(120, 86, 48), 71);
    } else {
      LogWarning("Beach prop kind '" + prop.kind + "' is unknown; leaving it out");
    }
  }
  for (const SeagullLayout& gull : layout.seagulls) {
    GameObject& o = scene.CreateObject("SeagullController", &root);
    o.transform().SetPosition(gull.center);
    auto& controller = o.AddComponent<SeagullController>();
    controller.radius = gull.radius;
    controller.rotateSpeed = gull.rotateSpeed;
    controller.seagullModel = SeagullTemplate();
  }
}

}  // namespace tw::content
