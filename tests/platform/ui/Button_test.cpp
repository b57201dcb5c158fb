/*
 * Checks how canvases and rectangles become one drawing order, and how that order decides which
 * button a pointer or a key reaches. The helpers build canvases and buttons in the fixture's
 * scene, and the tests then either ask the hit test and the draw list directly or feed Input and
 * run frames. Pointer and key tests need a UiEventSystem object in the scene and a Step after a
 * change of input, because the clicks are expected from the frame and not from the Input call.
 * Click counts add up within a test, so each expected number includes the clicks before it.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiHitTest.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

class ButtonTest : public testing::EngineTest {
 protected:
  // The canvas object gets a stretched rectangle but no Image. It therefore shows up in the draw
  // list under its own name, while the hit tests expect an empty canvas on top to block nothing
  // beneath it.
  GameObject& MakeCanvas(const char* name, int sortingOrder = 0) {
    GameObject& o = scene().CreateObject(name);
    o.AddComponent<Canvas>().sortingOrder = sortingOrder;
    o.AddComponent<RectTransform>().StretchToParent();
    return o;
  }
  // A 100x100 button with an image, centred at `at` relative to the screen centre.
  Button& MakeButton(GameObject& parent, const char* name, Vec2 at = {}) {
    GameObject& o = scene().CreateObject(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.anchoredPosition = at;
    // The Image is the surface that takes a hit; the Button on the same object is what the hit
    // test then reports.
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }
};

TEST_F(ButtonTest, ClickRaisesOnlyWhenInteractableEnabledAndActive) {
  GameObject& canvas = MakeCanvas("ui");
  Button& button = MakeButton(canvas, "shop");
  int clicks = 0;
  Subscription sub = button.onClick.Subscribe([&] { ++clicks; });
  struct Case {
    const char* what;
    bool interactable, enabled, active;
    bool raises;
  };
  // Each row sets all three switches again, so no row depends on what the one before it left
  // behind. The last row switches off the canvas and not the button, which shows that an inactive
  // parent is enough to stop a click.
  const Case cases[] = {
      {"usable", true, true, true, true},
      {"not interactable", false, true, true, false},
      {"component disabled", true, false, true, false},
      {"canvas inactive", true, true, false, false},
  };
  for (const auto& c : cases) {
    button.interactable = c.interactable;
    button.SetEnabled(c.enabled);
    canvas.SetActive(c.active);
    int before = clicks;
    EXPECT_EQ(button.Click(), c.raises) << c.what;
    // Click's return value and the event are checked apart: a click that counts must reach the
    // subscriber exactly once, and a refused one not at all.
    EXPECT_EQ(clicks - before, c.raises ? 1 : 0) << c.what;
  }
}

TEST_F(ButtonTest, HitTestFindsTheTopmostAndIsBlockedByWhatCovers) {
  GameObject& back = MakeCanvas("hud", 0);
  GameObject& front = MakeCanvas("popup", 10);
  Button& hudButton = MakeButton(back, "hud button");
  Button& sideButton = MakeButton(back, "side button", {200, 0});
  Button& later = MakeButton(back, "later sibling", {50, 0});  // overlaps hudButton's right half
  // Button offsets count from this point. With a width of 100, hudButton spans x 220 to 320, the
  // later sibling 270 to 370 and sideButton 420 to 520, so x 230 lies on hudButton alone and x 470
  // on sideButton alone.
  Vec2 centre{270, 480};
  EXPECT_EQ(UiHitTest::ButtonAt(scene(), {330, 480}), &later) << "later siblings draw on top";
  EXPECT_EQ(UiHitTest::ButtonAt(scene(), {230, 480}), &hudButton);
  EXPECT_EQ(UiHitTest::ButtonAt(scene(), {470, 480}), &sideButton);
  EXPECT_EQ(UiHitTest::ButtonAt(scene(), {10, 10}), nullptr);

  // A panel on the higher canvas covers the centre; its child icon belongs to a button.
  GameObject& panel = scene().CreateObject("panel", &front);
  // Centred and 200 wide, the panel spans x 170 to 370, so it covers both the centre and the point
  // at x 230 used below.
  panel.AddComponent<RectTransform>().sizeDelta = {200, 200};
  panel.AddComponent<Image>();
  EXPECT_EQ(UiHitTest::ButtonAt(scene(), centre), nullptr) << "a picture over the button takes the hit";
  EXPECT_TRUE(UiHitTest::IsOverUi(scene(), centre));
  panel.GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(UiHitTest::ButtonAt(scene(), {230, 480}), &hudButton) << "unless it lets hits through";

  Button& okButton = MakeButton(front, "ok");
  // The icon has an Image but no Button. It is drawn over its parent, so it takes the hit at the
  // centre, and the search has to climb to okButton for the answer.
  GameObject& icon = scene().CreateObject("icon", &okButton.gameObject());
  icon.AddComponent<RectTransform>().sizeDelta = {20, 20};
  icon.AddComponent<Image>();
  EXPECT_EQ(UiHitTest::ButtonAt(scene(), centre), &okButton) << "a hit on a child counts for its button";
  okButton.interactable = false;
  EXPECT_EQ(UiHitTest::ButtonAt(scene(), centre), nullptr) << "a disabled-looking button still blocks";
  front.SetActive(false);
  EXPECT_EQ(UiHitTest::ButtonAt(scene(), {230, 480}), &hudButton);
}

// The canvases are made in the opposite order to their sorting orders, so creation order alone
// would fail here. "a child" has no Image and is still listed, and it comes before "c" because a
// branch is finished before the next sibling starts.
TEST_F(ButtonTest, DrawListOrdersCanvasesThenSiblingsDepthFirst) {
  GameObject& top = MakeCanvas("top", 5);
  GameObject& bottom = MakeCanvas("bottom", -1);
  Button& a = MakeButton(top, "a");
  Button& b = MakeButton(bottom, "b");
  GameObject& child = scene().CreateObject("a child", &a.gameObject());
  child.AddComponent<RectTransform>();
  Button& c = MakeButton(top, "c");
  std::vector<UiDrawItem> items;
  CollectUiDrawList(scene(), items);
  std::vector<std::string> names;
  for (auto& i : items) names.push_back(i.rect->gameObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"bottom", "b", "top", "a", "a child", "c"}));
  (void)b;
  (void)c;
}

// A hit test walks the interface from the top down without gathering it: exactly the drawing
// order backwards, through nested children, a disabled rectangle's children and a hidden branch.
TEST_F(ButtonTest, TheWalkFromTheTopIsTheDrawingOrderBackwards) {
  GameObject& top = MakeCanvas("top", 5);
  GameObject& bottom = MakeCanvas("bottom", -1);
  Button& a = MakeButton(top, "a");
  MakeButton(bottom, "b");
  GameObject& child = scene().CreateObject("a child", &a.gameObject());
  child.AddComponent<RectTransform>().SetEnabled(false);  // not drawn, its children are
  GameObject& grandchild = scene().CreateObject("a grandchild", &child);
  grandchild.AddComponent<RectTransform>();
  Button& hidden = MakeButton(top, "hidden");
  MakeButton(hidden.gameObject(), "under hidden");
  hidden.gameObject().SetActive(false);
  MakeButton(top, "c");

  std::vector<UiDrawItem> items;
  CollectUiDrawList(scene(), items);
  std::vector<std::string> drawn, walked;
  for (auto& i : items) drawn.push_back(i.rect->gameObject().Name());
  std::reverse(drawn.begin(), drawn.end());
  UiDrawItem found;
  // Returning false for each item keeps the walk going to the end, so it visits the whole
  // interface and reports nothing found. The lambda captures nothing and reaches the vector
  // through the context pointer; casting away const is allowed because walked itself is not const.
  auto record = [](const UiDrawItem& item, const void* context) {
    static_cast<std::vector<std::string>*>(const_cast<void*>(context))->push_back(item.rect->gameObject().Name());
    return false;
  };
  EXPECT_FALSE(FindUiItemFromTop(scene(), record, &walked, found));
  EXPECT_EQ(walked, drawn);
  // Comparing the two lists only proves that they agree. This pins the order itself, with "a
  // child" and the whole hidden branch absent and "a grandchild" present.
  EXPECT_EQ(drawn, (std::vector<std::string>{"c", "a grandchild", "a", "top", "b", "bottom"}));
}

// The interface is gathered from the rectangles that woke, not from every object: among canvases
// of one sorting order the one made first is still drawn first though it woke last, and what is
// destroyed, or loses its rectangle, is gone from the list; roots follow their parents.
TEST_F(ButtonTest, DrawListKeepsTheOrderCanvasesWereMadeInAndForgetsWhatWent) {
  GameObject& early = scene().CreateObject("early");
  early.SetActive(false);  // wakes only when shown, after the later one
  early.AddComponent<Canvas>();
  early.AddComponent<RectTransform>().StretchToParent();
  GameObject& late = MakeCanvas("late");
  GameObject& bare = MakeCanvas("bare");
  early.SetActive(true);
  auto names = [&] {
    std::vector<UiDrawItem> items;
    CollectUiDrawList(scene(), items);
    std::vector<std::string> out;
    for (auto& i : items) out.push_back(i.rect->gameObject().Name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"early", "late", "bare"}));
  // Two ways to leave the list: late goes as a whole object, while bare loses only its rectangle.
  // Both must be missing at once, before the Step that completes the removal.
  Destroy(late);
  scene().Destroy(*bare.GetComponent<RectTransform>());
  EXPECT_EQ(names(), (std::vector<std::string>{"early"})) << "on their way out";
  Step();
  EXPECT_EQ(names(), (std::vector<std::string>{"early"})) << "gone";
  // A rectangle taken off its parent is a root of its own, and one put under another is not.
  GameObject& panel = scene().CreateObject("panel", &early);
  panel.AddComponent<RectTransform>();
  EXPECT_EQ(names(), (std::vector<std::string>{"early", "panel"}));
  panel.transform().SetParent(nullptr);
  panel.AddComponent<Canvas>().sortingOrder = -1;
  EXPECT_EQ(names(), (std::vector<std::string>{"panel", "early"}));
  // The names come out the same as before the move, now because a child follows its parent. If
  // early still counted as a root as well, it would be listed twice.
  early.transform().SetParent(&panel.transform());
  EXPECT_EQ(names(), (std::vector<std::string>{"panel", "early"})) << "early now under the panel";
}

TEST_F(ButtonTest, PointerPressAndReleaseOverTheSameButtonClicks) {
  GameObject& canvas = MakeCanvas("ui");
  scene().CreateObject("events").AddComponent<UiEventSystem>();
  Button& button = MakeButton(canvas, "play");
  Input& input = Input::Get();
  Step();
  input.SetPointer(true, {270, 480});
  Step();
  EXPECT_EQ(button.ClickCount(), 0) << "a press alone does not click";
  // The release is 10 units away from the press on each axis but still inside the button, so a
  // small movement does not spoil the click.
  input.SetPointer(false, {280, 470});
  Step();
  EXPECT_EQ(button.ClickCount(), 1);

  input.SetPointer(true, {270, 480});
  Step();
  input.SetPointer(false, {10, 10});  // dragged off before letting go
  Step();
  EXPECT_EQ(button.ClickCount(), 1);

  // Press and release both arrive before one Step. Looking only at the pointer's state in that
  // frame would find it up and miss the tap.
  input.SetPointer(true, {270, 480});
  input.SetPointer(false, {270, 480});
  Step();
  EXPECT_EQ(button.ClickCount(), 2) << "a tap between two frames";
}

TEST_F(ButtonTest, AButtonShowsHeldDownWhileThePointerHoldsItAndStaysOnIt) {
  GameObject& canvas = MakeCanvas("ui");
  scene().CreateObject("events").AddComponent<UiEventSystem>();
  Button& button = MakeButton(canvas, "play");
  Button& other = MakeButton(canvas, "shop", {200, 0});
  Input& input = Input::Get();
  Step();
  EXPECT_FALSE(button.IsHeldDown());
  input.SetPointer(true, {270, 480});
  Step();
  EXPECT_TRUE(button.IsHeldDown());
  EXPECT_FALSE(other.IsHeldDown());
  input.SetPointer(true, {10, 10});  // slid off: springs back, no click on release
  Step();
  EXPECT_FALSE(button.IsHeldDown());
  // The pointer has stayed down since the first press, so returning to the button resumes the
  // hold, and the release here gives the one click counted below.
  input.SetPointer(true, {275, 475});  // back on it
  Step();
  EXPECT_TRUE(button.IsHeldDown());
  input.SetPointer(false, {275, 475});
  Step();
  EXPECT_FALSE(button.IsHeldDown());
  EXPECT_EQ(button.ClickCount(), 1);
  // A button switched off while held is not drawn held when it comes back.
  input.SetPointer(true, {270, 480});
  Step();
  // Disabling has to end the hold at once, with no Step in between. The pointer is let go while
  // the button is off, so no hold may be left over when it is enabled again.
  button.SetEnabled(false);
  EXPECT_FALSE(button.IsHeldDown());
  input.SetPointer(false, {270, 480});
  Step();
  button.SetEnabled(true);
  EXPECT_FALSE(button.IsHeldDown());
}

TEST_F(ButtonTest, FillAmountIsClamped) {
  auto& image = scene().CreateObject("filler").AddComponent<Image>();
  // NaN needs its own row because it compares false with both limits, so a plain clamp between 0
  // and 1 would let it through; 0 is expected instead.
  const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {-1, 0}, {3, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (auto [in, out] : cases) {
    image.SetFillAmount(in);
    EXPECT_EQ(image.FillAmount(), out) << in;
  }
}

TEST_F(ButtonTest, EnterOrSpacePressesTheFocusedButtonElseTheTopmostDefaultOne) {
  GameObject& hud = MakeCanvas("hud");
  GameObject& popup = MakeCanvas("popup", 5);
  Button& play = MakeButton(hud, "play", {0, 200});
  play.isDefault = true;
  Button& ok = MakeButton(popup, "ok");
  ok.isDefault = true;
  Button& other = MakeButton(hud, "other", {0, -200});
  auto& events = scene().CreateObject("events").AddComponent<UiEventSystem>();
  Step();
  Input& input = Input::Get();
  // One frame with the key down and one with it up, so that a repeated key, such as the second
  // Enter on a focused button, counts as a new press.
  auto press = [&](Key key) {
    input.SetKey(key, true);
    Step();
    input.SetKey(key, false);
    Step();
  };
  press(Key::Enter);
  EXPECT_EQ(ok.ClickCount(), 1) << "the popup's default is on top";
  EXPECT_EQ(play.ClickCount(), 0);
  popup.SetActive(false);
  press(Key::Space);
  EXPECT_EQ(play.ClickCount(), 1) << "with the popup gone, the one under it";
  events.SetSelected(&other);
  press(Key::Enter);
  EXPECT_EQ(other.ClickCount(), 1) << "focus comes first";
  // The focus stays on other from here on; only its ability to be clicked is gone, so Enter goes
  // to play, the default button still showing.
  other.interactable = false;
  press(Key::Enter);
  EXPECT_EQ(play.ClickCount(), 2) << "a focused button that cannot be clicked passes to the default";
  // Now no candidate is left: other is focused but not interactable, play is not interactable
  // either, and ok sits under the inactive popup.
  play.interactable = false;
  EXPECT_EQ(events.SubmitTarget(), nullptr);
}

}  // namespace
}  // namespace tw
