/*
 * Keeps the fill fraction within 0..1 and tints the image colour by its material.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace tw {

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

Color Image::EffectiveColor() const { return material ? color * material->Tint() : color; }

}  // namespace tw
