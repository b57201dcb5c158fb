#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "population/NPCState.h"

namespace tw {

class GameObject;
class Label;
class NPCController;

// Now and then, when the NPC stops to rest, a speech bubble with an emoji; it goes as soon as
// the NPC does anything else.
class NPCSpeakingComponent : public Component {
 public:
  Ref<NPCController> controller;  // designer-set
  Ref<GameObject> dialogParent;   // the bubble
  Ref<Label> dialogText;          // its rich text
  float _chance = 0.5f;           // how often a rest comes with a bubble

  bool BubbleShown() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void StateChanged(NPCState state);
  void ShowBubble(bool show);

  Subscription stateChanged_;
  std::string smile_;  // reused, so a new emoji allocates nothing once it has grown
};

}  // namespace tw
