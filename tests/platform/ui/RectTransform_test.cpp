/*
 * Checks how a tree of interface rectangles is placed on the screen and how a screen point is
 * carried back into a rectangle's own space. A test builds a canvas, hangs children under it, sets
 * anchors, pivot, size and offset, and compares the pixels with values worked out by hand or by a
 * second route. The screen size is shared state outside the scene, and the expected numbers rest
 * on it starting at 540 by 960. A change to a rectangle, its transform or the screen has to show
 * in the next query, since no engine step runs in between.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/presentation/Camera.h"
#include "platform/ui/Canvas.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

class RectTransformTest : public testing::EngineTest {
 protected:
  // A full-screen overlay canvas.
  RectTransform& MakeCanvas(float scale = 1) {
    GameObject& o = scene().CreateObject("canvas");
    o.AddComponent<Canvas>().scaleFactor = scale;
    auto& r = o.AddComponent<RectTransform>();
    r.StretchToParent();
    return r;
  }
  RectTransform& MakeChild(RectTransform& parent, const char* name) {
    // The parent link is made through the game object hierarchy; the rectangle itself is handed no
    // parent.
    return scene().CreateObject(name, &parent.gameObject()).AddComponent<RectTransform>();
  }
};

// The tolerance of a thousandth absorbs the float rounding that rotations and scales bring in;
// tests whose results are whole pixels compare rectangles exactly instead.
void ExpectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
  RectTransform& canvas = MakeCanvas();
  // The pivot sits in the middle, so local coordinates run from -270 to 270 and from -480 to 480,
  // while screen coordinates start at the lower-left corner.
  EXPECT_EQ(canvas.LocalRect(), (Rect{-270, -480, 540, 960}));
  ExpectNear(canvas.LocalToScreenPoint({0, 0}), {270, 480}, "canvas pivot at the screen centre");

  // A 100x40 box anchored to the top-right corner, pivot at its own top-right, 10 px in.
  RectTransform& corner = MakeChild(canvas, "corner");
  // Equal anchors form a single point, here (540, 960), so sizeDelta is the size itself. The pivot
  // lands at (530, 950) and the box reaches 100 left and 40 down from there.
  corner.anchorMin = corner.anchorMax = {1, 1};
  corner.pivot = {1, 1};
  corner.sizeDelta = {100, 40};
  corner.anchoredPosition = {-10, -10};
  EXPECT_EQ(corner.ScreenRect(), Rect::MinMax(430, 910, 530, 950));

  // Stretched horizontally with 20 px margins, 50 px high at the bottom.
  RectTransform& bar = MakeChild(canvas, "bar");
  bar.anchorMin = {0, 0};
  bar.anchorMax = {1, 0};
  bar.pivot = {0.5f, 0};
  // Where the anchors are apart, sizeDelta is added to the distance between them: 540 - 40 = 500
  // wide, centred on 270, so 20 to 520. Vertically they coincide, so 50 is the height.
  bar.sizeDelta = {-40, 50};
  EXPECT_EQ(bar.ScreenRect(), Rect::MinMax(20, 0, 520, 50));

  // Doubling the width moves the right anchors by 540 pixels: the bar becomes 1080 - 40 = 1040
  // wide, and the corner box shifts from 430 to 970 without changing size.
  Screen::Get().SetSize(1080, 960);
  EXPECT_EQ(bar.ScreenRect(), Rect::MinMax(20, 0, 1060, 50)) << "anchors follow the screen";
  EXPECT_EQ(corner.ScreenRect(), Rect::MinMax(970, 910, 1070, 950));
}

// The corners are worked out level by level in one pass; they must be the points each corner
// reaches on its own through every parent: turned, scaled, stretched and offset levels alike.
TEST_F(RectTransformTest, ScreenCornersAreTheCornersCarriedThroughEveryParent) {
  RectTransform& canvas = MakeCanvas(1.5f);
  RectTransform& panel = MakeChild(canvas, "panel");
  panel.anchorMin = {0.1f, 0.2f};
  panel.anchorMax = {0.9f, 0.6f};
  panel.sizeDelta = {-20, 10};
  panel.anchoredPosition = {15, -5};
  panel.transform().SetLocalRotation(Quat::Euler(0, 0, 30));
  RectTransform& row = MakeChild(panel, "row");
  row.anchorMin = {0, 1};
  row.anchorMax = {1, 1};
  row.pivot = {0.5f, 1};
  row.sizeDelta = {-8, 40};
  row.transform().SetLocalScale({1.25f, 0.8f, 1});
  RectTransform& badge = MakeChild(row, "badge");
  badge.anchorMin = badge.anchorMax = {0.75f, 0.5f};
  badge.pivot = {0.2f, 0.7f};
  badge.sizeDelta = {24, 18};
  badge.anchoredPosition = {3, 2};
  // A turned child under an unevenly scaled parent comes out skewed on screen, so its corners
  // cannot be had from a centre, a size and one angle.
  badge.transform().SetLocalRotation(Quat::Euler(0, 0, -50));

  for (RectTransform* r : {&canvas, &panel, &row, &badge}) {
    SCOPED_TRACE(r->gameObject().Name());
    const Rect local = r->LocalRect();
    // The order is part of the contract: lower-left, upper-left, upper-right, lower-right, the
    // same as GetScreenCorners fills its array.
    const Vec2 expected[4] = {r->LocalToScreenPoint({local.xMin(), local.yMin()}),
                              r->LocalToScreenPoint({local.xMin(), local.yMax()}),
                              r->LocalToScreenPoint({local.xMax(), local.yMax()}),
                              r->LocalToScreenPoint({local.xMax(), local.yMin()})};
    Vec2 corners[4];
    r->GetScreenCorners(corners);
    for (int k = 0; k < 4; ++k) ExpectNear(corners[k], expected[k], "corner");
  }
}

TEST_F(RectTransformTest, ScreenPointToLocalPointInvertsThePlacement) {
  RectTransform& canvas = MakeCanvas(2);  // 2 pixels per interface unit
  RectTransform& panel = MakeChild(canvas, "panel");
  panel.sizeDelta = {100, 50};
  panel.anchoredPosition = {20, -30};
  panel.transform().SetLocalRotation(Quat::Euler(0, 0, 90));
  panel.transform().SetLocalScale({2, 1, 1});

  struct Case {
    const char* what;
    Vec2 local;
  };
  const Case cases[] = {{"pivot", {0, 0}}, {"a corner", {-50, 25}}, {"an inner point", {12.5f, -7}}};
  for (const auto& c : cases) {
    Vec2 screen = panel.LocalToScreenPoint(c.local);
    Vec2 back;
    ASSERT_TRUE(panel.ScreenPointToLocalPoint(screen, back)) << c.what;
    ExpectNear(back, c.local, c.what);
  }
  // The pivot: the screen centre plus the anchored offset at two pixels per unit.
  ExpectNear(panel.LocalToScreenPoint({0, 0}), {270 + 40, 480 - 60}, "pivot in pixels");
  // Local +x turned 90 degrees points up the screen, scaled by 2 (own) x 2 (canvas).
  ExpectNear(panel.LocalToScreenPoint({1, 0}) - panel.LocalToScreenPoint({0, 0}), {0, 4}, "rotation and scale");
  EXPECT_NEAR(panel.ScreenRotation(), 90, 1e-3f);

  // With x scaled to zero, every local x lands on the same screen point, so there is no way back.
  // Callers have to check the result before using the output point.
  panel.transform().SetLocalScale({0, 1, 1});
  Vec2 unused;
  EXPECT_FALSE(panel.ScreenPointToLocalPoint({0, 0}, unused)) << "a flattened rect has no inverse";
}

TEST_F(RectTransformTest, ContainsUsesTheRectangleInItsOwnSpace) {
  RectTransform& canvas = MakeCanvas();
  RectTransform& box = MakeChild(canvas, "box");
  box.sizeDelta = {100, 100};
  // With the pivot at its lower-left corner the box covers 270 to 370 across and 480 to 580 up.
  // Lower edges count as inside and upper ones do not, so two touching boxes never both claim a
  // point.
  box.pivot = {0, 0};
  EXPECT_TRUE(box.ContainsScreenPoint({270, 480})) << "lower-left corner is inside";
  EXPECT_TRUE(box.ContainsScreenPoint({369, 579}));
  EXPECT_FALSE(box.ContainsScreenPoint({370, 500})) << "the right edge belongs to the neighbour";
  EXPECT_FALSE(box.ContainsScreenPoint({269, 500}));
  // The box turns about its lower-left corner. The point (360, 490) is (90, 10) from it, which
  // turned back by 45 degrees is about (70.7, -56.6), below the bottom edge.
  box.transform().SetLocalRotation(Quat::Euler(0, 0, 45));
  EXPECT_FALSE(box.ContainsScreenPoint({360, 490})) << "turned away from an axis-aligned corner";
}

TEST_F(RectTransformTest, ReferenceResolutionScalesWithTheScreen) {
  RectTransform& canvas = MakeCanvas();
  Canvas& c = *canvas.gameObject().GetComponent<Canvas>();
  c.referenceWidth = 1080;
  c.referenceHeight = 1920;
  // Both ratios agree, 540 / 1080 and 960 / 1920, so this does not settle how differing ratios
  // would be combined.
  EXPECT_NEAR(c.EffectiveScaleFactor(), 0.5f, 1e-5f);
  EXPECT_NEAR(canvas.Size().x, 1080, 1e-2f) << "the canvas keeps its designed size in units";
  RectTransform& box = MakeChild(canvas, "box");
  box.sizeDelta = {200, 200};
  EXPECT_NEAR(box.ScreenRect().width, 100, 1e-3f);
}

TEST_F(RectTransformTest, WorldSpaceRootHangsAtItsObjectThroughTheCamera) {
  GameObject& camObject = scene().CreateObject("cam");
  camObject.transform().SetPosition({0, 20, 0});
  // The orthographic size is half the view height, so 960 pixels show 20 world units.
  camObject.AddComponent<Camera>().orthographicSize = 10;  // 48 px per unit
  GameObject& building = scene().CreateObject("building");
  building.transform().SetPosition({2, 0, 1});
  GameObject& label = scene().CreateObject("price", &building);
  auto& rect = label.AddComponent<RectTransform>();
  rect.sizeDelta = {100, 50};
  EXPECT_TRUE(rect.IsWorldSpaceRoot());
  ExpectNear(rect.LocalToScreenPoint({0, 0}), {270 + 96, 480 + 48}, "over the building");
  // 100 units x 0.01 world units x 48 px.
  EXPECT_NEAR(rect.ScreenRect().width, 48, 1e-3f);
  Vec2 local;
  // 24 pixels are half a world unit, and at 0.01 world units each that is 50 interface units: the
  // middle of the right edge.
  ASSERT_TRUE(rect.ScreenPointToLocalPoint({270 + 96 + 24, 480 + 48}, local));
  ExpectNear(local, {50, 0}, "back through the camera");
}

}  // namespace
}  // namespace tw
