#pragma once
#include <string_view>

#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

namespace tw::app {

class SceneRenderer;

// Paints the named pictures of the beach from simple shapes, one function a kind, in the
// content's palette: umbrellas, towels, palms, padlocks, coins, buoys and the indicators'
// parts. Screen pixels, origin bottom-left; `degrees` turns counter-clockwise. False when the
// name is not one of them (the caller draws its stand-in).
bool PaintSprite(SceneRenderer& renderer, std::string_view name, Vec2 center, Vec2 size, float degrees, Color color);

}  // namespace tw::app
