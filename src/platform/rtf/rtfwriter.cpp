#include "rtfwriter.h"

#include "plaintext.h"
#include "textformats.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QtEndian>

namespace rtf {
namespace {

// Line lengths: a line is broken at the next space past the soft length, and anywhere between
// two tokens past the hard one. Readers ignore the line ends.
constexpr qsizetype kSoftLine = 160;
constexpr qsizetype kHardLine = 240;
constexpr int kPictureBytesPerLine = 64; // 128 hex digits

// Used when the document names no default font; every reader knows it.
constexpr auto kFallbackFont = "Arial";
constexpr double kFallbackPointSize = 12;

// The room a list item's bullet hangs in, in twips.
constexpr int kListIndentTwips = 360;
// Width of the text column for tables whose columns have no fixed width: 6.5 inches.
constexpr int kTableWidthTwips = 9360;

// Every paragraph ends with its mark, the last one too: that is the document's final mark, as
// word processors write it, and readers start no new paragraph after it.
enum class BlockEnd { Paragraph, Cell };

// Each run is a group of its own: independent of the run before, and what some readers need,
// one of which drops the text after a \super that no group end closes.
struct CharInfo
{
    QByteArray open;           // "{", every attribute, and the space that ends the last word
    QByteArray markAttributes; // for an empty paragraph's mark: no raising or lowering
    QString href;
    bool image = false;
};

int twips(double points)
{
    return qRound(points * 20);
}

class Writer
{
public:
    explicit Writer(const QTextDocument& document) : document_(document)
    {
        const QFont font = document.defaultFont();
        defaultFamily_ = font.families().value(0, font.family());
        if (defaultFamily_.isEmpty())
            defaultFamily_ = QString::fromLatin1(kFallbackFont);
        defaultPointSize_ = font.pointSizeF() > 0 ? font.pointSizeF() : kFallbackPointSize;
        fontIndex(defaultFamily_, 0);
        const auto& upper = windows1252UpperHalf();
        for (int i = 0; i < 128; ++i) {
            // The undefined bytes decode to C1 controls, which are written as \u instead.
            if (upper[i] >= 0x100)
                windows1252Specials_.insert(upper[i], char(0x80 + i));
        }
    }

    QByteArray write()
    {
        body_.reserve(document_.characterCount() + document_.characterCount() / 4 + 4096);
        writeFrame(document_.rootFrame());

        QByteArray out;
        out.reserve(body_.size() + 4096);
        out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\n{\\fonttbl";
        for (qsizetype i = 0; i < fonts_.size(); ++i) {
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" +
                   QByteArray::number(fontCharsets_[i]) + ' ';
            out += escapedName(fonts_[i]) + ";}";
            if (i + 1 < fonts_.size())
                out += '\n';
        }
        out += "}\n{\\colortbl ;";
        for (QRgb rgb : colours_) {
            out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" +
                   QByteArray::number(qGreen(rgb)) + "\\blue" + QByteArray::number(qBlue(rgb)) +
                   ';';
        }
        out += "}\n{\\*\\generator Tolvanpad;}\\viewkind4\\uc1\n";
        out += body_;
        out += "}\n";
        return out;
    }

private:
    // Tables and frames -------------------------------------------------------------------

    void writeFrame(const QTextFrame* frame)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (const QTextFrame* child = it.currentFrame()) {
                if (const auto* table = qobject_cast<const QTextTable*>(child))
                    writeTable(table);
                else
                    writeFrame(child);
            } else {
                const QTextBlock block = it.currentBlock();
                writeBlock(block, BlockEnd::Paragraph, false);
            }
        }
    }

    void writeTable(const QTextTable* table)
    {
        const int rows = table->rows(), columns = table->columns();
        const QList<int> edges = columnEdges(table);
        for (int r = 0; r < rows; ++r) {
            lineBreak();
            body_ += "\\trowd\\trgaph108\\trleft0";
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r) {
                    body_ += "\\clvmrg";
                } else if (cell.column() != c) {
                    body_ += "\\clmrg";
                } else {
                    if (cell.rowSpan() > 1)
                        body_ += "\\clvmgf";
                    if (cell.columnSpan() > 1)
                        body_ += "\\clmgf";
                }
                const QBrush background = cell.format().background();
                if (background.style() != Qt::NoBrush)
                    body_ += "\\clcbpat" + QByteArray::number(colourIndex(background.color()));
                body_ += "\\cellx" + QByteArray::number(edges[c]);
                softBreak();
            }
            lineBreak();
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() == r && cell.column() == c) {
                    writeCell(cell);
                } else {
                    body_ += "\\pard\\intbl\\cell";
                    lineBreak();
                }
            }
            body_ += "\\row";
            lineBreak();
        }
    }

    QList<int> columnEdges(const QTextTable* table) const
    {
        const int columns = table->columns();
        const QList<QTextLength> constraints = table->format().columnWidthConstraints();
        QList<int> widths(columns, 0);
        int fixed = 0, variable = 0;
        for (int c = 0; c < columns; ++c) {
            const QTextLength length = constraints.value(c);
            if (length.type() == QTextLength::FixedLength)
                widths[c] = twips(length.rawValue());
            else if (length.type() == QTextLength::PercentageLength)
                widths[c] = qRound(kTableWidthTwips * length.rawValue() / 100);
            if (widths[c] > 0)
                fixed += widths[c];
            else
                ++variable;
        }
        const int share = variable ? qMax(360, (kTableWidthTwips - fixed) / variable) : 0;
        QList<int> edges(columns);
        int edge = 0;
        for (int c = 0; c < columns; ++c) {
            edge += widths[c] > 0 ? widths[c] : share;
            edges[c] = edge;
        }
        return edges;
    }

    // Nested tables are written as the paragraphs they hold, so their text stays in the cell.
    static void collectBlocks(const QTextFrame::iterator& begin, QList<QTextBlock>& blocks)
    {
        for (auto it = begin; !it.atEnd(); ++it) {
            if (const QTextFrame* child = it.currentFrame())
                collectBlocks(child->begin(), blocks);
            else
                blocks.append(it.currentBlock());
        }
    }

    void writeCell(const QTextTableCell& cell)
    {
        QList<QTextBlock> blocks;
        collectBlocks(cell.begin(), blocks);
        if (blocks.isEmpty()) {
            body_ += "\\pard\\intbl\\cell";
            lineBreak();
        }
        for (qsizetype i = 0; i < blocks.size(); ++i)
            writeBlock(blocks[i], i + 1 == blocks.size() ? BlockEnd::Cell : BlockEnd::Paragraph,
                       true);
    }

    // Paragraphs ---------------------------------------------------------------------------

    void writeBlock(const QTextBlock& block, BlockEnd end, bool inTable)
    {
        body_ += blockPrefix(block, inTable);
        if (const QTextList* list = block.textList())
            writeListText(list, block);

        // A copy, not a pointer into charInfos_: the next fragment's lookup may grow the hash.
        QString href;
        int openFormat = -1; // the run whose group is open, if any
        const auto closeRun = [&] {
            if (openFormat >= 0)
                body_ += '}';
            openFormat = -1;
        };
        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            empty = false;
            const int index = fragment.charFormatIndex();
            const CharInfo& info = charInfo(index);
            if (href != info.href) {
                closeRun();
                if (!href.isEmpty())
                    body_ += "}}}";
                if (!info.href.isEmpty())
                    openHyperlink(info.href);
                href = info.href;
            }
            const QString text = fragment.text();
            if (info.image) {
                closeRun();
                const QTextImageFormat image = fragment.charFormat().toImageFormat();
                for (QChar c : text) {
                    if (c == QChar::ObjectReplacementCharacter)
                        writePicture(image);
                }
                continue;
            }
            if (index != openFormat) {
                closeRun();
                softBreak();
                body_ += info.open;
                openFormat = index;
            }
            writeText(text);
        }
        closeRun();
        if (!href.isEmpty())
            body_ += "}}}";
        if (empty)
            body_ += charInfo(block.charFormatIndex()).markAttributes;
        body_ += end == BlockEnd::Cell ? "\\cell" : "\\par";
        lineBreak();
    }

    const QByteArray& blockPrefix(const QTextBlock& block, bool inTable)
    {
        const int key = block.blockFormatIndex() * 2 + (inTable ? 1 : 0);
        auto found = blockPrefixes_.constFind(key);
        if (found != blockPrefixes_.constEnd())
            return *found;

        const QTextBlockFormat format = block.blockFormat();
        QByteArray p = "\\pard\\plain";
        if (inTable)
            p += "\\intbl";
        const QTextList* list = block.textList();
        int left = twips(format.leftMargin()), first = twips(format.textIndent());
        if (list) {
            p += listDestination(list->format());
            // Qt adds the list's indent to the block's margin; other readers want the whole
            // distance in \li, and the bullet's room as a hanging first line.
            left += twips(document_.indentWidth() * qMax(1, list->format().indent()));
            first = -qMin(kListIndentTwips, left);
        }
        switch (format.alignment() &
                (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
        case Qt::AlignRight:
            p += "\\qr";
            break;
        case Qt::AlignHCenter:
            p += "\\qc";
            break;
        case Qt::AlignJustify:
            p += "\\qj";
            break;
        default:
            break;
        }
        const auto number = [&](const char* word, int value) {
            if (value != 0)
                p += word + QByteArray::number(value);
        };
        number("\\li", left);
        number("\\ri", twips(format.rightMargin()));
        number("\\fi", first);
        number("\\sb", twips(format.topMargin()));
        number("\\sa", twips(format.bottomMargin()));
        switch (format.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (qRound(format.lineHeight()) != 100 && format.lineHeight() > 0)
                p += "\\sl" + QByteArray::number(qRound(format.lineHeight() * 2.4)) + "\\slmult1";
            break;
        case QTextBlockFormat::FixedHeight:
            number("\\sl", -twips(format.lineHeight()));
            break;
        case QTextBlockFormat::MinimumHeight:
            number("\\sl", twips(format.lineHeight()));
            break;
        default:
            break;
        }
        p += ' ';
        return *blockPrefixes_.insert(key, p);
    }

    // Lists are written in the older form, which every reader shows, new ones included.
    QByteArray listDestination(const QTextListFormat& format)
    {
        QByteArray p = "{\\*\\pn";
        switch (format.style()) {
        case QTextListFormat::ListDecimal:
            p += "\\pnlvlbody\\pndec";
            break;
        case QTextListFormat::ListLowerAlpha:
            p += "\\pnlvlbody\\pnlcltr";
            break;
        case QTextListFormat::ListUpperAlpha:
            p += "\\pnlvlbody\\pnucltr";
            break;
        case QTextListFormat::ListLowerRoman:
            p += "\\pnlvlbody\\pnlcrm";
            break;
        case QTextListFormat::ListUpperRoman:
            p += "\\pnlvlbody\\pnucrm";
            break;
        default: {
            const Bullet bullet = bulletFor(format.style());
            return p + "\\pnlvlblt\\pnf" + QByteArray::number(bullet.font) +
                   "\\pnindent0{\\pntxtb" + bullet.text + "}}";
        }
        }
        p += "\\pnf0\\pnindent0\\pnstart1";
        if (!format.numberPrefix().isEmpty())
            p += "{\\pntxtb " + escapedName(format.numberPrefix()) + '}';
        p += "{\\pntxta " +
             escapedName(format.numberSuffix().isNull() ? QStringLiteral(".")
                                                        : format.numberSuffix()) +
             "}}";
        return p;
    }

    struct Bullet
    {
        int font;
        QByteArray text;
    };

    Bullet bulletFor(QTextListFormat::Style style)
    {
        switch (style) {
        case QTextListFormat::ListCircle:
            return {fontIndex(QStringLiteral("Courier New"), 0), "o"};
        case QTextListFormat::ListSquare:
            return {fontIndex(QStringLiteral("Wingdings"), 2), "\\'a7"};
        default:
            return {fontIndex(QStringLiteral("Symbol"), 2), "\\'b7"};
        }
    }

    void writeListText(const QTextList* list, const QTextBlock& block)
    {
        const QTextListFormat format = list->format();
        body_ += "{\\pntext";
        switch (format.style()) {
        case QTextListFormat::ListDecimal:
        case QTextListFormat::ListLowerAlpha:
        case QTextListFormat::ListUpperAlpha:
        case QTextListFormat::ListLowerRoman:
        case QTextListFormat::ListUpperRoman:
            body_ += "\\f0 ";
            writeText(list->itemText(block));
            break;
        default: {
            const Bullet bullet = bulletFor(format.style());
            body_ += "\\f" + QByteArray::number(bullet.font) + ' ' + bullet.text;
        }
        }
        body_ += "\\tab}";
    }

    // Characters ---------------------------------------------------------------------------

    const CharInfo& charInfo(int index)
    {
        auto found = charInfos_.constFind(index);
        if (found != charInfos_.constEnd())
            return *found;

        const QTextCharFormat format = formats_.value(index).toCharFormat();
        CharInfo info;
        info.image = format.isImageFormat();
        if (format.isAnchor())
            info.href = format.anchorHref();

        QByteArray p;
        QString family = format.fontFamilies().toStringList().value(0);
        if (family.isEmpty())
            family = format.stringProperty(QTextFormat::FontFamily);
        if (family.isEmpty())
            family = defaultFamily_;
        p += "\\f" + QByteArray::number(fontIndex(family, 0));
        const double size = format.fontPointSize() > 0 ? format.fontPointSize() : defaultPointSize_;
        p += "\\fs" + QByteArray::number(qMax(1, qRound(size * 2)));
        if (format.fontWeight() >= QFont::DemiBold)
            p += "\\b";
        if (format.fontItalic())
            p += "\\i";
        if (format.fontUnderline() || format.underlineStyle() != QTextCharFormat::NoUnderline)
            p += underlineWord(format.underlineStyle());
        if (format.fontStrikeOut())
            p += "\\strike";
        if (format.fontCapitalization() == QFont::AllUppercase)
            p += "\\caps";
        else if (format.fontCapitalization() == QFont::SmallCaps)
            p += "\\scaps";
        if (format.foreground().style() != Qt::NoBrush)
            p += "\\cf" + QByteArray::number(colourIndex(format.foreground().color()));
        if (format.background().style() != Qt::NoBrush) {
            // Shading for readers that take any colour (LibreOffice keeps it in HTML), the
            // highlight for those that know only that.
            const QByteArray index = QByteArray::number(colourIndex(format.background().color()));
            p += "\\chcbpat" + index + "\\highlight" + index;
        }
        info.markAttributes = p + ' ';
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            p += "\\super";
        else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
            p += "\\sub";
        // \up and \dn count half-points.
        const int offset = format.intProperty(BaselineOffsetTwips);
        const int halfPoints = qRound(qAbs(offset) / 10.0);
        if (halfPoints != 0)
            p += (offset > 0 ? "\\up" : "\\dn") + QByteArray::number(halfPoints);
        info.open = '{' + p + ' ';
        return *charInfos_.insert(index, info);
    }

    static QByteArray underlineWord(QTextCharFormat::UnderlineStyle style)
    {
        switch (style) {
        case QTextCharFormat::DashUnderline:
            return "\\uldash";
        case QTextCharFormat::DotLine:
            return "\\uld";
        case QTextCharFormat::DashDotLine:
            return "\\uldashd";
        case QTextCharFormat::DashDotDotLine:
            return "\\uldashdd";
        case QTextCharFormat::WaveUnderline:
            return "\\ulwave";
        default:
            return "\\ul";
        }
    }

    void openHyperlink(const QString& href)
    {
        softBreak();
        QByteArray target;
        for (char c : QUrl(href).toEncoded()) {
            if (c == '"')
                target += "%22";
            else if (c == '\\')
                target += "\\\\\\\\"; // a backslash escaped for the field, then for RTF
            else if (c == '{' || c == '}')
                target += QByteArray("\\") + c;
            else
                target += c;
        }
        if (target.isEmpty())
            target = escapedName(href);
        body_ += "{\\field{\\*\\fldinst{HYPERLINK \"" + target + "\"}}{\\fldrslt{";
    }

    // The hot loop: every character of the document passes here once.
    void writeText(const QString& text)
    {
        const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = s[i];
            if (c >= 0x20 && c < 0x7f) {
                if (c == '\\' || c == '{' || c == '}')
                    body_ += '\\';
                body_ += char(c);
                if (c == ' ' && body_.size() - lineStart_ > kSoftLine)
                    lineBreak();
                continue;
            }
            switch (c) {
            case u'\t':
                body_ += "\\tab ";
                break;
            case QChar::LineSeparator:
                body_ += "\\line ";
                break;
            case QChar::Nbsp:
                body_ += "\\~";
                break;
            case QChar::SoftHyphen:
                body_ += "\\-";
                break;
            case 0x2011: // non-breaking hyphen
                body_ += "\\_";
                break;
            default:
                if (c < 0x20 || c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1 ||
                    c == QChar::ObjectReplacementCharacter)
                    break;
                if (c >= 0xA0 && c <= 0xFF) {
                    appendHexEscape(char(c));
                } else if (auto special = windows1252Specials_.constFind(c);
                           special != windows1252Specials_.constEnd()) {
                    appendHexEscape(*special);
                } else {
                    // \u takes a signed 16-bit number; characters beyond the BMP go as their
                    // two surrogates, each with its own fallback.
                    body_ += "\\u";
                    body_ += QByteArray::number(int(qint16(c)));
                    body_ += '?';
                }
            }
            if (body_.size() - lineStart_ > kHardLine)
                lineBreak();
        }
    }

    void appendHexEscape(char byte)
    {
        static constexpr char digits[] = "0123456789abcdef";
        const auto b = static_cast<unsigned char>(byte);
        const char escape[4] = {'\\', '\'', digits[b >> 4], digits[b & 15]};
        body_.append(escape, 4);
    }

    // Font names and list texts: the same escapes as text, and ';' which ends a table entry.
    QByteArray escapedName(const QString& name)
    {
        QByteArray saved;
        saved.swap(body_);
        const qsizetype savedLineStart = lineStart_;
        lineStart_ = 0;
        writeText(name);
        body_.swap(saved);
        lineStart_ = savedLineStart;
        saved.replace(';', "\\'3b");
        saved.replace('\n', "");
        return saved;
    }

    void lineBreak()
    {
        body_ += '\n';
        lineStart_ = body_.size();
    }

    void softBreak()
    {
        if (body_.size() - lineStart_ > kSoftLine)
            lineBreak();
    }

    // Pictures -----------------------------------------------------------------------------

    void writePicture(const QTextImageFormat& format)
    {
        QByteArray data = format.property(PictureData).toByteArray();
        auto kind = PictureKind(format.intProperty(PictureKindProperty));
        QSize pixels;
        if (!data.isEmpty() && (kind == PictureKind::Png || kind == PictureKind::Jpeg)) {
            QBuffer buffer(&data);
            pixels = QImageReader(&buffer).size();
        } else if (!data.isEmpty() && (kind == PictureKind::Emf || kind == PictureKind::Wmf)) {
            if (kind == PictureKind::Wmf)
                data = withoutPlaceableHeader(data);
        } else {
            // Bitmaps are written as PNG: smaller, and every reader takes it.
            QImage image = kind == PictureKind::Bitmap ? decodeBitmap(data) : resourceImage(format);
            if (image.isNull())
                return;
            pixels = image.size();
            data = encodePng(image);
            kind = PictureKind::Png;
            if (data.isEmpty())
                return;
        }

        double width = format.width(), height = format.height();
        if (pixels.isValid() && !pixels.isEmpty()) {
            // Pixels at 96 per inch, as the screen shows them; one pixel is 3/4 point.
            if (width <= 0 && height <= 0) {
                width = pixels.width() * 0.75;
                height = pixels.height() * 0.75;
            } else if (width <= 0) {
                width = height * pixels.width() / pixels.height();
            } else if (height <= 0) {
                height = width * pixels.height() / pixels.width();
            }
        }
        const int goalWidth = qMax(1, twips(width)), goalHeight = qMax(1, twips(height));

        softBreak();
        body_ += "{\\pict";
        switch (kind) {
        case PictureKind::Jpeg:
            body_ += "\\jpegblip";
            break;
        case PictureKind::Emf:
            body_ += "\\emfblip";
            break;
        case PictureKind::Wmf:
            body_ += "\\wmetafile8";
            break;
        default:
            body_ += "\\pngblip";
        }
        // Metafiles give their size in hundredths of a millimetre, bitmaps in pixels.
        if (!pixels.isValid() || pixels.isEmpty())
            pixels = QSize(qRound(goalWidth * 2540.0 / 1440), qRound(goalHeight * 2540.0 / 1440));
        body_ += "\\picw" + QByteArray::number(pixels.width()) + "\\pich" +
                 QByteArray::number(pixels.height()) + "\\picwgoal" +
                 QByteArray::number(goalWidth) + "\\pichgoal" + QByteArray::number(goalHeight);
        lineBreak();
        appendHex(data);
        body_ += '}';
    }

    void appendHex(const QByteArray& data)
    {
        static constexpr char digits[] = "0123456789abcdef";
        const qsizetype n = data.size();
        const qsizetype lines = (n + kPictureBytesPerLine - 1) / kPictureBytesPerLine;
        const qsizetype start = body_.size();
        body_.resize(start + 2 * n + lines);
        char* out = body_.data() + start;
        const auto* in = reinterpret_cast<const unsigned char*>(data.constData());
        for (qsizetype i = 0; i < n; ++i) {
            *out++ = digits[in[i] >> 4];
            *out++ = digits[in[i] & 15];
            if ((i + 1) % kPictureBytesPerLine == 0 || i + 1 == n)
                *out++ = '\n';
        }
        lineStart_ = body_.size();
    }

    QImage resourceImage(const QTextImageFormat& format) const
    {
        const QVariant resource =
            document_.resource(QTextDocument::ImageResource, QUrl(format.name()));
        if (resource.userType() == QMetaType::QByteArray)
            return QImage::fromData(resource.toByteArray());
        return qvariant_cast<QImage>(resource);
    }

    // A DIB as RTF holds it lacks the file header that Qt's reader wants; add one.
    static QImage decodeBitmap(const QByteArray& data)
    {
        if (data.startsWith("BM"))
            return QImage::fromData(data, "BMP");
        if (data.size() < 40)
            return {};
        const quint32 headerSize = qFromLittleEndian<quint32>(data.constData());
        const quint16 bitCount = qFromLittleEndian<quint16>(data.constData() + 14);
        quint32 colours = qFromLittleEndian<quint32>(data.constData() + 32);
        if (colours == 0 && bitCount <= 8)
            colours = 1u << bitCount;
        const quint32 offset = 14 + headerSize + 4 * colours;
        QByteArray file(14, '\0');
        file[0] = 'B';
        file[1] = 'M';
        qToLittleEndian<quint32>(quint32(14 + data.size()), file.data() + 2);
        qToLittleEndian<quint32>(offset, file.data() + 10);
        return QImage::fromData(file + data, "BMP");
    }

    static QByteArray encodePng(const QImage& image)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "PNG");
        if (!writer.write(image))
            return {};
        return png;
    }

    // RTF's \wmetafile holds the bare metafile, without the 22-byte placeable header.
    static QByteArray withoutPlaceableHeader(const QByteArray& data)
    {
        if (data.size() > 22 && data.startsWith("\xd7\xcd\xc6\x9a"))
            return data.mid(22);
        return data;
    }

    // Tables of fonts and colours --------------------------------------------------------

    int fontIndex(const QString& family, int charset)
    {
        auto found = fontIndexes_.constFind(family);
        if (found != fontIndexes_.constEnd())
            return *found;
        fonts_.append(family);
        fontCharsets_.append(charset);
        return *fontIndexes_.insert(family, int(fonts_.size() - 1));
    }

    int colourIndex(const QColor& colour)
    {
        const QRgb rgb = colour.rgb() & 0xffffff;
        auto found = colourIndexes_.constFind(rgb);
        if (found != colourIndexes_.constEnd())
            return *found;
        colours_.append(rgb);
        return *colourIndexes_.insert(rgb, int(colours_.size())); // 0 is the automatic colour
    }

    const QTextDocument& document_;
    const QList<QTextFormat> formats_ = document_.allFormats();
    QString defaultFamily_;
    double defaultPointSize_ = kFallbackPointSize;
    QHash<char16_t, char> windows1252Specials_;

    QByteArray body_;
    qsizetype lineStart_ = 0;
    QHash<int, CharInfo> charInfos_;
    QHash<int, QByteArray> blockPrefixes_;
    QList<QString> fonts_;
    QList<int> fontCharsets_;
    QHash<QString, int> fontIndexes_;
    QList<QRgb> colours_;
    QHash<QRgb, int> colourIndexes_;
};

} // namespace

QByteArray writeRtf(const QTextDocument& document)
{
    return Writer(document).write();
}

} // namespace rtf
