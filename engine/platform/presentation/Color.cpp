/*
 * Turns hexadecimal colour text into a Color, checking every digit before `out` is written so a
 * failure leaves it untouched.
 */
#include "platform/presentation/Color.h"

namespace tw {
namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::FromHex(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  int digits[8];
  // Checked before the loop, since `digits` holds only eight entries.
  if (text.size() != 3 && text.size() != 6 && text.size() != 8) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    digits[i] = HexDigit(text[i]);
    if (digits[i] < 0) return false;
  }
  // Multiplying by 17 doubles a digit: 'a' is 10, giving 170, the same as "aa".
  if (text.size() == 3) {
    out = FromBytes(digits[0] * 17, digits[1] * 17, digits[2] * 17);
    return true;
  }
  auto byte = [&](int i) { return digits[2 * i] * 16 + digits[2 * i + 1]; };
  out = FromBytes(byte(0), byte(1), byte(2), text.size() == 8 ? byte(3) : 255);
  return true;
}

}  // namespace tw
