#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/Autopilot.h"
#include "app/InputScript.h"
#include "platform/core/Event.h"

namespace tw {
class Engine;
}

namespace tw::app {

// Feeds the run's input once per frame, before the frame's calls: a replay (pointer, screen size
// and, through FrameTime, the frame time) or the autopilot; and records what the frame saw, so a
// run played in the window, at whatever frame times it had, replays frame for frame.
class InputDriver {
 public:
  explicit InputDriver(Engine& engine);
  ~InputDriver();
  InputDriver(const InputDriver&) = delete;
  InputDriver& operator=(const InputDriver&) = delete;

  // Replays a file; false when it holds nothing to play (a damaged file still plays its good lines).
  bool Replay(const std::filesystem::path& path);
  void Replay(InputScript script);
  // Steers with the autopilot unless a replay plays.
  void UseAutopilot(Autopilot::Style style = Autopilot::Style::Expert);
  // Records every frame's input; with a path, the recording is written there when the driver ends.
  void Record(std::filesystem::path path = {});

  // The frame time to step the next frame with: the recorded one when replaying, else `measured`.
  double FrameTime(double measured);

  bool Replaying() const { return replaying_; }
  int64_t ReplayEnd() const { return replay_.LastFrame(); }
  // The scene the replayed run started in (-1: not known).
  int ReplayStartScene() const { return replaying_ ? replay_.StartScene() : -1; }
  const InputScript& Recording() const { return record_; }

 private:
  void BeforeFrame();

  Engine& engine_;
  InputScript replay_;
  InputScript record_;
  std::unique_ptr<Autopilot> autopilot_;
  bool replaying_ = false;
  bool recording_ = false;
  std::filesystem::path recordPath_;
  int64_t resetsSeen_ = 0;
  Subscription sub_;
};

}  // namespace tw::app
