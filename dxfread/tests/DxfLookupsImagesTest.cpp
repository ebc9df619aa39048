#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/Encoding.h"
#include "dxfread/tests/DxfTestSupport.h"
#include "platform/tests/CpuSeconds.h"

using dxftest::TempDir;
using LoadUnit::TDXFmodel;

namespace {

std::u16string Text(const std::filesystem::path& p) { return Utf8BytesToStr(p.string()); }

std::u16string Flat(std::u16string s) {
    for (auto& c : s) {
        if (c == u'/' || c == u'\\' || c == u':') c = u'_';
    }
    return s;
}

}  // namespace

// Image names as drawings write them: Windows paths, paths relative to the
// drawing, names whose case differs from the file's, and two files of one
// name in different folders.
TEST(DxfLookupsImages, SourceAndCopyNames) {
    TempDir dir;
    const auto dwg = dir.path() / "dwg";
    std::filesystem::create_directories(dwg / "img");
    std::filesystem::create_directories(dwg / "a");
    std::filesystem::create_directories(dwg / "b");
    std::filesystem::create_directories(dir.path() / "out");
    for (const char* f : {"dwg/img/pic.png", "dwg/a/pic.png", "dwg/b/pic.png", "dwg/Photo.JPG",
                          "dwg/\xC3\xA9t\xC3\xA9.png"}) {
        dir.Write(f, "image");
    }

    TDXFmodel m;
    m.srcfile = dwg / "drawing.dxf";
    m.dstfile = dir.path() / "out" / "drawing.jww";
    const std::u16string names[] = {
        u".\\img\\pic.png",                    // 0 relative to the drawing
        u"C:\\gone\\photo.jpg",                // 1 gone: found by name, in another case
        u"a/pic.png",                          // 2 another file named pic.png
        u"img\\pic.png",                       // 3 the same file as 0
        u"missing.png",                        // 4
        u"..",                                 // 5 no file name at all
        Text(dwg / "b" / "pic.png"),           // 6 absolute, as written
        u"\\U+00E9t\\U+00E9.png",              // 7 escapes decoded
        u"",                                   // 8
        u"img\\",                              // 9 a folder
    };
    for (int i = 0; i < 10; ++i) {
        auto& d = m.ImgDefInfo.ImgDef.emplace_back();
        d.hnd = 0x100 + i;
        d.nam = names[i];
        d.sz = {640.0 + i, 480};
    }
    m.SetImageFileName();
    const auto& d = m.ImgDefInfo.ImgDef;

    EXPECT_EQ(d[0].sfnam, Text(dwg / "img" / "pic.png"));
    EXPECT_EQ(d[0].dfnam, u"pic.png");
    EXPECT_EQ(d[1].sfnam, Text(dwg / "Photo.JPG"));
    EXPECT_EQ(d[1].dfnam, u"Photo.JPG");
    EXPECT_EQ(d[2].sfnam, Text(dwg / "a" / "pic.png"));
    EXPECT_EQ(d[2].dfnam, Flat(d[2].sfnam));
    EXPECT_EQ(d[3].sfnam, d[0].sfnam);
    EXPECT_EQ(d[3].dfnam, u"pic.png");
    for (int i : {4, 5, 8, 9}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d[i].sfnam, u"");
        EXPECT_EQ(d[i].dfnam, u"");
    }
    EXPECT_EQ(d[6].sfnam, names[6]);
    EXPECT_EQ(d[6].dfnam, Flat(names[6]));
    EXPECT_NE(d[6].dfnam, d[2].dfnam);
    EXPECT_EQ(d[7].dfnam, u"été.png");

    // Every copy name is one plain name in the output folder.
    for (const auto& x : d) {
        EXPECT_EQ(x.dfnam.find_first_of(u"/\\:"), std::u16string::npos);
        EXPECT_NE(x.dfnam, u".");
        EXPECT_NE(x.dfnam, u"..");
    }

    std::u16string sf = u"keep", df = u"keep";
    double x = -1, y = -1;
    EXPECT_TRUE(m.GetImageFile(0x101, sf, df, x, y));
    EXPECT_EQ(sf, d[1].sfnam);
    EXPECT_EQ(df, u"Photo.JPG");
    EXPECT_EQ(x, 641);
    EXPECT_EQ(y, 480);
    // A definition whose file is missing is found but gives no file.
    EXPECT_FALSE(m.GetImageFile(0x104, sf, df, x, y));
    EXPECT_EQ(sf, u"");
    EXPECT_EQ(x, 644);
    // No definition: the names stay, the size is 0.
    sf = df = u"keep";
    EXPECT_FALSE(m.GetImageFile(0x999, sf, df, x, y));
    EXPECT_EQ(sf, u"keep");
    EXPECT_EQ(df, u"keep");
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// Every name is weighed against the earlier ones by its file name in one
// look-up, not one comparison each: ten thousand distinct names took tens of
// seconds. Past the cap, definitions name no file even when it exists.
TEST(DxfLookupsImages, ManyNamesInOnePassUpToTheCap) {
    constexpr double kBoundSeconds = kSanitizedBuild ? 5.0 : 2.0;
    constexpr std::size_t kCap = TDXFmodel::kMaxImageDefsResolved;
    TempDir dir;
    const auto dwg = dir.path() / "dwg";
    std::filesystem::create_directories(dwg / "a");
    std::filesystem::create_directories(dwg / "b");
    std::filesystem::create_directories(dir.path() / "out");
    auto pic = [](std::size_t k) { return "p" + std::to_string(k) + ".png"; };
    for (std::size_t k = 0; k < kCap; ++k) dir.Write("dwg/a/" + pic(k), "image");
    dir.Write("dwg/b/" + pic(0), "other");

    TDXFmodel m;
    m.srcfile = dwg / "drawing.dxf";
    m.dstfile = dir.path() / "out" / "drawing.jww";
    auto add = [&m](const std::string& name) {
        auto& d = m.ImgDefInfo.ImgDef.emplace_back();
        d.nam = Utf8BytesToStr(name);
    };
    for (std::size_t k = 0; k + 2 < kCap; ++k) add("a/" + pic(k));
    add("b/" + pic(0));  // another file of the first one's name
    add("a/" + pic(1));  // the second one's file again
    for (std::size_t k = 0; k < 3; ++k) add("a/" + pic(k));  // past the cap

    const double t0 = ThreadCpuSeconds();
    m.SetImageFileName();
    EXPECT_LT(ThreadCpuSeconds() - t0, kBoundSeconds);

    const auto& d = m.ImgDefInfo.ImgDef;
    for (std::size_t k = 0; k + 2 < kCap; ++k) {
        if (d[k].dfnam != Utf8BytesToStr(pic(k))) {
            ADD_FAILURE() << k;
            break;
        }
    }
    EXPECT_EQ(d[kCap - 2].sfnam, Text(dwg / "b" / pic(0)));
    EXPECT_EQ(d[kCap - 2].dfnam, Flat(d[kCap - 2].sfnam));
    EXPECT_EQ(d[kCap - 1].dfnam, u"p1.png");
    for (std::size_t k = kCap; k < d.size(); ++k) {
        EXPECT_EQ(d[k].sfnam, u"");
        EXPECT_EQ(d[k].dfnam, u"");
    }
}
