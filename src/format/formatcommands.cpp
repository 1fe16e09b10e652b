#include "formatcommands.h"

#include "app/frmword.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

FormatCommands::FormatCommands(frmword& window)
    : w(window), m_cases(window), m_scripts(window), m_wordWrap(window), m_bar(window, m_cases),
      m_font(window), m_palette(window), m_colors(window, m_palette)
{
    w.on(QStringLiteral("font"), [this] { m_font.font_Click(); });
    w.on(QStringLiteral("Uppercase"), [this] { m_cases.Uppercase_Click(); });
    w.on(QStringLiteral("LowerCase"), [this] { m_cases.LowerCase_Click(); });
    w.on(QStringLiteral("subScript"), [this] { m_scripts.subScript_Click(); });
    w.on(QStringLiteral("SuperScript"), [this] { m_scripts.SuperScript_Click(); });
    w.on(QStringLiteral("Normal"), [this] { m_scripts.Normal_Click(); });
    w.on(QStringLiteral("WordWarp"), [this] { m_wordWrap.WordWarp_Click(); });
    w.on(QStringLiteral("color"), [this] { m_colors.color_Click(); });
    w.on(QStringLiteral("background"), [this] { m_colors.background_Click(); });

    for (int i = 1; i <= w.toolbar3Buttons.size(); ++i) {
        QAction* a = w.Toolbar3Button(i);
        if (!a->isSeparator())
            w.dispatcher.connect(a, QStringLiteral("Toolbar3_ButtonClick"),
                                 [this, i] { m_bar.Toolbar3_ButtonClick(i); });
    }
    // A pick from the list, by mouse or arrow keys, is the boxes' Click.
    QObject::connect(w.Combo1, &QComboBox::activated, w.Combo1, [this] {
        w.dispatcher.run(QStringLiteral("Combo1_Click"), [this] { m_bar.Combo1_Click(); });
    });
    QObject::connect(w.cmbFonts, &QComboBox::activated, w.cmbFonts, [this] {
        w.dispatcher.run(QStringLiteral("cmbFonts_Click"), [this] { m_bar.cmbFonts_Click(); });
    });

    QObject::connect(w.cmdColors, &QPushButton::clicked, w.cmdColors, [this] {
        w.dispatcher.run(QStringLiteral("cmdColors_Click"), [this] { m_colors.cmdColors_Click(); });
    });
    for (int i = 1; i <= Palette::kButtons; ++i)
        w.dispatcher.connect(m_palette.Toolbar2Button(i), QStringLiteral("Toolbar2_ButtonClick"),
                             [this, i] { m_colors.Toolbar2_ButtonClick(i); });
    QObject::connect(&w, &frmword::Click, &w, [this] { m_colors.hidePalette(); });
    QObject::connect(w.RT, &RichTextControl::Click, w.RT, [this] { m_colors.hidePalette(); });
}
