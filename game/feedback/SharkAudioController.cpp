/*
 * Plays a looping attack sound between a shark's start and end events. Awake prepares the clip and
 * records the parent, the start event moves the object out to the target, and the end event stops
 * the sound and hangs it back.
 */
#include "feedback/SharkAudioController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "sharks/SharkController.h"

namespace tw {

void SharkAudioController::Awake() {
  if (AudioSource* source = audioSource.Get()) {
    const AudioClipId* clip = worldSoundsData ? worldSoundsData->Clip(WorldSFX::SharkAttack) : nullptr;
    source->clip = clip ? *clip : AudioClipId();
    source->loop = true;
  }
  Transform* parent = transform().Parent();
  // Recorded at creation because OnAttackStart clears the parent, and OnAttackEnd needs it to go
  // back.
  originParent = parent ? &parent->gameObject() : nullptr;
}

void SharkAudioController::OnEnable() {
  if (SharkController* shark = sharkController.Get()) {
    start_ = shark->OnSharkAttackStart.Subscribe([this](Vec3 target) { OnAttackStart(target); });
    end_ = shark->OnSharkAttackEnd.Subscribe([this] { OnAttackEnd(); });
  }
}

void SharkAudioController::OnDisable() {
  start_.Reset();
  end_.Reset();
}

void SharkAudioController::OnAttackStart(Vec3 target) {
  transform().SetParent(nullptr);
  transform().SetPosition(target);
  if (AudioSource* source = audioSource.Get()) source->Play();
}

void SharkAudioController::OnAttackEnd() {
  if (AudioSource* source = audioSource.Get()) source->Stop();
  GameObject* parent = originParent.Get();
  // With no parent to return to, the object stays at the root of the scene.
  transform().SetParent(parent ? &parent->transform() : nullptr, /*worldPositionStays=*/true);
}

}  // namespace tw
