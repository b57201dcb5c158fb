#include "app/RunSummary.h"

#include "platform/core/Engine.h"

namespace tw::app {

RunSummary::RunSummary(Engine& engine) : engine_(engine) {}

void RunSummary::Print(std::FILE* out, uint64_t seed) const {
  const Time& t = engine_.time();
  std::fprintf(out, "Tidewatch headless run (seed %llu): %lld frames, %.1f s of game time\n",
               static_cast<unsigned long long>(seed), static_cast<long long>(t.FrameCount()), t.TimeSinceStart());
}

}  // namespace tw::app
