#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "app/GroundTextureDrawer.h"
#include "app/TextCache.h"

#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"
#include "platform/ui/UiDrawList.h"

namespace tw {
class Scene;
class Camera;
class Label;
class Image;
class RectTransform;
class LineRenderer;
class ShapeRenderer;
class ParticleEffect;
}  // namespace tw

namespace tw::app {

// Draws the scene from above through the main camera: the world's shapes and lines in draw
// order, particle effects as dots, then the interface (images and labels), then the overlay.
// Coordinates given to the helpers are screen pixels with the origin at the bottom-left, as
// everywhere in the engine; the renderer flips them for SDL.
class SceneRenderer {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  explicit SceneRenderer(SDL_Renderer* renderer, std::string fontPath = kDefaultFont);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // One whole picture of the scene (clears first): ground pictures, shapes and lines, particles,
  // the interface, the overlay. Does not present.
  void Draw(const Scene& scene);

  // Draws a named sprite of the world (an icon) centred on `center`, `size` in pixels; false
  // leaves it to the stand-in panel.
  std::function<bool(std::string_view name, Vec2 center, Vec2 size, Color color)> spriteDrawer;
  // Game-specific drawing over the world but under the interface (the stick).
  std::function<void(SDL_Renderer*)> underlay;
  // Game-specific drawing after the interface (debug marks).
  std::function<void(SDL_Renderer*)> overlay;

  SDL_Renderer* Renderer() const { return renderer_; }
  bool HasFont() const;

  // Drawing helpers for overlays, in screen pixels (origin bottom-left).
  void FillCircle(Vec2 center, float radius, Color color);
  void DrawRing(Vec2 center, float radius, float thickness, Color color);
  // A rectangle of `size` centred on `center`, turned `degrees` counter-clockwise on screen.
  void FillRect(Vec2 center, Vec2 size, float degrees, Color color);
  void FillQuad(const Vec2 corners[4], Color color);
  // A convex polygon, fanned from its first corner.
  void FillPolygon(const Vec2* corners, int count, Color color);
  void DrawLine(Vec2 a, Vec2 b, float width, Color color);
  // A line of plain text centred on `anchor`. Renders afresh on every call: for a few words
  // of overlay text, not for the interface (labels are cached).
  void DrawText(std::string_view text, Vec2 anchor, float pixelSize, Color color);
  // The screen point of a world point for the current main camera (false without one).
  bool WorldToScreen(Vec3 world, Vec2& screen) const;

  // What the last Draw did (the self-check reads these).
  struct Stats {
    int shapes = 0;
    int lines = 0;
    int particles = 0;
    int images = 0;
    int labels = 0;
  };
  const Stats& LastStats() const { return stats_; }

 private:
  struct WorldItem {
    int order;
    int sequence;
    const ShapeRenderer* shape;
    const LineRenderer* line;
  };

  void DrawWorld(const Scene& scene, const Camera& camera);
  void DrawShape(const ShapeRenderer& shape, const Camera& camera);
  void DrawLineRenderer(const LineRenderer& line, const Camera& camera);
  void DrawParticles(const Scene& scene, const Camera& camera);
  void DrawInterface(const Scene& scene);
  void DrawImage(const UiDrawItem& item);
  void DrawRadialFill(const Image& image, const RectTransform& rect, Color color, bool round);
  void DrawLabel(const UiDrawItem& item);
  void DrawInterfaceParticles(const UiDrawItem& item);
  void SubmitFan(Vec2 center, const Vec2* rim, int count, Color color);
  void Submit(const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
  float ScreenHeight() const;

  SDL_Renderer* renderer_;

  GroundTextureDrawer ground_{renderer_};
  TextCache text_;
  int screenHeight_ = 0;
  float screenWidth_ = 0;
  Stats stats_;

  // Reused buffers: drawing allocates nothing once they have grown.
  std::vector<WorldItem> worldItems_;
  std::vector<ShapeRenderer*> shapes_;
  std::vector<LineRenderer*> lines_;
  std::vector<ParticleEffect*> effects_;
  std::vector<UiDrawItem> uiItems_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vec2> rim_;
};

}  // namespace tw::app
