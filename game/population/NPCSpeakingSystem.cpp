/*
 * Builds an emoji's rich-text tag by replacing the format's {0} with a sprite index, drawn at
 * random or given.
 */
#include "population/NPCSpeakingSystem.h"

#include <charconv>

#include "platform/random/Random.h"

namespace tw {

std::string NPCSpeakingSystem::GetRandomSmile() {
  std::string text;
  GetRandomSmile(text);
  return text;
}

void NPCSpeakingSystem::GetRandomSmile(std::string& out) { FormatSmile(Random::Get().Range(0, amount), out); }

void NPCSpeakingSystem::FormatSmile(int index, std::string& out) {
  constexpr std::string_view placeholder = "{0}";
  const size_t at = format.find(placeholder);
  // The longest 32-bit int, -2147483648, takes 11 characters, so the conversion always fits and ec
  // goes unchecked.
  char digits[12];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, index);
  out.assign(format.substr(0, at));
  out.append(digits, end);
  out.append(format.substr(at + placeholder.size()));
}

}  // namespace tw
