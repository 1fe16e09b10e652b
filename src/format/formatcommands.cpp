/*
 * Builds the formatting commands and connects them to what starts them. Menu entries, bar buttons,
 * box picks and palette blocks go through the ActionRegistry or its dispatcher under a handler
 * name, and each lambda calls one method of a member. The lambdas hold this, so the object must
 * stay in place and outlive the signals it is connected to.
 */
#include "formatcommands.h"

#include "platform/actionregistry.h"
#include "platform/richtextcontrol.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

// Members are built in the order the class declares them: m_cases must come before m_bar, and
// m_palette before m_colors, as the later one is handed the earlier.
FormatCommands::FormatCommands(RichTextControl& RT, CommonDialog& cd, UndoSnapshot& undo,
                               ActionRegistry& actions, QMainWindow& window,
                               const FormatBarWidgets& bar)
    : m_cases(RT, undo), m_scripts(RT, undo),
      m_wordWrap(RT, *actions.action(QStringLiteral("WordWarp"))),
      m_bar(RT, bar, undo, m_cases, actions), m_font(RT, cd, undo, bar),
      m_palette(window, *bar.paletteHost, *bar.colors),
      m_colors(RT, cd, undo, *bar.swatch, m_palette)
{
    actions.on(QStringLiteral("font"), [this] { m_font.font_Click(); });
    actions.on(QStringLiteral("Uppercase"), [this] { m_cases.Uppercase_Click(); });
    actions.on(QStringLiteral("LowerCase"), [this] { m_cases.LowerCase_Click(); });
    actions.on(QStringLiteral("subScript"), [this] { m_scripts.subScript_Click(); });
    actions.on(QStringLiteral("SuperScript"), [this] { m_scripts.SuperScript_Click(); });
    actions.on(QStringLiteral("Normal"), [this] { m_scripts.Normal_Click(); });
    actions.on(QStringLiteral("WordWarp"), [this] { m_wordWrap.WordWarp_Click(); });
    actions.on(QStringLiteral("color"), [this] { m_colors.color_Click(); });
    actions.on(QStringLiteral("background"), [this] { m_colors.background_Click(); });

    // i is the slot number, one more than the list index: buttons[9] is slot 10, Bold.
    for (int i = 1; i <= bar.buttons.size(); ++i) {
        QAction* a = bar.buttons[i - 1];
        if (!a->isSeparator())
            actions.dispatcher().connect(a, QStringLiteral("Toolbar3_ButtonClick"), [this, i] {
                m_bar.Toolbar3_ButtonClick(FormatButton(i));
            });
    }
    // A pick from the list, by mouse or arrow keys, is the boxes' Click.
    QObject::connect(bar.sizeBox, &QComboBox::activated, bar.sizeBox, [this, registry = &actions] {
        registry->run(QStringLiteral("Combo1_Click"), [this] { m_bar.Combo1_Click(); });
    });
    // QComboBox sends activated for the user's choice only, so text that followSelection writes
    // into a box does not come back as a command.
    QObject::connect(bar.fontBox, &QComboBox::activated, bar.fontBox, [this, registry = &actions] {
        registry->run(QStringLiteral("cmbFonts_Click"), [this] { m_bar.cmbFonts_Click(); });
    });

    QObject::connect(bar.colors, &QPushButton::clicked, bar.colors, [this, registry = &actions] {
        registry->run(QStringLiteral("cmdColors_Click"), [this] { m_colors.cmdColors_Click(); });
    });
    for (int i = 1; i <= Palette::kButtons; ++i)
        actions.dispatcher().connect(m_palette.Toolbar2Button(i),
                                     QStringLiteral("Toolbar2_ButtonClick"),
                                     [this, i] { m_colors.Toolbar2_ButtonClick(i); });
    // A click in the document closes an open palette; a picked block closes it in
    // Toolbar2_ButtonClick.
    QObject::connect(&RT, &RichTextControl::Click, &RT, [this] { m_colors.hidePalette(); });
}
