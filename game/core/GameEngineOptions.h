#pragma once

namespace tw {

struct EngineOptions;

// The game's name: its data folder under the user's data home and its log file are named so.
inline constexpr const char* kGameName = "tidewatch";

// Registers the game with the engine before it starts: its name and its layer names. Every
// place that makes an engine for the game calls it (the hosts, the benchmarks, the game's test
// fixtures); the engine's own tests do not.
void ApplyGameEngineOptions(EngineOptions& options);

}  // namespace tw
