// What reaches the document from the pointer rather than the keyboard or a command: drops and
// the middle-click paste of the selection.

#include "richtextcontrol.h"
#include "rtf/picture.h"
#include "rtf/rtfreader.h"
#include "rtf/rtfwriter.h"

#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QUrl>
#include <algorithm>

namespace {

// The local files a drag carries; none when it carries anything else as well.
QStringList localFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        paths << url.toLocalFile();
    }
    return paths;
}

// Another program's text goes in as Paste puts the clipboard's: characters only.
QString plainTextOf(const QMimeData* data)
{
    QString text = data ? data->text() : QString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

// Text dragged or selected in the document carries its formatting only for this program; other
// programs get characters, as from the clipboard. Made only when asked for: the X selection
// takes one at every change of the selection.
const QString kOwnFragment = QStringLiteral("application/x-tolvanpad-rtf");

class SelectionData : public QMimeData
{
public:
    explicit SelectionData(const QTextCursor& selection)
        : m_fragment(selection.selection()), m_text(selection.selectedText())
    {
    }
    QStringList formats() const override { return {QStringLiteral("text/plain"), kOwnFragment}; }
    bool hasFormat(const QString& mime) const override { return formats().contains(mime); }

protected:
    QVariant retrieveData(const QString& mime, QMetaType) const override
    {
        if (mime == kOwnFragment) {
            QTextDocument doc;
            QTextCursor(&doc).insertFragment(m_fragment);
            return rtf::writeRtf(doc);
        }
        if (mime == QLatin1String("text/plain")) {
            QString text = m_text;
            for (QChar& c : text)
                if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
                    c = u'\n';
            return text.remove(QChar::ObjectReplacementCharacter);
        }
        return {};
    }

private:
    QTextDocumentFragment m_fragment;
    QString m_text;
};

} // namespace

QMimeData* RichTextControl::createMimeDataFromSelection() const
{
    // A drag out of the selection that ends as a move takes the text away without asking:
    // the snapshot comes as it starts.
    if (m_pressOnSelection && (QGuiApplication::mouseButtons() & Qt::LeftButton))
        emit const_cast<RichTextControl*>(this)->aboutToChangeFromPointer();
    return new SelectionData(textCursor());
}

bool RichTextControl::IsPictureFile(const QString& path)
{
    // Opening a FIFO would wait for a writer.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return rtf::sniffPicture(file.read(64 * 1024)).has_value();
}

QStringList RichTextControl::DroppableFiles(const QMimeData* data)
{
    QStringList files = localFiles(data);
    // Pictures go in where they are dropped; any other file is opened, so only one at a time.
    if (files.size() > 1 && !std::all_of(files.begin(), files.end(), IsPictureFile))
        files.clear();
    return files;
}

bool RichTextControl::canInsertFromMimeData(const QMimeData* source) const
{
    if (!localFiles(source).isEmpty())
        return !DroppableFiles(source).isEmpty();
    return QTextEdit::canInsertFromMimeData(source);
}

void RichTextControl::dropEvent(QDropEvent* e)
{
    if (!localFiles(e->mimeData()).isEmpty()) {
        // The drop caret goes, as when a drag leaves.
        QDragLeaveEvent leave;
        QTextEdit::dragLeaveEvent(&leave);
        const QStringList files = DroppableFiles(e->mimeData());
        if (files.isEmpty()) {
            e->ignore();
            return;
        }
        const int position = cursorForPosition(e->position().toPoint()).position();
        e->acceptProposedAction();
        emit filesDropped(files, position);
        return;
    }
    m_dropping = true;
    m_dropFromSelf = e->source() == this || e->source() == viewport();
    // A move takes the dragged text away before the drop puts it in: the snapshot comes first.
    if (m_dropFromSelf || !plainTextOf(e->mimeData()).isEmpty())
        emit aboutToChangeFromPointer();
    QTextEdit::dropEvent(e);
    m_dropping = false;
    m_dropFromSelf = false;
}

void RichTextControl::insertFromMimeData(const QMimeData* source)
{
    // Text moved or copied within the document keeps its formatting.
    if (m_dropFromSelf && source->hasFormat(kOwnFragment)) {
        QTextCursor at = textCursor();
        rtf::insertRtf(at, source->data(kOwnFragment));
        setTextCursor(at);
        return;
    }
    const QString text = plainTextOf(source);
    if (text.isEmpty())
        return;
    if (!m_dropping)
        emit aboutToChangeFromPointer();
    setSelText(text);
}
