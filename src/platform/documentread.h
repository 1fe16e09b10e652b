#pragma once

#include "fileformat.h"

#include <QFont>
#include <QString>
#include <QTextOption>
#include <atomic>
#include <exception>
#include <memory>

class QTextDocument;
class QThread;

// What a new document takes over from the one it replaces.
struct DocumentSettings
{
    QFont font;
    QTextOption option;
    qreal margin = 0;
    qreal indentWidth = 0;
    bool designMetrics = false;
    Qt::CursorMoveStyle moveStyle = Qt::LogicalMoveStyle;
    QString styleSheet;
    int maximumBlockCount = 0;
    bool undo = true;

    static DocumentSettings of(const QTextDocument& document);
    void applyTo(QTextDocument& document) const;
};

// Reads a document file into a new document on a thread of its own, so that the window goes on
// painting and answering while a large file is read. The document is handed to the thread that
// started the read.
class DocumentRead
{
public:
    DocumentRead(const QString& path, const DocumentSettings& settings);
    // Stops the read and waits for its thread.
    ~DocumentRead();
    DocumentRead(const DocumentRead&) = delete;
    DocumentRead& operator=(const DocumentRead&) = delete;

    bool finished() const { return m_finished.load(); }
    // How much of the file is read, from 0 to 1.
    double fraction() const { return m_permille.load() / 1000.0; }
    void cancel() { m_cancelled.store(true); }
    // Once finished: the document and how its file was read. Raises the read's PlatformError.
    std::unique_ptr<QTextDocument> take(FileFormat& format);

private:
    void read(const QString& path, const DocumentSettings& settings, QThread* target);
    bool goOn(qint64 done, qint64 total);

    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_finished = false;
    std::atomic<bool> m_cancelled = false;
    std::atomic<int> m_permille = 0;
    std::unique_ptr<QTextDocument> m_document;
    FileFormat m_format = FileFormat::Rtf;
    std::exception_ptr m_failure;
};
