// A process that only reads a document into a QTextDocument and exits: the memory floor the
// converter's peak is compared with.

#include "platform/rtf/rtfreader.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QTextDocument doc;
    {
        QFile f(QString::fromLocal8Bit(argv[1]));
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        rtf::readRtf(doc, f.readAll());
    }
    return doc.characterCount() > 0 ? 0 : 1;
}
