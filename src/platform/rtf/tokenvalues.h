#pragma once

// A control word's parameter as the builder takes it.

#include "rtflimits.h"
#include "rtftokenizer.h"

#include <algorithm>

namespace rtf {

inline bool toggleValue(const Token& token)
{
    return !token.hasParameter || token.parameter != 0;
}

inline int twips(const Token& token)
{
    return std::clamp(token.parameter, -limits::MaxTwips, limits::MaxTwips);
}

} // namespace rtf
