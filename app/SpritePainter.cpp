#include "app/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "app/SceneRenderer.h"
#include "content/Palette.h"

namespace tw::app {

namespace {

namespace pal = content::palette;
namespace sprites = content::sprites;

// A point of the picture: (u, v) in its own half-size units, turned and moved onto the screen.
struct Frame {
  Vec2 center;
  Vec2 half;
  float c, s;
  Frame(Vec2 center_, Vec2 size, float degrees) : center(center_), half(size * 0.5f) {
    const float r = degrees * Mathf::Deg2Rad;
    c = std::cos(r);
    s = std::sin(r);
  }
  Vec2 At(float u, float v) const {
    const float x = u * half.x, y = v * half.y;
    return {center.x + x * c - y * s, center.y + x * s + y * c};
  }
  float Radius() const { return std::min(half.x, half.y); }
};

void Triangle(SceneRenderer& r, Vec2 a, Vec2 b, Vec2 c, Color color) {
  const Vec2 q[4] = {a, b, c, c};
  r.FillQuad(q, color);
}

// Eight panels alternating with white, seen from above, on its own shadow.
void PaintUmbrella(SceneRenderer& r, const Frame& f, Color color) {
  const float rad = f.Radius();
  r.FillCircle(f.center + Vec2{rad * 0.18f, -rad * 0.22f}, rad * 1.02f, pal::kShadow);
  constexpr int kPanels = 8;
  for (int i = 0; i < kPanels; ++i) {
    const float a0 = (i * 2 * Mathf::PI) / kPanels, a1 = ((i + 1) * 2 * Mathf::PI) / kPanels;
    const Vec2 p0 = f.At(std::cos(a0), std::sin(a0)), p1 = f.At(std::cos(a1), std::sin(a1));
    Triangle(r, f.center, p0, p1, i % 2 == 0 ? color : pal::kUmbrellaStripe);
    // A scallop at each panel's rim, as the cloth sags between the ribs.
    const float am = (a0 + a1) * 0.5f;
    r.FillCircle(f.At(std::cos(am) * 0.86f, std::sin(am) * 0.86f), rad * 0.2f,
                 i % 2 == 0 ? color : pal::kUmbrellaStripe);
  }
  r.FillCircle(f.center, rad * 0.12f, pal::kPadlock);
}

// A rectangle of cloth with two bands near its ends and a fringe.
void PaintTowel(SceneRenderer& r, const Frame& f, Color color) {
  r.FillRect(f.center + Vec2{2, -2}, f.half * 2.0f, std::atan2(f.s, f.c) * Mathf::Rad2Deg, pal::kShadow);
  const Vec2 body[4] = {f.At(-1, -1), f.At(-1, 1), f.At(1, 1), f.At(1, -1)};
  r.FillQuad(body, color);
  for (float v : {-0.62f, 0.62f}) {
    const Vec2 band[4] = {f.At(-1, v - 0.09f), f.At(-1, v + 0.09f), f.At(1, v + 0.09f), f.At(1, v - 0.09f)};
    r.FillQuad(band, pal::kTowelBand);
  }
  for (float v : {-1.0f, 1.0f})
    for (int i = 0; i < 5; ++i) {
      const float u = -0.8f + 0.4f * i;
      r.DrawLine(f.At(u, v), f.At(u, v * 1.12f), 1.5f, pal::kTowelBand);
    }
}

// Six long fronds with a darker rib round a trunk's crown, over their shadow.
void PaintPalm(SceneRenderer& r, const Frame& f, Color color) {
  const float rad = f.Radius();
  r.FillCircle(f.center + Vec2{rad * 0.25f, -rad * 0.3f}, rad * 0.8f, pal::kShadow);
  constexpr int kFronds = 6;
  for (int i = 0; i < kFronds; ++i) {
    const float a = (i * 2 * Mathf::PI) / kFronds + 0.3f;
    const float ca = std::cos(a), sa = std::sin(a);
    const float wa = a + Mathf::PI * 0.5f;
    const float cw = std::cos(wa) * 0.22f, sw = std::sin(wa) * 0.22f;
    const Vec2 base = f.At(ca * 0.1f, sa * 0.1f);
    const Vec2 left = f.At(ca * 0.5f + cw, sa * 0.5f + sw);
    const Vec2 right = f.At(ca * 0.5f - cw, sa * 0.5f - sw);
    const Vec2 tip = f.At(ca, sa);
    const Vec2 q[4] = {base, left, tip, right};
    r.FillQuad(q, color);
    r.DrawLine(base, tip, 1.5f, pal::kPalmLeafRib);
  }
  r.FillCircle(f.center, rad * 0.18f, pal::kPalmTrunk);
}

// A padlock: the shackle's arch over a square body with a keyhole.
void PaintPadlock(SceneRenderer& r, const Frame& f, Color color) {
  const float rad = f.Radius();
  const Vec2 arch = f.At(0, 0.2f);
  r.DrawRing(arch, rad * 0.55f, rad * 0.18f, pal::kPadlockShackle);
  const Vec2 body[4] = {f.At(-0.8f, -1), f.At(-0.8f, 0.25f), f.At(0.8f, 0.25f), f.At(0.8f, -1)};
  r.FillQuad(body, color);
  r.FillCircle(f.At(0, -0.25f), rad * 0.16f, pal::kPadlockShackle);
  const Vec2 slot[4] = {f.At(-0.06f, -0.7f), f.At(-0.06f, -0.3f), f.At(0.06f, -0.3f), f.At(0.06f, -0.7f)};
  r.FillQuad(slot, pal::kPadlockShackle);
}

void PaintCoin(SceneRenderer& r, const Frame& f, Color) {
  const float rad = f.Radius();
  r.FillCircle(f.center, rad, pal::kGoldRim);
  r.FillCircle(f.center, rad * 0.82f, pal::kGold);
  r.DrawRing(f.center, rad * 0.6f, std::max(1.0f, rad * 0.08f), pal::kGoldRim.WithAlpha(0.5f));
  r.FillCircle(f.center + Vec2{-rad * 0.35f, rad * 0.35f}, rad * 0.18f, pal::kGlint);
}

// A float on a rope: white with a band in `color`.
void PaintBuoy(SceneRenderer& r, const Frame& f, Color color) {
  const float rad = f.Radius();
  r.FillCircle(f.center, rad, pal::kLimitBuoy);
  const Vec2 band[4] = {f.At(-0.95f, -0.3f), f.At(-0.95f, 0.3f), f.At(0.95f, 0.3f), f.At(0.95f, -0.3f)};
  r.FillQuad(band, color);
}

// The indicators' round badge: a dark disc with a white rim.
void PaintBadge(SceneRenderer& r, const Frame& f, Color color) {
  const float rad = f.Radius();
  r.FillCircle(f.center, rad, pal::kIndicatorRim);
  r.FillCircle(f.center, rad * 0.86f, color);
}

// The indicator's arrow: a wedge filling its rectangle, its tip at the bottom (the indicators
// turn so that their local down points at the target).
void PaintArrow(SceneRenderer& r, const Frame& f, Color color) {
  Triangle(r, f.At(0, -1), f.At(-1, 1), f.At(1, 1), pal::kIndicatorRim);
  Triangle(r, f.At(0, -0.62f), f.At(-0.66f, 0.8f), f.At(0.66f, 0.8f), color);
}

// A swimmer with raised arms, as the badge's icon.
void PaintSwimmerIcon(SceneRenderer& r, const Frame& f, Color color) {
  const float rad = f.Radius();
  r.FillCircle(f.At(0, -0.25f), rad * 0.42f, color);
  r.FillCircle(f.At(0, 0.2f), rad * 0.26f, color);
  r.DrawLine(f.At(-0.32f, -0.05f), f.At(-0.55f, 0.65f), std::max(2.0f, rad * 0.16f), color);
  r.DrawLine(f.At(0.32f, -0.05f), f.At(0.55f, 0.65f), std::max(2.0f, rad * 0.16f), color);
}

// The lifebuoy booster: a white ring with four light-blue bands.
void PaintBoosterLifebuoy(SceneRenderer& r, const Frame& f, Color) {
  const float rad = f.Radius();
  r.DrawRing(f.center, rad * 0.68f, rad * 0.42f, pal::kLifebuoyWhite);
  for (int i = 0; i < 4; ++i) {
    const float a = (45.0f + 90.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    r.DrawLine(f.At(c * 0.48f, s * 0.48f), f.At(c * 0.88f, s * 0.88f), rad * 0.34f, pal::kLifebuoyBand);
  }
}

// The speed booster: a lightning bolt, two wedges meeting in the middle.
void PaintBoosterSpeed(SceneRenderer& r, const Frame& f, Color) {
  Triangle(r, f.At(0.34f, 1), f.At(-0.5f, -0.1f), f.At(0.16f, -0.1f), pal::kSpeedBolt);
  Triangle(r, f.At(-0.34f, -1), f.At(0.5f, 0.1f), f.At(-0.16f, 0.1f), pal::kSpeedBolt);
}

// The strength booster: a dumbbell.
void PaintBoosterPower(SceneRenderer& r, const Frame& f, Color) {
  const float rad = f.Radius();
  const float degrees = std::atan2(f.s, f.c) * Mathf::Rad2Deg;
  r.DrawLine(f.At(-0.7f, 0), f.At(0.7f, 0), std::max(2.0f, rad * 0.2f), pal::kPowerWeight);
  for (float u : {-1.0f, 1.0f}) {
    r.FillRect(f.At(u * 0.5f, 0), {f.half.x * 0.26f, f.half.y * 1.1f}, degrees, pal::kPowerWeight);
    r.FillRect(f.At(u * 0.8f, 0), {f.half.x * 0.2f, f.half.y * 0.7f}, degrees, pal::kPowerWeight);
  }
}

// The light badge of a shark's victim: white on a slate rim, so it shows on foam and sand too.
void PaintBadgeLight(SceneRenderer& r, const Frame& f, Color color) {
  const float rad = f.Radius();
  r.FillCircle(f.center, rad, pal::kSharkFin);
  r.FillCircle(f.center, rad * 0.88f, color);
}

// A shark's fin cutting the water: a blade leaning back, its leading edge rounded, over a line
// of foam.
void PaintFin(SceneRenderer& r, const Frame& f, Color color) {
  Triangle(r, f.At(-0.7f, -0.55f), f.At(0.5f, 0.85f), f.At(0.7f, -0.55f), color);
  const Vec2 lead[4] = {f.At(-0.7f, -0.55f), f.At(-0.35f, 0.3f), f.At(0.1f, 0.7f), f.At(0.5f, 0.85f)};
  r.FillQuad(lead, color);
  r.DrawLine(f.At(-0.95f, -0.72f), f.At(0.95f, -0.72f), std::max(2.0f, f.Radius() * 0.14f), color);
}

// A shark's body from above, nose up: the pectoral fins swept back first, the long spindle of the
// body over them, eyes and gill slits near the head. All in one opaque colour, so nothing doubles.
void PaintSharkBody(SceneRenderer& r, const Frame& f, Color color) {
  const Color dark(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a);
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 fin[4] = {f.At(side * 0.3f, 0.38f), f.At(side * 1.0f, -0.18f), f.At(side * 0.86f, -0.26f),
                         f.At(side * 0.3f, 0.02f)};
    r.FillQuad(fin, color);
  }
  constexpr float kProfile[][2] = {{1.0f, 0.0f},   {0.94f, 0.13f}, {0.82f, 0.25f}, {0.6f, 0.36f}, {0.3f, 0.41f},
                                   {0.0f, 0.39f},  {-0.3f, 0.32f}, {-0.6f, 0.21f}, {-0.85f, 0.12f},
                                   {-1.0f, 0.07f}};
  constexpr int kRows = sizeof(kProfile) / sizeof(kProfile[0]);
  Vec2 outline[2 * kRows];
  int n = 0;
  for (int i = 0; i < kRows; ++i) outline[n++] = f.At(kProfile[i][1], kProfile[i][0]);
  for (int i = kRows - 1; i >= 1; --i) outline[n++] = f.At(-kProfile[i][1], kProfile[i][0]);
  r.FillPolygon(outline, n, color);
  const float line = std::max(1.0f, f.half.x * 0.05f);
  for (float side : {-1.0f, 1.0f}) {
    r.FillCircle(f.At(side * 0.16f, 0.8f), std::max(1.5f, f.half.x * 0.06f), dark);
    for (float v : {0.52f, 0.46f, 0.4f}) r.DrawLine(f.At(side * 0.22f, v), f.At(side * 0.33f, v - 0.04f), line, dark);
  }
}

// The forked tail, its root (top) joining the body: a narrow stalk and two lobes.
void PaintSharkTail(SceneRenderer& r, const Frame& f, Color color) {
  const Vec2 stalk[4] = {f.At(-0.2f, 1.0f), f.At(0.2f, 1.0f), f.At(0.12f, 0.1f), f.At(-0.12f, 0.1f)};
  r.FillQuad(stalk, color);
  Triangle(r, f.At(-0.14f, 0.45f), f.At(0.1f, -0.15f), f.At(-1.0f, -1.0f), color);
  Triangle(r, f.At(0.14f, 0.45f), f.At(-0.1f, -0.15f), f.At(0.8f, -0.85f), color);
}

// The dorsal fin cutting the surface: foam thrown up at its leading edge and a V of wake behind,
// the blade itself a thin slate wedge with a pale leading edge.
void PaintSharkDorsal(SceneRenderer& r, const Frame& f, Color color) {
  const float foam = std::max(3.0f, f.half.x * 0.22f);
  for (float side : {-1.0f, 1.0f}) {
    r.DrawLine(f.At(0, 0.55f), f.At(side * 0.55f, -0.2f), foam, pal::kFinFoam);
    r.DrawLine(f.At(side * 0.55f, -0.2f), f.At(side * 0.95f, -1.0f), foam * 0.6f, pal::kFinFoam.WithAlpha(0.45f));
  }
  r.FillCircle(f.At(0, 0.55f), foam * 1.1f, pal::kFinFoam);
  Triangle(r, f.At(0, 0.62f), f.At(-0.32f, -0.3f), f.At(0.32f, -0.3f), color);
  r.DrawLine(f.At(0, 0.62f), f.At(0, -0.1f), std::max(1.5f, f.half.x * 0.1f), pal::kLimitBuoy);
}

// A shark area's buoy: a slate float with a white rim, a white fin on it.
void PaintSharkBuoy(SceneRenderer& r, const Frame& f, Color color) {
  const float rad = f.Radius();
  r.FillCircle(f.center, rad, pal::kLimitBuoy);
  r.FillCircle(f.center, rad * 0.82f, color);
  Triangle(r, f.At(-0.5f, -0.4f), f.At(0.25f, 0.55f), f.At(0.5f, -0.4f), pal::kLimitBuoy);
}

// The help bubble over a shark's victim: a rounded body with a tail pointing down at the swimmer.
void PaintHelpBack(SceneRenderer& r, const Frame& f, Color fill, Color rim) {
  const float corner = std::min(18.0f, f.Radius());
  constexpr int kCornerSteps = 6;
  auto body = [&](float inset, Color color) {
    Vec2 outline[4 * (kCornerSteps + 1)];
    int count = 0;
    const float cx[4] = {1, -1, -1, 1}, cy[4] = {1, 1, -1, -1};
    const float hx = f.half.x - inset, hy = f.half.y * 0.8f - inset, c = std::max(1.0f, corner - inset);
    for (int k = 0; k < 4; ++k) {
      const Vec2 centre{cx[k] * (hx - c), cy[k] * (hy - c) + f.half.y * 0.2f};
      for (int i = 0; i <= kCornerSteps; ++i) {
        const float a = (k * 90.0f + 90.0f * i / kCornerSteps) * Mathf::Deg2Rad;
        const Vec2 local = centre + Vec2{std::cos(a), std::sin(a)} * c;
        outline[count++] = f.At(local.x / f.half.x, local.y / f.half.y);
      }
    }
    r.FillPolygon(outline, count, color);
    Triangle(r, f.At(-0.14f, -0.55f + inset / f.half.y), f.At(0.14f, -0.55f + inset / f.half.y),
             f.At(0, -1 + inset * 1.6f / f.half.y), color);
  };
  body(0, rim);
  body(3, fill);
}

void PaintHelpBackWhite(SceneRenderer& r, const Frame& f, Color) {
  PaintHelpBack(r, f, pal::kSharkIndicator, pal::kSharkFin);
}

void PaintHelpBackRed(SceneRenderer& r, const Frame& f, Color) {
  PaintHelpBack(r, f, pal::kSharkSeized, pal::kIndicatorRim);
}

// A panel with rounded corners, as one convex outline so a see-through colour stays even.
void PaintPanel(SceneRenderer& r, const Frame& f, Color color) {
  const float corner = std::min(12.0f, f.Radius());
  constexpr int kCornerSteps = 6;
  Vec2 outline[4 * (kCornerSteps + 1)];
  int count = 0;
  const float cx[4] = {1, -1, -1, 1}, cy[4] = {1, 1, -1, -1};
  for (int k = 0; k < 4; ++k) {
    const Vec2 centre{cx[k] * (f.half.x - corner), cy[k] * (f.half.y - corner)};
    for (int i = 0; i <= kCornerSteps; ++i) {
      const float a = (k * 90.0f + 90.0f * i / kCornerSteps) * Mathf::Deg2Rad;
      const Vec2 local = centre + Vec2{std::cos(a), std::sin(a)} * corner;
      outline[count++] = f.At(local.x / f.half.x, local.y / f.half.y);
    }
  }
  r.FillPolygon(outline, count, color);
}

// A hand from above, its finger pressing down: the palm and thumb under a raised forefinger, white
// on a dark outline.
void PaintHand(SceneRenderer& r, const Frame& f, Color color) {
  const Color outline = pal::kPadlock;
  auto hand = [&](float grow, Color c) {
    r.FillRect(f.At(0.1f, 0.35f), {f.half.x * (0.44f + grow), f.half.y * (1.2f + grow)}, 0, c);
    r.FillCircle(f.At(0.1f, 0.95f), f.half.x * (0.22f + grow * 0.5f), c);
    r.FillCircle(f.At(0.05f, -0.45f), f.half.x * (0.62f + grow * 0.5f), c);
    r.FillRect(f.At(-0.55f, -0.2f), {f.half.x * (0.5f + grow), f.half.y * (0.34f + grow)}, 35, c);
  };
  hand(0.16f, outline);
  hand(0, color);
  r.DrawRing(f.At(0.1f, 0.95f), f.half.x * 0.5f, std::max(1.5f, f.half.x * 0.08f), color.WithAlpha(0.6f));
}

struct Painter {
  std::string_view name;
  void (*paint)(SceneRenderer&, const Frame&, Color);
};

constexpr Painter kPainters[] = {
    {sprites::kUmbrella, PaintUmbrella},
    {sprites::kTowel, PaintTowel},
    {sprites::kPalm, PaintPalm},
    {sprites::kPadlock, PaintPadlock},
    {sprites::kCoin, PaintCoin},
    {sprites::kBuoy, PaintBuoy},
    {sprites::kIndicatorBadge, PaintBadge},
    {sprites::kIndicatorArrow, PaintArrow},
    {sprites::kIndicatorSwimmer, PaintSwimmerIcon},
    {sprites::kPanel, PaintPanel},
    {sprites::kBoosterLifebuoy, PaintBoosterLifebuoy},
    {sprites::kBoosterSpeed, PaintBoosterSpeed},
    {sprites::kBoosterPower, PaintBoosterPower},
    {sprites::kIndicatorBadgeLight, PaintBadgeLight},
    {sprites::kIndicatorFin, PaintFin},
    {sprites::kHelpBackWhite, PaintHelpBackWhite},
    {sprites::kHelpBackRed, PaintHelpBackRed},
    {sprites::kSharkBody, PaintSharkBody},
    {sprites::kSharkTail, PaintSharkTail},
    {sprites::kSharkDorsal, PaintSharkDorsal},
    {sprites::kSharkBuoy, PaintSharkBuoy},
    {sprites::kHand, PaintHand},
};

}  // namespace

bool PaintSprite(SceneRenderer& renderer, std::string_view name, Vec2 center, Vec2 size, float degrees, Color color) {
  for (const Painter& p : kPainters) {
    if (p.name != name) continue;
    if (color.a > 0) p.paint(renderer, Frame(center, size, degrees), color);
    return true;
  }
  return false;
}

}  // namespace tw::app
