// Real files in the view: each corpus document, shown by our layout and by Qt's in views of one
// size and scrolled through page by page, is as high and looks the same. Where ours draws on
// purpose what Qt's does not (a row's own height, a tab's leader), the file is listed in
// data/corpus-view-exceptions.tsv with the reason, and only shown.

#include "platform/lazydocumentlayout.h"
#include "platform/paging/paragraphsbesidetables.h"
#include "platform/rtf/rtfreader.h"
#include "visibledifference.h"

#include <QAbstractTextDocumentLayout>
#include <QDirIterator>
#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace {

const QSize kViewSize(640, 480);
constexpr int kPageStep = 400;
constexpr int kMostPages = 20;

QString corpusDir()
{
    return QStringLiteral(TOLVANPAD_CORPUS_DIR "/rtf");
}

QHash<QString, QString> exceptions()
{
    QHash<QString, QString> why;
    QFile file(QStringLiteral(TOLVANPAD_TESTS_DIR "/platform/data/corpus-view-exceptions.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return why;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype tab = line.indexOf(u'\t');
        if (!line.startsWith(u'#') && tab > 0)
            why.insert(line.left(tab), line.mid(tab + 1));
    }
    return why;
}

// The first paragraph the two layouts put more than a pixel apart, to say where they part.
QString firstApart(const QTextDocument& qt, const QTextDocument& ours)
{
    for (QTextBlock a = qt.firstBlock(), b = ours.firstBlock(); a.isValid() && b.isValid();
         a = a.next(), b = b.next()) {
        const QRectF ra = qt.documentLayout()->blockBoundingRect(a);
        const QRectF rb = ours.documentLayout()->blockBoundingRect(b);
        if (std::abs(ra.top() - rb.top()) > 1)
            return QStringLiteral("paragraph %1 (\"%2\") at %3 in Qt's, %4 in ours")
                .arg(a.blockNumber())
                .arg(a.text().left(30))
                .arg(ra.top())
                .arg(rb.top());
    }
    return {};
}

} // namespace

class CorpusViewTest : public QObject
{
    Q_OBJECT
private slots:
    void looksLikeQtsLayout_data()
    {
        QTest::addColumn<QString>("file");
        QDirIterator it(corpusDir(), {QStringLiteral("*.rtf"), QStringLiteral("*.RTF")},
                        QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files.append(QDir(corpusDir()).relativeFilePath(it.next()));
        if (files.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no corpus in %1").arg(corpusDir())));
        files.sort();
        for (const QString& f : files)
            QTest::newRow(qPrintable(f)) << f;
    }

    void looksLikeQtsLayout()
    {
        QFETCH(QString, file);
        static const QHash<QString, QString> differs = exceptions();
        QFile in(corpusDir() + u'/' + file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray rtf = in.readAll();
        QTextEdit qt, lazy;
        for (QTextEdit* e : {&qt, &lazy}) {
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            e->setCursorWidth(0);
            e->resize(kViewSize);
            rtf::readRtf(*e->document(), rtf);
        }
        lazy.document()->setDocumentLayout(new LazyDocumentLayout(lazy.document()));
        // As the printed page has them.
        keepRoomBesideTables(*qt.document());
        for (QTextEdit* e : {&qt, &lazy}) {
            e->show();
            QVERIFY(QTest::qWaitForWindowExposed(e));
        }
        // Through to the end, so that ours has laid out all of it, as Qt's has; the end moves
        // as estimates give way to heights, and heights laid out change those after them.
        QScrollBar* bar = lazy.verticalScrollBar();
        for (int round = 0; round < 2; ++round)
            for (int value = 0;; value += kPageStep) {
                bar->setValue(std::min(value, bar->maximum()));
                lazy.viewport()->repaint();
                QApplication::processEvents();
                if (value >= bar->maximum())
                    break;
            }
        if (differs.contains(file))
            QSKIP(qPrintable(QStringLiteral("shown; differs from Qt's layout by design: ") +
                             differs.value(file)));

        const double qtHeight = qt.document()->documentLayout()->documentSize().height();
        const double height = lazy.document()->documentLayout()->documentSize().height();
        QVERIFY2(std::abs(qtHeight - height) <= 2,
                 qPrintable(QStringLiteral("%1 px high, Qt's %2; %3")
                                .arg(height)
                                .arg(qtHeight)
                                .arg(firstApart(*qt.document(), *lazy.document()))));
        const int pages = std::min(kMostPages, qt.verticalScrollBar()->maximum() / kPageStep + 1);
        for (int page = 0; page <= pages; ++page) {
            const int value = page == pages ? qt.verticalScrollBar()->maximum() : page * kPageStep;
            QImage shots[2];
            for (int i = 0; i < 2; ++i) {
                QTextEdit& e = i ? lazy : qt;
                e.verticalScrollBar()->setValue(value);
                // Qt's view scrolls sideways to show a table wider than it.
                e.horizontalScrollBar()->setValue(0);
                QApplication::processEvents();
                shots[i] = e.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            }
            const double share = visibleDifference(shots[0], shots[1]);
            QVERIFY2(share < 0.005,
                     qPrintable(QStringLiteral("at %1: %2 of the pixels differ; %3")
                                    .arg(value)
                                    .arg(share)
                                    .arg(firstApart(*qt.document(), *lazy.document()))));
        }
    }
};

QTEST_MAIN(CorpusViewTest)
#include "tst_corpusview.moc"
