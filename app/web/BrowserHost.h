#pragma once
#include <functional>

#include "app/FrameTimes.h"

namespace tw::app {

// What the browser runs of the window host.
struct BrowserLoop {
  std::function<bool()> step;             // one frame; false once the game is over
  std::function<void(bool)> pageHidden;   // the page hidden (true) or shown again
  FrameTimes* updateTimes = nullptr;      // the frames' update times, read by the page
};

// Hands the loop to the browser, one step per animation frame, and returns: the page calls the
// steps after main has returned, so what they use must not live on the caller's stack. The
// browser's haptics (navigator.vibrate) and reminders (the Notification API) are installed first;
// after each frame the page is told, so it can keep the data folder in the browser's storage.
void RunInBrowser(BrowserLoop loop);

}  // namespace tw::app
