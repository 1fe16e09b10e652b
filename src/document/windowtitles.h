#pragma once

#include <QString>
#include <functional>

// Where the file commands show the document's name: the main window's title.
using TitleSink = std::function<void(const QString& title)>;

namespace titles {
inline QString startup()
{
    return QStringLiteral("untitled-tolvanpad  ");
}
inline QString opened(const QString& path)
{
    return path + QStringLiteral(" -  tolvanpad");
}
inline QString saved(const QString& path)
{
    return path + QStringLiteral(" - tolvanpad");
}
} // namespace titles
