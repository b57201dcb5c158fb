/*
 * Draws the touch stick over the beach while input is active. StickRingCenter shifts the ring away
 * from the lifeguard, and the knob is drawn from that shifted centre, not under the finger.
 */
#include "app/BeachOverlay.h"

#include <algorithm>

#include "app/SceneRenderer.h"
#include "content/Palette.h"
#include "lifeguard/PlayerUserInputController.h"
#include "platform/core/GameObject.h"

namespace tw::app {

Vec2 StickRingCenter(Vec2 pressed, float reach, Vec2 screen, Vec2 lifeguard, float clearance) {
  Vec2 c = pressed;
  Vec2 away = c - lifeguard;
  const float needed = reach + clearance;
  if (away.Magnitude() < needed) {
    // A press right on the lifeguard gives no direction to push in, so a fixed one is used.
    if (away.Magnitude() < 1e-3f) away = {0, -1};
    c = lifeguard + away.Normalized() * needed;
  }
  // The inner max keeps the upper bound from falling below the lower, which std::clamp requires:
  // reach 60 on a screen 100 wide gives 62 for both.
  c.x = std::clamp(c.x, reach + 2, std::max(reach + 2, screen.x - reach - 2));
  c.y = std::clamp(c.y, reach + 2, std::max(reach + 2, screen.y - reach - 2));
  return c;
}

void DrawBeachOverlay(SDL_Renderer* renderer, SceneRenderer& scene) {
  // The stick: a faint ring for where the finger landed and a knob that follows it.
  const PlayerUserInputController* input = PlayerUserInputController::Instance();
  if (!input || !input->IsActive()) return;
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  const int w = viewport.w, h = viewport.h;
  const float reach = std::max(input->maxTouchDistance, 24.0f);
  Vec2 lifeguard{-10000, -10000};
  // A point far off the screen leaves the ring where the finger landed.
  if (!scene.WorldToScreen(input->gameObject().transform().Position(), lifeguard)) lifeguard = {-10000, -10000};
  const Vec2 start = input->StartTouchPos();
  Vec2 offset = input->CurrentTouchPos() - start;
  if (offset.Magnitude() > reach) offset = offset.Normalized() * reach;
  const Vec2 center = StickRingCenter(start, reach, {static_cast<float>(w), static_cast<float>(h)}, lifeguard, 40);
  namespace pal = content::palette;
  scene.FillCircle(center, reach, pal::kStickFill);
  scene.DrawRing(center, reach, 3, pal::kStickRing);
  scene.FillCircle(center + offset, reach * 0.42f, pal::kStickKnob);
}

}  // namespace tw::app
