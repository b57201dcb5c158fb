/*
 * Hands the command line to HostMain and returns its exit code.
 */
#include "app/HostMain.h"

int main(int argc, char** argv) { return tw::app::HostMain(argc, argv); }
