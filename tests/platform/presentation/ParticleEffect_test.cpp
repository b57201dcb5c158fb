/*
 * Checks when a ParticleEffect stops emitting, when its last particles are gone and when it takes
 * its object with it. Tests start an effect with Play, step game time and compare IsPlaying, which
 * ends with emission, with IsAlive, which lasts until the particles are gone. Where the object
 * itself should vanish, a Ref to it is tested.
 */
#include "platform/presentation/ParticleEffect.h"

#include "platform/core/GameObject.h"
#include "platform/random/Random.h"
#include "tests/support/engine/EngineTest.h"

namespace tw {
namespace {

class ParticleEffectTest : public testing::EngineTest {
 protected:
  ParticleEffect& MakeEffect(const char* name) {
    auto& e = scene().CreateObject(name).AddComponent<ParticleEffect>();
    e.playOnAwake = false;
    // At 20 particles a second living 0.5 s each, about 10 are alive at once, and none is left 0.5
    // s after emission ends.
    e.emissionRate = 20;
    e.lifetime = 0.5f;
    return e;
  }
};

TEST_F(ParticleEffectTest, DestroyWhenStoppedWaitsForTheLastParticle) {
  ParticleEffect& effect = MakeEffect("build dust");
  Ref<GameObject> object(&effect.gameObject());
  effect.Play();
  StepSeconds(0.5);
  EXPECT_GT(effect.ParticleCount(), 0);
  effect.destroyWhenStopped = true;
  effect.Stop();
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_TRUE(effect.IsAlive());
  Step();
  EXPECT_TRUE(object) << "live particles finish in place first";
  // 0.6 s outlasts the 0.5 s lifetime of a particle emitted just before Stop.
  StepSeconds(0.6);
  EXPECT_FALSE(object) << "gone once the last particle died";
}

TEST_F(ParticleEffectTest, StoppingWithoutTheFlagOrHidingDoesNotDestroy) {
  ParticleEffect& stopped = MakeEffect("splash");
  stopped.Play();
  StepSeconds(0.2);
  stopped.Stop();
  StepSeconds(1);
  EXPECT_FALSE(stopped.IsAlive());
  EXPECT_FALSE(stopped.gameObject().DestroyRequested());

  ParticleEffect& hidden = MakeEffect("hidden");
  hidden.destroyWhenStopped = true;
  hidden.Play();
  hidden.gameObject().SetActive(false);
  Step(2);
  EXPECT_FALSE(hidden.gameObject().DestroyRequested()) << "deactivating is not stopping";
  EXPECT_EQ(hidden.ParticleCount(), 0);
}

TEST_F(ParticleEffectTest, NonLoopingEffectStopsAfterItsDuration) {
  ParticleEffect& effect = MakeEffect("done");
  effect.loop = false;
  effect.duration = 0.3f;
  effect.destroyWhenStopped = true;
  effect.Play();
  StepSeconds(0.2);
  EXPECT_TRUE(effect.IsPlaying());
  Ref<GameObject> object(&effect.gameObject());
  // Emission ends by itself at 0.3 s and the last particle dies by about 0.8 s, well within the
  // 1.7 s stepped in all.
  StepSeconds(1.5);
  EXPECT_FALSE(object);
}

TEST_F(ParticleEffectTest, PlayReachesChildrenAndLeavesTheGameRandomAlone) {
  ParticleEffect& parent = MakeEffect("parent");
  GameObject& child = scene().CreateObject("child", &parent.gameObject());
  auto& childEffect = child.AddComponent<ParticleEffect>();
  childEffect.playOnAwake = false;
  // The comparison below holds only if the game's stream starts from seed 1 as well. A particle
  // drawing from Random::Get() would move that stream ahead of this one.
  Random reference(1);
  parent.Play();
  StepSeconds(0.5);
  EXPECT_TRUE(childEffect.IsPlaying());
  EXPECT_GT(childEffect.ParticleCount(), 0);
  EXPECT_EQ(Random::Get().Range(0, 1000000), reference.Range(0, 1000000)) << "the game's random stream is untouched";
  parent.Stop(false);
  EXPECT_TRUE(childEffect.IsPlaying()) << "stop without children";
  parent.Clear();
  EXPECT_EQ(childEffect.ParticleCount(), 0);
}

}  // namespace
}  // namespace tw
