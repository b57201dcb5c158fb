#pragma once
#include <memory>

#include "feedback/WorldSoundsData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace tw {

class AudioSource;
class SharkController;
class GameObject;

// A shark's attack loop. The sound object leaves the shark's hierarchy while an attack lasts,
// so it stays where the attack is while the shark moves, and goes back (keeping its place) after.
class SharkAudioController : public Component {
 public:
  Ref<AudioSource> audioSource;
  Ref<SharkController> sharkController;
  std::shared_ptr<const WorldSoundsData> worldSoundsData;
  Ref<GameObject> originParent;  // the object its transform hung under at creation

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAttackStart(Vec3 target);
  void OnAttackEnd();

  Subscription start_;
  Subscription end_;
};

}  // namespace tw
