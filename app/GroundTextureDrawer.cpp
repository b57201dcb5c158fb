#include "app/GroundTextureDrawer.h"

#include <algorithm>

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

void GroundTextureDrawer::Draw(const Scene& scene, const Camera& camera, int screenHeight) {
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
      upload_.resize(static_cast<size_t>(ground->Width()) * ground->Height() * 4);
      const auto& px = ground->Pixels();
      for (size_t i = 0; i < px.size(); ++i) {
        upload_[i * 4 + 0] = px[i].R8();
        upload_[i * 4 + 1] = px[i].G8();
        upload_[i * 4 + 2] = px[i].B8();
        upload_[i * 4 + 3] = px[i].A8();
      }
      SDL_UpdateTexture(c.texture, nullptr, upload_.data(), ground->Width() * 4);
      SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeLinear);
      c.version = ground->Version();
    }
    const Vec3 a = camera.WorldToScreenPoint({ground->minCorner.x, 0, ground->minCorner.y});
    const Vec3 b = camera.WorldToScreenPoint({ground->maxCorner.x, 0, ground->maxCorner.y});
    // Rows run from the south edge up; SDL's y runs down, so flip the picture.
    SDL_FRect dst{std::min(a.x, b.x), screenHeight - std::max(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    SDL_RenderCopyExF(renderer_, c.texture, nullptr, &dst, 0, nullptr, SDL_FLIP_VERTICAL);
  }
}

}  // namespace tw::app
