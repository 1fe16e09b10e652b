#include "accessiblenames.h"

#include "toolbars.h"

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
    {"New", "New"},       {"open", "Open"}, {"Save", "Save"},         {"print", "Print"},
    {"Undo", "Undo"},     {"cut", "Cut"},   {"copy", "Copy"},         {"paste", "Paste"},
    {"Delete", "Delete"}, {"Find", "Find"}, {"Toolbar1_14", "About"},
};

struct FormatName
{
    FormatButton slot;
    const char* name;
};

constexpr FormatName kFormatButtons[] = {
    {FormatButton::AlignRight, "Align Right"},
    {FormatButton::AlignLeft, "Align Left"},
    {FormatButton::Center, "Center"},
    {FormatButton::Justify, "Justify"},
    {FormatButton::Bullet, "Bullets"},
    {FormatButton::Bold, "Bold"},
    {FormatButton::Italic, "Italic"},
    {FormatButton::Underline, "Underline"},
    {FormatButton::StrikeThru, "Strikethrough"},
    {FormatButton::AllCaps, "All Caps"},
    {FormatButton::SmallLetters, "Small Letters"},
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

    QList<std::pair<QString, QString>> names;
    for (const Name& button : kButtons)
        names.append({QString::fromLatin1(button.object), QString::fromLatin1(button.name)});
    for (const FormatName& button : kFormatButtons)
        names.append({formatButtonName(button.slot), QString::fromLatin1(button.name)});
    for (QToolBar* bar : window.findChildren<QToolBar*>()) {
        for (const auto& [object, name] : names) {
            for (QAction* a : bar->actions()) {
                if (a->objectName() != object)
                    continue;
                if (QWidget* widget = bar->widgetForAction(a))
                    widget->setAccessibleName(name);
            }
        }
    }
}
