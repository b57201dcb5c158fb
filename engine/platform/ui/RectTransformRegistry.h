#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace tw {

class RectTransform;

// Every awake interface rectangle of the scene, and which of them are roots, so that gathering
// the interface (each tap, each drawn frame) starts from its few roots and not from every object
// of the beach. A rectangle joins at its Awake and leaves at its OnDestroy, in the order they
// woke; the roots are worked out again only after a rectangle came or went or a parent changed.
class RectTransformRegistry : public SceneSystem {
 public:
  explicit RectTransformRegistry(Scene&);

  void Add(RectTransform& rect);
  void Remove(RectTransform& rect);
  // Those without a parent rectangle, active or not.
  const std::vector<RectTransform*>& Roots();

 private:
  std::vector<RectTransform*> rects_;
  std::vector<RectTransform*> roots_;
  bool rootsStale_ = true;
  uint64_t rootsParentChanges_ = 0;
};

}  // namespace tw
