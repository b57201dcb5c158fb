#pragma once
#include <array>
#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/random/Random.h"

namespace tw {
class GameObject;
}

namespace tw::app {

// The autopilot's senses and hands as a new player's: it knows only what is on the screen and
// what an edge indicator points at, it acts on what it saw a reaction time ago, its heading
// wanders around where it means to go, and it leaves the shop and the booster buttons alone for
// its first minutes after the tutorial. The autopilot asks it and carries on as it would.
// Deterministic: the wander comes from an engine seeded from the run's seed, the delay from the
// run's own clock.
class AutopilotNovice {
 public:
  // What the autopilot goes for in a frame.
  struct Intent {
    enum class Kind { Rest, Walk, Stand };
    Kind kind = Kind::Rest;
    Vec3 at{};
    // What it is after, for the stall guard; none for a goal nobody watches.
    const void* key = nullptr;
  };

  // Seconds between seeing something and acting on it.
  static constexpr double kReaction = 0.7;
  // The largest turn of the heading away from where it means to go, in degrees.
  static constexpr float kWanderDegrees = 20;
  // Seconds after the tutorial's end before it looks at the shop or a booster button.
  static constexpr double kHandsOffSeconds = 300;

  // On the screen of the main camera, the target of an indicator that is up, or where the
  // tutorial's route line leads.
  static bool Knows(const GameObject& thing);

  // Takes this frame's intent at the run's time `now`; gives the intent of a reaction time ago
  // (resting until the first one is due), and moves the wander on.
  Intent React(const Intent& intent, double now);
  // `dir` turned by the current wander.
  Vec2 Wander(Vec2 dir) const;
  // Whether it may shop and cast boosters at `now`; asked from the tutorial's end on.
  bool MayShop(double now);

 private:
  struct Seen {
    double at = 0;
    Intent intent;
  };
  // Enough for the reaction time at a few hundred frames a second; the oldest is dropped beyond.
  static constexpr size_t kLine = 512;

  void MoveWander(double now);

  std::array<Seen, kLine> line_{};
  size_t head_ = 0;
  size_t count_ = 0;
  Intent acting_;
  bool seeded_ = false;
  Random random_;
  // The wander eases from one offset to the next over a stretch of time.
  float wanderFrom_ = 0, wanderTo_ = 0, wanderNow_ = 0;
  double stretchStart_ = 0, stretchLength_ = 1;
  double tutorialOverAt_ = -1;
};

}  // namespace tw::app
