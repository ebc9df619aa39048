#include "platform/FileLock.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// One owner at a time, in this process or another; the lock of a process
// that dies is free again; a file that cannot be made is told apart.
TEST(FileLock, OneOwnerAtATimeAndFreeWhenTheHolderDies)
{
    TempFolder tmp("filelock");
    const auto file = tmp / "Brevanton.lock";
    {
        TFileLock a;
        TFileLock b;
        EXPECT_EQ(a.TryLock(file), TFileLock::TResult::Locked);
        EXPECT_EQ(b.TryLock(file), TFileLock::TResult::Busy);
        EXPECT_FALSE(b.Held());
        a.Unlock();
        EXPECT_EQ(b.TryLock(file), TFileLock::TResult::Locked);
    }

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TFileLock held;
        const char c = held.TryLock(file) == TFileLock::TResult::Locked ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    TFileLock mine;
    EXPECT_EQ(mine.TryLock(file), TFileLock::TResult::Busy);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(mine.TryLock(file), TFileLock::TResult::Locked);

    TFileLock none;
    EXPECT_EQ(none.TryLock(tmp / "no" / "folder.lock"), TFileLock::TResult::NoFile);
}
