#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tw {
class Camera;
class GroundTexture;
class Scene;
}  // namespace tw

namespace tw::app {

// Draws the scene's ground pictures under everything else, uploading each to a texture once
// (and again only when its pixels change).
class GroundTextureDrawer {
 public:
  explicit GroundTextureDrawer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~GroundTextureDrawer();
  GroundTextureDrawer(const GroundTextureDrawer&) = delete;
  GroundTextureDrawer& operator=(const GroundTextureDrawer&) = delete;

  void Draw(const Scene& scene, const Camera& camera, int screenWidth, int screenHeight);

  // The texels of a picture spread over `whole` (screen pixels) that fall on a screen of the given
  // size, and where they go; false when none does.
  static bool VisiblePart(const SDL_FRect& whole, int textureWidth, int textureHeight, int screenWidth,
                          int screenHeight, SDL_Rect& src, SDL_FRect& dst);

 private:
  struct Cached {
    const GroundTexture* owner = nullptr;
    uint32_t slot = 0, generation = 0, version = 0;
    SDL_Texture* texture = nullptr;
  };
  Cached& CacheFor(const GroundTexture& ground);

  SDL_Renderer* renderer_;
  std::vector<GroundTexture*> found_;
  std::vector<Cached> cache_;
  std::vector<uint8_t> upload_;
};

}  // namespace tw::app
