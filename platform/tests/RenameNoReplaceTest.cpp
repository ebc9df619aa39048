#include "platform/AtomicFileWriter.h"
#include "platform/RenameNoReplace.h"

#include "TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::size_t EntryCount(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

// Both ways of putting a file in place: a free name is taken, a taken one
// (by a file, a folder, a dangling link) is left as it was with the source.
TEST(RenameNoReplace, TakesOnlyAFreeName)
{
    using Step = TRenameResult (*)(const fs::path&, const fs::path&);
    for (Step step : {Step{RenameNoReplace}, Step{LinkNoReplace}}) {
        TempFolder tmp("noreplace");
        WriteAll(tmp / "new", "new");
        EXPECT_EQ(step(tmp / "new", tmp / "free"), TRenameResult::Done);
        EXPECT_EQ(ReadAll(tmp / "free"), "new");
        EXPECT_FALSE(fs::exists(tmp / "new"));

        WriteAll(tmp / "src", "ours");
        WriteAll(tmp / "file", "theirs");
        fs::create_directory(tmp / "dir");
        fs::create_symlink(tmp / "nowhere", tmp / "dangling");
        for (const char* taken : {"file", "dir", "dangling"}) {
            EXPECT_EQ(step(tmp / "src", tmp / taken), TRenameResult::NameTaken) << taken;
            EXPECT_EQ(ReadAll(tmp / "src"), "ours") << taken;
        }
        EXPECT_EQ(ReadAll(tmp / "file"), "theirs");
        EXPECT_TRUE(fs::is_directory(tmp / "dir"));
        EXPECT_TRUE(fs::is_symlink(tmp / "dangling"));

        EXPECT_EQ(step(tmp / "missing", tmp / "other"), TRenameResult::Failed);
        EXPECT_EQ(step(tmp / "src", tmp / "no" / "folder"), TRenameResult::Failed);
    }
}

// A file that appears at the destination while the writer works survives its
// commit, and no temporary file stays.
TEST(AtomicFileWriter, CommitNewLeavesAFileThatAppearedMeanwhile)
{
    TempFolder tmp("atomic-new");
    const fs::path dst = tmp / "plan.jww";
    AtomicFileWriter w(dst);
    ASSERT_TRUE(w.Open());
    ASSERT_TRUE(w.Write("converted", 9));
    WriteAll(dst, "the user's");
    EXPECT_FALSE(w.CommitNew());
    EXPECT_TRUE(w.NameTaken());
    EXPECT_EQ(ReadAll(dst), "the user's");
    EXPECT_EQ(EntryCount(tmp.path()), 1u);

    AtomicFileWriter free(tmp / "other.jww");
    ASSERT_TRUE(free.Open());
    ASSERT_TRUE(free.Write("converted", 9));
    EXPECT_TRUE(free.CommitNew());
    EXPECT_FALSE(free.NameTaken());
    EXPECT_EQ(ReadAll(tmp / "other.jww"), "converted");
    EXPECT_EQ(EntryCount(tmp.path()), 2u);
}

// The names a killed writer leaves are known by their form, and only those,
// and say what they were written for where the name had room for it.
TEST(AtomicFileWriter, TemporaryNamesAreKnownByTheirForm)
{
    TempFolder tmp("atomic-names");
    const std::pair<std::string, std::string> written[] = {
        {"plan.jww", "plan.jww"}, {"a.b", "a.b"}, {std::string(250, 'n'), "brevanton"}};
    for (const auto& [name, target] : written) {
        AtomicFileWriter w(tmp / name);
        ASSERT_TRUE(w.Open());
        const std::string temporary = w.TemporaryPath().filename().string();
        EXPECT_TRUE(IsAtomicTemporaryName(temporary)) << temporary;
        EXPECT_EQ(AtomicTemporaryTarget(temporary), target);
    }
    for (const char* name : {"plan.jww", ".plan.jww.tmp", "plan.jww.0123456789.tmp", ".plan.jww.0123456789.TMP",
                             ".plan.jww.012345678.tmp", ".plan.jww.01234567_9.tmp", ".plan.jww.0123456789a.tmp"}) {
        EXPECT_FALSE(IsAtomicTemporaryName(name)) << name;
        EXPECT_EQ(AtomicTemporaryTarget(name), "") << name;
    }
}
