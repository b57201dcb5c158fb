/*
 * Keeps the drawable size at 1 pixel or more each way, so dividing by it never meets zero.
 */
#include "platform/input/Screen.h"

#include "platform/core/Engine.h"

namespace tw {

Screen& Screen::Get() { return Engine::Current().Service<Screen>(); }

void Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    LogWarning("Screen size {}x{} refused; keeping {}x{}", width, height, width_, height_);
    return;
  }
  width_ = width;
  height_ = height;
}

}  // namespace tw
