#pragma once
// The few C++20 library pieces that the web's compiler (Emscripten 3.1.6: clang 14 with libc++ 13)
// lacks or spells differently, each given once here so the rest of the code reads the same on
// every compiler.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

#if __has_include(<coroutine>)
#include <coroutine>
namespace tw::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace tw::coro
#else
// libc++ 13 keeps the coroutine library under std::experimental; clang 14 finds it there.
#include <experimental/coroutine>
namespace tw::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tw::coro
#endif

namespace tw {

// std::bit_cast, through the builtin both GCC and clang have (libc++ 13 has no <bit> bit_cast).
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>)
constexpr To BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

namespace compat_detail {
// std::from_chars for a float on a library that has only the integer overloads: the same accepted
// text (no leading space or '+', no hex) through strtof on a bounded copy. The game never changes
// the C locale, so the decimal point is '.'.
inline std::from_chars_result FloatFromCharsPortable(const char* first, const char* last, float& out) {
  char buffer[64];
  auto size = static_cast<size_t>(last - first);
  const char* digits = first + (size > 0 && *first == '-' ? 1 : 0);
  if (size == 0 || size >= sizeof buffer || digits == last || std::strchr(" \t\n\v\f\r+", *digits) != nullptr)
    return {first, std::errc::invalid_argument};
  // No hex: "0x10" reads as its "0", as std::from_chars reads it.
  if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    size = static_cast<size_t>(digits - first) + 1;
  std::memcpy(buffer, first, size);
  buffer[size] = '\0';
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(buffer, &end);
  if (end == buffer) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - buffer);
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  out = value;
  return {stop, std::errc()};
}
}  // namespace compat_detail

// std::from_chars for a float (locale-free, no allocation).
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& out) {
// libc++ has the float overloads from its version 17 on.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
  return compat_detail::FloatFromCharsPortable(first, last, out);
#else
  return std::from_chars(first, last, out);
#endif
}

}  // namespace tw
