/*
 * Checks the atomic file writer and the file status query against a real file system. Each test
 * works in a temporary folder of its own and drives a writer through opening, writing and
 * committing, or breaks off on the way. Besides the content of the destination, the writer tests
 * count the folder's entries, because a leftover temporary file would show up there and nowhere
 * else.
 */
#include "platform/AtomicFileWriter.h"
#include "platform/FileStatus.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts files and folders directly inside folder, hidden ones included, without going deeper.
std::size_t EntryCount(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

TEST(AtomicFileWriter, CommitPlacesTheWholeFileWithItsTimes)
{
    TempFolder tmp("atomic-commit");
    fs::path dst = tmp / "out.bin";
    std::string data(10000, 'x');
    {
        AtomicFileWriter w(dst);
        ASSERT_TRUE(w.Open());
        // Opening must not make the destination appear; it may show up only with the commit.
        EXPECT_FALSE(fs::exists(dst));
        ASSERT_TRUE(w.Write(data.data(), data.size()));
        // The four numbers all differ, so swapped times or lost nanoseconds would be noticed.
        ASSERT_TRUE(w.SetTimes(timespec{1000000000, 123456789}, timespec{1200000000, 987654321}));
        ASSERT_TRUE(w.Commit());
    }
    // Read the times before the content: reading moves the access time.
    PlatformFileStatus st;
    ASSERT_TRUE(QueryFileStatus(dst, st));
    EXPECT_FALSE(st.isDirectory);
    EXPECT_EQ(st.size, 10000);
    EXPECT_EQ(st.accessTime.tv_sec, 1000000000);
    EXPECT_EQ(st.accessTime.tv_nsec, 123456789);
    EXPECT_EQ(st.modifyTime.tv_sec, 1200000000);
    EXPECT_EQ(st.modifyTime.tv_nsec, 987654321);
    EXPECT_EQ(ReadAll(dst), data);
    EXPECT_EQ(EntryCount(tmp.path()), 1u);

    // The file gets the ordinary permissions, not a private temporary's.
    mode_t mask = umask(0);
    // umask can only be read by setting it, so the old value is put back at once. With a mask of
    // 022 the expected permissions are 0644.
    umask(mask);
    EXPECT_EQ(fs::status(dst).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST(AtomicFileWriter, DroppingWithoutCommitLeavesTheOldFile)
{
    TempFolder tmp("atomic-drop");
    fs::path dst = tmp / "out.bin";
    std::ofstream(dst) << "old";
    {
        AtomicFileWriter w(dst);
        ASSERT_TRUE(w.Open());
        ASSERT_TRUE(w.Write("new", 3));
    }
    // The writer has been destroyed without a commit by now, so this also covers the clean-up in
    // its destructor.
    EXPECT_EQ(ReadAll(dst), "old");
    EXPECT_EQ(EntryCount(tmp.path()), 1u);
}

TEST(AtomicFileWriter, ShortWriteFailsAndLeavesNothing)
{
    TempFolder tmp("atomic-short");
    fs::path dst = tmp / "out.bin";
    std::string data(8192, 'y');
    AtomicFileWriter w(dst);
    ASSERT_TRUE(w.Open());
    {
        // The limit lies below the 8192 bytes of data, so the write cannot complete. It ends with
        // this block, which means that the later failures come from the writer itself.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(w.Write(data.data(), data.size()));
    }
    // Once a write failed the file can no longer be committed.
    EXPECT_FALSE(w.Write("z", 1));
    EXPECT_FALSE(w.Commit());
    EXPECT_FALSE(fs::exists(dst));
    // The writer is still alive here, so the temporary file must be gone without the help of its
    // destructor.
    EXPECT_EQ(EntryCount(tmp.path()), 0u);
}

TEST(AtomicFileWriter, NamesUpToTheFileSystemLimitCanBeWritten)
{
    TempFolder tmp("atomic-long");
    // 83 kanji of three UTF-8 bytes each, plus ".jww": 253 bytes.
    std::string name;
    for (int i = 0; i < 83; ++i) {
        name += "\xE5\x9B\xB3";
    }
    name += ".jww";
    // 255 bytes is the usual longest file name on Linux. A temporary name made by adding to the
    // destination's name would be too long here, and Open would fail.
    for (const std::string& n : {name, std::string(255, 'a')}) {
        AtomicFileWriter w(tmp / n);
        ASSERT_TRUE(w.Open()) << n.size();
        ASSERT_TRUE(w.Write("x", 1));
        ASSERT_TRUE(w.Commit());
        EXPECT_EQ(ReadAll(tmp / n), "x");
    }
    EXPECT_EQ(EntryCount(tmp.path()), 2u);
}

TEST(AtomicFileWriter, UnusableDestinationsFail)
{
    TempFolder tmp("atomic-bad");
    EXPECT_FALSE(AtomicFileWriter(tmp / "no" / "such" / "folder.bin").Open());
    // ".." names a folder and gives no file name to write to.
    EXPECT_FALSE(AtomicFileWriter(tmp / "..").Open());

    // Renaming onto a folder fails and removes the temporary file.
    fs::create_directory(tmp / "dir");
    AtomicFileWriter w(tmp / "dir");
    ASSERT_TRUE(w.Open());
    ASSERT_TRUE(w.Write("a", 1));
    EXPECT_FALSE(w.Commit());
    EXPECT_TRUE(fs::is_directory(tmp / "dir"));
    // The one entry left is the folder itself.
    EXPECT_EQ(EntryCount(tmp.path()), 1u);
}

TEST(FileStatus, MissingEntriesAndFolders)
{
    TempFolder tmp("filestatus");
    PlatformFileStatus st;
    EXPECT_FALSE(QueryFileStatus(tmp / "missing", st));
    ASSERT_TRUE(QueryFileStatus(tmp.path(), st));
    EXPECT_TRUE(st.isDirectory);
}
