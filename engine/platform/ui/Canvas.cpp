/*
 * Works out how many pixels one interface unit covers, from the screen size or a fixed factor.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/input/Screen.h"
#include "platform/math/Mathf.h"

namespace tw {

float Canvas::EffectiveScaleFactor() const {
  if (referenceWidth > 0 && referenceHeight > 0) {
    const Screen& screen = Screen::Get();
    const Blend now{screen.Width(), screen.Height(), referenceWidth, referenceHeight, matchWidthOrHeight};
    if (!(now == blendFor_)) {
      blendFor_ = now;
      // Averaging logarithms blends the ratios geometrically: at match 0.5, ratios 2 and 0.5 give
      // 2^0 = 1, where a plain mean gives 1.25.
      const float lw = std::log2(static_cast<float>(screen.Width()) / referenceWidth);
      const float lh = std::log2(static_cast<float>(screen.Height()) / referenceHeight);
      blend_ = std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(matchWidthOrHeight)));
    }
    return blend_;
  }
  return scaleFactor > 0 ? scaleFactor : 1.0f;
}

}  // namespace tw
