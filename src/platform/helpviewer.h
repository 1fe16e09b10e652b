#pragma once

#include <QWidget>

class QTextBrowser;

// The help window: the program's HTML guide in a browser pane.
class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Command 11 opens the contents.
    void openAt(const QString& helpFile, int command);

private:
    QTextBrowser* m_browser;
};
