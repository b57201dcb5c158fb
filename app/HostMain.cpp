#include "app/HostMain.h"

#include <cstdio>

#include "platform/core/Engine.h"

namespace tw::app {
int HostMain(int, char**) {
  Engine engine;
  engine.Run(60);
  std::printf("Tidewatch: ran %lld frames\n", static_cast<long long>(engine.time().FrameCount()));
  return 0;
}
}  // namespace tw::app
