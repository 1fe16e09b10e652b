/*
 * Hands control to runTolvanpad and returns its result as the exit code.
 */
#include "app/frmword.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return runTolvanpad(app);
}
