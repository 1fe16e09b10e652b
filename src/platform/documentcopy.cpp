#include "documentcopy.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

std::unique_ptr<QTextDocument> copyOfDocument(const QTextDocument& document)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    const QTextBlock first = document.firstBlock();
    if (first.length() != 1)
        return copy;
    QTextCursor cursor(copy.get());
    QTextBlockFormat format = first.blockFormat();
    format.clearProperty(QTextFormat::ObjectIndex); // the original's list, not the copy's
    cursor.setBlockFormat(format);
    cursor.setBlockCharFormat(first.charFormat());
    if (const QTextList* list = first.textList()) {
        // The copy holds the list's other items in a list of its own; the first joins it.
        QTextList* into = list->count() > 1
                              ? copy->findBlockByNumber(list->item(1).blockNumber()).textList()
                              : nullptr;
        if (into)
            into->add(cursor.block());
        else
            cursor.createList(list->format());
    }
    return copy;
}
