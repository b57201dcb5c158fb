#pragma once

namespace tw::app {
// Parses the command line and runs the window host or the headless host.
int HostMain(int argc, char** argv);
}  // namespace tw::app
