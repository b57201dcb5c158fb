#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneInstance.h"
#include "platform/math/Vec.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace tw {

class GameObject;
class UIDirectionIndicatorControllerBase;

// The part of the screen no panel covers (its own rectangle). Each frame, after the indicators
// have placed themselves, it spreads those that would cover one another (the most urgent stays
// put and is drawn in front), moves them off the lifeguard, places the hints where they cover
// neither the lifeguard nor what the indicators mark, and counts the frames where something
// still lies over a panel or two indicators overlap.
class InterfaceSafeArea : public Component, public SceneInstance<InterfaceSafeArea, InstancePolicy::LatestWins> {
 public:
  // What nothing may cover, while active.
  std::vector<Ref<RectTransform>> panels;
  // Placed in the safe area each frame they are shown.
  std::vector<Ref<RectTransform>> hints;
  // What the hints keep clear of besides the lifeguard and the indicators (the carried count).
  std::vector<Ref<RectTransform>> keepClear;
  // The marker over the tutorial's current target, counted when it lies under a panel while the
  // camera can frame it (`tutorialTargetInReach`, told by the camera each frame): a target farther
  // from the lifeguard than the safe area is tall crosses the top band as it comes into view.
  Ref<GameObject> tutorialMarker;
  bool tutorialTargetInReach = true;
  Ref<GameObject> lifeguard;
  // Half the box kept clear round the lifeguard, and the gap between spread indicators, in
  // interface units.
  float lifeguardHalfSize = 46;
  // The bands the panels take from the screen, in interface units; the foot's band only while
  // `footPanel` (the booster buttons) is shown, else `footClear`.
  float top = 148, foot = 136, footClear = 16;
  Ref<GameObject> footPanel;
  float gap = 6;

  struct Tally {
    int frames = 0;
    int indicatorPanelOverlaps = 0;  // frames with an indicator, a hint or the target under a panel
    int indicatorOverlaps = 0;       // frames with two indicators over one another
  };
  const Tally& Counts() const { return tally_; }
  // The safe area in screen pixels.
  Rect ScreenArea() const;
  // Whether the screen point lies in the safe area, `margin` pixels inside its edges.
  bool Contains(Vec2 screen, float margin = 0) const;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  struct Placed {
    UIDirectionIndicatorControllerBase* indicator;
    Vec2 center, half;  // screen pixels
    float urgency;
    bool edge;
  };
  void FitArea();
  // The way to the screen of the indicators' parent (worked out once a frame) or of one of them
  // (from it); any other rectangle's by its own walk.
  RectTransform::ScreenMap MapOf(const RectTransform& rect) const;
  void Collect();
  void Spread(const Rect& area, const Rect& parent, Vec2 lifeguardPoint, Vec2 lifeguardHalf);
  void PlaceHints(const Rect& area, Vec2 lifeguardPoint, Vec2 lifeguardHalf);
  void Count();

  const RectTransform* indicatorsParent_ = nullptr;  // this frame's, with its map
  RectTransform::ScreenMap indicatorsParentMap_;
  std::vector<Placed> placed_;
  std::vector<Rect> blocked_;
  std::vector<UIDirectionIndicatorControllerBase*> order_;
  // Count's screen boxes, measured once a frame: the indicators' badges and the active panels.
  std::vector<Rect> badges_;
  std::vector<Rect> panelBoxes_;
  Tally tally_;
};

}  // namespace tw
