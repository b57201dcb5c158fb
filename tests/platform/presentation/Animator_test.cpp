/*
 * Checks the Animator as a store of named parameters that callers write and read back. A trigger
 * stays pending until it is consumed or reset, while its count of calls is kept apart; bools,
 * floats and integers keep the last value set under their kind and name.
 */
#include "platform/presentation/Animator.h"

#include "platform/core/GameObject.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

using AnimatorTest = testing::EngineTest;

TEST_F(AnimatorTest, TriggersStayUntilConsumedOrReset) {
  auto& animator = scene().CreateObject("npc").AddComponent<Animator>();
  EXPECT_FALSE(animator.IsTriggerSet("chain"));
  EXPECT_FALSE(animator.ConsumeTrigger("chain")) << "nothing to consume";
  animator.SetTrigger("chain");
  // Pending is a flag, not a queue: one consume clears both calls, while the count stays at 2.
  animator.SetTrigger("chain");
  Step(5);
  EXPECT_TRUE(animator.IsTriggerSet("chain")) << "frames alone do not clear a trigger";
  EXPECT_EQ(animator.TriggerCount("chain"), 2);
  EXPECT_TRUE(animator.ConsumeTrigger("chain"));
  EXPECT_FALSE(animator.IsTriggerSet("chain"));
  EXPECT_EQ(animator.TriggerCount("chain"), 2) << "the count is of calls, not of pending triggers";

  animator.SetTrigger("dance");
  animator.ResetTrigger("dance");
  EXPECT_FALSE(animator.IsTriggerSet("dance"));
  animator.ResetTrigger("never set");
  EXPECT_FALSE(animator.HasParameter("never set")) << "resetting an unknown trigger creates nothing";
}

TEST_F(AnimatorTest, ParametersOfEachKindAreSeparateAndDefaultWhenUnknown) {
  auto& animator = scene().CreateObject("lifeguard").AddComponent<Animator>();
  // Reading before any write is allowed and gives false or zero, so callers need not declare
  // parameters first.
  EXPECT_FALSE(animator.GetBool("swimming"));
  EXPECT_EQ(animator.GetFloat("vertical"), 0.0f);
  EXPECT_EQ(animator.GetInteger("level"), 0);
  animator.SetBool("swimming", true);
  animator.SetFloat("vertical", 0.75f);
  animator.SetInteger("level", 3);
  // The key is kind plus name: this write must leave the bool true.
  animator.SetFloat("swimming", 2.0f);  // same name, other kind
  EXPECT_TRUE(animator.GetBool("swimming"));
  EXPECT_EQ(animator.GetFloat("swimming"), 2.0f);
  EXPECT_EQ(animator.GetFloat("vertical"), 0.75f);
  EXPECT_EQ(animator.GetInteger("level"), 3);
  EXPECT_FALSE(animator.IsTriggerSet("swimming")) << "a bool is not a trigger";
  animator.SetBool("swimming", false);
  EXPECT_FALSE(animator.GetBool("swimming"));
}

}  // namespace
}  // namespace tw
