/*
 * Checks that font families appear without the foundry in brackets that Qt may append, each one
 * once. The first test feeds fixed lists to plainFontFamilies(); the second compares the window's
 * font box with the system's own families, then picks one and follows it into the document's
 * character format.
 */
#include "platform/fontfamilies.h"
#include "support/windowfixture.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>
#include <QTextCursor>

class FontNameBoxTest : public QObject
{
    Q_OBJECT
private slots:
    void familiesAreListedOnceByTheirPlainNames_data()
    {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QStringList>("listed");
        // The three Nimbus entries lose their brackets and become one. The result is sorted, so
        // Arial comes first although it was given last.
        QTest::newRow("one family from three foundries")
            << QStringList{"Nimbus Sans [UKWN]", "Nimbus Sans [URW ]", "Nimbus Sans [urw]", "Arial"}
            << QStringList{"Arial", "Nimbus Sans"};
        QTest::newRow("a plain family beside its foundries")
            << QStringList{"Nimbus Sans [urw]", "Nimbus Sans", "DejaVu Sans"}
            << QStringList{"DejaVu Sans", "Nimbus Sans"};
        // Only a bracket at the end is a foundry: "C059 [UKWN]" becomes "C059", while "Font [Beta]
        // Sans" stays whole.
        QTest::newRow("brackets inside a name are its own")
            << QStringList{"Font [Beta] Sans", "C059 [UKWN]"}
            << QStringList{"C059", "Font [Beta] Sans"};
        // With no name before the bracket, the entry is dropped and leaves no empty line in the
        // list.
        QTest::newRow("nothing but foundries stays nothing")
            << QStringList{"[URW ]"} << QStringList{};
    }

    // Uses the overload that takes a list, so the result does not depend on the fonts installed.
    void familiesAreListedOnceByTheirPlainNames()
    {
        QFETCH(QStringList, families);
        QFETCH(QStringList, listed);
        QCOMPARE(plainFontFamilies(families), listed);
    }

    // Every family the system has, once and plain; the one picked is the one the text gets.
    void theBoxOffersPlainFamiliesAndPickingOneSetsIt()
    {
        WindowFixture f;
        QStringList items;
        for (int i = 0; i < f.fontBox().count(); ++i)
            items << f.fontBox().itemText(i);
        // Compares order as well as content.
        QCOMPARE(items, plainFontFamilies());
        // A set drops duplicates, so equal sizes mean no family is listed twice.
        QCOMPARE(QSet<QString>(items.begin(), items.end()).size(), items.size());

        // Where the system has a family from several foundries, that one is the fault's case.
        QString family = items.value(0);
        // Cuts "Nimbus Sans [urw]" down to "Nimbus Sans". The last such family wins; if there is
        // none, the first item of the box is used.
        for (const QString& qualified : QFontDatabase::families())
            if (qualified.endsWith(u']'))
                family = qualified.left(qualified.indexOf(QStringLiteral(" [")));
        QVERIFY(items.contains(family));

        RichTextControl& rt = f.rt();
        rt.setText(QStringLiteral("some text"));
        rt.setSelStart(0);
        rt.setSelLength(4);
        const int index = f.fontBox().findText(family);
        f.fontBox().setCurrentIndex(index);
        // Setting the index from code does not emit activated(), which Qt keeps for a user's
        // choice, so the test emits it.
        emit f.fontBox().activated(index);
        QCOMPARE(rt.SelFontName(), std::optional<QString>(family));
        QTextCursor cursor(rt.document());
        // Position 2 lies inside "some", the word that was formatted; a cursor reports the format
        // of the character before it.
        cursor.setPosition(2);
        // Qt names the font it found with its foundry again.
        QCOMPARE(plainFontFamilies({QFontInfo(cursor.charFormat().font()).family()}),
                 QStringList{family});
    }
};

QTEST_MAIN(FontNameBoxTest)
#include "tst_fontnamebox.moc"
