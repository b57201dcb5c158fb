#pragma once

namespace tw {
class GameObject;
class Scene;
}  // namespace tw

namespace tw::content {

// The beach's sound and vibration: the global cues, the music and the haptics on one object
// that outlives scene loads (made once, found again after a reload), the lifeguard's steps and
// ears, each shark's attack loop and the ambient loops of the buildings and the sea.
// `deepWater`: the height below which the lifeguard swims on this beach (its splash is there).
void BuildBeachFeedback(Scene& scene, GameObject& lifeguard, float deepWater);

// The object that survives scene loads, made when the scene has none yet.
GameObject& EnsureFeedbackObject(Scene& scene);

}  // namespace tw::content
