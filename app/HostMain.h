#pragma once

namespace tw::app {
// Parses the command line and runs the window host or the headless host. In the browser it returns
// once the frames are handed to the page, which runs them after main has returned.
int HostMain(int argc, char** argv);
}  // namespace tw::app
