/*
 * Keeps a label showing the wallet's balance while the component is enabled. Awake finds the
 * label, OnEnable draws once and then listens for changes, and each change runs Redraw, which
 * formats into a stack buffer, sets the text and restarts the pulse.
 */
#include "economy/MoneyTextUI.h"

#include <array>
#include <charconv>
#include <cstring>

#include "core/AnimationExtensions.h"
#include "core/MoneyGlobalController.h"
#include "platform/core/GameObject.h"
#include "platform/presentation/LegacyAnimation.h"
#include "platform/ui/Label.h"

namespace tw {

void MoneyTextUI::Awake() { txt = gameObject().GetComponent<Label>(); }

void MoneyTextUI::OnEnable() {
  Redraw();
  changed_ = MoneyGlobalController::OnMoneyChanged.Subscribe([this] { Redraw(); });
}

void MoneyTextUI::OnDisable() { changed_.Reset(); }

size_t MoneyTextUI::Format(std::string_view format, int money, char* out, size_t capacity) {
  // Room for the longest 32-bit value, -2147483648 with 11 characters, so the conversion fits.
  std::array<char, 16> number{};
  const auto [end, ec] = std::to_chars(number.data(), number.data() + number.size(), money);
  const std::string_view digits(number.data(), ec == std::errc{} ? static_cast<size_t>(end - number.data()) : 0);
  size_t n = 0;
  auto put = [&](std::string_view piece) {
    // Clipping each piece to the room left keeps n from passing capacity, so this subtraction
    // cannot wrap.
    const size_t take = std::min(piece.size(), capacity - n);
    std::memcpy(out + n, piece.data(), take);
    n += take;
  };
  for (size_t i = 0; i < format.size() && n < capacity;) {
    // Near the end compare sees only what is left, so an unfinished "{0" is copied as text. With
    // "${0}" and 250, i goes 0, 1, 4 and the output is "$250", length 4.
    if (format.compare(i, 3, "{0}") == 0) {
      put(digits);
      i += 3;
    } else {
      put(format.substr(i, 1));
      ++i;
    }
  }
  return n;
}

// On the stack: the wallet changes in the middle of play, which must not allocate.
void MoneyTextUI::Redraw() {
  std::array<char, 128> text{};
  const size_t n = Format(format, MoneyGlobalController::CurrentMoney(), text.data(), text.size());
  if (Label* label = txt.Get()) label->SetText(std::string_view(text.data(), n));
  if (LegacyAnimation* animation = _animation.Get(); animation && IsActiveAndEnabled()) {
    // A pulse still running starts over rather than two stepping the one clip.
    StopSequence(pulse_);
    pulse_ = StartSequence(AnimationExtensions::Play(*animation, animation->clip, false));
  }
}

}  // namespace tw
