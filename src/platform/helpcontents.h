#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// One entry of the guide's contents: a link in a list of the contents page, nested as deep as
// its list.
struct HelpTopic
{
    QString title;
    QUrl url;
    int depth = 0; // 0 for the contents page itself
};

// The contents page first, then every listed link in the order the page gives them. Empty
// when the page cannot be read.
QList<HelpTopic> readHelpContents(const QString& contentsFile);
