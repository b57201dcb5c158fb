#include "app/GroundTextureDrawer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Screen.h"
#include "platform/presentation/Camera.h"
#include "platform/presentation/GroundTexture.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using app::GroundTextureDrawer;

struct PartCase {
  const char* name;
  SDL_FRect whole;
  bool visible;
  SDL_Rect src;  // when visible
};

// A 100 x 100 picture on a 540 x 960 screen.
TEST(GroundTextureVisiblePart, OnlyTheTexelsOnScreenAreDrawn) {
  const PartCase cases[] = {
      {"inside the screen: all of it", {20, 30, 200, 100}, true, {0, 0, 100, 100}},
      // 54000 x 96000 pixels, a texel 540 x 960 pixels, the screen across four of them.
      {"the whole beach zoomed in: a few texels", {-26730, -47520, 54000, 96000}, true, {49, 49, 2, 2}},
      {"half off the left edge", {-100, 0, 200, 200}, true, {50, 0, 50, 100}},
      {"off the screen", {600, 0, 100, 100}, false, {}},
      {"empty", {0, 0, 0, 100}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Rect src{};
    SDL_FRect dst{};
    ASSERT_EQ(GroundTextureDrawer::VisiblePart(c.whole, 100, 100, 540, 960, src, dst), c.visible);
    if (!c.visible) continue;
    EXPECT_EQ(src.x, c.src.x);
    EXPECT_EQ(src.y, c.src.y);
    EXPECT_EQ(src.w, c.src.w);
    EXPECT_EQ(src.h, c.src.h);
    // The destination covers the screen part and at most a texel beyond it on each side.
    const float texelW = c.whole.w / 100, texelH = c.whole.h / 100;
    EXPECT_LE(dst.w, std::min(c.whole.w, 540.0f) + 2 * texelW + 0.01f);
    EXPECT_LE(dst.h, std::min(c.whole.h, 960.0f) + 2 * texelH + 0.01f);
    // And lines up with the whole picture's texel grid.
    EXPECT_NEAR(dst.x, c.whole.x + src.x * texelW, 0.01f);
    EXPECT_NEAR(dst.y, c.whole.y + src.y * texelH, 0.01f);
  }
}

// Drawn by the software renderer (the dummy video driver's path), a picture far larger than the
// screen still lands the right way up: the south rows at the bottom.
class GroundTextureDrawerTest : public testing::EngineTest {};

TEST_F(GroundTextureDrawerTest, ABeachWideGroundDrawsTheRightWayUpInSoftware) {
  Screen::Get().SetSize(54, 96);
  GameObject& cameraObject = scene().CreateObject("camera");
  cameraObject.transform().SetPosition({0, 50, 0});
  cameraObject.AddComponent<Camera>().orthographicSize = 4;
  auto& ground = scene().CreateObject("ground").AddComponent<GroundTexture>();
  ground.minCorner = {-200, -200};
  ground.maxCorner = {200, 200};
  // 2 x 200 texels of 200 x 2 units: the south half red, the north half blue.
  const Color south = Color::FromBytes(255, 0, 0), north = Color::FromBytes(0, 0, 255);
  std::vector<Color> pixels;
  for (int row = 0; row < 200; ++row)
    for (int x = 0; x < 2; ++x) pixels.push_back(row < 100 ? south : north);
  ground.SetPixels(2, 200, std::move(pixels));
  Step();

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 54, 96, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    GroundTextureDrawer drawer(renderer);
    for (int frame = 0; frame < 3; ++frame) drawer.Draw(scene(), *Camera::Main(), 54, 96);
    SDL_RenderPresent(renderer);
  }
  auto pixel = [&](int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b);
    return Color::FromBytes(r, g, b);
  };
  EXPECT_EQ(pixel(5, 5).B8(), 255) << "north at the top";
  EXPECT_EQ(pixel(5, 5).R8(), 0);
  EXPECT_EQ(pixel(5, 90).R8(), 255) << "south at the bottom";
  EXPECT_EQ(pixel(5, 90).B8(), 0);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace tw
