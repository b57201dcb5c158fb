/*
 * Presses and releases the pointer at screen positions on the title scene, first beside the play
 * button and then on its centre, and checks the active scene after each tap.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/e2e/BeachFixture.h"

namespace tw {
namespace {

class TitleScreen : public testing::BeachFixture {};

TEST_F(TitleScreen, TappingPlayOpensTheBeach) {
  LoadBeach();
  engine().scenes().LoadSceneNow(content::kStartSceneIndex);
  Step(2);
  GameObject* play = scene().Find("PlayButton");
  ASSERT_NE(play, nullptr);
  const Vec2 centre = play->GetComponent<RectTransform>()->ScreenRect().Center();

  // A tap beside the button does nothing.
  Input::Get().SetPointer(true, {centre.x, centre.y + 200});
  // The press is held for one frame before the release, so the interface sees both halves of the
  // tap.
  Step();
  Input::Get().SetPointer(false, {centre.x, centre.y + 200});
  Step(2);
  EXPECT_EQ(engine().scenes().ActiveSceneIndex(), content::kStartSceneIndex);

  Input::Get().SetPointer(true, centre);
  Step();
  Input::Get().SetPointer(false, centre);
  Step(2);
  EXPECT_EQ(engine().scenes().ActiveSceneIndex(), content::kGameSceneIndex);
  EXPECT_NE(scene().FindWithTag("Player"), nullptr) << "the lifeguard is on the beach";
  // The title's own button must be gone, which shows that the beach replaced the scene.
  EXPECT_EQ(scene().Find("PlayButton"), nullptr);
}

}  // namespace
}  // namespace tw
