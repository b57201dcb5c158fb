#pragma once
#include "platform/math/Vec.h"
#include "platform/ui/Rect.h"

// The arithmetic of the direction indicators, free of any scene so it can be checked alone.
namespace tw::indicator {

// Where the segment a→b crosses the segment c→d; false when they do not cross. Touching an end
// exactly (a zero cross product) counts as no crossing.
bool SegmentCrossing(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2& crossing);

// Where the segment a→b leaves `rect`, trying its left, bottom, right and top edges in that
// order (the first hit wins); false when it crosses none.
bool RectCrossing(Vec2 a, Vec2 b, const Rect& rect, Vec2& crossing);

// The indicator's size for its distance: 1 up to `minDistance`, then from `maxScale` down to
// `minScale` over the next `range` units. A range of 0 or less gives the far size at once.
float ScaleForDistance(float distance, float minDistance, float range, float minScale, float maxScale);

// Whether an indicator whose own rectangle is `own` (relative to its pivot), at `scale`, with its
// pivot at `at`, leaves `parent`: its width and height are scaled, its corner offset is not; the
// left and bottom edges count from just past the parent's, the right and top from on them.
bool IsOffscreen(const Rect& own, float scale, Vec2 at, const Rect& parent);

// The point the indicator aims at: the target itself, or, for a target more than `reach` away
// and nearer the bottom of the map than the lifeguard, the point `reach` from the lifeguard
// towards it.
Vec3 AnchorFor(Vec3 lifeguard, Vec3 target, float reach = 20.0f);

// elapsed / total clamped to 0..1; a total of 0 or less reads as time already up.
float Progress(float elapsed, float total);

}  // namespace tw::indicator
