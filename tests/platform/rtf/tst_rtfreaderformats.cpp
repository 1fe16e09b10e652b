// Small RTF snippets of formatting, one construct each: characters, paragraphs, lists and
// tables.

#include "rtfsnippets.h"

class TestRtfReaderFormats : public QObject
{
    Q_OBJECT

private slots:
    void readsFormat_data();
    void readsFormat() { snippets::readsSnippet(); }
};

void TestRtfReaderFormats::readsFormat_data()
{
    using namespace snippets;
    addColumns();
    // Character formatting
    row("bold", "a{\\b b}c", "abc", 1, "bold", true);
    row("bold ends with its group", "a{\\b b}c", "abc", 2, "bold", false);
    row("bold off", "\\b a\\b0 b", "ab", 1, "bold", false);
    row("plain", "\\b\\i a\\plain b", "ab", 1, "bold", false);
    row("italic", "\\i a", "a", 0, "italic", true);
    row("underline", "\\ul a", "a", 0, "underline", int(QTextCharFormat::SingleUnderline));
    row("underline double", "\\uldb a", "a", 0, "underline", int(QTextCharFormat::SingleUnderline));
    row("underline dotted", "\\uld a", "a", 0, "underline", int(QTextCharFormat::DotLine));
    row("underline wave", "\\ulwave a", "a", 0, "underline", int(QTextCharFormat::WaveUnderline));
    row("underline none", "\\ul a\\ulnone b", "ab", 1, "underline", 0);
    // Qt shows these as its nearest; the file's kind used to be lost.
    row("double underline's kind kept", "\\uldb a", "a", 0, "underlineKind",
        int(rtf::UnderlineKind::Double));
    row("word underline's kind kept", "\\ulw a", "a", 0, "underlineKind",
        int(rtf::UnderlineKind::Words));
    row("underline kind ends with the underline", "\\ulw a\\ulnone\\ul b", "ab", 1, "underlineKind",
        0);
    row("underline off", "\\ul a\\ul0 b", "ab", 1, "underline", 0);
    row("strike", "\\strike a", "a", 0, "strike", true);
    row("double strike", "\\striked1 a", "a", 0, "strike", true);
    row("font", "\\f1 a", "a", 0, "family", "Arial");
    row("default font", "a", "a", 0, "family", "Times New Roman");
    row("plain takes the default font", "\\f1\\plain a", "a", 0, "family", "Times New Roman");
    row("font's kind, pitch and character set kept", "\\f3 a", "a", 0, "fontTraits", "0 0 134");
    row("font's kind", "\\f1 a", "a", 0, "fontTraits", "2 0 0");
    // \\f after \\dbch used to replace the Latin font with the East Asian one.
    row("east asian font slot", "\\f1\\dbch\\f3 a", "a", 0, "family", "Arial");
    row("east asian font", "\\f1\\dbch\\f3 a", "a", 0, "asianFamily", "SimSun");
    row("east asian font by af", "\\hich\\af1\\dbch\\af3\\loch\\f1 a", "a", 0, "asianFamily",
        "SimSun");
    row("complex script font", "\\rtlch\\af6\\ltrch\\f1 a", "a", 0, "complexFamily", "Arial Cyr");
    row("document with a default font", "a", "a", 0, "noDefaultFont", false);
    row("size", "\\fs36 a", "a", 0, "size", 18.0);
    row("default size", "a", "a", 0, "size", 12.0);
    row("colour", "\\cf1 a", "a", 0, "colour", "#ff0000");
    row("automatic colour", "\\cf1 a\\cf0 b", "ab", 1, "colour", "auto");
    row("background", "\\cb2 a", "a", 0, "background", "#0000ff");
    row("highlight", "\\highlight1 a", "a", 0, "background", "#ff0000");
    row("raised", "\\up6 a", "a", 0, "offset", 60);
    row("raised in Qt's terms", "\\fs20\\up10 a", "a", 0, "qtOffset", 50);
    row("lowered", "\\dn4 a", "a", 0, "offset", -40);
    row("superscript", "\\super a", "a", 0, "vertical", int(QTextCharFormat::AlignSuperScript));
    row("subscript", "\\sub a", "a", 0, "vertical", int(QTextCharFormat::AlignSubScript));
    row("no super or sub", "\\super a\\nosupersub b", "ab", 1, "vertical", 0);
    row("superscript on, subscript off", "\\super\\sub0 a", "a", 0, "vertical",
        int(QTextCharFormat::AlignSuperScript));
    row("capitals", "\\caps a", "a", 0, "caps", int(QFont::AllUppercase));
    row("small capitals", "\\scaps a", "a", 0, "caps", int(QFont::SmallCaps));
    // \\caps0 used to turn small capitals off too.
    row("small capitals on, capitals off", "\\caps\\scaps\\caps0 a", "a", 0, "caps",
        int(QFont::SmallCaps));
    row("capitals on, small capitals off", "\\scaps\\caps\\scaps0 a", "a", 0, "caps",
        int(QFont::AllUppercase));
    row("hidden text left out", "a{\\v secret}b", "ab");
    // Paragraph formatting
    row("left aligned", "\\ql a", "a", 0, "alignment", int(Qt::AlignLeft));
    row("right aligned", "\\qr a", "a", 0, "alignment", int(Qt::AlignRight));
    row("centred", "\\qc a", "a", 0, "alignment", int(Qt::AlignHCenter));
    row("justified", "\\qj a", "a", 0, "alignment", int(Qt::AlignJustify));
    // Lengths used to come out at 72/96 of their size: twips taken for points.
    row("indents and spacing", "\\li720\\ri360\\fi-180\\sb240\\sa120 a", "a", 0, "margins",
        "48 24 -12 16 8");
    // Some writers give only the indents at the paragraph's start and end; they were dropped.
    row("start and end indents", "\\lin720\\rin360 a", "a", 0, "margins", "48 24 0 0 0");
    row("left and right indents over start and end", "\\lin720\\li360\\ri0\\rin360 a", "a", 0,
        "margins", "24 0 0 0 0");
    row("one inch of indent is 96 of the document's units", "\\li1440 a", "a", 0, "margins",
        "96 0 0 0 0");
    row("paragraph format at its end applies", "a\\qc\\par", "a", 0, "alignment",
        int(Qt::AlignHCenter));
    row("pard resets", "\\qc a\\par\\pard b", "a\nb", 2, "alignment", int(Qt::AlignLeft));
    // Tab stops used to be dropped: text after a tab went to Qt's default stops.
    row("tab stops of every kind", "\\tx720\\tqc\\tx2160\\tqr\\tldot\\tx4320\\tqdec\\tx5760 a", "a",
        0, "tabs",
        QString("48 %1, 144 %2, 288 %3, 384 %4 leaders 0010")
            .arg(int(QTextOption::LeftTab))
            .arg(int(QTextOption::CenterTab))
            .arg(int(QTextOption::RightTab))
            .arg(int(QTextOption::DelimiterTab)));
    // Both used to be dropped.
    row("paragraph shading", "\\cbpat2 a", "a", 0, "shading", "#0000ff none");
    row("cell shading", "\\trowd\\clcbpat1\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row",
        "\na\nb\n", 1, "shading", "none #ff0000");
    // Merged cells used to stay apart, each with its own borders.
    row("cells merged across",
        "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\intbl a\\cell\\cell b\\cell\\row",
        "\na\nb\n", 1, "span", "1x2");
    row("cells merged down",
        "\\trowd\\clvmgf\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row"
        "\\trowd\\clvmrg\\cellx1000\\cellx2000\\intbl\\cell c\\cell\\row",
        "\na\nb\nc\n", 1, "span", "2x1");
    // Used to shade the cell: Qt keeps a cell's shading where its first paragraph keeps its
    // mark's background.
    row("a paragraph mark's background shades no cell",
        "\\trowd\\cellx1000\\cellx2000\\intbl\\chcbpat1 a\\cell b\\cell\\row", "\na\nb\n", 1,
        "shading", "none none");
    row("cell shading is the cell's own",
        "\\trowd\\clcbpat1\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row", "\na\nb\n", 3,
        "shading", "none none");
    row("tab stops end with the paragraph", "\\tx720 a\\par\\pard b", "a\nb", 2, "tabs",
        " leaders ");
    // Both used to come back left-aligned with no margins.
    row("last paragraph without par keeps its format", "a\\par\\pard\\qc\\li720 b", "a\nb", 2,
        "margins", "48 0 0 0 0");
    row("last paragraph format in its own group", "a\\par{\\pard\\qr b}", "a\nb", 2, "alignment",
        int(Qt::AlignRight));
    row("paragraph style", "\\pard\\s1 a", "a", 0, "alignment", int(Qt::AlignHCenter));
    // Other readers show a style's own size, weight, slant, underline, colour, font, spacing
    // and indents only where the text repeats them (a style's own size used to give 16 pt).
    row("paragraph style's own size shows only when repeated", "\\pard\\s1 a", "a", 0, "size",
        12.0);
    row("paragraph style's own size repeated", "\\pard\\s1\\fs32 a", "a", 0, "size", 16.0);
    row("paragraph style takes its base's bold", "\\pard\\s3 a", "a", 0, "bold", true);
    row("paragraph style's own indent shows only when repeated", "\\pard\\s3 a", "a", 0, "margins",
        "0 0 0 0 0");
    row("paragraph style takes its base's alignment", "\\pard\\s3 a", "a", 0, "alignment",
        int(Qt::AlignHCenter));
    // Used to come from the base: a heading based on Normal had Normal's space after.
    row("paragraph style's base's indents and spacing do not show", "\\pard\\s6 a", "a", 0,
        "margins", "0 0 0 0 0");
    // A character style used to reset the run: bold text came back plain.
    row("character style keeps the run's own formatting", "\\b\\cs2 a", "a", 0, "bold", true);
    row("character style's own strike-through", "\\cs4 a", "a", 0, "strike", true);
    row("character style takes its base's italic", "\\cs4 a", "a", 0, "italic", true);
    row("character style ends with plain", "\\cs4 a\\plain b", "ab", 1, "strike", false);
    // Lists
    row("legacy bullet", "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}a\\par", "a", 0,
        "list", QString("%1/0").arg(int(QTextListFormat::ListDisc)));
    row("legacy numbers", "{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}a\\par", "a", 0, "list",
        QString("%1/0").arg(int(QTextListFormat::ListDecimal)));
    // Used to be bullets: the list that \\ls names is not in the file.
    row("legacy numbers where the list named is not defined",
        "{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}\\ls3 a\\par", "a", 0, "list",
        QString("%1/0").arg(int(QTextListFormat::ListDecimal)));
    row("list 0 not defined is no list", "\\ls0 a\\par", "a", 0, "list", "none");
    // Used to be a numbered item: the \\pndec of a continued paragraph made it one.
    row("legacy continued paragraph is no item",
        "{\\*\\pn\\pnlvlcont\\ilvl0\\ls0\\pnrnot0\\pndec}a\\par", "a", 0, "list", "none");
    row("legacy items share a list", "{\\*\\pn\\pnlvlblt}a\\par{\\*\\pn\\pnlvlblt}b\\par", "a\nb",
        2, "sameList", true);
    row("list table bullet", BulletList + "{\\listtext\\'b7\\tab}\\ls1 a\\par", "a", 0, "list",
        QString("%1/0").arg(int(QTextListFormat::ListDisc)));
    // A list item's text stands at its \\li: Qt's list indent of 40 px a level used to put it
    // there at the least, 40 px for \\li360.
    row("list item stands at its own indent", BulletList + "\\li360\\fi-360\\ls1 a\\par", "a", 0,
        "listItemLeft", 24.0);
    row("list item's indent is the file's", BulletList + "\\li720\\fi-360\\ls1 a\\par", "a", 0,
        "listItemLeft", 48.0);
    row("list item at a level of its own", BulletList + "\\li2100\\fi-360\\ls1\\ilvl1 a\\par", "a",
        0, "listItemLeft", 140.0);
    row("legacy list item indent", "{\\*\\pn\\pnlvlblt}\\li1200\\fi-360 a\\par", "a", 0,
        "listItemLeft", 80.0);
    row("list table level", BulletList + "\\ls1\\ilvl1 a\\par", "a", 0, "list",
        QString("%1/1").arg(int(QTextListFormat::ListLowerAlpha)));
    // Qt numbers every list from 1; the start used to be lost.
    // Both used to show as "1." and as a disc.
    // Only the level's own number used to show: "ii." for "1.ii.".
    row("outline numbers show the level above",
        OutlineList + "\\ls1 a\\par\\ls1\\ilvl1 b\\par\\ls1\\ilvl1 c\\par", "a\nb\nc", 4,
        "listText", "1.ii.");
    row("outline numbers follow the level above",
        OutlineList + "\\ls1 a\\par\\ls1\\ilvl1 b\\par\\pard\\ls1 c\\par\\ls1\\ilvl1 d\\par",
        "a\nb\nc\nd", 6, "listText", "2.i.");
    // The texts around a number of the older kind used to be dropped: "1." for "(1)".
    row("legacy list number's texts", "{\\*\\pn\\pnlvlbody\\pndec{\\pntxtb (}{\\pntxta )}}a\\par",
        "a", 0, "listText", "(1)");
    row("list number's own prefix and suffix", ShapedList + "\\ls1 a\\par", "a", 0, "listText",
        "(1)");
    row("list bullet's nearest shape", ShapedList + "\\ls2 a\\par", "a", 0, "list",
        QString("%1/0").arg(int(QTextListFormat::ListCircle)));
    // Every bullet Qt has no shape for showed as a disc.
    row("list bullet's own character", ShapedList + "\\ls3 a\\par", "a", 0, "listText",
        QString(QChar(0x2013)));
    row("list bullet of a symbol font a disc", "{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}a\\par", "a", 0,
        "listText", QString(QChar(0x2022)));
    // Read in the paragraph's Chinese code page, the bullet's byte was no character at all.
    row("legacy bullet in its own font's code page",
        "\\f3{\\*\\pn\\pnlvlblt\\pnf10{\\pntxtb\\'b7}}a\\par", "a", 0, "listText",
        QString(QChar(0x2022)));
    row("list table start number kept", BulletList + "\\ls3 a\\par", "a", 0, "listStart", 5);
    // Word's list identifiers run to ten digits: clamped, they were all one, and the last list
    // defined stood for every list (pandoc/list_complex.rtf numbered 1, 2 for 7, 8).
    row("list table's long identifiers kept apart",
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat7{\\leveltext\\'02\\'00.;}}"
        "\\listid1306352145}{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
        "\\listid1517575639}}{\\*\\listoverridetable{\\listoverride\\listid1306352145\\ls9}}"
        "\\ls9 a\\par",
        "a", 0, "listStart", 7);
    row("list table start number shows", BulletList + "\\ls3 a\\par\\ls3 b\\par", "a\nb", 2,
        "listText", "6.");
    row("legacy list start number kept", "{\\*\\pn\\pnlvlbody\\pndec\\pnstart4}a\\par", "a", 0,
        "listStart", 4);
    row("list table numbers", BulletList + "\\ls2 a\\par", "a", 0, "list",
        QString("%1/0").arg(int(QTextListFormat::ListDecimal)));
    row("list continues after other text", BulletList + "\\ls2 a\\par\\pard b\\par\\ls2 c\\par",
        "a\nb\nc", 4, "sameList", true);
    row("undefined list shows bullets", "\\ls9 a\\par", "a", 0, "list",
        QString("%1/0").arg(int(QTextListFormat::ListDisc)));
    row("pard ends the list", BulletList + "\\ls1 a\\par\\pard b", "a\nb", 2, "list", "none");
    // Tables
    row("table", "x\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard c",
        "x\na\nb\nc", 2, "table", "1x2");
    row("table rows",
        "x\\par\\trowd\\cellx1000\\intbl a\\cell\\row\\trowd\\cellx1000\\intbl b\\cell\\row",
        "x\na\nb\n", 4, "table", "2x1");
    // An empty paragraph ended by \\cell used to lose its alignment, indents and spacing.
    row("empty cell keeps its paragraph format",
        "\\trowd\\cellx1000\\pard\\plain\\intbl\\qj\\li720\\sb120 \\f0\\fs24 \\cell\\row", "\n\n",
        1, "margins", "48 0 0 8 0");
    row("empty last paragraph of a cell kept",
        "\\trowd\\cellx1000\\pard\\intbl a\\par\\qc\\cell\\row", "\na\n\n", 3, "alignment",
        int(Qt::AlignHCenter));
    row("text after table", "x\\par\\trowd\\cellx1000\\intbl a\\cell\\row\\pard b", "x\na\nb", 4,
        "table", "none");
    // Qt keeps a block before a table that starts the document.
    row("table first", "\\trowd\\cellx1000\\intbl a\\cell\\row", "\na\n", 1, "table", "1x1");
    // Qt's tables have one set of columns: the second row used to take the first one's.
    row("rows of another shape make another table",
        "\\trowd\\cellx1000\\intbl a\\cell\\row\\trowd\\cellx2000\\intbl b\\cell\\row\\pard c",
        "\na\n\nb\nc", 4, "table", "1x1");
    // Each used to be dropped: every table had the same thin borders and padding.
    row("row gap pads the cells, the table stands out by it",
        "\\trowd\\trgaph108\\trleft-108\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row",
        "\na\nb\n", 1, "cell", "pad 0 5.4 0 5.4 border 0/0 0/0 0/0 0/0 table -10.8");
    row("cell padding, Word's left and top swapped",
        "\\trowd\\trpaddl40\\trpaddfl3\\clpadt60\\clpadft3\\clpadl20\\clpadfl3\\clpadb80\\cellx1000"
        "\\intbl a\\cell\\row",
        "\na\n", 1, "cell", "pad 1 3 4 0 border 0/0 0/0 0/0 0/0 table -2");
    row("cell borders, and the row's where the cell has none",
        "\\trowd\\trbrdrl\\brdrs\\brdrw20\\trbrdrv\\brdrdot\\brdrw10\\clbrdrt\\brdrdb\\brdrw10"
        "\\clbrdrb\\brdrdash\\brdrw40\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row",
        "\na\nb\n", 1, "cell",
        QString("pad 0 0 0 0 border 1.5/%1 1/%2 2/%3 0.5/%4 table 0")
            .arg(int(QTextFrameFormat::BorderStyle_Double))
            .arg(int(QTextFrameFormat::BorderStyle_Solid))
            .arg(int(QTextFrameFormat::BorderStyle_Dashed))
            .arg(int(QTextFrameFormat::BorderStyle_Dotted)));
    // The look went to the paragraph after the inner table, and the cell had none.
    row("cell that starts with a table has its look",
        "\\trowd\\trgaph100\\cellx4000\\pard\\intbl\\itap2 x\\nestcell{\\*\\nesttableprops\\trowd"
        "\\cellx1000\\nestrow}\\pard\\intbl\\itap1 a\\cell\\row",
        "\n\nx\na\n", 4, "cell", "pad 0 5 0 5 border 0/0 0/0 0/0 0/0 table -5");
    row("nested table",
        "\\trowd\\cellx4000\\pard\\intbl a\\par\\itap2 x\\nestcell y\\nestcell{\\*\\nesttableprops"
        "\\trowd\\cellx1000\\cellx2000\\nestrow}\\pard\\intbl\\itap1 \\cell\\row",
        "\na\nx\ny\n\n", 3, "nested", 2);
}

QTEST_MAIN(TestRtfReaderFormats)
#include "tst_rtfreaderformats.moc"
