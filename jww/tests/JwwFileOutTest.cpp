#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "jww/tests/JwwWriterTestSupport.h"

using namespace jwwtest;

namespace {

std::vector<std::string> Names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

TEST(JwwFileOut, SetFileOutOptionKeeps0To63) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 0}, {1, 1}, {32, 32}, {63, 63}, {64, 0}, {-1, 0}};
    for (const auto& [in, out] : cases) {
        TJwwData d;
        d.FileOutOpt = 5;
        d.SetFileOutOption(in);
        EXPECT_EQ(d.FileOutOpt, out) << in;
    }
}

TEST(JwwFileOut, WritesAndReplacesLeavingNothingElse) {
    TempFolder dir("jwwwriter-fileout");
    const std::filesystem::path p = dir / "図面.jww";
    WriteFile(p, "old contents");
    TJwwData d = DefaultDoc();
    d.Enthd.jwID = u"something else";
    ASSERT_TRUE(d.FileOut(p, 600));
    EXPECT_EQ(std::filesystem::file_size(p), 16693u);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"図面.jww"});
    EXPECT_EQ(d.Enthd.jwID, u"JwwData.");
    EXPECT_EQ(d.Enthd.jwVer, 600);
}

// The size counted ahead, without a file, is the size of the file written.
TEST(JwwFileOut, BytesCountedAheadAreTheFilesSize) {
    TempFolder dir("jwwwriter-bytes");
    for (const int32_t ver : {600, 700}) {
        TJwwData d = DefaultDoc();
        for (int i = 0; i < 300; ++i) ASSERT_TRUE(d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, i, 10, i));
        d.SetFileOutOption(ver == 700 ? 32 : 0);
        const std::filesystem::path p = dir / ("d" + std::to_string(ver) + ".jww");
        const std::optional<std::uint64_t> bytes = d.FileOutBytes(ver);
        EXPECT_FALSE(std::filesystem::exists(p));
        ASSERT_TRUE(d.FileOut(p, ver));
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, std::filesystem::file_size(p)) << ver;
        EXPECT_FALSE(d.FileOutBytes(221).has_value());
    }
}

// Every refusal and failure answers false, leaves no file of its own and
// leaves a file that was there before as it was.
TEST(JwwFileOut, FailuresLeaveNoFileAndKeepTheOldOne) {
    TempFolder dir("jwwwriter-fail");
    const std::filesystem::path old = dir / "old.jww";
    WriteFile(old, "old contents");

    TJwwData d = DefaultDoc();
    EXPECT_FALSE(d.FileOut(old, 221));
    EXPECT_FALSE(d.FileOut(old, 701));
    EXPECT_FALSE(d.FileOut(old, 0));
    EXPECT_FALSE(d.FileOut(dir / "missing" / "a.jww", 600));
    EXPECT_FALSE(d.FileOut("", 600));
    EXPECT_FALSE(d.FileOut(dir.path(), 600));  // a folder, not a file name
    std::filesystem::create_directory(dir / "sub.jww");
    EXPECT_FALSE(d.FileOut(dir / "sub.jww", 600));  // a folder stands at the name
    // A destination nobody can write, the superuser included: its folder is
    // a plain file.
    WriteFile(dir / "plain", "x");
    EXPECT_FALSE(d.FileOut(dir / "plain" / "a.jww", 600));

    TJwwData fresh;  // never given its tables
    EXPECT_FALSE(fresh.FileOut(old, 600));
    fresh.DataDefaultSet();
    fresh.EntLay.resize(255);
    EXPECT_FALSE(fresh.FileOut(old, 600));

    EXPECT_EQ(ReadFileBytes(old), "old contents");
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"old.jww", "plain", "sub.jww"}));
}

// A write that fails half way (here: the file-size limit) leaves no partial
// file and the old file untouched.
TEST(JwwFileOut, FailedWriteHalfWay) {
    TempFolder dir("jwwwriter-halfway");
    const std::filesystem::path old = dir / "old.jww";
    WriteFile(old, "old contents");
    TJwwData d = DefaultDoc();
    for (int i = 0; i < 20000; ++i) Put(d.EntNo, d.EntLine, kJwwLine, MakeLine(i, 0, i, 1));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 100000;
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool ok = d.FileOut(old, 600);
    const bool okNew = d.FileOut(dir / "new.jww", 600);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(okNew);
    EXPECT_EQ(ReadFileBytes(old), "old contents");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"old.jww"});
    EXPECT_TRUE(d.FileOut(dir / "new.jww", 600));  // the same document fits without the limit
}

TEST(JwwFileOut, UnwritableFolder) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempFolder dir("jwwwriter-readonly");
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    TJwwData d = DefaultDoc();
    EXPECT_FALSE(d.FileOut(dir / "a.jww", 600));
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(Names(dir.path()).empty());
}

}  // namespace
