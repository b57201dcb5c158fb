/*
 * Redraws the label whenever the carried count or the capacity is reported as changed, between
 * OnEnable and OnDisable. The capacity is read afresh for each redraw, so it is not stored here.
 */
#include "progression/CapacityText.h"

#include "lifeguard/PlayerParametersContainer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "rescue/DrownedStackController.h"

namespace tw {

std::string CapacityText::Format(const std::string& format, int carried, int capacity) {
  // Plain substitution: a designer's stray brace must not throw as a format string would.
  std::string out;
  out.reserve(format.size() + 8);
  for (size_t i = 0; i < format.size(); ++i) {
    // Near the end compare sees fewer than three characters, so a cut-off "{0" is copied as text.
    // The two skipped here and the loop's own step pass the whole mark: 3 and 5 give "3/5".
    if (format.compare(i, 3, "{0}") == 0) {
      out += std::to_string(carried);
      i += 2;
    } else if (format.compare(i, 3, "{1}") == 0) {
      out += std::to_string(capacity);
      i += 2;
    } else {
      out += format[i];
    }
  }
  return out;
}

void CapacityText::Awake() {
  *txt = gameObject().GetComponent<Label>();
  Show(0);
}

void CapacityText::OnEnable() {
  countChanged_ = DrownedStackController::OnDrownedCountChanged.Subscribe([this](int count) { Show(count); });
  capacityUpdated_ = PlayerParametersContainer::CapacityUpdated.Subscribe([this] { Show(0); });
}

void CapacityText::OnDisable() {
  countChanged_.Reset();
  capacityUpdated_.Reset();
}

void CapacityText::Show(int carried) {
  if (Label* label = txt->Get()) label->SetText(Format(format, carried, PlayerParametersContainer::CurrentCapacity()));
}

}  // namespace tw
