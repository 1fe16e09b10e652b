#pragma once

#include "support/windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// A window with a document, and the search dialog reached as the user reaches it: through the
// Search menu, its controls found by their names.
struct SearchDriver
{
    explicit SearchDriver(const QString& document = {}, int selStart = 0, int selLength = 0)
    {
        RT.setText(document);
        select(selStart, selLength);
    }

    void select(int start, int length)
    {
        RT.setSelStart(start);
        RT.setSelLength(length);
    }

    void command(const char* name) { f.action(QLatin1String(name))->trigger(); }

    static QWidget* dialog()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("TolvanpadFind"))
                return w;
        return nullptr;
    }

    template <typename T = QWidget> static T* control(const char* name)
    {
        QWidget* d = dialog();
        T* c = d ? d->findChild<T*>(QLatin1String(name)) : nullptr;
        if (!c)
            qFatal("no control %s in the search dialog", name);
        return c;
    }

    // Opens the dialog with Find or Replace and fills it in. direction: "", "up" or "down".
    void fill(const char* opener, const QString& text, bool matchCase = false,
              bool wholeWord = false, const QString& direction = {})
    {
        command(opener);
        control<QLineEdit>("txtSearch")->setText(text);
        control<QCheckBox>("chkCase")->setChecked(matchCase);
        control<QCheckBox>("ChkWord")->setChecked(wholeWord);
        setDirection(direction);
    }

    static void setDirection(const QString& direction)
    {
        if (direction == QLatin1String("up"))
            control<QRadioButton>("optUp")->setChecked(true);
        else if (direction == QLatin1String("down"))
            control<QRadioButton>("optDown")->setChecked(true);
    }

    static void click(const char* button) { control<QPushButton>(button)->click(); }

    // "box <title>: <text>" for each message shown since the last call.
    QStringList takeBoxes()
    {
        QStringList out;
        for (const auto& b : f.seam.boxes()) {
            // Every box of the search is an information box with an OK button.
            const bool usual = b.buttons == MsgButtons::OK && b.icon == MsgIcon::Information;
            out << QStringLiteral("%1: %2%3")
                       .arg(b.title, b.text, usual ? QString() : QStringLiteral(" (unusual)"));
        }
        f.seam.clearShown();
        return out;
    }

    WindowFixture f;
    RichTextControl& RT = f.rt();
};
