/*
 * Spawns one gull as a child, `radius` to the controller's left, then turns only the controller,
 * which carries the gull round in a circle.
 */
#include "population/SeagullController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/Log.h"

namespace tw {

void SeagullController::Awake() {
  if (!seagullModel.build) {
    LogWarning("SeagullController on '{}' has no seagull model", gameObject().Name());
    return;
  }
  Transform& self = transform();
  GameObject& gull =
      scene().Instantiate(seagullModel, self.Position() - self.Right() * radius, self.Rotation(), &gameObject());
  // Replaces the controller's rotation given at the spawn with a fixed forward one.
  gull.transform().SetRotation(Quat::LookRotation(Vec3::Forward()));
  seagull_ = &gull;
}

void SeagullController::Update() { transform().Rotate(Vec3::Up(), rotateSpeed * Time::Get().DeltaTime()); }

}  // namespace tw
