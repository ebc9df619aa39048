#pragma once

// Lets the calling thread meet file permissions as an ordinary user does,
// also when the tests run as root: the capabilities that pass over them
// leave the thread's effective set while the object lives. Programs it
// starts are not affected.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class ScopedFilePermissions {
public:
    ScopedFilePermissions()
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (syscall(SYS_capget, &header_, old_) != 0) return;
        __user_cap_data_struct lowered[2] = {old_[0], old_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        saved_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~ScopedFilePermissions()
    {
        if (saved_) syscall(SYS_capset, &header_, old_);
    }
    ScopedFilePermissions(const ScopedFilePermissions&) = delete;
    ScopedFilePermissions& operator=(const ScopedFilePermissions&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct old_[2]{};
    bool saved_ = false;
};
