// A save of either table file that fails keeps the file the user had.

#include "common/ColorTable.h"
#include "common/LtypeTable.h"
#include "common/tests/FileBytes.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

using namespace filebytes;

std::vector<std::string> Entries(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs save while no file may grow past 4 KiB: a write beyond fails (EFBIG)
// instead of ending the process.
bool WithSmallFileLimit(const std::function<bool()>& save)
{
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &old);
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = save();
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::sigaction(SIGXFSZ, &old, nullptr);
    return ok;
}

TEST(TblFileSave, AFailedSaveKeepsTheOldFileByteIdentical) {
    TColorTables colors;
    colors.ColTableN = 2;
    TLtypeTables ltypes;
    ltypes.LtpTableN = 3;
    const struct {
        const char* name;
        std::function<bool(const fs::path&)> save;
    } tables[] = {
        {"color.tbl", [&](const fs::path& p) { return colors.SaveTblFile(p); }},
        {"ltype.tbl", [&](const fs::path& p) { return ltypes.SaveTblFile(p); }},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.name);
        TempFolder dir("tblsave");
        const fs::path fn = dir / t.name;
        const std::string old = "4\r\nthe user's patterns\r\n";
        WriteBytes(fn, old);

        // The disk fills midway.
        EXPECT_FALSE(WithSmallFileLimit([&] { return t.save(fn); }));
        EXPECT_EQ(ReadBytes(fn), old);
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{t.name});

        // A folder stands where the file belongs.
        const fs::path folder = dir / "sub" / t.name;
        fs::create_directories(folder / "inside");
        EXPECT_FALSE(t.save(folder));
        EXPECT_TRUE(fs::is_directory(folder / "inside"));
        EXPECT_EQ(Entries(dir / "sub"), std::vector<std::string>{t.name});

        // A folder that does not exist.
        EXPECT_FALSE(t.save(dir / "missing" / t.name));
        EXPECT_FALSE(fs::exists(dir / "missing"));

        // And once the disk has room again, the save replaces the file.
        EXPECT_TRUE(t.save(fn));
        EXPECT_NE(ReadBytes(fn), old);
    }
}

}  // namespace
