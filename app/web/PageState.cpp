#include "app/web/PageState.h"

#include <emscripten.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "buildings/BuildingController.h"
#include "core/MoneyGlobalController.h"
#include "rescue/DrownedStackController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "tutorial/TutorialManager.h"

namespace tw::app {

namespace {
FrameTimes* g_times = nullptr;

// The figures as the page's numbers read them, in milliseconds.
std::string TimesJson() {
  if (!g_times) return "{}";
  const FrameTimes& t = *g_times;
  return fmt::format(R"({{"frames":{},"meanMs":{:.4f},"p50Ms":{:.4f},"p99Ms":{:.4f},"worstMs":{:.4f},"shareOver8Ms":{:.6f}}})",
                     t.Count(), t.Mean() / 1000, t.P50() / 1000, t.P99() / 1000, t.Max() / 1000, t.ShareAbove(8000));
}
}  // namespace

void SetPageFrameTimes(FrameTimes* times) { g_times = times; }

}  // namespace tw::app

// The page's test hook: what a browser test reads of the running game, as one JSON object
// (the scene, the lifeguard's place, the wallet, the tutorial stage, the sites paid, the frame
// figures). Built on demand; never called by the game itself.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tw_web_test_state() {
  using namespace tw;
  static std::string json;
  if (!Engine::HasCurrent()) return "{}";
  Engine& engine = Engine::Current();
  double x = 0, z = 0;
  bool lifeguard = false;
  if (GameObject* player = engine.scene().FindWithTag("Player")) {
    const Vec3 p = player->transform().Position();
    x = p.x, z = p.z, lifeguard = true;
  }
  std::vector<BuildingController*> sites;
  engine.scene().FindObjectsOfType(sites, /*includeInactive=*/true);
  int paid = 0, built = 0;
  for (const BuildingController* site : sites) {
    paid += site->GetBuildingState().currentMoneyProgress;
    built += site->GetBuildingState().isBuilded ? 1 : 0;
  }
  json = fmt::format(
      R"({{"scene":{},"frame":{},"lifeguard":{},"x":{:.4f},"z":{:.4f},"wallet":{},"tutorialStages":{},"sitesPaid":{},"sitesBuilt":{},"carried":{},"times":{}}})",
      engine.scenes().ActiveSceneIndex(), engine.time().FrameCount(), lifeguard ? "true" : "false", x, z,
      MoneyGlobalController::CurrentMoney(), PlayerPrefs::GetInt(TutorialManager::kStagesKey), paid, built, DrownedStackController::Count(),
      app::TimesJson());
  return json.c_str();
}

// Starts the frame figures afresh (a measurement's warm-up is over).
extern "C" EMSCRIPTEN_KEEPALIVE void tw_web_reset_frame_times() {
  if (tw::app::g_times) tw::app::g_times->Reset();
}
