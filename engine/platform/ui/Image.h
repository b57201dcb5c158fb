#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/presentation/Color.h"
#include "platform/presentation/Material.h"

namespace tw {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture in an interface rectangle (the RectTransform on the same object): a sprite name
// (drawn as a coloured panel until there are pictures), a colour, and for Filled images the
// visible fraction.
class Image : public Component {
 public:
  std::string sprite;
  Color color{1, 1, 1, 1};
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts: 0 = left/bottom (or the bottom for radial fills), 1 = right/top...
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Rounded corners of a Simple or Sliced image, in interface units (0 = square).
  float cornerRadius = 0;
  // Blocks and receives pointer hits.
  bool raycastTarget = true;
  // Shared material (its tint multiplies `color`); null draws with `color` alone.
  std::shared_ptr<const Material> material;

  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1; NaN reads as 0.
  void SetFillAmount(float amount);

  // `color` times the material's tint.
  Color EffectiveColor() const;

 private:
  float fillAmount_ = 1;
};

}  // namespace tw
