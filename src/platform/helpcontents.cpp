/*
 * Loads the contents page into a QTextDocument and turns its list items into topics, one for the
 * first link of each; paragraphs outside lists and items without a link are passed over.
 */
#include "helpcontents.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

// The first link of a paragraph, with its text.
bool firstLink(const QTextBlock& block, QString& title, QString& href)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QTextCharFormat format = f.charFormat();
        // An anchor without an href is a named target in the page, not a link.
        if (!format.isAnchor() || format.anchorHref().isEmpty())
            continue;
        href = format.anchorHref();
        title = f.text();
        // A link's text can run over several fragments when part of it is formatted.
        for (++it; !it.atEnd() && it.fragment().charFormat().anchorHref() == href; ++it)
            title += it.fragment().text();
        // Joined first, then simplified, so spaces between the pieces survive but line breaks do
        // not.
        title = title.simplified();
        return true;
    }
    return false;
}

} // namespace

QList<HelpTopic> readHelpContents(const QString& contentsFile)
{
    QFile file(contentsFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QTextDocument page;
    page.setHtml(QString::fromUtf8(file.readAll()));

    const QUrl base = QUrl::fromLocalFile(contentsFile);
    QList<HelpTopic> topics;
    const QString title = page.metaInformation(QTextDocument::DocumentTitle);
    topics.append({title.isEmpty() ? QStringLiteral("Contents") : title, base, 0});
    for (QTextBlock b = page.begin(); b.isValid(); b = b.next()) {
        const QTextList* list = b.textList();
        QString linkTitle;
        QString href;
        if (!list || !firstLink(b, linkTitle, href))
            continue;
        // A relative link is resolved against the contents page, so "a.html" means a file beside
        // it. The minimum of 1 keeps depth 0 for the page itself.
        topics.append({linkTitle, base.resolved(QUrl(href)), std::max(1, list->format().indent())});
    }
    return topics;
}
