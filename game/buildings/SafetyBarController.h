#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace tw {

class Label;
class RectTransform;
class SafetyManager;

// The safety bar: the level, the points reached within it out of the points it needs, and a
// fill whose right anchor sits at that fraction.
class SafetyBarController : public Component {
 public:
  Ref<Label> levelText;
  Ref<Label> safetyScoreText;
  Ref<RectTransform> fillerImageRect;
  Ref<SafetyManager> safetyManager;

  // Draws level `level` at score `score`.
  void Draw(int level, int score);
  // The fraction last drawn (it can exceed 1 at the last level).
  float Fill() const { return fill_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Subscribe();
  Subscription updates_;
  std::string buffer_;
  float fill_ = 0;
};

}  // namespace tw
