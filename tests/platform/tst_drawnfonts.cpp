// Runs in families that are not installed are drawn in the family Qt falls back to, and
// installed families as themselves; the document keeps the families it was given.
#include "platform/lazyview.h"

#include <QFontInfo>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

namespace {

const QString kText = QStringLiteral("Sphinx of black quartz, judge my vow");

// The view's pixels of one line of text in the given families.
QImage drawn(const QStringList& families)
{
    QTextEdit view;
    view.resize(420, 80);
    installLazyLayout(*view.document(), view);
    QTextCharFormat format;
    if (!families.isEmpty())
        format.setProperty(QTextFormat::FontFamilies, families);
    QTextCursor(view.document()).insertText(kText, format);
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
    void familiesNotInstalledAreDrawnInTheFallback()
    {
        const QImage fallback = drawn({QStringLiteral("No Such Family Anywhere")});
        QVERIFY(!fallback.isNull());
        // Each of thousands of names used to be a font of its own in Qt's cache.
        QCOMPARE(drawn({QStringLiteral("Another Family Nobody Has")}), fallback);
        // One of the build's own fonts, drawn unlike the fallback.
        const QString other = QStringLiteral("DejaVu Serif");
        if (QFontInfo(QFont(QStringList{other})).family() != other)
            QSKIP("DejaVu Serif is not installed");
        // An installed family, and a list whose first name is unknown but the next installed.
        QVERIFY(drawn({other}) != fallback);
        QCOMPARE(drawn({QStringLiteral("No Such Family Anywhere"), other}), drawn({other}));
    }
};

QTEST_MAIN(DrawnFontsTest)
#include "tst_drawnfonts.moc"
