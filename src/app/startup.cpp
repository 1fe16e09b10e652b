/*
 * Runs the program from the command line to the end of the event loop. The application is named
 * first, so that the parser's help and version texts can use the name. A request for help or
 * version is answered with a QCoreApplication alone; otherwise the window is built, shown and
 * given the file before exec() starts.
 */
#include "startup.h"

#include "app/frmword.h"
#include "chrome/icons.h"
#include "document/filecommands.h"
#include "platform/qtmodalseam.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstring>

namespace {

void nameTheApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tolvanpad"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOLVANPAD_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tolvanpad.Tolvanpad"));
}

// Exits with the parser's own message for --help, --version and anything it does not know.
QStringList readCommandLine(const QCoreApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A word processor for RTF and plain-text documents."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The document to open."),
                                 QStringLiteral("[FILE]"));
    parser.process(app);
    // Two names, as in "a.rtf b.rtf", print the error and the help text; showHelp(1) then ends the
    // process with exit code 1, so callers get at most one name.
    if (parser.positionalArguments().size() > 1) {
        fputs("tolvanpad: only one FILE can be opened\n", stderr);
        parser.showHelp(1);
    }
    return parser.positionalArguments();
}

bool asksForHelpOrVersion(int argc, char* argv[])
{
    // Stops at "--", after which everything is a file name: "-- --help" asks for a document called
    // --help.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        for (const char* flag : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], flag) == 0)
                return true;
    }
    return false;
}

} // namespace

int runTolvanpad(int argc, char* argv[])
{
    nameTheApplication();
    if (asksForHelpOrVersion(argc, argv)) {
        // Answered without a display, so it works from any terminal.
        QCoreApplication app(argc, argv);
        readCommandLine(app);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setWindowIcon(themedIcon(QStringLiteral("tolvanpad")));
    // QApplication has already taken out Qt's own options, such as -platform, which the parser
    // would reject as unknown.
    const QStringList files = readCommandLine(app);

    QtModalSeam seam;
    SettingsStore settings(SettingsStore::defaultFolder());
    frmword window(seam, settings);
    seam.setParent(&window);
    window.show();
    if (!files.isEmpty())
        window.files().openFromCommandLine(files.first());
    return app.exec();
}
