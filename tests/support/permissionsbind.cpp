/*
 * Turns two capabilities off in the thread's effective set and on again at destruction, leaving
 * the permitted set as it is.
 */
#include "permissionsbind.h"

#include <initializer_list>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Only permitted capabilities can be raised, so an ordinary user gains nothing. If the first call
// fails, nothing changes.
void setOverrides(bool on)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        __user_cap_data_struct& word = data[CAP_TO_INDEX(cap)];
        if (on)
            word.effective |= word.permitted & CAP_TO_MASK(cap);
        else
            word.effective &= ~CAP_TO_MASK(cap);
    }
    ::syscall(SYS_capset, &header, data);
}

} // namespace

PermissionsBind::PermissionsBind()
{
    setOverrides(false);
}

PermissionsBind::~PermissionsBind()
{
    setOverrides(true);
}
