/*
 * Watches the zones for one going from closed to open and then shows a banner for showSeconds.
 * Start records which zones are closed, and Update compares against that record and refreshes it,
 * so each opening triggers once. The same Update then runs the countdown that scales the banner
 * and hides it.
 */
#include "content/ZoneOpenedBanner.h"

#include <algorithm>

#include "buildings/ZoneLockLook.h"
#include "feedback/GlobalSoundsEventHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/presentation/ParticleEffect.h"
#include "platform/ui/Label.h"

namespace tw::content {

void ZoneOpenedBanner::Start() {
  const ZoneLockLook* look = zones.Get();
  if (look) {
    closed_.resize(look->zones.size());
    for (size_t i = 0; i < look->zones.size(); ++i) closed_[i] = look->IsZoneClosed(look->zones[i].index);
  }
  caption_.reserve(64);
  if (GameObject* b = banner.Get()) b->SetActive(false);
}

void ZoneOpenedBanner::Update() {
  const ZoneLockLook* look = zones.Get();
  GameObject* b = banner.Get();
  if (!look || !b) return;
  // Bounded by both lists, as closed_ keeps the size it got in Start.
  for (size_t i = 0; i < look->zones.size() && i < closed_.size(); ++i) {
    const bool closed = look->IsZoneClosed(look->zones[i].index);
    if (closed_[i] && !closed) {
      const int index = look->zones[i].index;
      celebrated_ = index;
      caption_.assign("<b>Now open: ");
      caption_.append(index >= 0 && index < static_cast<int>(names.size()) ? names[index] : "the next stretch");
      caption_.append("!</b>");
      if (Label* t = text.Get()) t->SetText(caption_);
      b->SetActive(true);
      // A further opening restarts the countdown; when two zones open in one frame, the later in
      // the list gives the caption.
      left_ = showSeconds;
      if (auto* confetti = b->GetComponentInChildren<ParticleEffect>()) confetti->Play();
      if (auto* sounds = scene().FindObjectOfType<GlobalSoundsEventHandler>()) sounds->Play(GlobalSFX::Building);
    }
    closed_[i] = closed;
  }
  if (left_ <= 0) return;
  left_ -= Time::Get().DeltaTime();
  // Swells in over a fifth of a second, stands, and is gone.
  const float shown = showSeconds - left_;
  // Starts near 0.6 and reaches full size after 0.2 seconds, since 0.6 + 0.2 * 2 = 1.
  const float scale = std::min(1.0f, 0.6f + shown * 2.0f);
  b->transform().SetLocalScale({scale, scale, 1});
  if (left_ <= 0) b->SetActive(false);
}

}  // namespace tw::content
