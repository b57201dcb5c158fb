/*
 * Redraws the carried-swimmer counter from the current count and capacity. Count, capacity and
 * throwing events all lead to Refresh, which reads both values afresh instead of using the event's
 * argument, and combines them with the throwing flag to decide whether the counter shows.
 */
#include "interface/DrownedCountUIController.h"

#include <array>
#include <charconv>
#include <string_view>

#include "lifeguard/PlayerParametersContainer.h"
#include "platform/core/GameObject.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/ui/Label.h"
#include "rescue/DrownedPuller.h"
#include "rescue/DrownedStackController.h"

namespace tw {

namespace {

// `format` with {0} and {1} replaced, written into a fixed buffer so a refresh allocates nothing.
std::string_view Format(std::array<char, 64>& out, std::string_view format, int first, int second) {
  size_t n = 0;
  for (size_t i = 0; i < format.size() && n < out.size();) {
    // Near the end of the format compare sees fewer than three characters and cannot match, so a
    // cut-off placeholder is copied as plain text.
    if (format.compare(i, 3, "{0}") == 0 || format.compare(i, 3, "{1}") == 0) {
      const int value = format[i + 1] == '0' ? first : second;
      auto [end, ec] = std::to_chars(out.data() + n, out.data() + out.size(), value);
      // A number that does not fit leaves `n` where it was, so it is left out whole rather than
      // cut short.
      if (ec == std::errc()) n = static_cast<size_t>(end - out.data());
      i += 3;
    } else {
      out[n++] = format[i++];
    }
  }
  // The view points into the caller's buffer and has no terminating zero, so it is valid only
  // while that buffer lives.
  return {out.data(), n};
}

}  // namespace

void DrownedCountUIController::OnEnable() {
  subscriptions_ += DrownedStackController::OnDrownedCountChanged.Subscribe([this](int) { Refresh(); });
  subscriptions_ += PlayerParametersContainer::CapacityUpdated.Subscribe([this] { Refresh(); });
  subscriptions_ += DrownedPuller::ThrowingSequenceStarted.Subscribe([this] {
    // The flag must be set before the refresh, which reads it to hide the counter.
    isThrowingSequenceActive = true;
    Refresh();
  });
  subscriptions_ += DrownedPuller::ThrowingSequenceFinished.Subscribe([this] { isThrowingSequenceActive = false; });
  Refresh();
}

void DrownedCountUIController::Start() { Refresh(); }

void DrownedCountUIController::OnDisable() { subscriptions_.Clear(); }

void DrownedCountUIController::Refresh() {
  const int count = DrownedStackController::Count();
  const bool shown = count > 0 && !isThrowingSequenceActive;
  if (GameObject* c = content.Get(); c && c->ActiveSelf() != shown) c->SetActive(shown);
  // A hidden counter gets neither new text nor the change animation.
  if (!shown) return;
  if (Label* label = text.Get()) {
    const int capacity = PlayerParametersContainer::CurrentCapacity();
    // A count above capacity, possible if the capacity drops, also shows the full text.
    if (count < capacity) {
      std::array<char, 64> buffer;
      label->SetText(Format(buffer, format, count, capacity));
    } else {
      label->SetText(fullText);
    }
  }
  if (LegacyAnimation* animation = changedStateAnimation.Get()) animation->Play();
}

}  // namespace tw
