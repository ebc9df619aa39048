// The no-replace step that puts written files in place: renameat2 with
// RENAME_NOREPLACE where the file system has it, else link and unlink (a
// link fails on a taken name just the same).

#include "platform/RenameNoReplace.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

TRenameResult LinkNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::link(from.c_str(), to.c_str()) != 0) {
        return errno == EEXIST ? TRenameResult::NameTaken : TRenameResult::Failed;
    }
    // Both names lead to the file now; a failure to drop the old one leaves
    // a stray temporary file, but the result is in place.
    ::unlink(from.c_str());
    return TRenameResult::Done;
}

TRenameResult RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // Through syscall: glibc's wrapper is only declared with _GNU_SOURCE in
    // newer versions, and the call is the same.
    if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return TRenameResult::Done;
    }
    switch (errno) {
    case EEXIST:
        return TRenameResult::NameTaken;
    case EINVAL:  // the file system does not know the flag
    case ENOSYS:  // nor the kernel the call
    case EOPNOTSUPP:
        return LinkNoReplace(from, to);
    default:
        return TRenameResult::Failed;
    }
}
