#pragma once
#include <vector>

#include "core/BaseCondition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/diagnostics/StateHash.h"
#include "platform/presentation/ParticleEffect.h"
#include "progression/PlayerBoosterBase.h"
#include "telemetry/Statistics.h"

namespace tw {

// A booster that runs for `_duration` seconds of game time per cast. It is active exactly while
// the component is enabled (an inactive one gets no per-frame call). While it runs it shows one
// of two effect sets: the reached set while `_condition` holds, the unreached set otherwise.
template <class T>
class PlayerTimeLimitedBoosterBase : public PlayerBoosterBase<T> {
 public:
  static inline StaticEvent<BoosterType> OnBoosterActivated;

  // Seconds per cast.
  int _duration = 60;
  std::vector<Ref<ParticleEffect>> _reachedParticleSystem;
  std::vector<Ref<ParticleEffect>> _unreachedParticleSystem;
  Ref<GameObject> _reachedTrail;
  Ref<GameObject> _unreachedTrail;
  Ref<BaseCondition> _condition;
  // Raised at activation and on every frame while active.
  Event<> TimeoutChanged;
  // On the frame the booster runs out.
  Event<> BoosterDisabled;

  int Duration() const { return _duration; }
  float Timeout() const { return _timeout; }
  bool IsActive() const { return this->Enabled(); }

  // The statistics metric counted per activation.
  virtual const char* StatMetricUses() const = 0;
  virtual void OnActiveStateChanged(bool) {}

  void Awake() override {
    Stop(_reachedParticleSystem);
    Stop(_unreachedParticleSystem);
    this->SetEnabled(false);
  }

  void HashState(StateHash& hash) const override { hash.Add(_timeout).Add(this->Enabled()); }

  bool Activate() override {
    const bool reached = Reached();
    Play(reached ? _reachedParticleSystem : _unreachedParticleSystem);
    Show(reached ? _reachedTrail : _unreachedTrail, true);
    this->SetEnabled(true);
    if (Statistics* stats = Statistics::Instance()) stats->AddMetric(StatMetricUses(), 1);
    OnActiveStateChanged(true);
    _timeout = static_cast<float>(_duration);
    TimeoutChanged.Raise();
    if (BaseCondition* condition = _condition.Get())
      conditionChanged_ = condition->ConditionChanged.Subscribe([this] { SwitchEffects(); });
    return true;
  }

  void Update() override {
    _timeout -= Time::Get().DeltaTime();
    if (_timeout <= 0) {
      this->SetEnabled(false);
      Stop(_reachedParticleSystem);
      Stop(_unreachedParticleSystem);
      Show(_reachedTrail, false);
      Show(_unreachedTrail, false);
      conditionChanged_.Reset();
      OnActiveStateChanged(false);
    }
    TimeoutChanged.Raise();
    if (!this->Enabled()) BoosterDisabled.Raise();
  }

 private:
  bool Reached() const {
    const BaseCondition* condition = _condition.Get();
    return condition && condition->IsReached();
  }
  void SwitchEffects() {
    const bool reached = Reached();
    Show(_reachedTrail, reached);
    Show(_unreachedTrail, !reached);
    Stop(reached ? _unreachedParticleSystem : _reachedParticleSystem);
    Play(reached ? _reachedParticleSystem : _unreachedParticleSystem);
  }
  static void Show(const Ref<GameObject>& object, bool show) {
    if (GameObject* o = object.Get()) o->SetActive(show);
  }
  static void Play(const std::vector<Ref<ParticleEffect>>& effects) {
    for (const auto& e : effects)
      if (ParticleEffect* p = e.Get()) p->Play(true);
  }
  static void Stop(const std::vector<Ref<ParticleEffect>>& effects) {
    for (const auto& e : effects)
      if (ParticleEffect* p = e.Get()) p->Stop(true);
  }

  float _timeout = 0;
  Subscription conditionChanged_;
};

}  // namespace tw
