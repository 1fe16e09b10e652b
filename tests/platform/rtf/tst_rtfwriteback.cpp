// What a file gives is written back as it was read.

#include "platform/rtf/keptrtf.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "platform/rtf/textformats.h"
#include "rtfsnippets.h"

#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

class RtfWriteBackTest : public QObject
{
    Q_OBJECT

private slots:
    void writesBackWhatWasRead_data();
    void writesBackWhatWasRead();
    void openAndSaveKeepTheParagraphsBeforeATable_data();
    void openAndSaveKeepTheParagraphsBeforeATable();
    void slotFontsThatTheStyleGivesAreLeftOut();
    void insertedTextKeepsItsStylesByName_data();
    void insertedTextKeepsItsStylesByName();
    void aFieldOverParagraphsIsWrittenOnce();
    void anEmbeddedObjectGoesWithItsPicture_data();
    void anEmbeddedObjectGoesWithItsPicture();
    void aPictureInAFieldIsWrittenOnce_data();
    void aPictureInAFieldIsWrittenOnce();
};

void RtfWriteBackTest::writesBackWhatWasRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArrayList>("expected");

    // Used to be \\fnil\\fcharset0, and the Cyrillic letter as \\'c0, which readers then
    // took in the font's Cyrillic set.
    QTest::newRow("font's kind, pitch and character set as read")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fcharset204\\fprq2 Times Cyr;}}"
                      "\\'c0\\'e9}")
        << QByteArrayList{"\\froman\\fcharset204\\fprq2 Times Cyr;}", "\\u1040?\\u1081?"};
    // Used to be \\'df, which LibreOffice reads as no character in a font of the default set.
    QTest::newRow("text of a font in the default set as \\u")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset1 Sylfaen;}}Strau\\'df}")
        << QByteArrayList{"{\\f0\\fs24 Strau\\u223?}"};
    QTest::newRow("kept text of a font in the default set as \\u")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fcharset1 Sylfaen;}}a{\\footnote Stra\\'dfe}}")
        << QByteArrayList{"{\\footnote Stra\\u223?e}"};
    // Used to be written in Arial.
    QTest::newRow("text without a font written without one")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f1 Arial;}}a{\\f1 b}}")
        << QByteArrayList{
               "{\\rtf1\\ansi\\ansicpg1252\\deflang1033\n{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}",
               "{\\fs24 a}{\\f0\\fs24 b}"};
    // Used to lose the East Asian font, or put it in place of the Latin one.
    QTest::newRow("east asian and complex script fonts in their slots")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset134 SimSun;}"
               "{\\f2\\fcharset178 Arial Arabic;}}\\rtlch\\af2\\ltrch\\dbch\\f1\\loch\\f0 a}")
        << QByteArrayList{"{\\f0\\fnil\\fcharset0 Arial;}",
                          "{\\f1\\fnil\\fcharset178 Arial Arabic;}",
                          "{\\f2\\fnil\\fcharset134 SimSun;}",
                          "{\\rtlch\\af1\\ltrch\\dbch\\af2\\loch\\f0\\fs24 a}"};
    // Used to be \\u945?\\u8226?: other readers showed Greek in place of the font's glyphs.
    QTest::newRow("symbol fonts' characters as their bytes")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}"
                      "{\\f2\\fcharset2 Wingdings;}}{\\f1 a\\'b7\\'5c}{\\f2 \\'a7}}")
        << QByteArrayList{"{\\f1\\fs24 a\\'b7\\'5c}", "{\\f2\\fs24 \\'a7}"};
    // Used to be lost: a heading no longer kept with its text, widow control off.
    QTest::newRow("paragraph words Qt has no place for")
        << QByteArray(
               "{\\rtf1\\pard\\keepn\\widctlpar\\outlinelevel1 head\\par\\pard\\pagebb b\\par}")
        << QByteArrayList{"\\keepn\\widctlpar\\outlinelevel1 ", "\\pagebb "};
    // Used to be lost: the run's language, for spelling, and its spacing.
    QTest::newRow("character words Qt has no place for")
        << QByteArray("{\\rtf1\\pard{\\lang1031\\expndtw20 Wort} word\\par}")
        << QByteArrayList{"\\lang1031\\expndtw20 Wort}", "{\\fs24  word}"};
    // Hidden text used to lose them.
    QTest::newRow("character words Qt has no place for, on hidden text")
        << QByteArray("{\\rtf1\\pard a{\\lang1031\\kerning0\\v Wort} b\\par}")
        << QByteArrayList{"\\lang1031\\kerning0\\v Wort}"};
    // Used to be lost, the line drawn in the text's colour; the automatic colour is none.
    QTest::newRow("underline colour")
        << QByteArray("{\\rtf1{\\colortbl;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"
                      "{\\ul\\ulc2 a}{\\cf1\\ul\\ulc0 b}\\par}")
        << QByteArrayList{"{\\colortbl ;\\red255\\green0\\blue0;", "\\ul\\ulc1 a}", "\\ul\\cf2 b}"};
    // Lines of a medium or a large gap used to be lost, and not drawn.
    QTest::newRow("borders of thin and thick lines with a wider gap")
        << QByteArray(
               "{\\rtf1\\pard\\brdrt\\brdrthtnlg\\brdrw30\\brdrb\\brdrtnthmg\\brdrw30 a\\par}")
        << QByteArrayList{"\\brdrthtnlg", "\\brdrtnthmg"};
    // Rows of another shape stand in a table of their own, where Qt merges no cell across;
    // the merges down used to be lost.
    QTest::newRow("cells merged down across rows of another shape")
        << QByteArray(
               "{\\rtf1\\trowd\\clvmgf\\cellx1000\\cellx3000\\intbl a\\cell b\\cell\\row"
               "\\trowd\\clvmrg\\cellx1000\\cellx2000\\cellx3000\\intbl\\cell c\\cell d\\cell"
               "\\row\\trowd\\clvmrg\\cellx1000\\cellx2000\\cellx3000\\intbl\\cell e\\cell f"
               "\\cell\\row\\pard g\\par}")
        << QByteArrayList{"\\clvmgf\\cellx1000", "\\clvmrg\\cellx1000\\cellx2000\\cellx3000"};
    // Used to be \\li800\\fi-360: Qt's list indent in place of the file's.
    QTest::newRow("list item indents as read")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\pn\\pnlvlblt}\\li720\\fi-720 "
               "a\\par"
               "{\\*\\pn\\pnlvlblt}\\li1080\\fi-360 b\\par}")
        << QByteArrayList{"\\li720\\fi-720 ", "\\li1080\\fi-360 "};
    // Used to come back at 4/3 of its length, from twips taken for points on the way in and
    // points taken for twips on the way out; an odd twip survives too.
    // Used to be \\ul and \\pnstart1.
    QTest::newRow("underline kinds and list start numbers as read")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\pn\\pnlvlbody\\pndec\\pnstart4}"
               "{\\uldb a}{\\ulw b}{\\ulthdash c}\\par}")
        << QByteArrayList{"\\pnstart4", "\\uldb a}", "\\ulw b}", "\\ulthdash c}"};
    // Used to be written without \\cs, and without \\b0 where the style is bold and the run is
    // not: other readers then showed the style's bold there.
    QTest::newRow("character styles and what a run turns off")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}"
                      "{\\*\\cs10\\additive\\strike Quote;}{\\*\\cs11\\sbasedon10\\b Strong;}}"
                      "{\\cs11\\b a}{\\cs11\\b0\\strike0 b}\\par}")
        << QByteArrayList{"{\\cs11\\f0\\fs24\\b\\strike a}", "{\\cs11\\f0\\fs24\\strike0 b}"};
    // Used to be \\cf0 on every run where the style's base gives the automatic colour, as in
    // LibreOffice's files; a real colour that the run turns off still gets its \\cf0.
    QTest::newRow("a style's automatic colour is no colour to turn off")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
               "{\\stylesheet{\\s0\\cf0 Normal;}{\\s1\\cf1 Red;}{\\s2\\sbasedon1 Red body;}"
               "{\\s3\\sbasedon0 Body;}}\\pard\\plain\\s3 a\\par\\pard\\plain\\s2 {\\cf0 b}\\par}")
        << QByteArrayList{"\\s3 {\\f0\\fs24 a}", "\\s2 {\\f0\\fs24\\cf0 b}"};
    // Used to be \\pn alone: the kept list table numbered nothing in other readers.
    // Each run used to carry every language before it, until the words were too many to
    // keep and the last ones were lost.
    QTest::newRow("a run's language in place of the one before")
        << "{\\rtf1 " + QByteArray("\\lang1033 x\\lang1041 y").repeated(40) + "\\lang2057 z}"
        << QByteArrayList{"{\\fs24\\lang1033 x}{\\fs24\\lang1041 y}{\\fs24\\lang2057 z}"};
    // Used to be \\deflang1033 alone: text that named no language became English.
    QTest::newRow("the document's languages")
        << QByteArray("{\\rtf1\\ansi\\deflang2055\\deflangfe2052\\adeflang1025 a}")
        << QByteArrayList{"\\deflang2055\\deflangfe2052\\adeflang1025"};
    // Used to be laid out by the cells' words, and saved as a page's width in equal parts.
    QTest::newRow("more cells than edges share the row's width")
        << QByteArray("{\\rtf1\\trowd\\cellx3000\\cellx6000\\intbl a\\cell b\\cell c\\cell\\row}")
        << QByteArrayList{"\\cellx2000\\cellx4000\\cellx6000"};
    QTest::newRow("list items name their list and level")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list\\listid7"
                      "{\\listlevel\\levelnfc0\\levelstartat3{\\leveltext\\'02\\'00.;}}"
                      "{\\listlevel\\levelnfc4{\\leveltext\\'02\\'01.;}}}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid7\\ls2}}"
                      "\\ls2 a\\par\\ls2\\ilvl1 b\\par}")
        << QByteArrayList{"\\pnstart3{\\pntxta .}}\\ls2\\ilvl0", "}}\\ls2\\ilvl1",
                          "{\\*\\listoverridetable"};
    // Used to be \\facingp with the first section's words, and no \\headery or \\pgncont.
    QTest::newRow("document and section words in their places")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\facingp\\sectd\\headery500 a\\par"
               "\\sect\\sectd\\pgncont\\headery600\\footery700 b\\par}")
        << QByteArrayList{"\\uc1\\facingp \n\\sectd\\headery500 \n",
                          "\\sect\n\\sectd\\pgncont\\headery600\\footery700 \n"};
    // Each used to lose its \\sect: the second section, of the same words as the first, and
    // the one whose first paragraph is a cell.
    QTest::newRow("two sections of the same words in a row")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}a\\par\\sect\\sectd b\\par"
                      "\\sect\\sectd c\\par}")
        << QByteArrayList{"b}\\par\\sect\\sectd \\pard\\plain {\\f0\\fs24 c}"};
    QTest::newRow("a section that starts with a table")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}a\\par\\sect\\sectd\\sbknone"
                      "\\trowd\\cellx1000\\pard\\intbl x\\cell\\row\\pard b\\par}")
        << QByteArrayList{"a}\\par\\sect\\sectd\\sbknone \\trowd"};
    // Used to be no list: some writers number their list overrides from 0. And an item that
    // gives itself no indent says so, or other readers give it its level's 720.
    QTest::newRow("list override 0, its item without the level's indent")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list"
                      "\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext "
                      "\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}"
                      "{\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls0}}"
                      "\\pard\\ls0\\li0\\fi-360 one\\par}")
        << QByteArrayList{"\\ls0\\ilvl0\\li0\\fi-360 {\\pntext\\f0 1.\\tab}"};
    // Used to be the file's bytes under \\ansicpg1252: "\\'c0\\'e1" read back as "\u00c0\u00e1".
    QTest::newRow("kept text of another code page as \\u")
        << QByteArray(
               "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset0 Arial;}}"
               "a{\\footnote \\'c0\\'e1\\'7b{\\f1 \\'e9}\\u1044\\'c4.}\\par}")
        << QByteArrayList{"{\\footnote\\u1040?\\u1073?\\'7b{\\f0\\'e9}\\u1044\\'c4.}"};
    QTest::newRow("kept text of a multi-byte code page as \\u")
        << QByteArray("{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0 MS Gothic;}}"
                      "a{\\*\\bkmkstart \\'82\\'a0x}{\\*\\bkmkend \\'82\\'a0x}b\\par}")
        << QByteArrayList{"{\\*\\bkmkstart\\u12354?x}{\\*\\bkmkend\\u12354?x}"};
    // Used to be dropped: the next page began where the text ran out.
    QTest::newRow("page breaks")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}a\\par \\page b\\page c\\par}")
        << QByteArrayList{
               "{\\f0\\fs24 a}\\par\n\\page\n\\pard\\plain {\\f0\\fs24 b}\\par\n\\page\n\\pard"};
    // Used to be dropped: the paragraph came back in the flow of the text. \\pard ends the frame.
    QTest::newRow("positioned paragraph's frame words as read")
        << QByteArray("{\\rtf1\\ansi{\\pard\\pvpg\\phpg\\posx2160\\posy3600\\absw4320\\dxfrtext180 "
                      "framed\\par}\\pard after\\par}")
        << QByteArrayList{"\\pard\\plain\\pvpg\\phpg\\posx2160\\posy3600\\absw4320\\dxfrtext180 {",
                          "\\pard\\plain {\\fs24 after}"};
    // Used to be dropped.
    QTest::newRow("tab stops and their leaders as read")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\tx720\\tqc\\tx2000\\tqdec\\tx3001"
               "\\tqr\\tldot\\tx4320 a\\tab b\\par}")
        << QByteArrayList{"\\tx720\\tqc\\tx2000\\tqdec\\tx3001\\tldot\\tqr\\tx4320 "};
    QTest::newRow("paragraph and cell shading as read")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
               "\\cbpat1 a\\par\\pard\\trowd\\clcbpat1\\cellx1000\\intbl b\\cell\\row}")
        << QByteArrayList{"\\pard\\plain\\cbpat1 ", "\\clcbpat1\\cellx1000"};
    QTest::newRow("merged cells as read")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 "
                      "Arial;}}\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000"
                      "\\intbl a\\cell\\cell\\row}")
        << QByteArrayList{"\\clmgf\\cellx1000\\clmrg\\cellx2000"};
    QTest::newRow("rows, cells' borders and padding as read")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
               "\\trowd\\trgaph70\\trleft-70\\trrh-400\\trqc\\trpaddl50\\trpaddfl3"
               "\\trbrdrt\\brdrs\\brdrw10\\trbrdrh\\brdrtriple\\clvertalb\\clbrdrb\\brdrdb\\brdrw15"
               "\\brdrcf1\\clpadt30\\clpadft3\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row}")
        << QByteArrayList{
               "\\trowd\\trgaph70\\trleft-70\\trrh-400\\trqc\\trpaddl50\\trpaddfl3"
               "\\trbrdrt\\brdrs\\brdrw10\\trbrdrh\\brdrtriple"
               "\\clvertalb\\clbrdrb\\brdrdb\\brdrw15\\brdrcf1\\clpadt30\\clpadft3\\cellx1000"
               "\\cellx2000"};
    QTest::newRow("rows of two shapes as rows in a row, the tab distance as read")
        << QByteArray("{\\rtf1\\ansi\\deftab1080{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx1000\\intbl "
                      "a\\cell\\row"
                      "\\trowd\\cellx2000\\intbl b\\cell\\row\\pard c\\par}")
        << QByteArrayList{"\\deftab1080", "\\row\\trowd\\trgaph0\\trleft0\\cellx2000"};
    // The layouts give the borders room in the spacing, which is written back without it.
    QTest::newRow("paragraph borders and spacing as read")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue255;}"
               "\\sb120\\sa60\\brdrb\\brdrdot\\brdrw20\\brsp40\\brdrcf1 a\\par\\pard\\box\\brdrs b"
               "\\par}")
        << QByteArrayList{"\\sb120\\sa60\\brdrb\\brdrdot\\brdrw20\\brsp40\\brdrcf1 ",
                          "\\pard\\plain\\brdrt\\brdrs\\brdrl\\brdrs\\brdrb\\brdrs\\brdrr\\brdrs "};
    // A table in a cell used to be written as its paragraphs.
    QTest::newRow("table in a cell as a nested table")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx4000\\pard\\intbl a\\par"
               "\\itap2 x\\nestcell y\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000"
               "\\nestrow}\\pard\\intbl\\itap1 \\cell\\row}")
        << QByteArrayList{
               "\\intbl\\itap2 {\\f0\\fs24 x}\\nestcell",
               "{\\*\\nesttableprops\\trowd\\trgaph0\\trleft0\\cellx1000\\cellx2000\\nestrow}"
               "{\\nonesttables\\par}",
               "\\cellx4000"};
    // Used to be lost: a header row no longer repeated on each page in other word processors,
    // a row kept on one page broke, and the cells' widths and text flow were gone.
    QTest::newRow("row and cell words Qt has no place for")
        << QByteArray("{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                      "\\trowd\\trhdr\\trkeep\\trftsWidth3\\trwWidth2000\\trcbpat2\\cltxtbrl"
                      "\\clNoWrap\\clftsWidth3\\clwWidth1000\\clcfpat1\\clshdng5000\\cellx1000"
                      "\\clwWidth900\\cellx2000\\intbl a\\cell b\\cell\\row"
                      "\\trowd\\trkeepfollow\\tblind100\\tblindtype3\\cellx1000\\cellx2000"
                      "\\intbl c\\cell d\\cell\\row}")
        << QByteArrayList{"{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}",
                          "\\trowd\\trgaph0\\trleft0\\trhdr\\trkeep\\trftsWidth3\\trwWidth2000"
                          "\\trcbpat1 \\cltxtbrl\\clNoWrap\\clftsWidth3\\clwWidth1000\\clcfpat2"
                          "\\clshdng5000 \\cellx1000\\clwWidth900 \\cellx2000",
                          "\\trowd\\trgaph0\\trleft0\\trkeepfollow\\tblind100\\tblindtype3 "
                          "\\cellx1000\\cellx2000"};
    QTest::newRow("row words of a nested table")
        << QByteArray(
               "{\\rtf1\\ansi\\trowd\\cellx4000\\pard\\intbl\\itap2 x\\nestcell{\\*\\nesttableprops"
               "\\trowd\\trhdr\\cellx1000\\nestrow}\\pard\\intbl\\itap1 \\cell\\row}")
        << QByteArrayList{
               "{\\*\\nesttableprops\\trowd\\trgaph0\\trleft0\\trhdr \\cellx1000\\nestrow}"};
    // Used to be lost: the comment marked a point, not the text it is on.
    QTest::newRow("a comment's range in its place")
        << QByteArray(
               "{\\rtf1\\ansi\\pard Here {\\*\\atrfstart 7}text{\\*\\atrfend 7}{\\*\\atnid M}"
               "\\chatn{\\*\\annotation{\\*\\atnref 7} note} after\\par}")
        << QByteArrayList{"Here }{\\*\\atrfstart 7}{\\fs24 text}{\\*\\atrfend 7}{\\*\\atnid M}"
                          "\\chatn{\\*\\annotation{\\*\\atnref 7} note}"};
    // Used to be lost: other word processors let the text be edited.
    QTest::newRow("protected text") << QByteArray("{\\rtf1\\ansi\\pard{\\protect a} b\\par}")
                                    << QByteArrayList{"{\\fs24\\protect a}{\\fs24  b}"};
    // Used to be lost, text and all.
    QTest::newRow("a shape that is no picture, as read")
        << QByteArray(
               "{\\rtf1\\ansi a{\\shp{\\*\\shpinst\\shpleft0\\shpright900{\\sp{\\sn shapeType}"
               "{\\sv 202}}{\\shptxt box}}{\\shprslt{\\*\\do\\dptxbx{\\dptxbxtext box}}}}b\\par}")
        << QByteArrayList{"a}{\\shp{\\*\\shpinst\\shpleft0\\shpright900{\\sp{\\sn shapeType}{\\sv "
                          "202}}{\\shptxt box}}{\\shprslt{\\*\\do\\dptxbx{\\dptxbxtext box}}}}{"};
    // Used to be both \\listid1000000000: the bound on numbers the reader computes with made
    // two lists one, and a numbered list came back bulleted at the second opening.
    QTest::newRow("list identifiers of ten digits")
        << QByteArray(
               "{\\rtf1\\ansi{\\*\\listtable{\\list{\\listlevel\\levelnfc1{\\leveltext\\'02\\'00.;}"
               "}\\listid1026977971}{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}"
               "\\listid1434134974}}{\\*\\listoverridetable{\\listoverride\\listid1434134974"
               "\\ls1}{\\listoverride\\listid1026977971\\ls2}}\\pard\\ls2 a\\par}")
        << QByteArrayList{"}\\listid1026977971}", "}\\listid1434134974}",
                          "\\listoverride\\listid1434134974\\ls1}",
                          "\\listoverride\\listid1026977971\\ls2}"};
    // Used to be lost: nothing of it showed, so nothing of it was written.
    QTest::newRow("an object whose result shows nothing, as read")
        << QByteArray("{\\rtf1\\ansi a{\\object\\objemb{\\*\\objclass Equation.3}"
                      "{\\*\\objdata 0102ff}{\\result }}b\\par}")
        << QByteArrayList{
               "{\\object\\objemb{\\*\\objclass Equation.3}{\\*\\objdata 0102ff}{\\result}}"};
    QTest::newRow("lengths come back to the twip")
        << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 "
                      "Arial;}}\\li1441\\ri7\\fi-13\\sb1\\sa3\\sl-247 a"
                      "\\par\\trowd\\cellx1001\\cellx2999\\intbl b\\cell c\\cell\\row}")
        << QByteArrayList{"\\li1441\\ri7\\fi-13\\sb1\\sa3\\sl-247 ", "\\cellx1001\\cellx2999"};
}

void RtfWriteBackTest::writesBackWhatWasRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, expected);
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
    rtf::readRtf(document, file);
    const QByteArray rtf = rtf::writeRtf(document);
    for (const QByteArray& fragment : expected) {
        if (!rtf.contains(fragment) && !QByteArray(rtf).replace('\n', "").contains(fragment))
            QFAIL(qPrintable("missing " + fragment + "\nin\n" + rtf));
    }
    QVERIFY(rtf.endsWith("}\n"));
}

void RtfWriteBackTest::openAndSaveKeepTheParagraphsBeforeATable_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("paragraphs");
    const auto fixture = [](const char* name) {
        QFile file(QStringLiteral(TOLVANPAD_TESTS_DIR "/platform/rtf/data/tablefirst/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Was 1: the block Qt keeps before the table was written, one more paragraph each save.
    QTest::newRow("table that opens the document") << fixture("table-opens-the-document.rtf") << 0;
    QTest::newRow("paragraph before the table") << fixture("paragraph-before-the-table.rtf") << 1;
    // Typed here, the empty line shown above the table is the user's.
    QTextDocument typed;
    QTextCursor(&typed).insertTable(1, 2);
    QTest::newRow("table typed at the start") << rtf::writeRtf(typed) << 1;
}

void RtfWriteBackTest::openAndSaveKeepTheParagraphsBeforeATable()
{
    QFETCH(QByteArray, input);
    QFETCH(int, paragraphs);
    QVERIFY(!input.isEmpty());
    QByteArray saved = input;
    for (int round = 1; round <= 2; ++round) {
        QTextDocument document;
        rtf::readRtf(document, saved);
        saved = rtf::writeRtf(document);
        const QByteArray beforeTable = saved.left(saved.indexOf("\\trowd"));
        QVERIFY2(beforeTable.size() < saved.size(), saved.constData());
        // \par marks, not \pard.
        QCOMPARE(beforeTable.count("\\par") - beforeTable.count("\\pard"), paragraphs);
    }
}

// The style sheet gives the East Asian and complex-script fonts, as LibreOffice writes it: its
// files used to come back a third larger, every run with \\rtlch\\af \\ltrch\\dbch\\af \\loch.
void RtfWriteBackTest::slotFontsThatTheStyleGivesAreLeftOut()
{
    const QByteArray input =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset134 SimSun;}{\\f2\\fcharset134 "
        "KaiTi;}}{\\stylesheet{\\s0\\rtlch\\af1\\ltrch\\dbch\\af1\\loch\\f0 Normal;}"
        "{\\s17\\sbasedon0 Text Body;}}"
        "\\pard\\plain\\s17 {\\loch\\f0 a}{\\dbch\\af2\\loch\\f0 b}\\par"
        "\\pard\\plain\\s17 {\\loch\\f0 c}\\par}";
    QTextDocument document;
    rtf::readRtf(document, input);
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat otherStyle = cursor.blockFormat();
    otherStyle.setProperty(rtf::ParagraphStyle, 0);
    cursor.setBlockFormat(otherStyle);
    const QByteArray rtf = rtf::writeRtf(document).replace('\n', "");

    // The fonts of the style left out; a run's own other font kept, and so are the style's
    // fonts once the paragraph has another style.
    QVERIFY2(rtf.contains("\\s17 {\\f0\\fs24 a}{\\dbch\\af"), rtf.constData());
    QVERIFY2(rtf.contains("\\pard\\plain\\s0 {\\rtlch\\af"), rtf.constData());

    QTextDocument reread;
    rtf::readRtf(reread, rtf);
    const auto fonts = [](const QTextDocument& d) {
        QStringList fonts;
        for (QTextBlock block = d.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it)
                fonts << it.fragment().charFormat().stringProperty(rtf::AsianFontFamily) + u'/' +
                             it.fragment().charFormat().stringProperty(rtf::ComplexFontFamily);
        }
        return fonts;
    };
    QCOMPARE(fonts(reread), fonts(document));
    QCOMPARE(fonts(document), QStringList({"SimSun/SimSun", "KaiTi/SimSun", "SimSun/SimSun"}));

    // A copied selection has no style sheet, and a document that the file is inserted into has
    // its own: there the runs keep their fonts' words.
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextDocument copy;
    QTextCursor(&copy).insertFragment(all.selection());
    QTextDocument pasted;
    QTextCursor at(&pasted);
    rtf::insertRtf(at, rtf::writeRtf(copy));
    QCOMPARE(fonts(pasted), fonts(document));

    QByteArray otherSheet = input;
    otherSheet.replace("\\f2\\fcharset134 KaiTi", "\\f2\\fcharset134 SimHei");
    otherSheet.replace("\\dbch\\af1", "\\dbch\\af2");
    QTextDocument host;
    rtf::readRtf(host, otherSheet);
    QTextCursor end(&host);
    end.movePosition(QTextCursor::End);
    rtf::insertRtf(end, input);
    QTextDocument saved;
    rtf::readRtf(saved, rtf::writeRtf(host));
    QCOMPARE(fonts(saved), fonts(host));
    QCOMPARE(fonts(saved).mid(2), QStringList({"SimSun/SimSun", "KaiTi/SimSun", "SimSun/SimSun"}));
}

namespace {

const QByteArray kHostWithStyles =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\stylesheet{\\s0 Normal;}"
    "{\\s1\\b\\fs40 Heading 1;}{\\s2\\i Quote;}{\\*\\cs10\\ul Emphasis;}}"
    "\\pard\\plain\\s1 Host\\par}";
// The same names under other numbers, and numbers that name other styles in the host. Its
// first paragraph joins the host's last.
const QByteArray kInsertedWithStyles =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Courier New;}}"
    "{\\stylesheet{\\s0 Normal;}{\\s3\\fs28 Heading 1;}{\\s1\\qc\\fs32 Title;}"
    "{\\*\\cs11\\b Emphasis;}{\\*\\cs10\\f1 Other;}}"
    "\\pard\\plain first\\par\\pard\\plain\\s3 heading\\par"
    "\\pard\\plain\\s1 title\\par"
    "\\pard\\plain plain {\\cs11 stressed} {\\cs10 other}\\par}";

QTextCursor find(const QTextDocument& document, const QString& text)
{
    return document.find(text, 0,
                         QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
}

QString look(const QTextCharFormat& format)
{
    return QStringList{rtf::fontFamily(format), QString::number(format.fontPointSize()),
                       format.fontWeight() >= QFont::DemiBold ? "bold" : "regular",
                       format.fontItalic() ? "italic" : "upright",
                       format.fontUnderline() ? "underlined" : "plain"}
        .join(u' ');
}

} // namespace

void RtfWriteBackTest::insertedTextKeepsItsStylesByName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("paragraphStyle"); // in the host's numbers; 0 for its normal style
    QTest::addColumn<int>("characterStyle"); // -1 for none
    // Each used to be written with the host's style of the inserted file's number.
    QTest::newRow("a paragraph style the host has under another number") << "heading" << 1 << -1;
    QTest::newRow("a paragraph style the host lacks, whose number is the host's heading")
        << "title" << 0 << -1;
    QTest::newRow("a character style the host has under another number") << "stressed" << 0 << 10;
    QTest::newRow("a character style the host lacks, whose number is the host's emphasis")
        << "other" << 0 << -1;
}

void RtfWriteBackTest::insertedTextKeepsItsStylesByName()
{
    QFETCH(QString, text);
    QFETCH(int, paragraphStyle);
    QFETCH(int, characterStyle);

    QTextDocument alone;
    rtf::readRtf(alone, kInsertedWithStyles);
    const QTextCursor shown = find(alone, text);
    QVERIFY(!shown.isNull());

    QTextDocument host;
    rtf::readRtf(host, kHostWithStyles);
    QTextCursor end(&host);
    end.movePosition(QTextCursor::End);
    rtf::insertRtf(end, kInsertedWithStyles);
    QTextDocument saved;
    const QByteArray rtf = rtf::writeRtf(host);
    rtf::readRtf(saved, rtf);

    const QTextCursor inSaved = find(saved, text);
    QVERIFY2(!inSaved.isNull(), rtf.constData());
    const QTextBlockFormat block = inSaved.block().blockFormat();
    QCOMPARE(block.hasProperty(rtf::ParagraphStyle) ? block.intProperty(rtf::ParagraphStyle) : 0,
             paragraphStyle);
    const QTextCharFormat chars = inSaved.charFormat();
    QCOMPARE(chars.hasProperty(rtf::CharacterStyle) ? chars.intProperty(rtf::CharacterStyle) : -1,
             characterStyle);
    QCOMPARE(look(chars), look(shown.charFormat()));
    QCOMPARE(inSaved.block().blockFormat().alignment(), shown.block().blockFormat().alignment());
}

// A table of contents used to lose its field on save: its entries became plain paragraphs.
void RtfWriteBackTest::aFieldOverParagraphsIsWrittenOnce()
{
    const QByteArray file =
        "{\\rtf1 {\\field{\\*\\fldinst { TOC \\\\o }}{\\fldrslt {One\\tab "
        "{\\field{\\*\\fldinst { PAGEREF _Toc1 \\\\h }}{\\fldrslt 1}}\\par}"
        "{\\field{\\*\\fldinst HYPERLINK \\\\l \"_Toc2\"}{\\fldrslt Two\\tab 2}}\\par}}after\\par}";
    QTextDocument document;
    rtf::readRtf(document, file);
    const QByteArray written = rtf::writeRtf(document);
    QCOMPARE(written.count("TOC"), 1);
    QTextDocument again;
    rtf::readRtf(again, written);
    // Both entries are in the field, the second one's link too; the paragraph after is not.
    QStringList runs;
    for (QTextBlock b = again.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            runs << it.fragment().text() +
                        (f.hasProperty(rtf::FieldInstruction) ? QString("|field") : QString()) +
                        (f.isAnchor() ? "|" + f.anchorHref() : QString());
        }
    QCOMPARE(runs, (QStringList{"One\t1|field", "Two\t2|field|#_Toc2", "after"}));
}

namespace {

// An embedded object's data that no text reader must touch: braces, a backslash, 8-bit bytes.
const QByteArray kObjectData("\\bin8 \x00}\xff{\\\x80\r\n", 14);
const QByteArray kObjectHead = "{\\object\\objemb\\objw1440\\objh720\\objscalex50"
                               "{\\*\\objclass Excel.Sheet.8}{\\*\\objname Sheet1}"
                               "{\\*\\objdata" +
                               kObjectData + "}";

QByteArray picture()
{
    return "{\\pict\\pngblip\\picwgoal1440\\pichgoal720 " +
           snippets::encoded(snippets::sampleImage(), "PNG").toHex() + "}";
}

QByteArray objectFile()
{
    return "{\\rtf1\\ansi a" + kObjectHead + "{\\result " + picture() + "}}b\\par}";
}

} // namespace

// An embedded object used to be written as its picture alone: another word processor could
// no longer open the spreadsheet or equation behind it.
void RtfWriteBackTest::anEmbeddedObjectGoesWithItsPicture_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("objects");
    QTest::addColumn<QByteArray>("goal"); // of the result picture
    QTest::newRow("as read") << "" << 1 << QByteArray("\\picwgoal1440\\pichgoal720");
    QTest::newRow("resized") << "resize" << 1 << QByteArray("\\picwgoal2880\\pichgoal1440");
    QTest::newRow("deleted") << "delete" << 0 << QByteArray();
    // Each copy is an object of its own, as other word processors copy objects.
    QTest::newRow("copied") << "copy" << 2 << QByteArray("\\picwgoal1440\\pichgoal720");
}

void RtfWriteBackTest::anEmbeddedObjectGoesWithItsPicture()
{
    QFETCH(QString, edit);
    QFETCH(int, objects);
    QFETCH(QByteArray, goal);
    QTextDocument document;
    rtf::readRtf(document, objectFile());
    QTextCursor picture = document.find(QString(QChar::ObjectReplacementCharacter));
    QVERIFY(!picture.isNull());
    if (edit == "resize") {
        QTextImageFormat format = picture.charFormat().toImageFormat();
        format.setWidth(format.width() * 2);
        format.setHeight(format.height() * 2);
        picture.setCharFormat(format);
    } else if (edit == "delete") {
        picture.removeSelectedText();
    } else if (edit == "copy") {
        // As a drag within the document carries it: the selection as RTF.
        QTextDocument dragged;
        QTextCursor(&dragged).insertFragment(picture.selection());
        QTextCursor end(&document);
        end.movePosition(QTextCursor::End);
        rtf::insertRtf(end, rtf::writeRtf(dragged));
    }
    const QByteArray written = rtf::writeRtf(document);
    const auto flat = [](QByteArray rtf) { return rtf.replace('\n', ""); };
    QCOMPARE(written.count("\\object"), objects);
    // The binary data whole, line ends and all, and the object around the picture.
    QCOMPARE(written.count(kObjectData), objects);
    QCOMPARE(flat(written).count(flat(kObjectHead + "{\\result {\\pict")), objects);
    if (objects > 0)
        QVERIFY2(flat(written).contains(goal), written.constData());
    QCOMPARE(document.toPlainText().remove(QChar::ObjectReplacementCharacter).left(2), "ab");

    // Saved again, it is the same file.
    QTextDocument again;
    rtf::readRtf(again, written);
    QCOMPARE(rtf::writeRtf(again), written);
}

// Such a field used to be kept whole beside the picture it showed: each save added a copy.
void RtfWriteBackTest::aPictureInAFieldIsWrittenOnce_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("objects");
    QTest::newRow("a picture") << "{\\rtf1\\ansi a{\\field{\\*\\fldinst INCLUDEPICTURE x.png }"
                                  "{\\fldrslt " +
                                      picture() + "}}b\\par}"
                               << 0;
    QTest::newRow("an object") << "{\\rtf1\\ansi a{\\field{\\*\\fldinst EMBED Excel.Sheet.8 }"
                                  "{\\fldrslt " +
                                      kObjectHead + "{\\result " + picture() + "}}}}b\\par}"
                               << 1;
}

void RtfWriteBackTest::aPictureInAFieldIsWrittenOnce()
{
    QFETCH(QByteArray, file);
    QFETCH(int, objects);
    QTextDocument document;
    rtf::readRtf(document, file);
    const QByteArray written = rtf::writeRtf(document);
    QCOMPARE(written.count("{\\pict"), 1);
    QCOMPARE(written.count("\\object"), objects);
    QTextDocument again;
    rtf::readRtf(again, written);
    QCOMPARE(rtf::writeRtf(again), written);
}

QTEST_MAIN(RtfWriteBackTest)
#include "tst_rtfwriteback.moc"
