#pragma once

#include "helpcontents.h"

#include <QWidget>

class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

// The help window: the guide's contents on the left, the topic on the right.
class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Opens the guide whose contents page is helpFile. Command 11 (the topics window) and
    // every other command open it at its contents.
    void openAt(const QString& helpFile, int command);

    QTreeWidget* contents() const { return m_contents; }
    QTextBrowser* browser() const { return m_browser; }

private:
    void loadContents(const QString& helpFile);
    void showTopic(QTreeWidgetItem* item);
    void followBrowser(const QUrl& url);
    void placeOnScreen();

    QTreeWidget* m_contents;
    QTextBrowser* m_browser;
    QString m_loadedFile;
    bool m_placed = false;
};
