#pragma once

#include <QObject>
#include <QTextObjectInterface>

// Draws pictures held as the document's image resources, at the size their format gives
// (one side given keeps the picture's proportions) or at their own.
class PictureObjectHandler : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument* doc, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int position,
                    const QTextFormat& format) override;
};
