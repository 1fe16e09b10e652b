// A process that reads a document and exits: the memory floor the converter's peak and the
// window's are compared with. With "shown" first it shows the document in the document control
// until painted; with "shown-qt" in a QTextEdit laid out whole by Qt's own layout, as the
// control did before it laid out only what is shown. With "scrolled", shown in the control and
// paged through, 300 screens: what the view keeps of the paragraphs it has drawn.

#include "platform/richtextcontrol.h"
#include "platform/rtf/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc < 2)
        return 2;
    const QString mode = argc > 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Widgets only for a view: the floor carries no more than reading needs.
    const std::unique_ptr<QGuiApplication> app = mode.isEmpty()
                                                     ? std::make_unique<QGuiApplication>(argc, argv)
                                                     : std::make_unique<QApplication>(argc, argv);
    QFile f(QString::fromLocal8Bit(argv[argc - 1]));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = f.readAll();
    f.close();
    if (mode == QLatin1String("shown") || mode == QLatin1String("scrolled")) {
        RichTextControl view;
        view.resize(900, 700);
        view.show();
        view.setTextRTF(bytes);
        QApplication::processEvents();
        view.viewport()->repaint();
        QScrollBar* bar = view.verticalScrollBar();
        for (int page = 0; mode == QLatin1String("scrolled") && page < 300; ++page) {
            bar->setValue(bar->value() + bar->pageStep());
            view.viewport()->repaint();
        }
        return view.document()->characterCount() > 0 ? 0 : 1;
    }
    if (mode == QLatin1String("shown-qt")) {
        QTextEdit view;
        view.resize(900, 700);
        view.show();
        rtf::readRtf(*view.document(), bytes);
        view.document()->documentLayout()->documentSize(); // the whole layout, as it ends up
        QApplication::processEvents();
        view.viewport()->repaint();
        return view.document()->characterCount() > 0 ? 0 : 1;
    }
    QTextDocument doc;
    rtf::readRtf(doc, bytes);
    return doc.characterCount() > 0 ? 0 : 1;
}
