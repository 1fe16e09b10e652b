#include "startup.h"

#include "app/frmword.h"
#include "platform/qtmodalseam.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

int runTolvanpad(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Tolvanpad"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tolvanpad"));
    QApplication::setApplicationVersion(QStringLiteral(TOLVANPAD_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tolvanpad"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A word processor for RTF and plain-text documents."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The document to open."),
                                 QStringLiteral("[FILE]"));
    parser.process(app);

    QtModalSeam seam;
    SettingsStore settings(SettingsStore::defaultFolder());
    frmword window(seam, settings);
    seam.setParent(&window);
    window.show();
    return app.exec();
}
