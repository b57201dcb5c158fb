/*
 * Fixes the set-up order for subclasses: the shared player first, then ResolveSystem, which may
 * read it, then Subscribe.
 */
#include "interface/PlayerSystemConditionBase.h"

#include "core/GAMEPLAY_CONSTANTS.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace tw {

void PlayerSystemConditionBase::Awake() {
  if (!_player->Get()) *_player = scene().FindWithTag(GAMEPLAY_CONSTANTS::PLAYER_TAG);
  ResolveSystem();
  Subscribe();
}

void PlayerSystemConditionBase::OnDestroy() { UnSubscribe(); }

}  // namespace tw
