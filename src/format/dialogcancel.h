#pragma once

#include "platform/platformerror.h"

// Runs a common dialog's show call and tells whether the user accepted. A Cancel, whether
// the dialog returns it or raises it (CancelError on), ends the calling command quietly.
template <typename Show> bool dialogAccepted(Show show)
{
    try {
        return show();
    } catch (const PlatformError& e) {
        if (e.number() == errors::CancelSelected)
            return false;
        throw;
    }
}
