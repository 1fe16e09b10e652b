#pragma once

#include <QStatusBar>

class QLabel;
class QTimer;
class RichTextControl;

// Six panels: Caps Lock, a text, Num Lock, Insert, time and date. The bar keeps the key
// states, the time and the date current itself.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    explicit StatusBar(RichTextControl& document, QWidget* parent = nullptr);

    static constexpr int kPanels = 6;

    // 1-based, as the panels are numbered.
    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);
    QLabel* panel(int index) const;

    // Re-reads the key states, the time and the date.
    void refresh();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void fitPanels();

    RichTextControl& m_document;
    QList<QLabel*> m_panels;
    QWidget* m_strip = nullptr;
    QTimer* m_timer;
    bool m_capsFromKeys = false;
    bool m_numFromKeys = false;
};
