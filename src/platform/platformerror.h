#pragma once

#include <QString>
#include <stdexcept>

// The one failure the platform raises: a number the commands test for and a message for
// the user.
class PlatformError : public std::runtime_error
{
public:
    PlatformError(int number, const QString& message)
        : std::runtime_error(message.toStdString()), m_number(number), m_message(message)
    {
    }

    int number() const { return m_number; }
    QString message() const { return m_message; }

private:
    int m_number;
    QString m_message;
};

// What a failure says to the user: its message, or nothing for a cancelled dialog.
inline QString failureDetail(const std::exception& e)
{
    if (const auto* p = dynamic_cast<const PlatformError*>(&e))
        return p->number() == 32755 ? QString() : p->message();
    return QString::fromLocal8Bit(e.what());
}

namespace errors {
constexpr int CancelSelected = 32755;
constexpr int FileNotFound = 53;
constexpr int PathNotFound = 76;
constexpr int PermissionDenied = 70;
constexpr int InvalidPropertyValue = 380;
constexpr int TypeMismatch = 13;
constexpr int DeviceIoError = 57;
} // namespace errors
