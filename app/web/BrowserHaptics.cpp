#include "app/web/BrowserHaptics.h"

#include <emscripten.h>

namespace tw::app {
namespace {

// Patterns in milliseconds (on, off, on, ...), by HapticKind: short taps for the selection and the
// impacts, a double pulse for success, longer ones for warning and failure.
EM_JS(void, tw_vibrate, (int kind), {
  var patterns = [[8], [15, 60, 25], [30, 60, 30], [50, 50, 50, 50, 80], [12], [25], [18]];
  if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
  try {
    navigator.vibrate(patterns[kind] || [10]);
  } catch (e) {
  }
});

}  // namespace

void BrowserHaptics::Play(HapticKind kind) { tw_vibrate(static_cast<int>(kind)); }

}  // namespace tw::app
