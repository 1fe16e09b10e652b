#pragma once

#include <QObject>
#include <optional>

class frmword;
class CaseCommands;
class QComboBox;
class RichTextControl;

// The format bar's buttons and boxes. The bar shows the formatting at the caret: its boxes
// and pressed buttons follow the selection, blank or released where the selection mixes.
class FormatBar
{
public:
    FormatBar(frmword& w, CaseCommands& cases);

    void Toolbar3_ButtonClick(int index);
    void Combo1_Click();
    void cmbFonts_Click();

    void followSelection();

    // The alignment button that shows a paragraph alignment.
    static int alignmentButton(int alignment);

private:
    static bool toggled(std::optional<bool> value);
    void showText(QComboBox* box, const QString& text);
    void showPressed(int index, std::optional<bool> value);

    frmword& w;
    CaseCommands& cases;
    bool m_following = false;
};

// Eats Return in a box, so that text typed there is not taken as a pick from its list.
class PickOnlyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
