/*
 * Builds a font dialog from an initial FontChoice and reads the user's choice back from its
 * widgets. The widgets are the only state: choice() computes a fresh FontChoice from them at each
 * call, and updateSample() draws the sample from that same result. The name and size lists write
 * into their line edits, and choice() reads the edits, so typed text counts even when no list row
 * matches it.
 */
#include "fontdialog.h"

#include "platform/fontfamilies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

struct NamedColor
{
    const char* name;
    OleColor value;
};

// The combo box lists these in this order at indexes 0 to 15, so a Custom entry, when one is
// needed, comes at 16.
constexpr NamedColor kColors[] = {
    {"Black", rgb(0, 0, 0)},       {"Maroon", rgb(128, 0, 0)},    {"Green", rgb(0, 128, 0)},
    {"Olive", rgb(128, 128, 0)},   {"Navy", rgb(0, 0, 128)},      {"Purple", rgb(128, 0, 128)},
    {"Teal", rgb(0, 128, 128)},    {"Gray", rgb(128, 128, 128)},  {"Silver", rgb(192, 192, 192)},
    {"Red", rgb(255, 0, 0)},       {"Lime", rgb(0, 255, 0)},      {"Yellow", rgb(255, 255, 0)},
    {"Blue", rgb(0, 0, 255)},      {"Fuchsia", rgb(255, 0, 255)}, {"Aqua", rgb(0, 255, 255)},
    {"White", rgb(255, 255, 255)},
};

// The order is a code that the constructor and choice() both rely on: the row is 2 for bold plus 1
// for italic, so Bold Italic is row 3. A change here needs the same change in both.
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Selects the row that equals the text, ignoring case, so "arial" finds "Arial". Without a match
// the list is left as it was.
void selectText(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchFixedString);
    if (!found.isEmpty()) {
        list->setCurrentItem(found.first());
        list->scrollToItem(found.first());
    }
}

} // namespace

FontDialog::FontDialog(const FontChoice& initial, bool effects, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Font"));
    m_nameEdit = new QLineEdit(initial.name);
    m_names = new QListWidget;
    m_names->addItems(plainFontFamilies());
    m_styles = new QListWidget;
    for (const char* s : kStyles)
        m_styles->addItem(tr(s));
    // A size of 0 or less is shown as an empty box, which choice() reads back as 0.
    m_sizeEdit = new QLineEdit(initial.size > 0 ? QString::number(initial.size) : QString());
    m_sizes = new QListWidget;
    for (int s : kSizes)
        m_sizes->addItem(QString::number(s));

    m_strike = new QCheckBox(tr("Stri&keout"));
    m_underline = new QCheckBox(tr("&Underline"));
    m_strike->setChecked(initial.strikethru);
    m_underline->setChecked(initial.underline);
    m_color = new QComboBox;
    // Stays -1 until a named colour equals the initial one.
    int colorIndex = -1;
    for (const NamedColor& c : kColors) {
        QPixmap swatch(16, 16);
        swatch.fill(toQColor(c.value));
        m_color->addItem(QIcon(swatch), tr(c.name), QVariant::fromValue(uint(c.value)));
        if (c.value == initial.color)
            colorIndex = m_color->count() - 1;
    }
    // A colour outside the table gets an entry of its own, so that accepting the dialog untouched
    // returns it unchanged instead of the nearest named one.
    if (colorIndex < 0) {
        QPixmap swatch(16, 16);
        swatch.fill(toQColor(initial.color));
        m_color->addItem(QIcon(swatch), tr("Custom"), QVariant::fromValue(uint(initial.color)));
        colorIndex = m_color->count() - 1;
    }
    m_color->setCurrentIndex(colorIndex);

    auto* effectsBox = new QGroupBox(tr("Effects"));
    auto* effectsLayout = new QVBoxLayout(effectsBox);
    effectsLayout->addWidget(m_strike);
    effectsLayout->addWidget(m_underline);
    auto* colorLabel = new QLabel(tr("&Color:"));
    colorLabel->setBuddy(m_color);
    effectsLayout->addWidget(colorLabel);
    effectsLayout->addWidget(m_color);
    effectsBox->setVisible(effects);

    m_sample = new QLabel(QStringLiteral("AaBbYyZz"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(60);
    auto* sampleBox = new QGroupBox(tr("Sample"));
    (new QVBoxLayout(sampleBox))->addWidget(m_sample);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Closing only hides the dialog; its widgets keep their values, so choice() can still be read
    // afterwards.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Installed on the dialog, the grid makes it the parent of the widgets added below, which were
    // created without one, and so their owner.
    auto* grid = new QGridLayout(this);
    // Each caption names its box, for its access key and for a screen reader.
    const auto caption = [this](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    grid->addWidget(caption(tr("&Font:"), m_nameEdit), 0, 0);
    grid->addWidget(caption(tr("Font st&yle:"), m_styles), 0, 1);
    grid->addWidget(caption(tr("&Size:"), m_sizeEdit), 0, 2);
    m_names->setAccessibleName(tr("Fonts"));
    m_styles->setAccessibleName(tr("Font style"));
    m_sizes->setAccessibleName(tr("Sizes"));
    grid->addWidget(m_nameEdit, 1, 0);
    grid->addWidget(m_sizeEdit, 1, 2);
    grid->addWidget(m_names, 2, 0);
    // The style list has no edit above it and takes both rows, to line up with its neighbours.
    grid->addWidget(m_styles, 1, 1, 2, 1);
    grid->addWidget(m_sizes, 2, 2);
    grid->addWidget(effectsBox, 3, 0);
    grid->addWidget(sampleBox, 3, 1, 1, 2);
    grid->addWidget(buttons, 4, 0, 1, 3);

    // The rows are selected before the signals are connected. Connected first, the lists would
    // overwrite the edits with their own spelling, such as "Arial" over an initial "arial".
    selectText(m_names, initial.name);
    m_styles->setCurrentRow((initial.bold ? 2 : 0) + (initial.italic ? 1 : 0));
    selectText(m_sizes, m_sizeEdit->text());

    // The link goes one way: typing in an edit does not move the list's selection.
    connect(m_names, &QListWidget::currentTextChanged, m_nameEdit, &QLineEdit::setText);
    connect(m_sizes, &QListWidget::currentTextChanged, m_sizeEdit, &QLineEdit::setText);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &FontDialog::updateSample);
    connect(m_sizeEdit, &QLineEdit::textChanged, this, &FontDialog::updateSample);
    connect(m_styles, &QListWidget::currentRowChanged, this, &FontDialog::updateSample);
    connect(m_strike, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(m_underline, &QCheckBox::toggled, this, &FontDialog::updateSample);
    connect(m_color, &QComboBox::currentIndexChanged, this, &FontDialog::updateSample);
    // Nothing above has triggered the sample yet, as the initial values were set before the
    // connections.
    updateSample();
}

FontChoice FontDialog::choice() const
{
    FontChoice c;
    c.name = m_nameEdit->text().trimmed();
    // Text that is not a number gives 0, the same as an empty box.
    c.size = m_sizeEdit->text().toDouble();
    // currentRow() is -1 when no row is selected, which then counts as Regular.
    const int style = std::max(0, m_styles->currentRow());
    // Undoes the row code: row 1 is italic only, row 2 bold only, and row 3 is both, being at
    // least 2 and odd.
    c.bold = style >= 2;
    c.italic = style % 2 == 1;
    // These widgets are filled in even when the effects box is hidden, so the initial underline,
    // strikeout and colour then come back as they were.
    c.underline = m_underline->isChecked();
    c.strikethru = m_strike->isChecked();
    c.color = m_color->currentData().toUInt();
    return c;
}

// Runs on every change of a widget and rebuilds the whole font, so no setting depends on what an
// earlier call left behind.
void FontDialog::updateSample()
{
    const FontChoice c = choice();
    QFont font(c.name);
    // QFont accepts only sizes above 0, so an empty or unreadable size leaves the default. The cap
    // of 48 is for the sample alone: 72 is drawn at 48, and choice() still returns 72.
    if (c.size > 0)
        font.setPointSizeF(std::min(c.size, 48.0));
    font.setBold(c.bold);
    font.setItalic(c.italic);
    font.setUnderline(c.underline);
    font.setStrikeOut(c.strikethru);
    m_sample->setFont(font);
    // A label draws its text in the WindowText colour; starting from its present palette keeps the
    // other colours.
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, toQColor(c.color));
    m_sample->setPalette(palette);
}
