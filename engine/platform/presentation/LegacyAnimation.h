#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/presentation/AnimationClip.h"

namespace tw {

// Clips played by name. Each frame (Update) every playing state advances by game time × its
// speed, wraps or ends by its wrap mode, and the pose is applied (Sample). A caller that drives
// a state itself (a real-time player while the game is paused) sets its normalised time and
// calls Sample.
class LegacyAnimation : public Component {
 public:
  // Adds a clip (replacing one of the same name) and returns its state. The first clip added
  // becomes the default clip unless `clip` names another.
  AnimationState& AddClip(AnimationClip clip);
  AnimationState* State(std::string_view name);
  const AnimationState* State(std::string_view name) const;
  int ClipCount() const { return static_cast<int>(states_.size()); }

  // Plays the default clip / the named clip, stopping the others. A clip already playing
  // keeps its time; a stopped one starts from 0. False (with a log line) when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  // Stops every clip (or one) and rewinds it.
  void Stop();
  void Stop(std::string_view name);
  void Rewind(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;

  // Applies the pose of the playing states at their current times.
  void Sample();
  // How many times a pose was applied (tests).
  int SampleCount() const { return sampleCount_; }

  // The default clip's name.
  std::string clip;
  // Plays the default clip when enabled (at the next frame step, so a component created next
  // to it can still turn this off at creation). An explicit Play or Stop cancels it.
  bool playAutomatically = true;

  void OnEnable() override;
  void Update() override;

 private:
  void Apply(const AnimationState& state);
  std::vector<std::unique_ptr<AnimationState>> states_;  // stable addresses for callers
  int sampleCount_ = 0;
  bool autoplayPending_ = false;
};

}  // namespace tw
