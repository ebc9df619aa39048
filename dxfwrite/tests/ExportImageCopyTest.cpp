// The pictures an export copies beside its DXF file: only pictures, one copy
// however often the drawing is exported, none for R12 (which names no
// picture), with the source's permission bits.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>

#include "common/Files.h"
#include "dxfwrite/tests/JwDocEntitiesTestSupport.h"

namespace {

using namespace JwEntTest;

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(folder)) r.insert(e.path().filename().string());
    return r;
}

class ExportImageCopy : public EntitiesTest {};

TEST_F(ExportImageCopy, ExportingAgainReusesTheCopyAndR12CopiesNothing) {
    fs::create_directories(dir_ / "src");
    fs::create_directories(dir_ / "out");
    fs::create_directories(dir_ / "r12");
    WriteBytes(dir_ / "src" / "pic.png", PngBytes(20, 10));
    fs::permissions(dir_ / "src" / "pic.png", fs::perms(0640));
    Add(Moji(0, 0, 1, 0, u"^@BM" + PathText(dir_ / "src" / "pic.png") + u",100"));

    for (const char* f : {"out/a.dxf", "out/b.dxf", "out/c.dxf"}) ASSERT_TRUE(Run(f, 1));
    ASSERT_TRUE(Run("out/d.dxf", 2));
    EXPECT_EQ(Names(dir_ / "out"), (std::set<std::string>{"a.dxf", "b.dxf", "c.dxf", "d.dxf", "pic.png"}));
    EXPECT_EQ(ReadFileBytes(dir_ / "out" / "pic.png"), PngBytes(20, 10));
    EXPECT_EQ(fs::status(dir_ / "out" / "pic.png").permissions(), fs::perms(0640));

    ASSERT_TRUE(Run("r12/a.dxf", 0));
    ASSERT_TRUE(Run("r12/b.dxf", 0));
    EXPECT_EQ(Names(dir_ / "r12"), (std::set<std::string>{"a.dxf", "b.dxf"}));

    // Another picture under that name beside the DXF stays, and the copy
    // takes the next name.
    WriteBytes(dir_ / "src" / "pic.png", PngBytes(30, 10));
    ASSERT_TRUE(Run("out/e.dxf", 1));
    EXPECT_EQ(ReadFileBytes(dir_ / "out" / "pic.png"), PngBytes(20, 10));
    EXPECT_EQ(ReadFileBytes(dir_ / "out" / "pic_1.png"), PngBytes(30, 10));
}

TEST_F(ExportImageCopy, RegisteredFilesThatAreNoPicturesAreNotCopied) {
    // The model's list as a damaged or swapped source would leave it: a
    // text, a FIFO without a writer, a device that never ends.
    TDXFmodel& m = NewModel(1);
    fs::create_directories(dir_ / "out");
    WriteBytes(dir_ / "secret.png", "the user's own text\n");
    ASSERT_EQ(::mkfifo((dir_ / "fifo.png").c_str(), 0600), 0);
    const std::u16string out = PathText(dir_ / "out") + u"/";
    for (const std::u16string& src : {PathText(dir_ / "secret.png"), PathText(dir_ / "fifo.png"),
                                      std::u16string(u"/dev/zero")}) {
        ASSERT_TRUE(m.AddFList(src, out, 10, 10, 1, 1, 0));
        m.AddImage(0, 0, 0, 0, 10, 10, 1, 1, 0, src);
    }
    EXPECT_TRUE(m.SaveDXF(dir_ / "source.jww", dir_ / "out" / "x.dxf"));
    EXPECT_EQ(Names(dir_ / "out"), std::set<std::string>{"x.dxf"});
}

}  // namespace
