#include "app/BeachOverlay.h"

#include <algorithm>

#include "app/SceneRenderer.h"
#include "lifeguard/PlayerUserInputController.h"

namespace tw::app {

void DrawBeachOverlay(SDL_Renderer*, SceneRenderer& scene) {
  // The stick: a ring where the finger landed and a knob that follows it, up to full strength.
  const PlayerUserInputController* input = PlayerUserInputController::Instance();
  if (!input || !input->IsActive()) return;
  const float reach = std::max(input->maxTouchDistance, 24.0f);
  const Vec2 start = input->StartTouchPos();
  Vec2 offset = input->CurrentTouchPos() - start;
  if (offset.Magnitude() > reach) offset = offset.Normalized() * reach;
  scene.FillCircle(start, reach, Color::FromBytes(255, 255, 255, 40));
  scene.DrawRing(start, reach, 3, Color::FromBytes(255, 255, 255, 160));
  scene.FillCircle(start + offset, reach * 0.42f, Color::FromBytes(255, 255, 255, 170));
}

}  // namespace tw::app
