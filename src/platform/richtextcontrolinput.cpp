// What reaches the document from the pointer rather than the keyboard or a command: drops and
// the middle-click paste of the selection.

#include "richtextcontrol.h"
#include "rtf/picture.h"

#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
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

} // namespace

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
    if (m_dropFromSelf) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = plainTextOf(source);
    if (text.isEmpty())
        return;
    if (!m_dropping)
        emit aboutToChangeFromPointer();
    setSelText(text);
}
