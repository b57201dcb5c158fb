/*
 * Writes each game layer's name into the slot its constant indexes, so slot 3 becomes "Ground". A
 * constant added to Layers needs a line here, or its slot keeps its previous content.
 */
#include "core/GameLayers.h"

namespace tw {

void AddGameLayerNames(LayerNameTable& names) {
  names[Layers::Ground] = "Ground";
  names[Layers::PlayerInteractionCollider] = "PlayerInteractionCollider";
  names[Layers::MoneyCollider] = "MoneyCollider";
  names[Layers::LifebuoyColliderNPC] = "LifebuoyColliderNPC";
  names[Layers::NPCSharkLookingCollider] = "NPCSharkLookingCollider";
  names[Layers::NPC] = "NPC";
  names[Layers::Player] = "Player";
  names[Layers::Shark] = "Shark";
  names[Layers::Building] = "Building";
  names[Layers::Obstacle] = "Obstacle";
}

}  // namespace tw
