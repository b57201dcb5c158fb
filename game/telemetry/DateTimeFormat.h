#pragma once
#include <cstdint>

namespace tw {

// How a date metric is shown to the analytics services.
enum class DateTimeFormat : int32_t { DateTime = 0, Date = 1, Time = 2 };

}  // namespace tw
