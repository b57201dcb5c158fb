#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

class Part : public Component {};
class SpecialPart : public Part {};
class Other : public Component {};

// A lookup by type is kept per object, so it must follow every change of the object's
// components: a kept answer, found or not, never outlives one.
TEST(ComponentLookupTest, AKeptAnswerFollowsComponentsComingAndGoing) {
  EngineOptions options;
  options.logToFile = false;
  options.echoLog = false;
  Engine engine(options);
  GameObject& o = engine.scene().CreateObject("o");
  EXPECT_EQ(o.GetComponent<Part>(), nullptr);
  o.AddComponent<Other>();
  EXPECT_EQ(o.GetComponent<Part>(), nullptr) << "asked again after an unrelated part came";

  auto& special = o.AddComponent<SpecialPart>();
  EXPECT_EQ(o.GetComponent<Part>(), &special) << "found through its base once it is there";
  EXPECT_EQ(o.GetComponent<SpecialPart>(), &special);

  // Gone as soon as it is on its way out, before the end of the frame frees it.
  engine.scene().Destroy(special);
  EXPECT_EQ(o.GetComponent<Part>(), nullptr);
  engine.Frame(1.0 / 60.0);
  EXPECT_EQ(o.GetComponent<SpecialPart>(), nullptr);

  auto& plain = o.AddComponent<Part>();
  EXPECT_EQ(o.GetComponent<Part>(), &plain);
  EXPECT_EQ(o.GetComponent<SpecialPart>(), nullptr);
  // More types than the object keeps answers for: each is still right.
  class A : public Component {};
  class B : public Component {};
  class C : public Component {};
  class D : public Component {};
  class E : public Component {};
  auto& e = o.AddComponent<E>();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(o.GetComponent<A>(), nullptr);
    EXPECT_EQ(o.GetComponent<B>(), nullptr);
    EXPECT_EQ(o.GetComponent<C>(), nullptr);
    EXPECT_EQ(o.GetComponent<D>(), nullptr);
    EXPECT_EQ(o.GetComponent<E>(), &e);
    EXPECT_EQ(o.GetComponent<Part>(), &plain);
    EXPECT_NE(o.GetComponent<Other>(), nullptr);
  }
}

}  // namespace
}  // namespace tw
