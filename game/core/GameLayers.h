#pragma once
#include "platform/physics/LayerMask.h"

namespace tw {

// The game's physics layers, numbered beside the engine's own (Layers::Default, IgnoreRaycast,
// Water, UI). Their names reach the engine at start-up through GameEngineOptions.
namespace Layers {
inline constexpr int Ground = 3;
inline constexpr int PlayerInteractionCollider = 6;
inline constexpr int MoneyCollider = 7;
inline constexpr int LifebuoyColliderNPC = 8;
inline constexpr int NPCSharkLookingCollider = 9;
inline constexpr int NPC = 10;
inline constexpr int Player = 11;
inline constexpr int Shark = 12;
inline constexpr int Building = 13;
inline constexpr int Obstacle = 14;
}  // namespace Layers

// Names the game's layers in `names`, leaving the engine's own as they are.
void AddGameLayerNames(LayerNameTable& names);

}  // namespace tw
