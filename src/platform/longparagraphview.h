#pragma once

#include <QObject>
#include <QRectF>

class QKeyEvent;
class QTextEdit;
class LazyDocumentLayout;

// Keeps Qt's view in step where the caret lies in a paragraph shown in pieces. The view finds
// the caret in the paragraph's own layout, which is left empty there: it would scroll to the
// paragraph's top and repaint the wrong places. This scrolls to the caret the layout draws and
// repaints the caret and the selection where they are.
class LongParagraphView : public QObject
{
    Q_OBJECT
public:
    // Once for each view; later calls find the one made.
    static void follow(QTextEdit& view);

    // The keys that move the caret by lines, pages, characters and words, where Qt's view
    // would look in the empty layout or go over the whole paragraph: true if it took the key.
    static bool moveKey(QTextEdit& view, QKeyEvent* e);
    // Typed characters and Backspace there, put in the document as Qt's view would but without
    // its asking the paragraph's own layout for the caret's line, a pass over all of its text.
    static bool typeKey(QTextEdit& view, QKeyEvent* e);

private slots:
    void ensureVisible(const QRectF& rect);
    void repaintCaret();
    void caretMoved();

private:
    explicit LongParagraphView(QTextEdit& view);
    LazyDocumentLayout* layout() const;
    // The view's rectangle of the lines from one position to another.
    QRect linesOf(int from, int to) const;

    QTextEdit& m_view;
    int m_position = 0;
    int m_anchor = 0;
};
