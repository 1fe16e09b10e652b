// Runs in families not installed are drawn in what the system substitutes for them, up to a
// few hundred such families, then in the family Qt falls back to, as are letters whose
// substitute is a symbol font; installed families as themselves; the document keeps the
// families it was given.
#include "platform/lazyview.h"
#include "platform/paging/pagepainter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPageLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace {

const QString kText = QStringLiteral("Sphinx of black quartz, judge my vow");

// What Qt draws a family it does not know in.
QString fallbackFamily()
{
    return QFontInfo(QFont(QStringList{QStringLiteral("No Such Family")})).family();
}

// The view's pixels of one line of text in the given families.
QImage drawn(const QStringList& families, const QString& text = kText)
{
    QTextEdit view;
    view.resize(420, 80);
    installLazyLayout(*view.document(), view);
    QTextCharFormat format;
    if (!families.isEmpty())
        format.setProperty(QTextFormat::FontFamilies, families);
    QTextCursor(view.document()).insertText(text, format);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return {};
    view.setTextCursor(QTextCursor()); // no caret in the picture
    const QImage image = view.viewport()->grab().toImage();
    const QTextBlock block = view.document()->firstBlock();
    if (block.begin().fragment().charFormat().property(QTextFormat::FontFamilies).toStringList() !=
        families)
        return {};
    return image;
}

} // namespace

class DrawnFontsTest : public QObject
{
    Q_OBJECT

private slots:
    void familiesNotInstalledAreDrawnAsTheSystemSubstitutes()
    {
        const QImage fallback = drawn({QStringLiteral("No Such Family Anywhere")});
        QVERIFY(!fallback.isNull());
        // One of the build's own fonts, drawn unlike the fallback.
        const QString other = QStringLiteral("DejaVu Serif");
        if (QFontInfo(QFont(QStringList{other})).family() != other)
            QSKIP("DejaVu Serif is not installed");
        // An installed family, and a list whose first name is unknown but the next installed.
        QVERIFY(drawn({other}) != fallback);
        QCOMPARE(drawn({QStringLiteral("No Such Family Anywhere"), other}), drawn({other}));
        // A family the system gives a substitute for is drawn in it, as printed, not in
        // the fallback: a letter in Times New Roman does not show in a sans.
        const QString times = QStringLiteral("Times New Roman");
        const QString twin = QFontInfo(QFont(QStringList{times})).family();
        if (QFontDatabase::hasFamily(times) || twin == fallbackFamily())
            QSKIP("this system has Times New Roman itself, or no substitute for it");
        QCOMPARE(drawn({times}), drawn({twin}));
    }

    // The reader makes the Symbol font's letters Unicode characters, which the symbol font
    // given for it lacks: drawn in it, Greek letters were blank. A dingbat keeps the symbol
    // font's own code and is drawn in it.
    void lettersOfASymbolFontAreDrawnInAFontThatHasThem()
    {
        const QStringList symbol{QStringLiteral("Symbol")};
        const QString given = QFontInfo(QFont(symbol)).family();
        if (QFontDatabase::hasFamily(symbol[0]) ||
            !QFontDatabase::writingSystems(given).contains(QFontDatabase::Symbol))
            QSKIP("this system gives no symbol font in place of Symbol");
        const QString greek = QStringLiteral("\u0391\u0392\u0393 \u03B1\u03B2\u03B3");
        const QImage fallback = drawn({QStringLiteral("No Such Family Anywhere")}, greek);
        QVERIFY(!fallback.isNull());
        QCOMPARE(drawn(symbol, greek), fallback);
        const QString codes = QStringLiteral("\uF041\uF042\uF043");
        QCOMPARE(drawn(symbol, codes), drawn({given}, codes));

        // The pages, laid out by Qt's layout, draw them as the view does.
        QTextDocument pages;
        QTextCharFormat format;
        format.setProperty(QTextFormat::FontFamilies, symbol);
        QTextCursor(&pages).insertText(greek, format);
        QImage paper(800, 1100, QImage::Format_RGB32);
        layOutPages(pages, paper, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {}));
        QCOMPARE(pages.firstBlock().begin().fragment().charFormat().fontFamilies().toStringList(),
                 QStringList{fallbackFamily()});
    }

    // Each of thousands of names used to be a font of its own in Qt's cache: past a few
    // hundred, names none installed share the fallback.
    void thousandsOfFamiliesShareTheFallback()
    {
        QTextEdit view;
        view.resize(420, 200);
        installLazyLayout(*view.document(), view);
        QTextCursor c(view.document());
        constexpr int kFamilies = 1000;
        for (int i = 0; i < kFamilies; ++i) {
            QTextCharFormat f;
            f.setProperty(QTextFormat::FontFamilies,
                          QStringList{QStringLiteral("Family %1 Nobody Has").arg(i)});
            c.insertText(QStringLiteral("w "), f);
        }
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QList<QTextLayout::FormatRange> drawnIn =
            view.document()->firstBlock().layout()->formats();
        QVERIFY2(drawnIn.size() > kFamilies / 2 && drawnIn.size() < kFamilies,
                 qPrintable(QString::number(drawnIn.size())));
        const QString fallback = drawnIn.last().format.fontFamilies().toStringList().value(0);
        for (const QTextLayout::FormatRange& r : drawnIn)
            QCOMPARE(r.format.fontFamilies().toStringList(), QStringList{fallback});
    }
};

QTEST_MAIN(DrawnFontsTest)
#include "tst_drawnfonts.moc"
