#pragma once

#include "modalseam.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

// Font, style, size, effects and colour with a sample. Qt's own font dialog has no colour.
class FontDialog : public QDialog
{
    Q_OBJECT
public:
    FontDialog(const FontChoice& initial, bool effects, QWidget* parent = nullptr);

    FontChoice choice() const;

private:
    void updateSample();

    QLineEdit* m_nameEdit;
    QListWidget* m_names;
    QListWidget* m_styles;
    QLineEdit* m_sizeEdit;
    QListWidget* m_sizes;
    QCheckBox* m_strike;
    QCheckBox* m_underline;
    QComboBox* m_color;
    QLabel* m_sample;
};
