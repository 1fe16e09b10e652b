#include "accessiblenames.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolBar>

namespace {

struct Name
{
    const char* object; // the control's or its action's object name
    const char* name;
};

// A button's tooltip stays its description; where it says no more than the name, it repeats.
constexpr Name kButtons[] = {
    {"New", "New"},
    {"open", "Open"},
    {"Save", "Save"},
    {"print", "Print"},
    {"Undo", "Undo"},
    {"cut", "Cut"},
    {"copy", "Copy"},
    {"paste", "Paste"},
    {"Delete", "Delete"},
    {"Find", "Find"},
    {"Toolbar1_14", "About"},
    {"Toolbar3_3", "Align Right"},
    {"Toolbar3_4", "Align Left"},
    {"Toolbar3_5", "Center"},
    {"Toolbar3_6", "Justify"},
    {"Toolbar3_8", "Bullets"},
    {"Toolbar3_10", "Bold"},
    {"Toolbar3_11", "Italic"},
    {"Toolbar3_12", "Underline"},
    {"Toolbar3_13", "Strikethrough"},
    {"Toolbar3_15", "All Caps"},
    {"Toolbar3_16", "Small Letters"},
};

void nameBox(QWidget& window, const char* object, const QString& name)
{
    auto* box = window.findChild<QComboBox*>(QLatin1String(object));
    if (!box)
        return;
    box->setAccessibleName(name);
    if (QLineEdit* editor = box->lineEdit())
        editor->setAccessibleName(name);
    // On Linux Qt names a combo box by its text and leaves its name to the label it is the
    // buddy of; the bar shows no captions, so the label is there for screen readers only.
    auto* caption = new QLabel(name, box->parentWidget());
    caption->setBuddy(box);
    caption->hide();
}

} // namespace

void nameControlsForScreenReaders(QWidget& window)
{
    if (auto* document = window.findChild<QTextEdit*>(QStringLiteral("RT")))
        document->setAccessibleName(QStringLiteral("Document"));
    nameBox(window, "Combo1", QStringLiteral("Font Size"));
    nameBox(window, "cmbFonts", QStringLiteral("Font Name"));

    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        for (const Name& button : kButtons) {
            for (QAction* a : bar->actions()) {
                if (a->objectName() != QLatin1String(button.object))
                    continue;
                if (QWidget* widget = bar->widgetForAction(a))
                    widget->setAccessibleName(QString::fromLatin1(button.name));
            }
        }
    }
}
