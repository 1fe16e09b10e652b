#include "toolbars.h"

#include "app/frmword.h"
#include "icons.h"
#include "platform/twips.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QToolBar>

namespace {

struct ButtonDesign
{
    const char* action; // a menu entry's name, or the button's own
    const char* toolTip;
    const char* icon;
};

// Index 1 first; a null action is a separator.
constexpr ButtonDesign kToolbar1[] = {
    {nullptr, nullptr, nullptr},
    {"New", "new file", "document-new"},
    {"open", "open a file", "document-open"},
    {"Save", "Save filename", "document-save"},
    {"print", "Print file", "document-print"},
    {nullptr, nullptr, nullptr},
    {"Undo", "undo", "edit-undo"},
    {"cut", "cut", "edit-cut"},
    {"copy", "copy", "edit-copy"},
    {"paste", "paste", "edit-paste"},
    {"Delete", "Delete", "edit-delete"},
    {nullptr, nullptr, nullptr},
    {"Find", "find word", "edit-find"},
    {"Toolbar1_14", "help", "help-about"},
};

enum class Style { Placeholder, Group, Check, Plain, Separator };

struct FormatButtonDesign
{
    Style style;
    const char* toolTip;
    const char* icon;
    QKeyCombination shortcut = {};
};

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

QWidget* placeholder(frmword& w, int width, int height)
{
    auto* slot = new QWidget(&w);
    slot->setFixedSize(width, height);
    return slot;
}

void buildToolbar1(frmword& w)
{
    w.Toolbar1 = new QToolBar(QStringLiteral("Tool Bar"), &w);
    w.Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    w.Toolbar1->setMovable(false);
    w.Toolbar1->setFloatable(false);
    w.Toolbar1->setIconSize(QSize(16, 16));
    w.Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    w.addToolBar(Qt::TopToolBarArea, w.Toolbar1);
    for (const ButtonDesign& button : kToolbar1) {
        if (!button.action) {
            w.toolbar1Buttons << w.Toolbar1->addSeparator();
            continue;
        }
        const QString name = QString::fromLatin1(button.action);
        QAction* a = w.action(name);
        if (!a) {
            a = new QAction(&w);
            a->setObjectName(name);
            w.registerAction(a);
        }
        a->setToolTip(QString::fromLatin1(button.toolTip));
        a->setIcon(themedIcon(QString::fromLatin1(button.icon)));
        a->setIconVisibleInMenu(false);
        w.Toolbar1->addAction(a);
        w.toolbar1Buttons << a;
    }
}

void buildFormatBoxes(frmword& w, QWidget* slot)
{
    // Places as designed, in twips from the bar's top left corner.
    w.Combo1 = new QComboBox(slot);
    w.Combo1->setObjectName(QStringLiteral("Combo1"));
    w.Combo1->setEditable(true);
    w.Combo1->setInsertPolicy(QComboBox::NoInsert);
    w.Combo1->setToolTip(QStringLiteral("Font Size"));
    w.Combo1->setGeometry(0, 0, twips(w, 615), twips(w, 315));

    w.cmbFonts = new QComboBox(slot);
    w.cmbFonts->setObjectName(QStringLiteral("cmbFonts"));
    w.cmbFonts->setEditable(true);
    w.cmbFonts->setInsertPolicy(QComboBox::InsertAlphabetically);
    w.cmbFonts->setGeometry(twips(w, 720), 0, twips(w, 2655), twips(w, 315));
    QPalette boxPalette = w.cmbFonts->palette();
    boxPalette.setColor(QPalette::Base, w.palette().color(QPalette::Light));
    w.cmbFonts->setPalette(boxPalette);

    w.cmdColors = new QPushButton(QStringLiteral("Colors"), slot);
    w.cmdColors->setObjectName(QStringLiteral("cmdColors"));
    w.cmdColors->setGeometry(twips(w, 3480), twips(w, 30), twips(w, 1155), twips(w, 300));

    w.Picture1 = new QFrame(slot);
    w.Picture1->setObjectName(QStringLiteral("Picture1"));
    w.Picture1->setAutoFillBackground(true);
    // A toolbar gives its widgets the button role; the swatch shows its own colour.
    w.Picture1->setBackgroundRole(QPalette::Window);
    QPalette swatch = w.Picture1->palette();
    swatch.setColor(QPalette::Window, w.palette().color(QPalette::WindowText));
    w.Picture1->setPalette(swatch);
    w.Picture1->setGeometry(twips(w, 3540), twips(w, 45), twips(w, 135), twips(w, 235));
    w.Picture1->raise();
}

void buildToolbar3(frmword& w)
{
    w.Toolbar3 = new QToolBar(QStringLiteral("Format Bar"), &w);
    w.Toolbar3->setObjectName(QStringLiteral("Toolbar3"));
    w.Toolbar3->setMovable(false);
    w.Toolbar3->setFloatable(false);
    w.Toolbar3->setIconSize(QSize(16, 16));
    w.Toolbar3->setContextMenuPolicy(Qt::PreventContextMenu);
    w.addToolBarBreak(Qt::TopToolBarArea);
    w.addToolBar(Qt::TopToolBarArea, w.Toolbar3);

    auto* alignment = new QActionGroup(&w);
    alignment->setExclusive(true);
    int index = 0;
    for (const FormatButtonDesign& button : kToolbar3) {
        ++index;
        QAction* a = nullptr;
        switch (button.style) {
        case Style::Separator:
            a = w.Toolbar3->addSeparator();
            break;
        case Style::Placeholder: {
            QWidget* slot = placeholder(w, index == 1 ? twips(w, 4650) : 0, twips(w, 330));
            if (index == 1)
                buildFormatBoxes(w, slot);
            a = w.Toolbar3->addWidget(slot);
            break;
        }
        default:
            a = new QAction(&w);
            a->setToolTip(QString::fromLatin1(button.toolTip));
            a->setText(QString::fromLatin1(button.toolTip));
            a->setIcon(themedIcon(QString::fromLatin1(button.icon)));
            if (button.style == Style::Group) {
                a->setCheckable(true);
                alignment->addAction(a);
            } else if (button.style == Style::Check) {
                a->setCheckable(true);
            }
            w.Toolbar3->addAction(a);
            if (button.shortcut != QKeyCombination()) {
                a->setShortcut(QKeySequence(button.shortcut));
                a->setShortcutContext(Qt::WindowShortcut);
                // The window holds the key too, so it works while the bar is hidden.
                w.addAction(a);
            }
            break;
        }
        a->setObjectName(QStringLiteral("Toolbar3_%1").arg(index));
        w.registerAction(a);
        w.toolbar3Buttons << a;
    }
    w.Toolbar3Button(4)->setChecked(true);
}

} // namespace

int twips(const frmword& w, double value)
{
    return twipsToPixels(value, w.logicalDpiX());
}

void buildToolbars(frmword& w)
{
    buildToolbar1(w);
    buildToolbar3(w);

    auto* palette = new QFrame(&w);
    palette->setObjectName(QStringLiteral("CoolBar1"));
    palette->setFrameShape(QFrame::StyledPanel);
    palette->setAutoFillBackground(true);
    palette->setGeometry(twips(w, 3480), twips(w, 780), twips(w, 1155), twips(w, 4245));
    palette->hide();
    w.CoolBar1 = palette;
}
