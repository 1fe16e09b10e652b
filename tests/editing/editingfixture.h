#pragma once

#include "support/windowfixture.h"

#include <QAction>
#include <QImage>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

// Helpers shared by the editing tests: a document that carries every kind of formatting the
// snapshot must keep, and ways to look at it.
namespace editing {

// Shows the window and gives the document the keyboard, as a user who starts typing.
inline void showAndFocus(const WindowFixture& f)
{
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.window->activateWindow();
    f.rt().setFocus();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
}

inline QString writePicture(const WindowFixture& f, const QString& name, const char* format,
                            QColor color = Qt::red)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(color);
    const QString path = f.path(name);
    image.save(path, format);
    return path;
}

// "Bold big red" / "centred bullet" / "plain raised tail" and a picture at the end.
inline void fillFormattedDocument(const WindowFixture& f)
{
    RichTextControl& rt = f.rt();
    rt.setText(QStringLiteral("Bold big red\ncentred bullet\nplain raised tail"));
    select(rt, 0, 4);
    rt.setSelBold(true);
    select(rt, 5, 3);
    rt.setSelFontSize(20);
    rt.setSelItalic(true);
    select(rt, 9, 3);
    rt.setSelColor(255);
    rt.setSelUnderline(true);
    select(rt, 13, 3);
    rt.setSelAlignment(2);
    rt.setSelBulleted(true);
    select(rt, 34, 6);
    rt.setSelBaselineOffset(120);
    rt.setSelStrikeThru(true);
    rt.setSelStart(int(rt.Text().size()));
    rt.EmbeddedObjectsAdd(writePicture(f, QStringLiteral("fixture.png"), "PNG"));
}

// How many pictures the document holds.
inline int pictureCount(const QTextDocument& doc)
{
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                n += it.fragment().length();
    return n;
}

} // namespace editing
