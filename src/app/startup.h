#pragma once

class QApplication;

// Names the application, reads the command line, shows the main window and runs it.
int runTolvanpad(QApplication& app);
