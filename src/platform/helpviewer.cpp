#include "helpviewer.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(tr("Tolvanpad Help"));
    m_browser = new QTextBrowser;
    m_browser->setOpenExternalLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(720, 560);
}

void HelpViewer::openAt(const QString& helpFile, int)
{
    m_browser->setSource(QUrl::fromLocalFile(helpFile));
    show();
    raise();
    activateWindow();
}
