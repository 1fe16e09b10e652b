/*
 * Builds the two toolbars of the main window and the hidden frame for the colour palette from
 * constant tables, one row per slot. The main toolbar reuses actions already in the registry, so a
 * menu entry and its button share one state, and it registers new ones only for names it does not
 * find. The format bar creates its own actions, names them by position and registers them all. Row
 * order matters in both tables: it sets the place on the bar and, for the format bar, the
 * FormatButton value. The pointers to what was built go back to the caller in Toolbars.
 */
#include "toolbars.h"

#include "icons.h"
#include "platform/actionregistry.h"
#include "platform/twips.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>

namespace {

struct ButtonDesign
{
    // Serves as the key to the registry and as the object name by which toolbar1Hint finds the row
    // again.
    const char* action; // a menu entry's name, or the button's own
    const char* toolTip;
    const char* icon;
    const char* hint; // what the status bar says of it while the pointer is over it
};

// Index 1 first; a null action is a separator.
constexpr ButtonDesign kToolbar1[] = {
    {nullptr, nullptr, nullptr, nullptr},
    {"New", "new file", "document-new", "Opens a new document"},
    {"open", "open a file", "document-open", "Opens a document from a file"},
    {"Save", "Save filename", "document-save", "Saves the document"},
    {"print", "Print file", "document-print", "Prints the document"},
    {nullptr, nullptr, nullptr, nullptr},
    {"Undo", "undo", "edit-undo", "Undoes the last change"},
    {"cut", "cut", "edit-cut", "Moves the selection to the clipboard"},
    {"copy", "copy", "edit-copy", "Copies the selection to the clipboard"},
    {"paste", "paste", "edit-paste", "Pastes the clipboard's text"},
    {"Delete", "Delete", "edit-delete", "Deletes the selection"},
    {nullptr, nullptr, nullptr, nullptr},
    {"Find", "find word", "edit-find", "Finds a word in the document"},
    {"Toolbar1_14", "help", "help-about", "Shows who made the program"},
};

// Group buttons exclude one another, Check buttons switch on and off alone, and Plain ones only
// fire. A Placeholder holds a widget or just keeps its number taken.
enum class Style { Placeholder, Group, Check, Plain, Separator };

struct FormatButtonDesign
{
    Style style;
    const char* toolTip;
    const char* icon;
    // Left at its default, it means the button has no shortcut.
    QKeyCombination shortcut = {};
};

// In FormatButton's order.
constexpr FormatButtonDesign kToolbar3[] = {
    {Style::Placeholder, nullptr, nullptr},
    {Style::Placeholder, nullptr, nullptr},
    {Style::Group, "righ alignment", "format-justify-right"},
    {Style::Group, "left alignment", "format-justify-left"},
    {Style::Group, "center alignment", "format-justify-center"},
    {Style::Group, "justify", "format-justify-fill"},
    {Style::Separator, nullptr, nullptr},
    {Style::Check, "Bullet Text", "format-list-unordered"},
    {Style::Separator, nullptr, nullptr},
    {Style::Check, "bold text", "format-text-bold", Qt::CTRL | Qt::Key_B},
    {Style::Check, "italic text", "format-text-italic", Qt::CTRL | Qt::Key_I},
    {Style::Check, "underline text", "format-text-underline", Qt::CTRL | Qt::Key_U},
    {Style::Check, "strike through", "format-text-strikethrough"},
    {Style::Separator, nullptr, nullptr},
    {Style::Plain, "All Caps", "format-text-uppercase"},
    {Style::Plain, "Small Letters", "format-text-lowercase"},
};
// FormatButton counts from 1, so its last value must equal the number of rows, 16. A row added or
// removed without the enum stops the build here instead of shifting the names and meanings of the
// slots after it.
static_assert(std::size(kToolbar3) == std::size_t(FormatButton::SmallLetters));

int twips(const QWidget& w, double value)
{
    return twipsToPixels(value, w.logicalDpiX());
}

// With a width of 0 the slot takes up a position in the numbering but shows no content.
QWidget* placeholder(QMainWindow& w, int width, int height)
{
    auto* slot = new QWidget(&w);
    slot->setFixedSize(width, height);
    return slot;
}

// A fixed bar of small icons along the top, without the menu that would let the user hide it.
QToolBar* fixedBar(QMainWindow& w, const QString& title, const QString& name)
{
    auto* bar = new QToolBar(title, &w);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    return bar;
}

} // namespace

QString toolbar1Hint(const QAction& button)
{
    // Rows without an action are skipped before the comparison. A button that matches no row gives
    // an empty string, for which the status bar shows its resting text.
    for (const ButtonDesign& design : kToolbar1)
        if (design.action && button.objectName() == QLatin1String(design.action))
            return QString::fromLatin1(design.hint);
    return {};
}

namespace {

void buildToolbar1(QMainWindow& w, ActionRegistry& actions, Toolbars& bars)
{
    bars.Toolbar1 = fixedBar(w, QStringLiteral("Tool Bar"), QStringLiteral("Toolbar1"));
    w.addToolBar(Qt::TopToolBarArea, bars.Toolbar1);
    for (const ButtonDesign& button : kToolbar1) {
        if (!button.action) {
            // Separators go into the list too, so it stays in step with the table: New is row 2
            // and has list index 1.
            bars.toolbar1Buttons << bars.Toolbar1->addSeparator();
            continue;
        }
        const QString name = QString::fromLatin1(button.action);
        // An action found here belongs to a menu entry or was registered by other code, so the
        // tool tip and icon set below change that shared action. The menu entries must therefore
        // be registered before the bars are built.
        QAction* a = actions.action(name);
        if (!a) {
            a = new QAction(&w);
            a->setObjectName(name);
            actions.add(a);
        }
        a->setToolTip(QString::fromLatin1(button.toolTip));
        a->setIcon(themedIcon(QString::fromLatin1(button.icon)));
        // The action may also stand in a menu, where its icon would otherwise appear beside the
        // text.
        a->setIconVisibleInMenu(false);
        bars.Toolbar1->addAction(a);
        bars.toolbar1Buttons << a;
    }
}

void buildFormatBoxes(QMainWindow& w, QWidget* slot, FormatBarWidgets& bar)
{
    // Places as designed, in twips from the bar's top left corner.
    bar.sizeBox = new QComboBox(slot);
    bar.sizeBox->setObjectName(QStringLiteral("Combo1"));
    bar.sizeBox->setEditable(true);
    // A size typed by the user does not join the list, whereas the font box below sorts a newly
    // entered name into its own.
    bar.sizeBox->setInsertPolicy(QComboBox::NoInsert);
    bar.sizeBox->setToolTip(QStringLiteral("Font Size"));
    bar.sizeBox->setGeometry(0, 0, twips(w, 615), twips(w, 315));

    bar.fontBox = new QComboBox(slot);
    bar.fontBox->setObjectName(QStringLiteral("cmbFonts"));
    bar.fontBox->setEditable(true);
    bar.fontBox->setInsertPolicy(QComboBox::InsertAlphabetically);
    bar.fontBox->setGeometry(twips(w, 720), 0, twips(w, 2655), twips(w, 315));
    QPalette boxPalette = bar.fontBox->palette();
    // The palette is a copy, so it has to be set back on the box before the colour shows.
    boxPalette.setColor(QPalette::Base, w.palette().color(QPalette::Light));
    bar.fontBox->setPalette(boxPalette);

    bar.colors = new QPushButton(QStringLiteral("Colors"), slot);
    bar.colors->setObjectName(QStringLiteral("cmdColors"));
    bar.colors->setGeometry(twips(w, 3480), twips(w, 30), twips(w, 1155), twips(w, 300));

    bar.swatch = new QFrame(slot);
    bar.swatch->setObjectName(QStringLiteral("Picture1"));
    bar.swatch->setAutoFillBackground(true);
    // A toolbar gives its widgets the button role; the swatch shows its own colour.
    bar.swatch->setBackgroundRole(QPalette::Window);
    QPalette swatch = bar.swatch->palette();
    swatch.setColor(QPalette::Window, w.palette().color(QPalette::WindowText));
    bar.swatch->setPalette(swatch);
    bar.swatch->setGeometry(twips(w, 3540), twips(w, 45), twips(w, 135), twips(w, 235));
    // The swatch lies on top of the Colors button: it starts at 3540 twips, and the button covers
    // 3480 to 4635. Raising it keeps it above the button.
    bar.swatch->raise();
}

void buildToolbar3(QMainWindow& w, ActionRegistry& actions, Toolbars& bars)
{
    bars.Toolbar3 = fixedBar(w, QStringLiteral("Format Bar"), QStringLiteral("Toolbar3"));
    // The break must come before the bar is added, so that the format bar starts a new row below
    // the main one.
    w.addToolBarBreak(Qt::TopToolBarArea);
    w.addToolBar(Qt::TopToolBarArea, bars.Toolbar3);

    auto* alignment = new QActionGroup(&w);
    alignment->setExclusive(true);
    int index = 0;
    for (const FormatButtonDesign& button : kToolbar3) {
        // Raised before use, so the first row has index 1, as FormatButton expects.
        ++index;
        QAction* a = nullptr;
        switch (button.style) {
        case Style::Separator:
            a = bars.Toolbar3->addSeparator();
            break;
        case Style::Placeholder: {
            const bool boxes = FormatButton(index) == FormatButton::Boxes;
            // 4650 twips, 310 pixels at 96 dpi, hold the boxes and the Colors button, which ends
            // at 4635. The other placeholder gets no width.
            QWidget* slot = placeholder(w, boxes ? twips(w, 4650) : 0, twips(w, 330));
            if (boxes)
                buildFormatBoxes(w, slot, bars.format);
            // The bar wraps the widget in an action, so a placeholder is named, registered and
            // listed like the real buttons.
            a = bars.Toolbar3->addWidget(slot);
            break;
        }
        default:
            a = new QAction(&w);
            a->setToolTip(QString::fromLatin1(button.toolTip));
            a->setText(QString::fromLatin1(button.toolTip));
            a->setIcon(themedIcon(QString::fromLatin1(button.icon)));
            if (button.style == Style::Group) {
                a->setCheckable(true);
                // Checking one alignment button unchecks the others through this group.
                alignment->addAction(a);
            } else if (button.style == Style::Check) {
                a->setCheckable(true);
            }
            bars.Toolbar3->addAction(a);
            if (button.shortcut != QKeyCombination()) {
                a->setShortcut(QKeySequence(button.shortcut));
                a->setShortcutContext(Qt::WindowShortcut);
                // The window holds the key too, so it works while the bar is hidden.
                w.addAction(a);
            }
            break;
        }
        // Separators are named as well, so the number in a name is the row's position: bold, in
        // row 10, is Toolbar3_10.
        a->setObjectName(formatButtonName(FormatButton(index)));
        actions.add(a);
        bars.format.buttons << a;
    }
    // The group has no checked button until one is set, so the bar starts on left alignment.
    bars.format.button(FormatButton::AlignLeft)->setChecked(true);
}

} // namespace

QString formatButtonName(FormatButton slot)
{
    return QStringLiteral("Toolbar3_%1").arg(int(slot));
}

Toolbars buildToolbars(QMainWindow& w, ActionRegistry& actions)
{
    Toolbars bars;
    buildToolbar1(w, actions, bars);
    buildToolbar3(w, actions, bars);

    auto* palette = new QFrame(&w);
    palette->setObjectName(QStringLiteral("CoolBar1"));
    palette->setFrameShape(QFrame::StyledPanel);
    palette->setAutoFillBackground(true);
    palette->setGeometry(twips(w, 3480), twips(w, 780), twips(w, 1155), twips(w, 4245));
    // The frame is placed at the same left edge and width as the Colors button has within its
    // slot, and stays hidden until other code shows it.
    palette->hide();
    bars.format.paletteHost = palette;
    return bars;
}
