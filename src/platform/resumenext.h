#pragma once

#include "platformerror.h"

#include <exception>

// One step of a handler that goes on after a failing step. Returns the step's error number,
// 0 when it succeeded.
template <typename Step> int resumeNext(Step&& step) noexcept
{
    try {
        step();
        return 0;
    } catch (const PlatformError& e) {
        return e.number();
    } catch (const std::bad_alloc&) {
        return 7; // out of memory
    } catch (...) {
        return 5; // invalid procedure call: a failure with no number of its own
    }
}
