#pragma once
#include "content/BeachLayout.h"

namespace tw {
class GameObject;
class NPCManager;
class Scene;
}  // namespace tw

namespace tw::content {

// The sharks of the beach: each shark with its patrol, the shark areas by zone, the attack
// manager with its close-up camera and caption, and the timer that spaces attacks, put in the
// population manager's shark conditions.
void BuildSharks(Scene& scene, const BeachLayout& layout, NPCManager& npcManager, GameObject& mainCamera);

// A swimmer's side of a shark attack: the collider the sharks look for, the circling marker and
// the help icon. Called by every swimmer template.
void AddSharkCompanion(GameObject& swimmer);

}  // namespace tw::content
