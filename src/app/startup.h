#pragma once

// Names the application, reads the command line, shows the main window with the FILE given
// and runs it.
int runTolvanpad(int argc, char* argv[]);
