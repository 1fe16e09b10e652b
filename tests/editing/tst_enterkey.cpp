#include "editingfixture.h"
#include "platform/twips.h"

#include <QTextList>

using namespace editing;

namespace {

// A paragraph as the window shows it: its text, alignment, left indent in twips (a list's
// included) and bullet.
QString shown(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    int levels = f.indent();
    if (const QTextList* list = block.textList())
        levels += list->format().indent();
    const double left = f.leftMargin() + levels * block.document()->indentWidth();
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    QStringList parts{block.text(), h & Qt::AlignHCenter ? QStringLiteral("centre")
                                    : h & Qt::AlignRight ? QStringLiteral("right")
                                                         : QStringLiteral("left")};
    if (const int li = documentToTwips(left); li != 0)
        parts << QStringLiteral("li %1").arg(li);
    if (block.textList())
        parts << QStringLiteral("bullet");
    return parts.join(u'|');
}

QStringList paragraphs(const RichTextControl& rt)
{
    QStringList all;
    for (QTextBlock b = rt.document()->begin(); b.isValid(); b = b.next())
        all << shown(b);
    return all;
}

QByteArray rtfOf(const char* body)
{
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}") + body + "}";
}

} // namespace

class EnterKeyTest : public QObject
{
    Q_OBJECT
private slots:
    void enterAddsAParagraphInTheFormatItCameFrom_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<bool>("bullet"); // the Bullets button pressed on the first paragraph
        QTest::addColumn<int>("caret");   // -1: at the end
        // Words separated by spaces: Enter, Undo and SelectAll; any other word is typed.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("expected");

        // Each second Enter in an empty paragraph only set it back to a plain one: "Title",
        // then one left-aligned empty line, and "x" typed on it.
        QTest::newRow("centred, Enter twice")
            << rtfOf("\\qc Title\\par") << false << -1 << "Enter Enter x"
            << QStringList{"Title|centre", "|centre", "x|centre"};
        QTest::newRow("indented, Enter twice")
            << rtfOf("\\li720 Indented\\par") << false << -1 << "Enter Enter x"
            << QStringList{"Indented|left|li 720", "|left|li 720", "x|left|li 720"};
        QTest::newRow("right-aligned, split in the middle")
            << rtfOf("\\qr Right side\\par") << false << 5 << "Enter Enter"
            << QStringList{"Right|right", "|right", " side|right"};
        QTest::newRow("Enter in an empty document keeps its alignment")
            << rtfOf("\\qc\\par") << false << 0 << "Enter Enter x"
            << QStringList{"|centre", "|centre", "x|centre"};
        QTest::newRow("list item, Enter adds an item")
            << rtfOf("\\qc a\\par") << true << -1 << "Enter b"
            << QStringList{"a|centre|li 600|bullet", "b|centre|li 600|bullet"};
        // Qt's own ending also put the paragraph back at the left.
        QTest::newRow("empty list item, Enter ends the list")
            << rtfOf("\\qc a\\par") << true << -1 << "Enter Enter b"
            << QStringList{"a|centre|li 600|bullet", "b|centre"};
        // Qt set every selected paragraph back to a plain one and left the selection there.
        QTest::newRow("selection ending in an empty paragraph is replaced")
            << rtfOf("\\qc Title\\par\\par") << false << 0 << "SelectAll Enter"
            << QStringList{"|centre", "|centre"};
        QTest::newRow("Enter then Undo") << rtfOf("\\qc Title\\par") << false << -1 << "Enter Undo"
                                         << QStringList{"Title|centre"};
        QTest::newRow("Enter twice then Undo takes back the second")
            << rtfOf("\\qc Title\\par") << false << -1 << "Enter Enter Undo"
            << QStringList{"Title|centre", "|centre"};
        QTest::newRow("Undo of the list's end brings the item back")
            << rtfOf("a\\par") << true << -1 << "Enter Enter Undo"
            << QStringList{"a|left|li 600|bullet", "|left|li 600|bullet"};
    }
    void enterAddsAParagraphInTheFormatItCameFrom()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(bool, bullet);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QStringList, expected);
        WindowFixture f;
        showAndFocus(f);
        RichTextControl& rt = f.rt();
        rt.LoadFile(f.writeFile(QStringLiteral("start.rtf"), rtf));
        if (bullet)
            f.clickFormatButton(FormatButton::Bullet);
        rt.setSelStart(caret < 0 ? int(rt.Text().size()) : caret);

        for (const QString& key : keys.split(u' ')) {
            if (key == QLatin1String("Enter"))
                QTest::keyClick(&rt, Qt::Key_Return);
            else if (key == QLatin1String("Undo"))
                f.trigger("Undo");
            else if (key == QLatin1String("SelectAll"))
                f.trigger("selectall");
            else
                QTest::keyClicks(&rt, key);
        }
        QCOMPARE(paragraphs(rt), expected);
        QVERIFY(f.seam.shown().isEmpty());

        // Saved and read back, the file holds what the window showed.
        const QString saved = f.path(QStringLiteral("saved.rtf"));
        rt.SaveFile(saved);
        rt.LoadFile(saved);
        QCOMPARE(paragraphs(rt), expected);
    }

    // The format bar follows the paragraph the caret ends in.
    void bulletsButtonComesUpWhenEnterEndsTheList()
    {
        WindowFixture f;
        showAndFocus(f);
        RichTextControl& rt = f.rt();
        QTest::keyClicks(&rt, QStringLiteral("a"));
        f.clickFormatButton(FormatButton::Bullet);
        QVERIFY(f.formatButton(FormatButton::Bullet)->isChecked());
        QTest::keyClick(&rt, Qt::Key_Return);
        QVERIFY(f.formatButton(FormatButton::Bullet)->isChecked());
        QTest::keyClick(&rt, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(rt.SelBulleted(), std::optional<bool>(false));
        QVERIFY(!f.formatButton(FormatButton::Bullet)->isChecked());
        QCOMPARE(rt.Text(), QStringLiteral("a\n"));
    }
};

QTEST_MAIN(EnterKeyTest)
#include "tst_enterkey.moc"
