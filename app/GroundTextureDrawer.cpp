#include "app/GroundTextureDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/presentation/Camera.h"
#include "platform/presentation/GroundTexture.h"

namespace tw::app {

GroundTextureDrawer::~GroundTextureDrawer() {
  for (auto& c : cache_)
    if (c.texture) SDL_DestroyTexture(c.texture);
}

GroundTextureDrawer::Cached& GroundTextureDrawer::CacheFor(const GroundTexture& ground) {
  for (auto& c : cache_) {
    if (c.slot == ground.Slot() && c.generation == ground.Generation()) return c;
  }
  // Textures of destroyed grounds are dropped before a new one is made.
  std::erase_if(cache_, [](Cached& c) {
    if (Object::IsAlive(c.slot, c.generation)) return false;
    if (c.texture) SDL_DestroyTexture(c.texture);
    return true;
  });
  cache_.push_back({&ground, ground.Slot(), ground.Generation(), 0, nullptr});
  return cache_.back();
}

void GroundTextureDrawer::Draw(const Scene& scene, const Camera& camera, int screenWidth, int screenHeight) {
  found_.clear();
  scene.FindObjectsOfType(found_);
  std::sort(found_.begin(), found_.end(),
            [](const GroundTexture* a, const GroundTexture* b) { return a->drawOrder < b->drawOrder; });
  for (const GroundTexture* ground : found_) {
    if (!ground->Enabled() || ground->Width() == 0) continue;
    Cached& c = CacheFor(*ground);
    if (!c.texture || c.version != ground->Version()) {
      if (c.texture) SDL_DestroyTexture(c.texture);
      c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, ground->Width(),
                                    ground->Height());
      if (!c.texture) continue;
      // Rows run from the south edge up; SDL's rows run down, so the picture is stored upside
      // down once here rather than flipped at every draw.
      const size_t w = static_cast<size_t>(ground->Width());
      const size_t h = static_cast<size_t>(ground->Height());
      upload_.resize(w * h * 4);
      const auto& px = ground->Pixels();
      for (size_t row = 0; row < h; ++row) {
        uint8_t* out = upload_.data() + (h - 1 - row) * w * 4;
        for (size_t x = 0; x < w; ++x) {
          const Color& p = px[row * w + x];
          out[x * 4 + 0] = p.R8();
          out[x * 4 + 1] = p.G8();
          out[x * 4 + 2] = p.B8();
          out[x * 4 + 3] = p.A8();
        }
      }
      SDL_UpdateTexture(c.texture, nullptr, upload_.data(), ground->Width() * 4);
      SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
      c.version = ground->Version();
    }
    const Vec3 a = camera.WorldToScreenPoint({ground->minCorner.x, 0, ground->minCorner.y});
    const Vec3 b = camera.WorldToScreenPoint({ground->maxCorner.x, 0, ground->maxCorner.y});
    const SDL_FRect whole{std::min(a.x, b.x), screenHeight - std::max(a.y, b.y), std::abs(b.x - a.x),
                          std::abs(b.y - a.y)};
    SDL_Rect src;
    SDL_FRect dst;
    if (VisiblePart(whole, ground->Width(), ground->Height(), screenWidth, screenHeight, src, dst))
      SDL_RenderCopyF(renderer_, c.texture, &src, &dst);
  }
}

bool GroundTextureDrawer::VisiblePart(const SDL_FRect& whole, int textureWidth, int textureHeight, int screenWidth,
                                      int screenHeight, SDL_Rect& src, SDL_FRect& dst) {
  // Only the texels on screen are drawn (whole texels, so the picture does not swim as the camera
  // moves). The software renderer scales a copy into a temporary picture the size of its
  // destination: the whole beach at the camera's zoom would be tens of megabytes every frame.
  if (!(whole.w > 0) || !(whole.h > 0) || textureWidth <= 0 || textureHeight <= 0) return false;
  const float left = std::max(whole.x, 0.0f);
  const float right = std::min(whole.x + whole.w, static_cast<float>(screenWidth));
  const float top = std::max(whole.y, 0.0f);
  const float bottom = std::min(whole.y + whole.h, static_cast<float>(screenHeight));
  if (!(right > left) || !(bottom > top)) return false;
  const float perX = static_cast<float>(textureWidth) / whole.w;  // texels per screen pixel
  const float perY = static_cast<float>(textureHeight) / whole.h;
  const int u0 = std::clamp(static_cast<int>(std::floor((left - whole.x) * perX)), 0, textureWidth);
  const int u1 = std::clamp(static_cast<int>(std::ceil((right - whole.x) * perX)), 0, textureWidth);
  const int v0 = std::clamp(static_cast<int>(std::floor((top - whole.y) * perY)), 0, textureHeight);
  const int v1 = std::clamp(static_cast<int>(std::ceil((bottom - whole.y) * perY)), 0, textureHeight);
  if (u1 <= u0 || v1 <= v0) return false;
  src = {u0, v0, u1 - u0, v1 - v0};
  dst = {whole.x + static_cast<float>(u0) / perX, whole.y + static_cast<float>(v0) / perY,
         static_cast<float>(u1 - u0) / perX, static_cast<float>(v1 - v0) / perY};
  return true;
}

}  // namespace tw::app
