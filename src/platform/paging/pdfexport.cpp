/*
 * Lays the document out for a PDF writer and paints it page by page into a temporary file, which
 * takes the target's place only at the final commit. A failure on the way returns its message
 * early; the uncommitted file is then discarded, so a file already at the path stays as it was.
 */
#include "pdfexport.h"

#include "blockdecorations.h"
#include "pagepainter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

QString exportPdf(QTextDocument& document, const QString& path, const QPageLayout& fallback)
{
    const QPageLayout page = pageLayoutFor(document, fallback);
    // Written beside the target and renamed over it once complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        // This scope ends before the commit, so the painter and the writer are gone when the file
        // is closed and renamed.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Tolvanpad"));
        // The writer paints the whole sheet; the text keeps to the page's margins by itself.
        writer.setPageLayout(QPageLayout(page.pageSize(), page.orientation(), QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("The PDF cannot be started");
        const LaidOutPages pages = layOutPages(document, writer, page);
        const BlockDecorations decorations(document);
        for (int i = 0; i < pages.count; ++i) {
            if (i > 0 && !writer.newPage())
                return QStringLiteral("The PDF refused a new page");
            paintPage(document, painter, i, {Qt::white, Qt::black}, decorations,
                      pages.headersFooters);
        }
        if (!painter.end())
            return QStringLiteral("The PDF could not be finished");
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
