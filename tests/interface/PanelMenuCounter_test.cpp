/*
 * Checks that a panel with a PanelMenuCounter adds one to the MenuManager's count while shown and
 * takes it off when hidden, even if the panel wakes before the manager.
 */
#include <gtest/gtest.h>

#include "interface/MenuManager.h"
#include "interface/PanelMenuCounter.h"
#include "platform/core/Scene.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

class PanelMenuCounterTest : public testing::GameTest {};

TEST_F(PanelMenuCounterTest, APanelCountsFromShownToHiddenEvenWhenShownBeforeTheManager) {
  GameObject* panel = nullptr;
  MenuManager* menus = nullptr;
  scene().Assemble([&] {
    // Shown before the manager exists: it is counted at its first frame.
    panel = &scene().CreateObject("Panel");
    panel->AddComponent<PanelMenuCounter>();
    menus = &scene().CreateObject("Menus").AddComponent<MenuManager>();
  });
  Step();
  EXPECT_EQ(menus->OpenMenuCount(), 1);
  panel->SetActive(false);
  EXPECT_EQ(menus->OpenMenuCount(), 0);
  // Repeated calls with the same state must change nothing: a second hide would otherwise take the
  // count below zero, and a second show would raise it to 2.
  panel->SetActive(false);
  panel->SetActive(true);
  panel->SetActive(true);
  EXPECT_EQ(menus->OpenMenuCount(), 1) << "counted once however often it is shown";
  panel->SetActive(false);
  EXPECT_EQ(menus->OpenMenuCount(), 0);
  EXPECT_FALSE(log().Contains("closed while none was open")) << "never closed more often than opened";
}

}  // namespace
}  // namespace tw
