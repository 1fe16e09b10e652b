#pragma once

#include <QObject>

class QWidget;

// Qt's text view draws the whole bounding rectangle of what is to be painted. When typing
// moves the text below up, that is the changed lines, the strip the move uncovered at the
// bottom and all the unchanged text between them. This has the view paint each part alone.
class PaintSplitter : public QObject
{
    Q_OBJECT
public:
    // Once for each viewport; later calls find the one made.
    static void install(QWidget& viewport);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    using QObject::QObject;
    bool m_splitting = false;
};
