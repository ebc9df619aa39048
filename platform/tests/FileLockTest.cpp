#include "platform/FileLock.h"

#include "ScopedFilePermissions.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <fstream>
#include <signal.h>
#include <sys/stat.h>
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

// A lock file of another user, which the umask left readable only, locks as
// well as one's own: flock needs no write access. The permission bits are
// met as an ordinary user meets them, also when the tests run as root.
TEST(FileLock, AFileThatCanOnlyBeReadLocks)
{
    TempFolder tmp("filelock-readonly");
    const auto file = tmp / "Brevanton.lock";
    std::ofstream(file).put('\n');
    ScopedFilePermissions asAUser;
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    {
        TFileLock a;
        TFileLock b;
        EXPECT_EQ(a.TryLock(file), TFileLock::TResult::Locked);
        EXPECT_EQ(b.TryLock(file), TFileLock::TResult::Busy);
    }
    // Not even readable: there is no lock to be had.
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    TFileLock c;
    EXPECT_EQ(c.TryLock(file), TFileLock::TResult::NoFile);
    chmod(file.c_str(), 0644);
}

// Whoever makes the lock file, with whatever umask, makes it so that every
// user can lock it.
TEST(FileLock, TheFileIsMadeReadableByEveryone)
{
    TempFolder tmp("filelock-umask");
    const auto file = tmp / "Brevanton.lock";
    const mode_t old = umask(077);
    TFileLock a;
    const auto result = a.TryLock(file);
    umask(old);
    EXPECT_EQ(result, TFileLock::TResult::Locked);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// A name that is no plain file of its own gives no lock, and never a wait:
// a link (even to a good lock file), a folder, a FIFO.
TEST(FileLock, OnlyAPlainFileIsALockFile)
{
    TempFolder tmp("filelock-kinds");
    std::ofstream(tmp / "real.lock").put('\n');
    std::filesystem::create_symlink(tmp / "real.lock", tmp / "link.lock");
    std::filesystem::create_symlink(tmp / "none.lock", tmp / "dangling.lock");
    std::filesystem::create_directory(tmp / "folder.lock");
    ASSERT_EQ(mkfifo((tmp / "fifo.lock").c_str(), 0644), 0);
    for (const char* name : {"link.lock", "dangling.lock", "folder.lock", "fifo.lock"}) {
        TFileLock lock;
        EXPECT_EQ(lock.TryLock(tmp / name), TFileLock::TResult::NoFile) << name;
        EXPECT_FALSE(lock.Held()) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(tmp / "none.lock"));
}

// A lock taken on a file that was removed meanwhile, and perhaps made anew
// under its name by someone who locked that one, holds no file the name
// leads to: the two owners are told apart by the file itself, not its name.
TEST(FileLock, ALockKnowsWhetherItsFileIsStillTheNamedOne)
{
    TempFolder tmp("filelock-swapped");
    const auto file = tmp / "Brevanton.window1.lock";
    TFileLock old;
    ASSERT_EQ(old.TryLock(file), TFileLock::TResult::Locked);
    EXPECT_TRUE(old.HoldsFileNamed(file));

    ASSERT_TRUE(std::filesystem::remove(file));
    EXPECT_FALSE(old.HoldsFileNamed(file)) << "removed";

    TFileLock fresh;
    ASSERT_EQ(fresh.TryLock(file), TFileLock::TResult::Locked) << "a new file under the name is free";
    EXPECT_TRUE(fresh.HoldsFileNamed(file));
    EXPECT_FALSE(old.HoldsFileNamed(file)) << "made anew by another owner";

    // A link under the name to the very file locked is no lock file.
    const auto link = tmp / "Brevanton.window2.lock";
    std::filesystem::create_symlink(file, link);
    EXPECT_FALSE(fresh.HoldsFileNamed(link));

    TFileLock none;
    EXPECT_FALSE(none.HoldsFileNamed(file)) << "holds nothing";
}
