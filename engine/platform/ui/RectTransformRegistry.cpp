/*
 * Keeps pointers to rectangles in the order they were added and picks the roots out lazily: Add
 * and Remove only mark the root list stale, and the next Roots() call rebuilds it.
 */
#include "platform/ui/RectTransformRegistry.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace tw {

RectTransformRegistry::RectTransformRegistry(Scene&) {
  rects_.reserve(512);
  roots_.reserve(128);
}

void RectTransformRegistry::Add(RectTransform& rect) {
  rects_.push_back(&rect);
  rootsStale_ = true;
}

void RectTransformRegistry::Remove(RectTransform& rect) {
  // From the back: what goes first is most often what came last (badges, flying coins).
  auto it = std::find(rects_.rbegin(), rects_.rend(), &rect);
  // base() of a reverse iterator points one element later, hence the step: for b in [a, b, c],
  // it.base() is c and std::next(it).base() is b.
  if (it != rects_.rend()) rects_.erase(std::next(it).base());
  rootsStale_ = true;
}

const std::vector<RectTransform*>& RectTransformRegistry::Roots() {
  if (rootsStale_ || rootsParentChanges_ != Transform::ParentChangeCount()) {
    roots_.clear();
    for (RectTransform* rect : rects_)
      if (rect->IsRoot()) roots_.push_back(rect);
    rootsStale_ = false;
    rootsParentChanges_ = Transform::ParentChangeCount();
  }
  return roots_;
}

}  // namespace tw
