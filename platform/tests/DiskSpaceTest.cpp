/*
 * Checks the free room reported for a folder against statvfs on the same folder, and that a folder
 * that does not exist gives no value.
 */
#include "platform/DiskSpace.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

TEST(FreeDiskBytes, TheRoomOfTheFoldersDiskAndNothingForAMissingFolder)
{
    TempFolder tmp("diskspace");
    const std::optional<std::uint64_t> room = FreeDiskBytes(tmp.path());
    ASSERT_TRUE(room.has_value());
    struct statvfs st {};
    // f_bavail leaves out the blocks kept for root, which f_bfree would count.
    ASSERT_EQ(::statvfs(tmp.path().c_str(), &st), 0);
    // Other programs write meanwhile: the same within a few megabytes.
    const double expected = static_cast<double>(st.f_bavail) * static_cast<double>(st.f_frsize);
    EXPECT_NEAR(static_cast<double>(*room), expected, 64.0 * 1024 * 1024);
    EXPECT_FALSE(FreeDiskBytes(tmp / "missing").has_value());
}
