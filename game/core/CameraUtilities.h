#pragma once

namespace tw {

class Camera;
class Transform;

class CameraUtilities {
 public:
  // Whether the target's position projects outside the screen: x < 0, y < 0, x > width or
  // y > height in pixels (a point exactly on an edge is on screen). Depth is not considered.
  static bool IsTransformOffscreen(const Camera& camera, const Transform& target);
};

}  // namespace tw
