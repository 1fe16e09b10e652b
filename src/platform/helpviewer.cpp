/*
 * Shows a help guide as a tree of topics beside a browser and keeps the two in step. openAt()
 * fills the tree through loadContents() when the file changes, then shows the first topic. A click
 * in the tree goes through showTopic() to the browser; a move within the browser comes back
 * through followBrowser(), which only selects a tree entry. Selecting emits neither of the tree
 * signals connected here, so the two do not chase each other.
 */
#include "helpviewer.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Holds each tree item's full address, fragment included, in column 0.
constexpr int UrlRole = Qt::UserRole;

// Topics are matched by page; a link to a section of a page stays on that page's entry.
QUrl pageOf(QUrl url)
{
    url.setFragment(QString());
    return url;
}

} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Tolvanpad Help"));

    m_contents = new QTreeWidget;
    m_contents->setObjectName(QStringLiteral("contents"));
    m_contents->setHeaderHidden(true);
    m_contents->setRootIsDecorated(true);
    m_contents->setUniformRowHeights(true);

    m_browser = new QTextBrowser;
    m_browser->setObjectName(QStringLiteral("browser"));
    m_browser->setOpenExternalLinks(true);

    auto* toolbar = new QToolBar;
    QAction* back = toolbar->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), tr("Back"));
    back->setShortcut(QKeySequence::Back);
    QAction* forward =
        toolbar->addAction(QIcon::fromTheme(QStringLiteral("go-next")), tr("Forward"));
    forward->setShortcut(QKeySequence::Forward);
    QAction* home = toolbar->addAction(QIcon::fromTheme(QStringLiteral("go-home")), tr("Contents"));
    // Both start disabled, and the browser's own history signals switch them from then on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(home, &QAction::triggered, m_browser, &QTextBrowser::home);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    auto* splitter = new QSplitter;
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 580});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(splitter);
    resize(860, 620);

    // One action of the user may raise both signals; the second call finds the page already shown
    // and loads nothing.
    connect(m_contents, &QTreeWidget::itemActivated, this, &HelpViewer::showTopic);
    connect(m_contents, &QTreeWidget::itemClicked, this, &HelpViewer::showTopic);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpViewer::followBrowser);
}

void HelpViewer::openAt(const QString& helpFile, int)
{
    // The same guide keeps its tree, but still goes back to its first topic below.
    if (helpFile != m_loadedFile)
        loadContents(helpFile);
    // When no contents could be read the tree is empty, and the browser is given the file
    // directly.
    if (QTreeWidgetItem* top = m_contents->topLevelItem(0))
        showTopic(top);
    else
        m_browser->setSource(QUrl::fromLocalFile(helpFile));
    // A window already open stays where the user has put it.
    if (!isVisible())
        placeOnScreen();
    show();
    raise();
    activateWindow();
}

// Within the screen's free area, frame included, centred on it at the first showing.
void HelpViewer::placeOnScreen()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // Room for a window manager's frame and title, which are not known before showing.
    const QSize frame = frameGeometry().size() - size() + QSize(16, 48);
    // On a free area of 800 by 600 with a frame of 16 by 48, the first size of 860 by 620 becomes
    // 784 by 552. The lower bound wins on a very small screen.
    resize(size().boundedTo(area.size() - frame).expandedTo(QSize(200, 150)));
    QRect placed(QPoint(0, 0), size() + frame);
    if (!m_placed)
        placed.moveCenter(area.center());
    else
        placed.moveTopLeft(frameGeometry().topLeft());
    // With an area 1920 wide from 0, right() is 1919, so a window 876 wide may start at 1044 at
    // most. std::clamp needs its upper bound not below the lower, which the inner max ensures when
    // the window is wider than the area.
    placed.moveLeft(std::clamp(placed.left(), area.left(),
                               std::max(area.left(), area.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), area.top(),
                              std::max(area.top(), area.bottom() - placed.height() + 1)));
    move(placed.topLeft());
    // Later showings keep the window's own position, only pushed back inside the area.
    m_placed = true;
}

void HelpViewer::loadContents(const QString& helpFile)
{
    m_contents->clear();
    m_loadedFile = helpFile;
    // The contents page and the first-level topics stand at the top; a deeper topic hangs
    // under the last topic one level up.
    QList<QTreeWidgetItem*> lastAtLevel;
    for (const HelpTopic& topic : readHelpContents(helpFile)) {
        // Depths 0 and 1 both give level 0. The limit handles skipped levels: depth 3 straight
        // after depth 1 gets level 1 instead of 2, so a parent exists.
        const qsizetype level =
            std::min(qsizetype(std::max(topic.depth, 1) - 1), lastAtLevel.size());
        // Leaves just the ancestors of the new item, the last being its parent; entries of a
        // finished branch must not adopt later topics.
        lastAtLevel.resize(level);
        auto* item = level == 0 ? new QTreeWidgetItem(m_contents)
                                : new QTreeWidgetItem(lastAtLevel.constLast());
        item->setText(0, topic.title);
        item->setData(0, UrlRole, topic.url);
        lastAtLevel.append(item);
    }
    m_contents->expandAll();
}

void HelpViewer::showTopic(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QUrl url = item->data(0, UrlRole).toUrl();
    // Loading the page again would only repeat work and lose the reader's place.
    if (m_browser->source() != url)
        m_browser->setSource(url);
    // Comes after setSource(), during which followBrowser() may select another entry with the same
    // address; this puts the selection on the one asked for.
    m_contents->setCurrentItem(item);
}

void HelpViewer::followBrowser(const QUrl& url)
{
    const QUrl page = pageOf(url);
    QTreeWidgetItem* best = nullptr;
    // An entry with the exact address, section included, wins and ends the search. Otherwise the
    // first entry on the same page is taken: "a.html#x" selects "a.html" if no entry has that
    // section.
    for (QTreeWidgetItemIterator it(m_contents); *it; ++it) {
        const QUrl topic = (*it)->data(0, UrlRole).toUrl();
        if (topic == url) {
            best = *it;
            break;
        }
        if (!best && pageOf(topic) == page)
            best = *it;
    }
    // A page the contents do not list leaves the selection where it was.
    if (best)
        m_contents->setCurrentItem(best);
}
