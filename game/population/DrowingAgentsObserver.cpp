/*
 * Builds views over the manager's live drowning list and filters them as they are walked. A view
 * holds plain pointers to the list and the player's transform, so it is for immediate use and not
 * for storing.
 */
#include "population/DrowingAgentsObserver.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "population/NPCController.h"
#include "population/NPCManager.h"

namespace tw {

void DrowingAgentsObserver::Start() {
  if (!player) player = scene().FindWithTag("Player");
}

DrowingAgentsObserver::AgentsView DrowingAgentsObserver::NearAgents() { return View(true, _nearDist); }
DrowingAgentsObserver::AgentsView DrowingAgentsObserver::FarAgents() { return View(false, _farDist); }

DrowingAgentsObserver::AgentsView DrowingAgentsObserver::View(bool near, float distance) {
  AgentsView view;
  NPCManager* manager = NPCManager::Instance();
  if (!manager) return view;
  // Looks again for a player that was not in the scene at start; with none, the view is true but
  // yields nothing.
  if (!player) player = scene().FindWithTag("Player");
  view.list_ = &manager->DrowningNPCList();
  view.player_ = player ? &player->transform() : nullptr;
  view.distance_ = distance;
  view.near_ = near;
  return view;
}

bool DrowingAgentsObserver::AgentsView::Accepts(NPCController* npc) const {
  if (!npc || !player_) return false;
  // A swimmer the lifeguard already carries keeps its published state while its controller
  // rests: it is no longer one to go for.
  if (!npc->Enabled()) return false;
  const float d = Vec3::Distance(npc->transform().Position(), player_->Position());
  // Both tests are strict: with the default 20 and 50, a swimmer at 30 or at exactly 20 is in
  // neither view.
  return near_ ? d < distance_ : d > distance_;
}

NPCController* DrowingAgentsObserver::AgentsView::Iterator::operator*() const { return (*view_->list_)[index_].Get(); }

bool DrowingAgentsObserver::AgentsView::Iterator::AtEnd() const {
  // The end iterator carries the largest size_t, which counts as past the list, so a walked-out
  // iterator compares equal to it.
  return !view_->list_ || index_ >= view_->list_->size();
}

void DrowingAgentsObserver::AgentsView::Iterator::Skip() {
  while (!AtEnd() && !view_->Accepts((*view_->list_)[index_].Get())) ++index_;
}

}  // namespace tw
