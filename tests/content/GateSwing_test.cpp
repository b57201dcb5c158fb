/*
 * Checks that a gate's opening depends on when its object is switched on: after three seconds of
 * play it swings from shut, while at time zero it already stands open.
 */
#include "content/GateSwing.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using content::GateSwing;

class GateSwingTest : public testing::EngineTest {
 protected:
  // A built fence's gate, switched on (as the finished fence is) after `after` seconds of play.
  GateSwing& BuildGateAfter(double after) {
    GameObject& done = scene().CreateObject("Done");
    // Kept off until both hinges are set and the wait is over, so the gate first becomes active
    // complete and at the chosen time.
    done.SetActive(false);
    auto& gate = done.AddComponent<GateSwing>();
    gate.leftHinge = &scene().CreateObject("Left", &done);
    gate.rightHinge = &scene().CreateObject("Right", &done);
    if (after > 0) StepSeconds(after);
    done.SetActive(true);
    return gate;
  }
  static float Yaw(const Ref<GameObject>& hinge) { return hinge.Get()->transform().LocalRotation().EulerAngles().y; }
};

TEST_F(GateSwingTest, AFencePaidInPlaySwingsOpenFromAcrossTheWay) {
  GateSwing& gate = BuildGateAfter(3);
  EXPECT_EQ(gate.Openness(), 0);
  EXPECT_NEAR(Yaw(gate.leftHinge), 0, 1e-3f);
  StepSeconds(gate.seconds * 0.5);
  EXPECT_GT(gate.Openness(), 0.3f);
  EXPECT_LT(gate.Openness(), 0.8f);
  // Half the swing has already run, so this ends at one and a half times its length, and openness
  // must stop at exactly 1.
  StepSeconds(gate.seconds);
  EXPECT_EQ(gate.Openness(), 1);
  EXPECT_NEAR(Yaw(gate.leftHinge), gate.openDegrees, 0.5f);
  // A negative yaw reads back as its positive equivalent: -90 would be 270.
  EXPECT_NEAR(Yaw(gate.rightHinge), 360 - gate.openDegrees, 0.5f) << "the other leaf the other way";
}

TEST_F(GateSwingTest, AFenceRestoredAtTheStartStandsOpen) {
  GateSwing& gate = BuildGateAfter(0);
  EXPECT_EQ(gate.Openness(), 1);
  EXPECT_NEAR(Yaw(gate.leftHinge), gate.openDegrees, 0.5f);
}

}  // namespace
}  // namespace tw
