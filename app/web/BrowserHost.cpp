#include "app/web/BrowserHost.h"

#include <emscripten.h>

#include <memory>
#include <string>

#include "app/web/BrowserHaptics.h"
#include "app/web/BrowserNotificationService.h"
#include "app/web/PageState.h"
#include "platform/core/Engine.h"

namespace tw::app {
namespace {

BrowserLoop* g_loop = nullptr;

void StepOnce() {
  if (!g_loop->step()) {
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.twGameOver) Module.twGameOver(); });
    return;
  }
  // After the frame's commit of the preference store: the page copies what changed in the data
  // folder to the browser's storage, at most every two seconds.
  EM_ASM({ if (Module.twAfterFrame) Module.twAfterFrame(); });
}

}  // namespace

void RunInBrowser(BrowserLoop loop) {
  static BrowserLoop kept;
  kept = std::move(loop);
  g_loop = &kept;
  SetPageFrameTimes(kept.updateTimes);
  IHaptics::Install(std::make_unique<BrowserHaptics>());
  INotificationService::Install(std::make_unique<BrowserNotificationService>());
  EM_ASM({ if (Module.twStarted) Module.twStarted(); });
  // Not the simulated infinite loop: that leaves main by throwing through it, which with
  // WebAssembly exceptions runs the destructors of everything on the way.
  emscripten_set_main_loop(StepOnce, 0, 0);
}

}  // namespace tw::app

// Called by the page on visibilitychange and pagehide, outside any frame.
extern "C" EMSCRIPTEN_KEEPALIVE void tw_web_page_visibility(int hidden) {
  if (tw::app::g_loop) tw::app::g_loop->pageHidden(hidden != 0);
}
