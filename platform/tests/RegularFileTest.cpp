#include "platform/RegularFile.h"

#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Only a regular file, through links, is opened; a pipe is judged without
// waiting for a writer (there is none: an open that waited would hang the
// test), and a device is not read at all.
TEST(RegularFile, OnlyARegularFileIsOpened)
{
    TempFolder dir("regular-file");
    std::ofstream(dir / "a.dxf", std::ios::binary) << "abc";
    fs::create_symlink(dir / "a.dxf", dir / "link.dxf");
    fs::create_symlink(dir / "none", dir / "dangling");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir / "zero");
    struct Case {
        const char* name;
        TFileKind kind;
    };
    const Case cases[] = {
        {"a.dxf", TFileKind::Regular},     {"link.dxf", TFileKind::Regular}, {"none", TFileKind::Missing},
        {"dangling", TFileKind::Missing},  {"folder", TFileKind::NotRegular}, {"pipe", TFileKind::NotRegular},
        {"zero", TFileKind::NotRegular},   {"", TFileKind::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path p = *c.name ? dir / c.name : fs::path();
        EXPECT_EQ(FileKindAt(p), c.kind);
        TFileKind kind = TFileKind::Regular;
        std::uint64_t size = 99;
        const TRegularFile f = OpenRegularFile(p, kind, size);
        EXPECT_EQ(kind, c.kind);
        ASSERT_EQ(f != nullptr, c.kind == TFileKind::Regular);
        if (!f) {
            EXPECT_EQ(size, 0u);
            continue;
        }
        EXPECT_EQ(size, 3u);
        char bytes[8] = {};
        EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, f.get()), 3u);
        EXPECT_EQ(std::string(bytes, 3), "abc");
    }
}

}  // namespace
