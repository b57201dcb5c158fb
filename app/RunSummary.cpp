#include "app/RunSummary.h"

#include "core/MoneyGlobalController.h"
#include "lifeguard/SpeedParameter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "population/NPCController.h"
#include "population/NPCManager.h"

namespace tw::app {

RunSummary::RunSummary(Engine& engine) : engine_(engine) {
  npcs_.reserve(256);
  FollowHolidayMakers();
  frameEnd_ = engine.onEndFrame.Subscribe([this] { AfterFrame(); });
}

void RunSummary::FollowHolidayMakers() {
  if (npcAwake_.Active() && npcDestroyed_.Active()) return;
  npcs_.clear();
  engine_.scene().FindObjectsOfType(npcs_, /*includeInactive=*/true);
  // Those not awake yet announce themselves when they wake.
  std::erase_if(npcs_, [](const NPCController* npc) { return !npc->Awoken(); });
  npcAwake_ = NPCController::OnAnyNPCAwake.Subscribe([this](NPCController* npc) { npcs_.push_back(npc); });
  npcDestroyed_ = NPCController::OnAnyNPCDestroyed.Subscribe([this](NPCController* npc) { std::erase(npcs_, npc); });
}

void RunSummary::AfterFrame() {
  const double dt = engine_.time().DeltaTime();
  const double now = engine_.time().TimeSinceStart();
  FollowHolidayMakers();
  for (NPCController* npc : npcs_) {
    if (!npc->gameObject().ActiveInHierarchy() || npc->gameObject().DestroyRequested()) continue;
    const uint64_t key = (uint64_t{npc->Slot()} << 32) | npc->Generation();
    Watched& w = watched_[key];
    const int state = static_cast<int>(npc->NpcCurrentState());
    if (!w.seen) {
      w.seen = true;
      w.state = state;
      ++counts_.holidayMakersSeen;
      // Met already on its way: that trip counts too.
      if (state == static_cast<int>(NPCState::Moving)) ++(npc->onGround ? counts_.tripsToSea : counts_.tripsToBeach);
      if (state == static_cast<int>(NPCState::Drowning)) {
        ++counts_.drowningsStarted;
        w.drowningSince = now;
      }
    } else if (state != w.state) {
      if (state == static_cast<int>(NPCState::Moving)) ++(npc->onGround ? counts_.tripsToSea : counts_.tripsToBeach);
      if (state == static_cast<int>(NPCState::Drowning)) {
        ++counts_.drowningsStarted;
        w.drowningSince = now;
      }
      if (state == static_cast<int>(NPCState::Drowned)) {
        ++counts_.drowned;
        if (w.drowningSince >= 0) {
          const double took = now - w.drowningSince;
          Counts& c = counts_;
          c.drowningToDrownedMin = c.drowningToDrownedCount ? std::min(c.drowningToDrownedMin, took) : took;
          c.drowningToDrownedMax = c.drowningToDrownedCount ? std::max(c.drowningToDrownedMax, took) : took;
          ++c.drowningToDrownedCount;
        }
      }
      w.state = state;
    }
    counts_.secondsInState[static_cast<size_t>(state) & 3] += dt;
  }
  if (NPCManager* manager = NPCManager::Instance())
    counts_.mostInTrouble = std::max(counts_.mostInTrouble, manager->ActiveCount());

  GameObject* lifeguard = lifeguard_.Get();
  if (!lifeguard) {
    lifeguard = engine_.scene().FindWithTag("Player");
    lifeguard_ = lifeguard;
    haveLifeguardPosition_ = false;
  }
  if (!lifeguard) return;
  const Vec3 p = lifeguard->transform().Position();
  const double moved = haveLifeguardPosition_ ? Vec2::Distance(p.XZ(), lastLifeguardPosition_.XZ()) : 0.0;
  lastLifeguardPosition_ = p;
  haveLifeguardPosition_ = true;
  const SpeedParameter* speed = lifeguard->GetComponent<SpeedParameter>();
  if (speed && speed->Water) {
    counts_.lifeguardSecondsSwimming += dt;
    counts_.lifeguardMetresSwimming += moved;
  } else if (speed && speed->SemiWater) {
    counts_.lifeguardSecondsShallow += dt;
    counts_.lifeguardMetresShallow += moved;
  } else {
    counts_.lifeguardSecondsOnLand += dt;
    counts_.lifeguardMetresOnLand += moved;
  }
}

void RunSummary::Print(std::FILE* out, uint64_t seed) const {
  const Time& t = engine_.time();
  const Counts& c = counts_;
  std::fprintf(out, "Tidewatch headless run: seed %llu, %lld frames, %.1f s of game time, scene \"%s\"\n",
               static_cast<unsigned long long>(seed), static_cast<long long>(t.FrameCount()), t.TimeSinceStart(),
               engine_.scenes().ActiveSceneName().c_str());
  double total = 0;
  for (double s : c.secondsInState) total += s;
  auto share = [&](int i) { return total > 0 ? 100.0 * c.secondsInState[i] / total : 0.0; };
  std::fprintf(out, "  holiday-makers on the beach: %d (now %zu)\n", c.holidayMakersSeen, npcs_.size());
  std::fprintf(out, "  trips: %d to the sea, %d back to the beach\n", c.tripsToSea, c.tripsToBeach);
  std::fprintf(out,
               "  time in each state: Idle %.0f s (%.0f%%), Moving %.0f s (%.0f%%), Drowning %.0f s (%.0f%%), "
               "Drowned %.0f s (%.0f%%)\n",
               c.secondsInState[0], share(0), c.secondsInState[1], share(1), c.secondsInState[2], share(2),
               c.secondsInState[3], share(3));
  std::fprintf(out, "  drownings started: %d, drowned: %d, most in trouble at once: %d\n", c.drowningsStarted,
               c.drowned, c.mostInTrouble);
  if (c.drowningToDrownedCount > 0)
    std::fprintf(out, "  from Drowning to Drowned: %.1f to %.1f s (%d swimmers)\n", c.drowningToDrownedMin,
                 c.drowningToDrownedMax, c.drowningToDrownedCount);
  std::fprintf(out,
               "  lifeguard: %.0f m on land (%.0f s), %.0f m in shallow water (%.0f s), %.0f m swimming (%.0f s)\n",
               c.lifeguardMetresOnLand, c.lifeguardSecondsOnLand, c.lifeguardMetresShallow, c.lifeguardSecondsShallow,
               c.lifeguardMetresSwimming, c.lifeguardSecondsSwimming);
  std::fprintf(out, "  wallet: %d\n", MoneyGlobalController::CurrentMoney());
}

}  // namespace tw::app
