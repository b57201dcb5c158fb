#include "platform/presentation/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/StaticValue.h"
#include "platform/input/Screen.h"

namespace tw {
namespace {
// Emptied when the scene is torn down; persistent cameras list themselves again when re-enabled.
std::vector<Camera*>& Cameras() {
  static StaticValue<std::vector<Camera*>> cameras;
  return *cameras;
}
}  // namespace

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

const std::vector<Camera*>& Camera::AllCameras() { return Cameras(); }

void Camera::Awake() {
  // Looking straight down with world +z at the top of the screen.
  transform().SetRotation(Quat::LookRotation(Vec3::Down(), Vec3::Forward()));
}

// Only enabled cameras are listed: a persistent camera is disabled and enabled again around the
// reset of a scene load, so it comes back into the list the reset cleared.
void Camera::OnEnable() {
  if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}

void Camera::OnDisable() { std::erase(Cameras(), this); }

int Camera::PixelWidth() const { return Screen::Get().Width(); }
int Camera::PixelHeight() const { return Screen::Get().Height(); }
float Camera::Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }

float Camera::PixelsPerUnit() const {
  float size = std::max(orthographicSize, 1e-4f);
  return static_cast<float>(PixelHeight()) / (2 * size);
}

Vec2 Camera::HalfExtents() const {
  float size = std::max(orthographicSize, 1e-4f);
  return {size * Aspect(), size};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = transform().Position();
  float ppu = PixelsPerUnit();
  return {PixelWidth() * 0.5f + (world.x - c.x) * ppu, PixelHeight() * 0.5f + (world.z - c.z) * ppu, c.y - world.y};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, float planeY) const {
  Vec3 c = transform().Position();
  float ppu = PixelsPerUnit();
  return {c.x + (screen.x - PixelWidth() * 0.5f) / ppu, planeY, c.z + (screen.y - PixelHeight() * 0.5f) / ppu};
}

}  // namespace tw
