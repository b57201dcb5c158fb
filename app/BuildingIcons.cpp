/*
 * Draws small pictograms from filled and stroked primitives, so no image asset is read here. A
 * sprite name is matched first against two fixed names and then against the building prefix, whose
 * remainder selects a mark. Marks are laid out in a unit space centred on the icon, with y growing
 * towards the top of the picture, and a Pen scales them to pixels. The Boolean result tells the
 * caller whether the name was handled. Nothing is kept between calls.
 */
#include "app/BuildingIcons.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/SceneRenderer.h"

namespace tw::app {

namespace {

constexpr std::string_view kPrefix = "building_";
constexpr std::string_view kRaw = "raw_";

struct Pen {
  SceneRenderer& r;
  Vec2 c;
  float s;  // half the icon's size in pixels
  Color ink;
  Vec2 P(float x, float y) const { return {c.x + x * s, c.y + y * s}; }
  void Line(float x0, float y0, float x1, float y1, float w = 0.12f) const {
    r.DrawLine(P(x0, y0), P(x1, y1), w * s, ink);
  }
  // x and y are the middle of the box, not a corner; w and h are full extents.
  void Box(float x, float y, float w, float h) const { r.FillRect(P(x, y), {w * s, h * s}, 0, ink); }
  void Dot(float x, float y, float radius) const { r.FillCircle(P(x, y), radius * s, ink); }
  void Ring(float x, float y, float radius, float w = 0.1f) const { r.DrawRing(P(x, y), radius * s, w * s, ink); }
  // Corners go round the outline in order. Passing the same point for the last two gives a
  // triangle.
  void Quad(Vec2 a, Vec2 b, Vec2 cc, Vec2 d) const {
    const Vec2 q[4] = {P(a.x, a.y), P(b.x, b.y), P(cc.x, cc.y), P(d.x, d.y)};
    r.FillQuad(q, ink);
  }
};

// Kinds are compared exactly, case included. A kind with no branch of its own, even an empty one,
// gets the hut, so a new building still shows something.
void Mark(const Pen& p, std::string_view kind) {
  if (kind == "bar") {  // a cocktail glass
    p.Quad({-0.45f, 0.45f}, {0.45f, 0.45f}, {0.06f, 0.0f}, {-0.06f, 0.0f});
    p.Line(0, 0, 0, -0.4f);
    p.Line(-0.25f, -0.42f, 0.25f, -0.42f);
  } else if (kind == "icecream") {  // a cone and a scoop
    p.Quad({-0.3f, 0.1f}, {0.3f, 0.1f}, {0.03f, -0.6f}, {-0.03f, -0.6f});
    p.Dot(0, 0.25f, 0.3f);
  } else if (kind == "soda") {  // a bottle
    p.Box(0, -0.15f, 0.4f, 0.7f);
    // The neck spans 0.175 to 0.525 and the body ends at 0.2, so the two overlap and leave no gap.
    p.Box(0, 0.35f, 0.16f, 0.35f);
  } else if (kind == "showers") {  // a shower head and drops
    p.Line(-0.4f, 0.45f, 0.2f, 0.45f);
    p.Line(0.2f, 0.45f, 0.2f, 0.25f);
    p.Box(0.2f, 0.2f, 0.4f, 0.1f);
    for (float x : {0.05f, 0.2f, 0.35f})
      for (float y : {-0.05f, -0.35f}) p.Dot(x, y, 0.06f);
  } else if (kind == "toilet") {  // two doors
    p.Box(-0.22f, 0, 0.32f, 0.8f);
    p.Box(0.22f, 0, 0.32f, 0.8f);
  } else if (kind == "dressingroom") {  // a curtained cabin
    p.Line(-0.45f, 0.45f, 0.45f, 0.45f);
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f}) p.Line(x, 0.45f, x, -0.4f, 0.1f);
  } else if (kind == "sunbeds_umbrellas") {  // an umbrella over a bed
    p.Quad({-0.5f, 0.2f}, {0.5f, 0.2f}, {0.2f, 0.5f}, {-0.2f, 0.5f});
    p.Line(0, 0.2f, 0, -0.3f);
    p.Box(0, -0.4f, 0.8f, 0.14f);
  } else if (kind == "playground") {  // a swing
    p.Line(-0.45f, -0.5f, -0.2f, 0.45f);
    p.Line(0.45f, -0.5f, 0.2f, 0.45f);
    p.Line(-0.2f, 0.45f, 0.2f, 0.45f);
    p.Line(0, 0.45f, 0, -0.1f, 0.07f);
    p.Box(0, -0.12f, 0.24f, 0.08f);
  } else if (kind == "volleyball") {  // a ball
    p.Ring(0, 0, 0.42f, 0.1f);
    p.Line(-0.4f, 0.1f, 0.4f, 0.1f, 0.08f);
    p.Line(-0.1f, 0.4f, -0.1f, -0.4f, 0.08f);
  } else if (kind == "restaurant") {  // a plate between fork and knife
    p.Ring(0, 0, 0.28f, 0.08f);
    p.Line(-0.5f, 0.4f, -0.5f, -0.4f, 0.08f);
    p.Line(0.5f, 0.4f, 0.5f, -0.4f, 0.1f);
  } else if (kind == "waterslide") {  // a winding slide
    const Vec2 pts[] = {{-0.4f, 0.5f}, {0.3f, 0.3f}, {-0.3f, 0.0f}, {0.3f, -0.25f}, {-0.2f, -0.5f}};
    // Five points make four segments; the 5 must follow the length of pts if a bend is added.
    for (int i = 0; i + 1 < 5; ++i) p.Line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, 0.16f);
  } else if (kind == "watchtowers") {  // a tower on legs
    p.Box(0, 0.25f, 0.6f, 0.25f);
    p.Line(-0.25f, 0.15f, -0.35f, -0.5f);
    p.Line(0.25f, 0.15f, 0.35f, -0.5f);
    p.Quad({-0.4f, 0.38f}, {0.4f, 0.38f}, {0.1f, 0.55f}, {-0.1f, 0.55f});
  } else if (kind == "buoys") {  // a striped buoy
    p.Ring(0, 0, 0.38f, 0.18f);
    p.Line(-0.38f, 0, -0.2f, 0, 0.12f);
    p.Line(0.2f, 0, 0.38f, 0, 0.12f);
  } else if (kind == "predatorsnets") {  // a net
    // Each v serves as the x of an upright strand and the y of a level one, giving three of each.
    for (float v : {-0.3f, 0.0f, 0.3f}) {
      p.Line(v, -0.45f, v, 0.45f, 0.07f);
      p.Line(-0.45f, v, 0.45f, v, 0.07f);
    }
  } else if (kind == "breakwater") {  // stones against a wave
    p.Dot(-0.25f, -0.2f, 0.2f);
    p.Dot(0.15f, -0.25f, 0.17f);
    p.Line(-0.5f, 0.3f, -0.15f, 0.45f);
    p.Line(-0.15f, 0.45f, 0.2f, 0.3f);
    p.Line(0.2f, 0.3f, 0.5f, 0.45f);
  } else if (kind == "dock") {  // planks
    for (float y : {0.35f, 0.1f, -0.15f, -0.4f}) p.Box(0, y, 0.9f, 0.14f);
  } else if (kind == "clinic") {  // a cross
    p.Box(0, 0, 0.22f, 0.75f);
    p.Box(0, 0, 0.75f, 0.22f);
  } else if (kind == "fence") {  // posts and a rope
    for (float x : {-0.4f, 0.0f, 0.4f}) p.Box(x, 0, 0.12f, 0.8f);
    p.Line(-0.5f, 0.2f, 0.5f, 0.2f, 0.07f);
  } else {  // a hut
    // The wall's top edge is -0.15 + 0.25 = 0.1, exactly where the roof begins.
    p.Box(0, -0.15f, 0.6f, 0.5f);
    p.Quad({-0.45f, 0.1f}, {0.45f, 0.1f}, {0.0f, 0.5f}, {0.0f, 0.5f});
  }
}

}  // namespace

bool DrawBuildingIcon(SceneRenderer& renderer, std::string_view name, Vec2 center, Vec2 size, Color color) {
  // The shorter side decides, so the icon stays round in an oblong area: 40 by 60 gives half = 20.
  const float half = std::min(size.x, size.y) * 0.5f;
  // Under 4 pixels across nothing is drawn, yet the answer is true whatever the name.
  if (half < 2) return true;
  // White takes the caller's alpha so that marks fade together with their disc.
  const Color white = Color::FromBytes(255, 255, 255, 255).WithAlpha(color.a);
  if (name == "padlock") {
    Pen p{renderer, center, half, color};
    p.Ring(0, 0.2f, 0.28f, 0.14f);
    p.Box(0, -0.2f, 0.8f, 0.6f);
    // Drawn after the body, which would otherwise cover it.
    Pen keyhole{renderer, center, half, white};
    keyhole.Dot(0, -0.15f, 0.09f);
    return true;
  }
  if (name == "upgrade") {
    renderer.FillCircle(center, half, Color::FromBytes(0x43, 0xA0, 0x47, 230));
    Pen p{renderer, center, half * 0.8f, white};
    p.Quad({-0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.55f}, {0.0f, 0.55f});
    p.Box(0, -0.25f, 0.35f, 0.5f);
    return true;
  }
  if (name.substr(0, kPrefix.size()) != kPrefix) return false;
  std::string_view kind = name.substr(kPrefix.size());
  // Both spellings end in the same kind: "building_raw_bar" and "building_bar" each leave "bar".
  if (kind.substr(0, kRaw.size()) == kRaw) kind.remove_prefix(kRaw.size());
  // A white glyph on the kind's disc; a white sprite (a finished roof's mark) is the glyph alone.
  const bool bare = color.r > 0.9f && color.g > 0.9f && color.b > 0.9f;
  if (!bare) renderer.FillCircle(center, half, color);
  // The mark is smaller on a disc to leave a rim around it: with half = 20 the scale is 15,
  // against 19 when it stands alone.
  Pen p{renderer, center, half * (bare ? 0.95f : 0.75f), white};
  Mark(p, kind);
  return true;
}

}  // namespace tw::app
