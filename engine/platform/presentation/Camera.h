#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/presentation/Color.h"

namespace tw {

// The game's camera: orthographic, straight down on the ground (the XZ plane), screen up being
// world +z and screen right world +x. Its object's position is the point it hangs over; its
// rotation is set to look down when it wakes, so "face the camera" works. Screen points are
// pixels of the Screen service, origin bottom-left.
class Camera : public Component {
 public:
  // Half the visible height in world units.
  float orthographicSize = 10;
  Color backgroundColor = Color::FromBytes(38, 132, 196);

  // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* Main();
  // Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& AllCameras();

  // Pixels (x, y) and depth (z: distance below the camera along the view direction).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The point on the horizontal plane at height `planeY` under a screen point.
  Vec3 ScreenToWorldPoint(Vec2 screen, float planeY = 0) const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;
  // Screen pixels per world unit at the current size.
  float PixelsPerUnit() const;
  // The visible ground rectangle half-extents (x across, z up the screen).
  Vec2 HalfExtents() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tw
