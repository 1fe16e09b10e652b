#pragma once

#include <QtGlobal>

// A test's time bound, stretched for the sanitizer build, which runs several times slower.
inline qint64 timeBudget(qint64 ms)
{
    return qEnvironmentVariableIsSet("TOLVANPAD_SANITIZED") ? ms * 5 : ms;
}
