#pragma once

#include "fileformat.h"
#include "olecolor.h"

#include <QByteArray>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <optional>

class ModalSeam;
class QIODevice;
class QKeyEvent;
class QMimeData;
class QPrinter;

// The document control: the members the commands reach the document through. Getters over
// a selection that mixes values return nullopt. Positions count a paragraph break and a
// picture as one character each. Failures raise PlatformError.
class RichTextControl : public QTextEdit
{
    Q_OBJECT
public:
    explicit RichTextControl(QWidget* parent = nullptr);

    // Picture files above this many bytes are refused rather than exhausting memory; what
    // LoadFile opens is bounded in rtf/openlimits.h.
    static constexpr qint64 kMaxPictureFileBytes = 64LL * 1024 * 1024;

    QString Text() const;
    void setText(const QString& text);
    QByteArray TextRTF() const;
    void setTextRTF(const QByteArray& rtf);
    // Reads an RTF document in at the caret, which ends up after it.
    void insertRtf(const QByteArray& rtf);
    // Replaces the content with a copy of another document, by way of RTF as a file would.
    void setTextFrom(const QTextDocument& document);

    QString SelText() const;
    void setSelText(const QString& text);
    int SelStart() const;
    void setSelStart(int position);
    int SelLength() const;
    void setSelLength(int length);

    std::optional<OleColor> SelColor() const;
    void setSelColor(OleColor color);
    std::optional<QString> SelFontName() const;
    void setSelFontName(const QString& name);
    std::optional<double> SelFontSize() const;
    void setSelFontSize(double points);
    // Whether setSelFontSize takes the size: one a file can hold, to the nearest half point.
    static bool IsFontSize(double points);
    void setSelFontSize(const QString& points); // decimal text, as the size box gives it

    std::optional<bool> SelBold() const;
    void setSelBold(bool on);
    std::optional<bool> SelItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> SelUnderline() const;
    void setSelUnderline(bool on);
    std::optional<bool> SelStrikeThru() const;
    void setSelStrikeThru(bool on);
    std::optional<bool> SelBulleted() const;
    void setSelBulleted(bool on);

    // 0 left, 1 right, 2 centre (3 reports justified paragraphs read from a file).
    std::optional<int> SelAlignment() const;
    void setSelAlignment(int alignment);
    // Twips; positive raises.
    std::optional<int> SelBaselineOffset() const;
    void setSelBaselineOffset(int twips);

    double RightMargin() const { return m_rightMargin; }
    void setRightMargin(double twips);
    OleColor BackColor() const;
    void setBackColor(OleColor color);
    QFont Font() const;

    // Options: 2 whole word, 4 match case. end < 0: to the end of the document.
    int Find(const QString& text, int start, int end = -1, int options = 0);

    // Reads the file on a thread of its own while the window goes on painting; a read that
    // lasts shows its progress through the seam, where Cancel (or a close request) stops it
    // and leaves the document as it was.
    void LoadFile(const QString& path);
    void setProgressSeam(ModalSeam* seam) { m_progressSeam = seam; }
    // How long a read runs before its progress is shown.
    int progressDelayMs = 1000;
    void SaveFile(const QString& path, FileFormat format = FileFormat::Rtf);
    // Puts the saved bytes into the file being written; tests make it fail part-way.
    std::function<qint64(QIODevice& file, const QByteArray& bytes)> saveWriter;
    // How the last LoadFile read its file.
    FileFormat LoadedFormat() const { return m_loadedFormat; }

    void SelPrint(QPrinter* printer);
    // EmbeddedObjects.Add with only a source path: embeds the picture file at the caret.
    void EmbeddedObjectsAdd(const QString& sourcePath);

    void SetFocus();

    // Whether the file starts like a picture this control embeds; never blocks on a FIFO.
    static bool IsPictureFile(const QString& path);
    // The files a drag carries when they may be dropped: pictures, or one other file.
    static QStringList DroppableFiles(const QMimeData* data);

    double Top() const;
    double Height() const;
    double Width() const;

    // Twips at this widget's logical DPI.
    int twipsToPixelsX(double twips) const;
    double pixelsToTwipsY(int pixels) const;
    double pixelsToTwipsX(int pixels) const;

    static int keyCodeOf(int qtKey);
    static int shiftStateOf(Qt::KeyboardModifiers modifiers);
    // A key with Alt held that the control takes without typing it.
    static bool altTypesNothing(const QKeyEvent& key);
    // 1 left, 2 right, 4 middle.
    static int buttonNumberOf(Qt::MouseButton button);

signals:
    void Change();
    void Click();
    // Raised before the control acts on the key; a handler that sets KeyCode to 0 swallows it.
    void KeyDown(int& KeyCode, int Shift);
    void MouseDown(int Button, int Shift, double x, double y);
    void insertModeChanged();
    // Raised by setText, setTextRTF and LoadFile just before the whole content is replaced;
    // document() is still the old one.
    void aboutToReplaceDocument();
    // Raised just before the pointer changes the document behind the commands' backs: a drop
    // of text, or a middle-click paste of the selection.
    void aboutToChangeFromPointer();
    // Files dropped on the document, with the position they were dropped at. Only drops of
    // pictures, or of one other file, are accepted.
    void filesDropped(const QStringList& paths, int position);
    // Raised once document() is the new one; what watched the old one watches it again.
    void documentReplaced();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    template <typename T, typename Get> std::optional<T> uniformChar(Get get) const;
    template <typename T, typename Get> std::optional<T> uniformBlock(Get get) const;
    void mergeFormat(const QTextCharFormat& format);
    std::unique_ptr<QTextDocument> newDocument() const;
    void adoptDocument(std::unique_ptr<QTextDocument> fresh);
    void wireDocument();
    void replaceWithText(const QString& text);
    void refreshBaselineOffsets();
    void applyRightMargin();
    // Enter: a new paragraph in the format of the one the caret is in.
    void breakParagraph(const QTextCharFormat& typing);

    double m_rightMargin = 0;
    bool m_formatting = false;
    bool m_dropping = false;         // a text drop is under way; its snapshot is taken
    bool m_dropFromSelf = false;     // ... and it was dragged out of this document
    bool m_pressOnSelection = false; // the left button went down on the selection
    FileFormat m_loadedFormat = FileFormat::Rtf;
    ModalSeam* m_progressSeam = nullptr;
    bool m_reading = false; // LoadFile's event loop must not start another read
};
