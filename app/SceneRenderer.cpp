/*
 * Draws one frame of a scene through SDL: Draw reads the viewport, clears to the camera's
 * background, then paints the ground, world shapes and lines, particles, and the interface on top,
 * with a host hook before and after the interface. Positions stay in engine pixels, origin at the
 * bottom left, until a primitive flips y with ScreenHeight(), so Draw has to store the viewport
 * size before anything is painted. Circles, polygons, rounded panels and radial fills all go
 * through SubmitFan. The vertex, index and rim buffers are members reused by each primitive to
 * avoid allocating, so one primitive has to be submitted before the next is built.
 */
#include "app/SceneRenderer.h"

#include "app/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/diagnostics/Log.h"
#include "platform/presentation/Camera.h"
#include "platform/presentation/LineRenderer.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/presentation/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace tw::app {
namespace {

SDL_Color ToSdl(Color c) { return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()}; }

// Bigger circles get more segments, within 12 to 72: a radius of 10 pixels gives 18, 40 gives 36,
// and from about 100 the upper limit holds.
int SegmentsFor(float radius) { return std::clamp(static_cast<int>(radius * 0.6f) + 12, 12, 72); }

// Turns counter-clockwise for positive degrees, since y points up here: (1, 0) turned by 90
// becomes (0, 1).
Vec2 RotateDegrees(Vec2 v, float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), text_(renderer, std::move(fontPath)) {
  worldItems_.reserve(256);
  shapes_.reserve(256);
  lines_.reserve(32);
  effects_.reserve(64);
  uiItems_.reserve(256);
  vertices_.reserve(512);
  indices_.reserve(1024);
  rim_.reserve(128);
  // Untextured geometry is drawn with the renderer's own blend mode, so without this the alpha in
  // the vertex colours would have no effect.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SceneRenderer::~SceneRenderer() = default;

float SceneRenderer::ScreenHeight() const { return static_cast<float>(screenHeight_); }

// Tests by asking for a 16-pixel font. Font() cannot be called on a const cache, hence the cast.
bool SceneRenderer::HasFont() const { return const_cast<TextCache&>(text_).Font(16) != nullptr; }

// Gives engine pixels with y up, as the drawing primitives expect. Without a main camera it
// returns false and leaves screen untouched.
bool SceneRenderer::WorldToScreen(Vec3 world, Vec2& screen) const {
  Camera* camera = Camera::Main();
  if (!camera) return false;
  Vec3 s = camera->WorldToScreenPoint(world);
  screen = {s.x, s.y};
  return true;
}

// --- primitives -------------------------------------------------------------------------

void SceneRenderer::Submit(const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
  if (count <= 0) return;
  SDL_RenderGeometry(renderer_, nullptr, vertices, count, indices, indexCount);
}

// The fan is not closed by itself: for a full outline the caller repeats the first rim point at
// the end. The rim may be the member rim_, because only vertices_ and indices_ are cleared here.
void SceneRenderer::SubmitFan(Vec2 center, const Vec2* rim, int count, Color color) {
  if (count < 2) return;
  SDL_Color c = ToSdl(color);
  vertices_.clear();
  indices_.clear();
  float h = ScreenHeight();
  vertices_.push_back(SDL_Vertex{{center.x, h - center.y}, c, {0, 0}});
  for (int i = 0; i < count; ++i) vertices_.push_back(SDL_Vertex{{rim[i].x, h - rim[i].y}, c, {0, 0}});
  // The centre is vertex 0 and rim[i] is vertex i + 1, so count points give count - 1 triangles:
  // four points give (0,1,2), (0,2,3), (0,3,4).
  for (int i = 1; i < count; ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  Submit(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
}

void SceneRenderer::FillCircle(Vec2 center, float radius, Color color) {
  if (radius <= 0 || color.a <= 0) return;
  int n = SegmentsFor(radius);
  rim_.clear();
  // Runs to n inclusive so that the last point falls back on the first and closes the fan.
  for (int i = 0; i <= n; ++i) {
    float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    rim_.push_back({center.x + std::cos(a) * radius, center.y + std::sin(a) * radius});
  }
  SubmitFan(center, rim_.data(), static_cast<int>(rim_.size()), color);
}

void SceneRenderer::DrawRing(Vec2 center, float radius, float thickness, Color color) {
  if (radius <= 0 || color.a <= 0) return;
  // At least one pixel, so a thin ring stays visible, but the limit to radius is applied last, so
  // the inner radius cannot go below zero. A ring as thick as its radius becomes a full disc.
  thickness = std::min(std::max(thickness, 1.0f), radius);
  float inner = radius - thickness;
  int n = SegmentsFor(radius);
  SDL_Color c = ToSdl(color);
  float h = ScreenHeight();
  vertices_.clear();
  indices_.clear();
  for (int i = 0; i <= n; ++i) {
    float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    float ca = std::cos(a), sa = std::sin(a);
    vertices_.push_back(SDL_Vertex{{center.x + ca * radius, h - (center.y + sa * radius)}, c, {0, 0}});
    vertices_.push_back(SDL_Vertex{{center.x + ca * inner, h - (center.y + sa * inner)}, c, {0, 0}});
  }
  // Outer points have even indices and inner points odd ones, so segment i spans vertices 2i to 2i
  // + 3. The first segment is the triangles (0,1,2) and (1,3,2).
  for (int i = 0; i < n; ++i) {
    int o = 2 * i;
    int quad[6] = {o, o + 1, o + 2, o + 1, o + 3, o + 2};
    indices_.insert(indices_.end(), quad, quad + 6);
  }
  Submit(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()));
}

// Corners have to follow the outline, in either direction, because the quad is split along the
// diagonal from corner 0 to corner 2. A crossed order would draw a bow tie.
void SceneRenderer::FillQuad(const Vec2 corners[4], Color color) {
  if (color.a <= 0) return;
  SDL_Color c = ToSdl(color);
  float h = ScreenHeight();
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{corners[i].x, h - corners[i].y}, c, {0, 0}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  Submit(v, 4, idx, 6);
}

// Fans out from the first corner, so the polygon has to be convex, or at least wholly visible from
// that corner. Five corners give a rim of four points and three triangles.
void SceneRenderer::FillPolygon(const Vec2* corners, int count, Color color) {
  if (count < 3 || color.a <= 0) return;
  SubmitFan(corners[0], corners + 1, count - 1, color);
}

void SceneRenderer::FillRect(Vec2 center, Vec2 size, float degrees, Color color) {
  Vec2 half = size * 0.5f;
  Vec2 corners[4] = {{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}};
  // Turned about the origin first and moved afterwards, so the rectangle spins about its own
  // centre.
  for (auto& p : corners) p = center + RotateDegrees(p, degrees);
  FillQuad(corners, color);
}

void SceneRenderer::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
  Vec2 d = b - a;
  float len = d.Magnitude();
  // Also keeps the division by len below away from zero when both ends coincide.
  if (len < 1e-3f) return;
  // Perpendicular to the line and half its width long, with a minimum width of one pixel. From
  // (0,0) to (10,0) at width 4, n is (0,2) and the corners are (0,-2), (0,2), (10,2), (10,-2).
  Vec2 n = Vec2{-d.y, d.x} / len * (std::max(width, 1.0f) * 0.5f);
  Vec2 corners[4] = {a - n, a + n, b + n, b - n};
  FillQuad(corners, color);
}

// The anchor is the middle of the text. The surface and texture are made and freed on each call,
// unlike DrawLabel, which takes its texture from the cache.
void SceneRenderer::DrawText(std::string_view text, Vec2 anchor, float pixelSize, Color color) {
  TTF_Font* font = text_.Font(static_cast<int>(std::lround(pixelSize)));
  if (!font || text.empty()) return;
  // A string_view need not end in a null character, which SDL_ttf relies on.
  std::string owned(text);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{color.R8(), color.G8(), color.B8(), 255});
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (texture) {
    // The glyphs were rendered opaque, so the wanted transparency is applied once, here.
    SDL_SetTextureAlphaMod(texture, color.A8());
    SDL_FRect dst{anchor.x - surface->w * 0.5f, ScreenHeight() - anchor.y - surface->h * 0.5f,
                  static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    SDL_DestroyTexture(texture);
  }
  SDL_FreeSurface(surface);
}

// --- the scene ----------------------------------------------------------------------------

void SceneRenderer::Draw(const Scene& scene) {
  stats_ = {};
  // The viewport the host chose (the whole output unless the window is not portrait).
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  const int w = viewport.w, h = viewport.h;
  // Has to be set before anything is drawn, since the primitives flip y with it; a stale height
  // would shift the whole picture after a resize.
  screenHeight_ = h;
  screenWidth_ = static_cast<float>(w);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  Camera* camera = Camera::Main();
  // With no main camera a fixed colour is used and the world is skipped, but the hooks and the
  // interface still run.
  Color background = camera ? camera->backgroundColor : Color::FromBytes(30, 34, 40);
  SDL_SetRenderDrawColor(renderer_, background.R8(), background.G8(), background.B8(), 255);
  SDL_RenderClear(renderer_);

  if (camera) {
    ground_.Draw(scene, *camera, w, screenHeight_);  // the ground pictures lie under everything
    DrawWorld(scene, *camera);
    DrawParticles(scene, *camera);
  }
  if (underlay) underlay(renderer_);
  DrawInterface(scene);
  if (overlay) overlay(renderer_);
  // Comes after the interface, once the labels have finished with this frame's cached textures.
  text_.EndFrame();
}

// Merges shapes and lines into one list so that drawOrder can interleave the two kinds.
void SceneRenderer::DrawWorld(const Scene& scene, const Camera& camera) {
  shapes_.clear();
  lines_.clear();
  worldItems_.clear();
  scene.FindObjectsOfType(shapes_);
  scene.FindObjectsOfType(lines_);
  int sequence = 0;
  for (ShapeRenderer* s : shapes_)
    if (s->visible && s->Enabled()) worldItems_.push_back({s->drawOrder, sequence++, s, nullptr});
  for (LineRenderer* l : lines_)
    if (l->Enabled() && l->PositionCount() >= 2) worldItems_.push_back({l->drawOrder, sequence++, nullptr, l});
  // std::sort does not keep equal items in order, so the sequence number breaks ties and stops
  // overlapping items from flickering. Shapes are numbered first, so at equal drawOrder lines lie
  // over shapes.
  std::sort(worldItems_.begin(), worldItems_.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  for (const WorldItem& item : worldItems_) {
    if (item.shape) {
      DrawShape(*item.shape, camera);
    } else {
      DrawLineRenderer(*item.line, camera);
    }
  }
}

void SceneRenderer::DrawShape(const ShapeRenderer& shape, const Camera& camera) {
  Vec3 s = camera.WorldToScreenPoint(shape.WorldCenter());
  Vec2 center{s.x, s.y};
  float ppu = camera.PixelsPerUnit();
  Vec2 size = shape.WorldSize() * ppu;
  Color color = shape.EffectiveColor();
  // Shapes wholly off the screen are not sent to the GPU.
  const float reach = std::max(size.x, size.y);
  if (center.x + reach < 0 || center.y + reach < 0 || center.x - reach > screenWidth_ ||
      center.y - reach > ScreenHeight())
    return;
  ++stats_.shapes;
  switch (shape.kind) {
    case ShapeKind::Circle:
      FillCircle(center, std::max(size.x, size.y) * 0.5f, color);
      break;
    case ShapeKind::Ring:
      DrawRing(center, size.x * 0.5f, shape.ringThickness * ppu, color);
      break;
    case ShapeKind::Rect:
      // Yaw is negated because FillRect turns counter-clockwise for positive degrees.
      FillRect(center, size, -shape.Yaw(), color);
      break;
    case ShapeKind::Sprite: {
      // The built-in painter goes first, then the host's spriteDrawer, which is given no rotation.
      // Each returns true when it has drawn the sprite, which ends the search.
      if (PaintSprite(*this, shape.spriteName, center, size, -shape.Yaw(), color)) break;
      if (spriteDrawer && spriteDrawer(shape.spriteName, center, size, color)) break;
      // No pictures yet: a panel with a darker rim stands in for the sprite.
      FillRect(center, size, -shape.Yaw(), Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a));
      // At 80 percent of the size, a tenth of the darker panel shows along each side.
      FillRect(center, size * 0.8f, -shape.Yaw(), color);
      break;
    }
  }
}

// Needs at least one point, as point(0) is read at once; DrawWorld passes on only lines with two
// or more.
void SceneRenderer::DrawLineRenderer(const LineRenderer& line, const Camera& camera) {
  float width = line.width * camera.PixelsPerUnit();
  int n = line.PositionCount();
  ++stats_.lines;
  auto point = [&](int i) {
    Vec3 s = camera.WorldToScreenPoint(line.WorldPosition(i));
    return Vec2{s.x, s.y};
  };
  Vec2 previous = point(0);
  // The extra step at i == n is the closing segment of a loop, where i % n leads back to point 0.
  // Three points give 0-1, 1-2 and, only when looped, 2-0.
  for (int i = 1; i <= n; ++i) {
    if (i == n && !line.loop) break;
    Vec2 next = point(i % n);
    DrawLine(previous, next, width, line.color);
    if (width > 3) FillCircle(next, width * 0.5f, line.color);  // round joints
    previous = next;
  }
}

void SceneRenderer::DrawParticles(const Scene& scene, const Camera& camera) {
  effects_.clear();
  scene.FindObjectsOfType(effects_);
  float ppu = camera.PixelsPerUnit();
  for (ParticleEffect* e : effects_) {
    if (!e->Enabled() || e->interfaceSpace) continue;
    float radius = std::max(e->startSize * 0.5f * ppu, 1.5f);
    for (const auto& p : e->Particles()) {
      // Fades in step with age: at 1.5 of 2 seconds a quarter of the alpha is left. A lifetime of
      // zero gives an invisible particle instead of a division by zero.
      float life = p.lifetime > 0 ? 1 - p.age / p.lifetime : 0;
      Vec3 s = camera.WorldToScreenPoint(p.position);
      FillCircle({s.x, s.y}, radius, e->color.WithAlpha(e->color.a * life));
      ++stats_.particles;
    }
  }
}

void SceneRenderer::DrawInterface(const Scene& scene) {
  CollectUiDrawList(scene, uiItems_);
  // The list order is the paint order. Within one item the image lies under the label, and
  // particles go over both.
  for (const UiDrawItem& item : uiItems_) {
    if (item.image) DrawImage(item);
    if (item.label) DrawLabel(item);
    if (item.particles) DrawInterfaceParticles(item);
  }
}

void SceneRenderer::DrawInterfaceParticles(const UiDrawItem& item) {
  const ParticleEffect& e = *item.particles;
  const RectTransform& rect = *item.rect;
  const Vec2 centre = rect.LocalRect().Center();
  // The rect's scale to pixels, read off its corners (the canvas scale and any parent scale).
  Vec2 c[4];
  rect.GetScreenCorners(c);
  const float width = rect.LocalRect().width;
  // Corners 0 and 3 are the ends of the rect's bottom edge. A rect 200 units wide that covers 300
  // pixels gives a scale of 1.5; one without width falls back to 1.
  const float scale = width > 0 ? (c[3] - c[0]).Magnitude() / width : 1.0f;
  const float radius = std::max(e.startSize * 0.5f * scale, 1.5f);
  for (const auto& p : e.Particles()) {
    const float life = p.lifetime > 0 ? 1 - p.age / p.lifetime : 0;
    // Interface particles move in the rect's plane: x and z are offsets from its centre in local
    // units, and y is ignored.
    FillCircle(rect.LocalToScreenPoint(centre + Vec2{p.position.x, p.position.z}), radius,
               e.color.WithAlpha(e.color.a * life));
    ++stats_.particles;
  }
}

void SceneRenderer::DrawImage(const UiDrawItem& item) {
  const Image& image = *item.image;
  const RectTransform& rect = *item.rect;
  Color color = image.EffectiveColor();
  // A button tints its target graphic, or its own image when no target is set. Disabled wins over
  // held down.
  if (item.button && (!item.button->targetGraphic || item.button->targetGraphic.Get() == &image))
    color = color * (!item.button->IsInteractable() ? item.button->disabledColor
                     : item.button->IsHeldDown()   ? item.button->pressedColor
                                                   : item.button->normalColor);
  if (color.a <= 0) return;
  ++stats_.images;
  Rect r = rect.LocalRect();
  float f = image.FillAmount();
  if (image.type != ImageType::Filled) {
    if (!image.sprite.empty()) {
      Vec2 c[4];
      rect.GetScreenCorners(c);
      const Vec2 across = c[3] - c[0], up = c[1] - c[0];
      const Vec2 center = (c[0] + c[2]) * 0.5f;
      // The angle and size come from the screen corners, so the sprite follows rotation and scale
      // inherited from parents.
      const float degrees = std::atan2(across.y, across.x) * Mathf::Rad2Deg;
      if (PaintSprite(*this, image.sprite, center, {across.Magnitude(), up.Magnitude()}, degrees, color)) return;
    }
    // Limited to half the shorter side so that opposite corners cannot overlap: a 100 by 40 panel
    // gets at most 20. Half a unit or less is drawn as a plain quad.
    const float radius = std::min(image.cornerRadius, std::min(r.width, r.height) * 0.5f);
    if (radius > 0.5f) {
      // Rounded panel: a fan over the rim, a quarter circle at each corner.
      constexpr int kArcSteps = 6;
      // Counter-clockwise from the top right, matching the arcs below: corner k sweeps from 90k to
      // 90k + 90 degrees, and the straight sides appear between one arc's end and the next one's
      // start.
      const Vec2 centres[4] = {{r.xMax() - radius, r.yMax() - radius},
                               {r.xMin() + radius, r.yMax() - radius},
                               {r.xMin() + radius, r.yMin() + radius},
                               {r.xMax() - radius, r.yMin() + radius}};
      rim_.clear();
      for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kArcSteps; ++i) {
          const float a =
              (90.0f * static_cast<float>(corner) + 90.0f * static_cast<float>(i) / kArcSteps) * Mathf::Deg2Rad;
          rim_.push_back(rect.LocalToScreenPoint(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius));
        }
      }
      // Closes the outline, making 29 points from four arcs of seven; without it the right side
      // would be left open.
      rim_.push_back(rim_.front());
      SubmitFan(rect.LocalToScreenPoint(r.Center()), rim_.data(), static_cast<int>(rim_.size()), color);
    } else {
      Vec2 c[4];
      rect.GetScreenCorners(c);
      FillQuad(c, color);
    }
    // A named picture the game knows how to draw goes over its panel.
    if (!image.sprite.empty() && spriteDrawer) {
      const Vec2 lo = rect.LocalToScreenPoint({r.xMin(), r.yMin()});
      const Vec2 hi = rect.LocalToScreenPoint({r.xMax(), r.yMax()});
      // Drawn at 80 percent of the panel and in plain white, so the button tint shows on the panel
      // only.
      spriteDrawer(image.sprite, (lo + hi) * 0.5f, {std::fabs(hi.x - lo.x) * 0.8f, std::fabs(hi.y - lo.y) * 0.8f},
                   Color(1, 1, 1, 1));
    }
    return;
  }
  if (f <= 0) return;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      Rect part = r;
      if (image.fillMethod == FillMethod::Horizontal) {
        part.width = r.width * f;
        // Origin 1 keeps the right edge fixed: with width 200 and a fill of 0.25, the last 50
        // units are drawn. Other origins grow from the left.
        if (image.fillOrigin == 1) part.x = r.xMax() - part.width;
      } else {
        part.height = r.height * f;
        if (image.fillOrigin == 1) part.y = r.yMax() - part.height;
      }
      Vec2 c[4] = {
          rect.LocalToScreenPoint({part.xMin(), part.yMin()}), rect.LocalToScreenPoint({part.xMin(), part.yMax()}),
          rect.LocalToScreenPoint({part.xMax(), part.yMax()}), rect.LocalToScreenPoint({part.xMax(), part.yMin()})};
      FillQuad(c, color);
      break;
    }
    default:
      // A named picture fills as a disc; a plain panel fills to its rectangle's edge.
      DrawRadialFill(image, rect, color, !image.sprite.empty());
      break;
  }
}

void SceneRenderer::DrawRadialFill(const Image& image, const RectTransform& rect, Color color, bool round) {
  const Rect r = rect.LocalRect();
  const float f = image.FillAmount();
  float sweep = image.fillMethod == FillMethod::Radial90    ? 90.0f
                : image.fillMethod == FillMethod::Radial180 ? 180.0f
                                                            : 360.0f;
  // Start directions with y up: origin 0 is down, 1 right, 2 up, and other values left. Clockwise
  // filling therefore means decreasing angles.
  float startDeg = image.fillOrigin == 0   ? -90.0f
                   : image.fillOrigin == 1 ? 0.0f
                   : image.fillOrigin == 2 ? 90.0f
                                           : 180.0f;
  float dir = image.fillClockwise ? -1.0f : 1.0f;
  Vec2 mid = r.Center();
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // About one step for every 4 degrees: half of a full turn gives 45 steps. The minimum of two
  // keeps a tiny fill drawable.
  int steps = std::max(2, static_cast<int>(sweep * f / 4.0f));
  rim_.clear();
  for (int i = 0; i <= steps; ++i) {
    float a = (startDeg + dir * sweep * f * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    // The distance along the ray to the rectangle's edge. With half sizes 100 and 50 at 45
    // degrees, the top edge is met first: k is about 70.7 and the point is (50, 50). The small
    // floors avoid dividing by zero for a flat rect.
    float k = round ? 1.0f : 1.0f / std::max(std::fabs(dx) / std::max(hw, 1e-3f), std::fabs(dy) / std::max(hh, 1e-3f));
    Vec2 p = round ? Vec2{dx * hw, dy * hh} : Vec2{dx * k, dy * k};
    rim_.push_back(rect.LocalToScreenPoint(mid + p));
  }
  SubmitFan(rect.LocalToScreenPoint(mid), rim_.data(), static_cast<int>(rim_.size()), color);
}

void SceneRenderer::DrawLabel(const UiDrawItem& item) {
  const Label& label = *item.label;
  if (label.Text().empty()) return;
  const RectTransform& rect = *item.rect;
  Rect box = rect.ScreenRect();
  // Follows the vertical screen scale, so text is rasterised at its final size, not stretched.
  // Below 4 pixels it is skipped.
  int pixelSize = static_cast<int>(std::lround(label.fontSize * rect.ScreenScale().y));
  if (pixelSize < 4) return;
  int maxWidth = static_cast<int>(box.width);

  Color color = label.EffectiveColor();
  const TextCache::Texture cached = text_.LabelTexture(label, pixelSize, maxWidth);
  if (!cached.texture) return;
  ++stats_.labels;
  float x = box.x;  // engine coordinates, origin bottom-left
  if (!HorizontalLeft(label.alignment)) {
    // Negative when the texture is wider than the box; centred text then sticks out equally on
    // both sides.
    float spare = box.width - static_cast<float>(cached.w);
    x += HorizontalRight(label.alignment) ? spare : spare * 0.5f;
  }
  float top;
  if (VerticalTop(label.alignment)) {
    top = box.yMax();
  } else if (VerticalBottom(label.alignment)) {
    top = box.y + static_cast<float>(cached.h);
  } else {
    // The top edge of the text with y up. A box at y 100, 60 high, with text 20 high gives 140, so
    // the text spans 120 to 140 around the box's middle at 130.
    top = box.y + (box.height + static_cast<float>(cached.h)) * 0.5f;
  }
  SDL_SetTextureAlphaMod(cached.texture, color.A8());
  SDL_FRect dst{x, ScreenHeight() - top, static_cast<float>(cached.w), static_cast<float>(cached.h)};
  SDL_RenderCopyF(renderer_, cached.texture, nullptr, &dst);
}

}  // namespace tw::app
