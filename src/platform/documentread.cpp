/*
 * Loads a file on a worker thread into a fresh document. The constructor starts read(), which
 * picks RTF or plain text from the bytes, fills the document and moves it to the starting thread.
 * Progress and cancel pass through atomics; the document, format and failure are plain members,
 * which take() reads only after waiting for the thread.
 */
#include "documentread.h"

#include "documentfiles.h"
#include "hangingroom.h"
#include "longparagraph.h"
#include "platformerror.h"
#include "rtf/openlimits.h"
#include "rtf/plaintext.h"
#include "rtf/rtfreader.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

namespace {

// Plain text goes in by slices, so that a cancel is noticed between them.
constexpr qsizetype kTextSlice = 1 << 16;

} // namespace

DocumentSettings DocumentSettings::of(const QTextDocument& d)
{
    DocumentSettings s{d.defaultFont(),       d.defaultTextOption(), d.documentMargin(),
                       d.indentWidth(),       d.useDesignMetrics(),  d.defaultCursorMoveStyle(),
                       d.defaultStyleSheet(), d.maximumBlockCount(), d.isUndoRedoEnabled()};
    // A file's own tab distance (\deftab) belongs to that file, not to the next document.
    static const qreal kDefaultTab = QTextDocument().defaultTextOption().tabStopDistance();
    s.option.setTabStopDistance(kDefaultTab);
    return s;
}

void DocumentSettings::applyTo(QTextDocument& d) const
{
    d.setDefaultFont(font);
    d.setDefaultTextOption(option);
    d.setDocumentMargin(margin);
    d.setIndentWidth(indentWidth);
    d.setUseDesignMetrics(designMetrics);
    d.setDefaultCursorMoveStyle(moveStyle);
    d.setDefaultStyleSheet(styleSheet);
    // Setting a block limit turns undo off in Qt, so the undo setting has to follow it.
    d.setMaximumBlockCount(maximumBlockCount);
    d.setUndoRedoEnabled(undo);
}

DocumentRead::DocumentRead(const QString& path, const DocumentSettings& settings)
{
    QThread* target = QThread::currentThread();
    // Path and settings are captured by value, as the caller's objects may be gone before the
    // thread ends.
    m_thread.reset(QThread::create([this, path, settings, target] {
        read(path, settings, target);
        m_finished.store(true);
    }));
    m_thread->start();
}

DocumentRead::~DocumentRead()
{
    cancel();
    m_thread->wait();
}

bool DocumentRead::goOn(qint64 done, qint64 total)
{
    // A total of zero leaves the progress as it was and avoids the division; 1 of 4 stores 250,
    // which fraction() returns as 0.25.
    if (total > 0)
        m_permille.store(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)));
    return !m_cancelled.load();
}

void DocumentRead::read(const QString& path, const DocumentSettings& settings, QThread* target)
{
    try {
        const QByteArray bytes = readDocumentFile(path, [](qint64 size, const QByteArray& head) {
            if (QString refusal = rtf::fileSizeRefusal(size); !refusal.isEmpty())
                return refusal;
            return rtf::looksLikeRtf(head) ? QString() : rtf::textSizeRefusal(size);
        });
        auto document = std::make_unique<QTextDocument>();
        settings.applyTo(*document);
        // No undo steps are recorded while the document is filled; the wanted setting returns once
        // the content is in.
        document->setUndoRedoEnabled(false);
        if (rtf::looksLikeRtf(bytes)) {
            m_format = FileFormat::Rtf;
            rtf::readRtf(*document, bytes,
                         [this](qint64 done, qint64 total) { return goOn(done, total); });
            // The reader stops adding text past the limit, so a longer document shows here.
            if (const QString refusal = rtf::documentSizeRefusal(document->characterCount() - 1);
                !refusal.isEmpty())
                fileError(path, refusal, errors::DeviceIoError);
        } else {
            m_format = FileFormat::Text;
            const QString text = rtf::decodePlainText(bytes);
            if (const QString refusal = rtf::documentSizeRefusal(text.size()); !refusal.isEmpty())
                fileError(path, refusal, errors::DeviceIoError);
            QTextCursor c(document.get());
            c.beginEditBlock();
            for (qsizetype at = 0; at < text.size() && goOn(at, text.size());) {
                // For 100,000 characters the slices are 65,536 and 34,464; a high surrogate at
                // index 65,535 makes the first one 65,537.
                qsizetype n = std::min(kTextSlice, text.size() - at);
                if (at + n < text.size() && text.at(at + n - 1).isHighSurrogate())
                    ++n; // a pair stays whole
                c.insertText(text.mid(at, n), QTextCharFormat());
                at += n;
            }
            c.endEditBlock();
        }
        // Both branches can stop early on a cancel, and this throw keeps the partial document from
        // being handed out.
        if (m_cancelled.load())
            throw PlatformError(errors::CancelSelected, QStringLiteral("Cancel was selected."));
        document->setUndoRedoEnabled(settings.undo);
        giveHangingLinesRoom(*document);
        analyseLongParagraphs(*document);
        // A QObject can only be pushed away from the thread it lives in, so the move happens here,
        // after the last edit.
        document->moveToThread(target);
        m_document = std::move(document);
    } catch (...) {
        // An exception leaving the thread function would end the program, so it is kept for take()
        // to rethrow.
        m_failure = std::current_exception();
    }
}

std::unique_ptr<QTextDocument> DocumentRead::take(FileFormat& format)
{
    m_thread->wait();
    if (m_failure)
        std::rethrow_exception(m_failure);
    format = m_format;
    return std::move(m_document);
}
