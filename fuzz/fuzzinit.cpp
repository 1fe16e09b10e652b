// The set-up every fuzz target shares: an offscreen application object for fonts and images.

#include <QGuiApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Image decoders warn about every broken file; the fuzzer's own output is what matters.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // It lives as long as the process.
    new QGuiApplication(*argc, *argv);
    return 0;
}
