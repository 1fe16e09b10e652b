/*
 * Shows the keyboard states, a text set from outside and the clock in a row of sunken labels, and
 * drops labels when the window is too narrow for them. A one-second timer, the document's insert
 * mode signal and the lock keys caught by the application-wide filter lead to refresh, which
 * updates everything but the text. A resize of the strip holding the labels leads to fitPanels
 * instead. Callers number the panels from 1, while m_panels counts from 0.
 */
#include "statusbar.h"

#include "platform/richtextcontrol.h"
#include "platform/twips.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QSet>
#include <QTimer>

namespace {

// The keyboard LEDs as the kernel reports them; nullopt where there are none (a virtual
// display), in which case the panels follow the key presses they see.
std::optional<bool> ledState(const char* suffix)
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    if (!leds.exists())
        return std::nullopt;
    // Linux gives each LED a directory whose name ends in its function, such as input3::capslock.
    // The first match that can be opened decides, so a second keyboard is not asked; one that
    // cannot be opened is passed over.
    for (const QString& name : leds.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!name.endsWith(QLatin1String(suffix)))
            continue;
        QFile brightness(leds.filePath(name + QStringLiteral("/brightness")));
        if (brightness.open(QIODevice::ReadOnly))
            return brightness.readAll().trimmed() != "0";
    }
    return std::nullopt;
}

void showState(QLabel* panel, bool on)
{
    panel->setEnabled(on);
}

} // namespace

StatusBar::StatusBar(RichTextControl& document, QWidget* parent)
    : QStatusBar(parent), m_document(document), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(true);
    static const char* const kDesign[kPanels][2] = {
        {"CAPS", "capslock"}, {"F1 for help", "F1 for help"}, {"NUM", "numlock"}, {"INS", "insert"},
        {"9:45 AM", "time"},  {"19-06-04", "date"},
    };
    // 1440 twips make one inch, which is 96 pixels at 96 dpi.
    const int minWidth = twipsToPixels(1440, logicalDpiX());
    // The panels keep their width; in a narrow window the ones that no longer fit are hidden
    // from the right rather than squeezed over each other.
    auto* strip = new QWidget(this);
    m_strip = strip;
    strip->installEventFilter(this);
    // Ignored lets the strip become narrower than its panels together. Otherwise their minimum
    // widths would hold the window open and fitPanels would have nothing to hide.
    strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    addWidget(strip, 1);
    for (int i = 0; i < kPanels; ++i) {
        auto* label = new QLabel(QString::fromLatin1(kDesign[i][0]), strip);
        label->setObjectName(QString::fromLatin1(kDesign[i][1]));
        label->setToolTip(QString::fromLatin1(kDesign[i][1]));
        label->setMinimumWidth(minWidth);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAlignment(i == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        layout->addWidget(label, i == 1 ? 1 : 0);
        m_panels << label;
    }
    connect(m_timer, &QTimer::timeout, this, &StatusBar::refresh);
    m_timer->start(1000);
    connect(&m_document, &RichTextControl::insertModeChanged, this, &StatusBar::refresh);
    qApp->installEventFilter(this);
    refresh();
}

QLabel* StatusBar::panel(int index) const
{
    // An index outside 1 to 6 gives null, which panelText turns into an empty string and
    // setPanelText ignores.
    return index >= 1 && index <= m_panels.size() ? m_panels[index - 1] : nullptr;
}

QString StatusBar::panelText(int index) const
{
    const QLabel* p = panel(index);
    return p ? p->text() : QString();
}

void StatusBar::setPanelText(int index, const QString& text)
{
    if (QLabel* p = panel(index))
        p->setText(text);
}

void StatusBar::refresh()
{
    // A reported LED wins over the state counted from key presses, which is used only when
    // ledState finds none.
    showState(m_panels[0], ledState("::capslock").value_or(m_capsFromKeys));
    showState(m_panels[2], ledState("::numlock").value_or(m_numFromKeys));
    showState(m_panels[3], !m_document.overwriteMode());
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    m_panels[4]->setText(locale.toString(now.time(), QLocale::ShortFormat));
    m_panels[5]->setText(locale.toString(now.date(), QLocale::ShortFormat));
}

void StatusBar::fitPanels()
{
    const int spacing = m_strip->layout()->spacing();
    // The text panel gives up its room first, down to its minimum; then the date, the time
    // and the key states go, and the text last of all.
    static constexpr int kHideOrder[] = {6, 5, 4, 3, 1, 2};
    // The sum starts from all the panels, hidden ones included, so the result depends only on the
    // present width.
    int needed = 0;
    for (QLabel* p : m_panels)
        needed += std::max(p->minimumWidth(), p->minimumSizeHint().width()) + spacing;
    QSet<int> hidden;
    for (int index : kHideOrder) {
        // The sum has one spacing too many, since six panels have five gaps. With panels of 96
        // pixels and a spacing of 2 it is 588, so 586 are needed; a strip of 500 hides the date,
        // which leaves 488, and the loop stops.
        if (needed - spacing <= m_strip->width())
            break;
        QLabel* p = panel(index);
        needed -= std::max(p->minimumWidth(), p->minimumSizeHint().width()) + spacing;
        hidden.insert(index);
    }
    // Each panel is set either way, so those hidden earlier come back when the window widens.
    for (int i = 1; i <= kPanels; ++i)
        panel(i)->setHidden(hidden.contains(i));
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_strip && event->type() == QEvent::Resize)
        fitPanels();
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (!k->isAutoRepeat() && k->key() == Qt::Key_CapsLock)
            m_capsFromKeys = !m_capsFromKeys;
        else if (!k->isAutoRepeat() && k->key() == Qt::Key_NumLock)
            m_numFromKeys = !m_numFromKeys;
        else
            return QStatusBar::eventFilter(watched, event);
        refresh();
    }
    return QStatusBar::eventFilter(watched, event);
}
