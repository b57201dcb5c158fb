/*
 * Checks the random picks from lists and arrays, and the test for whether a transform lies outside
 * a camera's view. The picks draw from the shared Random generator, so seeding it makes them
 * repeatable as long as the calls keep the same order. The view test places a target on and just
 * beyond the screen edges.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ArraysExtensions.h"
#include "core/CameraUtilities.h"
#include "core/ListsExtensions.h"
#include "platform/core/Scene.h"
#include "platform/input/Screen.h"
#include "platform/presentation/Camera.h"
#include "tests/support/game/GameTest.h"

namespace tw {
namespace {

using testing::GameTest;

class SharedUtilitiesTest : public GameTest {};

TEST_F(SharedUtilitiesTest, RandomPickFromAnEmptyListOrArraySignalsTheError) {
  std::vector<int> list;
  // A built-in array cannot have zero elements, so std::array stands for the empty one.
  std::array<int, 0> array{};
  try {
    ListsExtensions::GetRandom(list);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "List is empty");
  }
  try {
    ArraysExtensions::GetRandom(array);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Array is empty");
  }
}

TEST_F(SharedUtilitiesTest, RandomPickReachesEveryElementAndRepeatsWithTheSeed) {
  std::vector<std::string> list = {"a", "b", "c", "d"};
  int array[] = {10, 20, 30};
  std::set<std::string> seenList;
  std::set<int> seenArray;
  std::vector<std::string> firstRun;
  Random::Get().Seed(7);
  // List and array picks alternate and draw from the same generator. With four elements and 200
  // draws, an even pick would practically not miss one.
  for (int i = 0; i < 200; ++i) {
    firstRun.push_back(ListsExtensions::GetRandom(list));
    seenList.insert(firstRun.back());
    seenArray.insert(ArraysExtensions::GetRandom(array));
  }
  EXPECT_EQ(seenList.size(), list.size());
  EXPECT_EQ(seenArray, (std::set<int>{10, 20, 30}));

  Random::Get().Seed(7);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(ListsExtensions::GetRandom(list), firstRun[i]);
    // The result is not needed, but the draw is: without it the next list pick would use the
    // number that went to the array in the first run.
    ArraysExtensions::GetRandom(array);
  }
  // The pick is the element itself, not a copy.
  ListsExtensions::GetRandom(list) = "picked";
  // Exactly one match shows that the assignment went through the returned reference into the list.
  EXPECT_EQ(std::count(list.begin(), list.end(), "picked"), 1);
}

TEST_F(SharedUtilitiesTest, OffscreenEdgesCountAsOnScreenAndAPixelBeyondDoesNot) {
  Screen::Get().SetSize(540, 960);
  GameObject& camObject = scene().CreateObject("Camera");
  camObject.transform().SetPosition({0, 30, 0});
  Camera& camera = camObject.AddComponent<Camera>();
  // orthographicSize is half the visible height: 960 / (2 x 10) = 48 pixels per unit, and 540 / 48
  // / 2 = 5.625 units from the centre to the side edges.
  camera.orthographicSize = 10;  // 48 pixels per unit: the screen is 11.25 x 20 units
  GameObject& target = scene().CreateObject("Target");
  const float px = 1.0f / 48.0f;
  // World x runs across the screen and world z up it, while y is only depth. The camera is at y
  // 30, so the target at y 50 lies behind it and still counts as on screen.
  struct Case {
    const char* name;
    Vec3 position;
    bool offscreen;
  } cases[] = {
      {"centre", {0, 0, 0}, false},
      {"right edge", {5.625f, 0, 0}, false},
      {"a pixel past the right edge", {5.625f + px, 0, 0}, true},
      {"top edge", {0, 0, 10}, false},
      {"a pixel past the top edge", {0, 0, 10 + px}, true},
      {"left edge", {-5.625f, 0, 0}, false},
      {"a pixel past the left edge", {-5.625f - px, 0, 0}, true},
      {"bottom edge", {0, 0, -10}, false},
      {"a pixel past the bottom edge", {0, 0, -10 - px}, true},
      {"corner", {5.625f, 0, 10}, false},
      {"behind the camera still counts by x and y only", {0, 50, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    target.transform().SetPosition(c.position);
    EXPECT_EQ(CameraUtilities::IsTransformOffscreen(camera, target.transform()), c.offscreen);
  }
}

}  // namespace
}  // namespace tw
