// The images of a conversion: every image text names the very file that was
// copied beside the drawing, nothing else in or outside the output folder is
// written over, and a name in the drawing copies nothing but a picture.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/Encoding.h"
#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "platform/DiskSpace.h"
#include "platform/ImageSourceFile.h"
#include "sub/Form1.h"
#include "sub/SheetList.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"

namespace {

using namespace convtest;
using namespace subtest;

class ImageCopy : public ConvertingFormTest {
protected:
    ImageCopy() : ConvertingFormTest("imagecopy") {}

    void SetUp() override
    {
        ConvertingFormTest::SetUp();
        fs::create_directories(in / "a");
        fs::create_directories(in / "b");
    }

    // A drawing with one IMAGE per name, each on its own definition; in the
    // code page a 2000-format file is read in where names are Japanese.
    void WriteDrawing(const std::vector<std::u16string>& names, bool cp932 = false)
    {
        Dxf d;
        d.Header(u"AC1015");
        d.Section(u"ENTITIES");
        for (std::size_t i = 0; i < names.size(); ++i) {
            d.Entity(u"IMAGE", u"0").Xy(10, 10.0 * static_cast<double>(i), 0).Xy(11, 0.1, 0).Xy(12, 0, 0.1);
            d.R(13, 640).R(23, 480).P(340, Hex(i));
        }
        d.End();
        d.Section(u"OBJECTS");
        for (std::size_t i = 0; i < names.size(); ++i) {
            d.P(0, u"IMAGEDEF").P(5, Hex(i)).P(1, names[i]).R(10, 640).R(20, 480);
        }
        d.End().Eof();
        WriteBytes(src, cp932 ? d.Cp932() : d.Utf8());
    }

    // The file name of each image text, in drawing order.
    std::vector<std::string> ImageNames()
    {
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(dst);
        EXPECT_TRUE(w.ok) << w.error;
        std::vector<std::string> r;
        for (const TEntJwwMoji& m : Records<TEntJwwMoji>(w)) {
            if (m.str.rfind(u"^@BM", 0) != 0) continue;
            const std::u16string rest = m.str.substr(4);
            r.push_back(StrToUtf8Bytes(rest.substr(0, rest.find(u','))));
        }
        return r;
    }

    // A file that begins as a PNG picture does; its text tells copies apart.
    static std::string Png(const std::string& text) { return std::string("\x89PNG\r\n\x1a\n", 8) + text; }

    std::set<std::string> OutNames()
    {
        std::set<std::string> r;
        for (const auto& e : fs::directory_iterator(out)) r.insert(e.path().filename().string());
        return r;
    }

    static std::u16string Text(const fs::path& p) { return Utf8BytesToStr(p.string()); }

    static std::u16string Hex(std::size_t i) { return u"A" + std::u16string(1, static_cast<char16_t>(u'0' + i)); }

    fs::path in = dir / "in";
    fs::path src = in / "drawing.dxf";
    fs::path dst = out / "drawing.jww";
};

TEST_F(ImageCopy, TwoImagesOfOneNameAndAnUnrelatedFileAtTheTarget)
{
    WriteBytes(in / "a" / "pic.png", Png("first image"));
    WriteBytes(in / "b" / "pic.png", Png("second image"));
    WriteBytes(out / "pic.png", "the user's own file");
    WriteDrawing({u"a\\pic.png", u"b/pic.png", u".\\a\\pic.png"});
    form.Proc(src, dst);
    ASSERT_TRUE(fs::exists(dst));
    const std::vector<std::string> names = ImageNames();
    ASSERT_EQ(names.size(), 3u);
    // The user's file stays; the first image takes the next number, the
    // second (another file of that name) its whole path as one name, the
    // third (the first again) the first's copy.
    EXPECT_EQ(ReadBytes(out / "pic.png"), "the user's own file");
    EXPECT_EQ(names[0], "pic~1.png");
    EXPECT_EQ(ReadBytes(out / names[0]), Png("first image"));
    EXPECT_EQ(names[1].find('/'), std::string::npos);
    EXPECT_NE(names[1], names[0]);
    EXPECT_EQ(ReadBytes(out / names[1]), Png("second image"));
    EXPECT_EQ(names[2], names[0]);
}

TEST_F(ImageCopy, SixteenDigitHandlesKeepEachImagesPicture)
{
    // Two IMAGEs of a.png and b.png whose handles are all 16 digits long.
    fs::copy_file(fs::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "fixtures" / "cases" / "wide_images.dxf", src);
    WriteBytes(in / "a.png", Png("picture a"));
    WriteBytes(in / "b.png", Png("picture b"));
    form.Proc(src, dst);
    ASSERT_TRUE(fs::exists(dst));
    EXPECT_EQ(ImageNames(), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(ReadBytes(out / "a.png"), Png("picture a"));
    EXPECT_EQ(ReadBytes(out / "b.png"), Png("picture b"));
}

TEST_F(ImageCopy, PathsOutsideTheFoldersAndTargetsThatAreNoPlainFile)
{
    fs::create_directories(dir / "elsewhere");
    WriteBytes(dir / "elsewhere" / "up.png", Png("from above"));
    WriteBytes(in / "a" / "dir.png", Png("picture"));
    WriteBytes(in / "a" / "link.png", Png("linked picture"));
    fs::create_directory(out / "dir.png");
    WriteBytes(dir / "victim", "keep");
    fs::create_symlink(dir / "victim", out / "link.png");
    const std::u16string absolute = Utf8BytesToStr((in / "a" / "dir.png").string());
    WriteDrawing({u"..\\elsewhere\\up.png", absolute, u"a/link.png", u"gone/missing.png"});
    form.Proc(src, dst);
    ASSERT_TRUE(fs::exists(dst));
    const std::vector<std::string> names = ImageNames();
    // The missing image gives no text and no copy.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "up.png");  // found from the drawing's folder, copied under its name
    EXPECT_EQ(ReadBytes(out / "up.png"), Png("from above"));
    EXPECT_EQ(names[1], "dir~1.png");  // a folder holds the name
    EXPECT_EQ(ReadBytes(out / names[1]), Png("picture"));
    EXPECT_TRUE(fs::is_directory(out / "dir.png"));
    EXPECT_EQ(names[2], "link~1.png");  // a link holds the name: neither it nor its target is written
    EXPECT_EQ(ReadBytes(out / names[2]), Png("linked picture"));
    EXPECT_TRUE(fs::is_symlink(out / "link.png"));
    EXPECT_EQ(ReadBytes(dir / "victim"), "keep");
    // Nothing but the drawing, the copies and the folder and link that were there.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(out)) ++entries;
    EXPECT_EQ(entries, 6u);
    EXPECT_FALSE(fs::exists(out / "missing.png"));
}

TEST_F(ImageCopy, NamesOfFilesThatAreNoPicturesCopyNothing)
{
    // The user's private text, named from the root and by climbing out of
    // the drawing's folder; a device that never ends; a FIFO no one writes;
    // and pictures named the same ways, which are still copied.
    fs::create_directories(dir / "home");
    WriteBytes(dir / "home" / ".bashrc", "export SECRET=1\n");
    WriteBytes(dir / "home" / "passwd", "root:x:0:0::/root:/bin/sh\n");
    WriteBytes(dir / "home" / "photo.png", Png("photo"));
    WriteBytes(dir / "home" / "scan.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "scan");
    ASSERT_EQ(::mkfifo((dir / "home" / "pipe.png").c_str(), 0600), 0);
    fs::permissions(dir / "home" / "photo.png", fs::perms(0600));
    const std::u16string climb = u"../../../../../../../../../../../..";
    WriteDrawing({Text(dir / "home" / ".bashrc"), climb + Text(dir / "home" / "passwd"), u"/dev/zero",
                  Text(dir / "home" / "pipe.png"), Text(dir / "home" / "photo.png"),
                  climb + Text(dir / "home" / "scan.jpg")});
    form.Proc(src, dst);
    ASSERT_TRUE(fs::exists(dst));
    EXPECT_EQ(OutNames(), (std::set<std::string>{"drawing.jww", "photo.png", "scan.jpg"}));
    EXPECT_EQ(ReadBytes(out / "photo.png"), Png("photo"));
    EXPECT_EQ(fs::status(out / "photo.png").permissions(), fs::perms(0600));
    // The drawing still shows where each image was to be.
    EXPECT_EQ(ImageNames(), (std::vector<std::string>{".bashrc", "passwd", "zero", "pipe.png", "photo.png",
                                                      "scan.jpg"}));
}

// The drawing fits the disk, its image does not: the image is not copied,
// and the run ends as one that could not write everything.
TEST_F(ImageCopy, AnImageTheDiskCannotHoldEndsTheRunAsNotWritten)
{
    WriteBytes(in / "a" / "pic.png", Png("picture"));
    WriteDrawing({Text(in / "a" / "pic.png")});
    form.FreeBytes = [&](const fs::path&) -> std::optional<std::uint64_t> {
        return fs::exists(dst) ? std::uint64_t{1000} : std::uint64_t{1} << 40;
    };
    EXPECT_EQ(form.FormShow({src, dst}), kExitCannotWrite);
    EXPECT_EQ(OutNames(), std::set<std::string>{"drawing.jww"});
    EXPECT_EQ(form.FailLine, "BrevantonSub: cannot write the picture (no room, no permission or a file-size limit): " +
                                 (out / "pic.png").string());
}

// A model drawing that memory ran out for (its document refused a record)
// is not written, and no picture is copied beside it: the run that ends 1
// leaves nothing.
TEST_F(ImageCopy, NoPictureGoesBesideAModelDrawingNotWritten)
{
    WriteBytes(in / "a" / "pic.png", Png("picture"));
    WriteDrawing({Text(in / "a" / "pic.png")});
    form.ProgressObserver = [&](const std::u16string& text) {
        if (text == u"[MODEL SPACE] DATA MAKING") form.JWW1->AddRefused = true;
    };
    EXPECT_EQ(form.FormShow({src, dst}), kExitNotWritten);
    EXPECT_TRUE(OutNames().empty());
    EXPECT_EQ(form.FailLine, "BrevantonSub: not enough memory for this drawing: " + dst.string());
}

// A disk that fills as the run writes (room for the drawing and 120,000
// bytes past the margin): every picture is judged on its own. The two the
// disk has no room for are named, each on its line; the small one after
// them is copied; the one past the bound per picture is named in the note.
// Past five refused pictures, one line counts the rest.
TEST_F(ImageCopy, EveryPictureTheDiskCannotHoldIsNamed)
{
    const auto outBytes = [&] {
        std::uint64_t n = 0;
        for (const auto& e : fs::directory_iterator(out)) n += fs::file_size(e.path());
        return n;
    };
    std::uint64_t room = 120'000;
    form.FreeBytes = [&](const fs::path&) -> std::optional<std::uint64_t> {
        return kDiskRoomMargin + room - std::min(room, outBytes());
    };
    const std::string why = "(no room, no permission or a file-size limit)";
    WriteBytes(in / "a" / "big2m.png", Png(std::string(200'000, 'b')));
    WriteBytes(in / "a" / "大きい写真.png", Png(std::string(150'000, 'o')));
    // Past the bound per picture, without taking the disk's room.
    WriteBytes(in / "a" / "huge.png", Png("huge"));
    fs::resize_file(in / "a" / "huge.png", kMaxImageFileBytes + 1);
    WriteBytes(in / "a" / "small.png", Png("small"));
    WriteDrawing({Text(in / "a" / "big2m.png"), Text(in / "a" / "大きい写真.png"), Text(in / "a" / "huge.png"),
                  Text(in / "a" / "small.png")},
                 true);
    EXPECT_EQ(form.FormShow({src, dst}), kExitCannotWrite);
    EXPECT_EQ(OutNames(), (std::set<std::string>{"drawing.jww", "small.png"}));
    EXPECT_EQ(form.FailLine, "BrevantonSub: cannot write the picture " + why + ": " + (out / "big2m.png").string() +
                                 "\nBrevantonSub: cannot write the picture " + why + ": " +
                                 (out / "大きい写真.png").string());
    EXPECT_EQ(form.LeftOut.picturesPastBound, std::vector<std::u16string>{u"huge.png"});

    // Seven refused: five named, the rest counted from the first of them.
    fs::remove_all(out);
    fs::create_directories(out);
    std::vector<std::u16string> names;
    for (int i = 1; i <= 7; ++i) {
        const fs::path p = in / "b" / ("p" + std::to_string(i) + ".png");
        WriteBytes(p, Png(std::string(150'000, 'p')));
        names.push_back(Text(p));
    }
    WriteDrawing(names);
    EXPECT_EQ(form.FormShow({src, dst}), kExitCannotWrite);
    EXPECT_EQ(OutNames(), std::set<std::string>{"drawing.jww"});
    std::string lines;
    for (int i = 1; i <= 5; ++i)
        lines += "BrevantonSub: cannot write the picture " + why + ": " + (out / ("p" + std::to_string(i) + ".png")).string() + "\n";
    EXPECT_EQ(form.FailLine, lines + "BrevantonSub: cannot write 2 more pictures " + why + ", the first: " +
                                 (out / "p6.png").string());
}

// The list names the pictures still to copy from the model drawing on (a
// run that dies among its sheets or copies leaves them named): the first
// kPicturesToComeListed of them, and the next ones once the copies pass
// those; a run whose copies are over names none. Cancelled among the
// copies, the list keeps the names last given.
TEST_F(ImageCopy, TheListNamesThePicturesNotYetCopied)
{
    const std::size_t total = kPicturesToComeListed + 2;
    Dxf d;
    d.Header(u"AC1015");
    d.Section(u"ENTITIES");
    const auto handle = [](std::size_t i) { return u"A" + Utf8BytesToStr(std::to_string(i)); };
    for (std::size_t i = 0; i < total; ++i) {
        d.Entity(u"IMAGE", u"0").Xy(10, 10.0 * static_cast<double>(i), 0).Xy(11, 0.1, 0).Xy(12, 0, 0.1);
        d.R(13, 640).R(23, 480).P(340, handle(i));
    }
    d.End();
    d.Section(u"OBJECTS");
    // The first picture twice: one copy, named once.
    for (std::size_t i = 0; i <= total; ++i) {
        const std::size_t k = i == total ? 0 : i;
        const fs::path picture = in / "a" / ("p" + std::to_string(k) + ".png");
        if (i < total) WriteBytes(picture, Png(std::to_string(k)));
        d.P(0, u"IMAGEDEF").P(5, handle(i)).P(1, Text(picture)).R(10, 640).R(20, 480);
    }
    d.End().Eof();
    WriteBytes(src, d.Utf8());
    const auto listFrom = [&](std::size_t from) {
        std::string list = "\xEF\xBB\xBF/pictures-to-come/" + std::to_string(total - from) + "\r\n";
        for (std::size_t i = from; i < total && i < from + kPicturesToComeListed; ++i)
            list += "/picture-to-come/p" + std::to_string(i) + ".png\r\n";
        return list;
    };
    // The list as each copy asks for room.
    std::vector<std::string> atCopies;
    std::function<void(std::size_t)> atCopy;
    bool copying = false;
    form.ProgressObserver = [&](const std::u16string& text) {
        if (text == u"[IMAGE FILE Copy]") copying = true;
    };
    form.FreeBytes = [&](const fs::path&) -> std::optional<std::uint64_t> {
        if (copying) {
            atCopies.push_back(ReadBytes(prog / kSheetListFile));
            if (atCopy) atCopy(atCopies.size());
        }
        return std::uint64_t{1} << 40;
    };
    ASSERT_EQ(form.FormShow({src, dst}), kExitConverted);
    ASSERT_EQ(atCopies.size(), total);
    EXPECT_EQ(atCopies[0], listFrom(0));
    EXPECT_EQ(atCopies[kPicturesToComeListed - 1], listFrom(0));
    EXPECT_EQ(atCopies[kPicturesToComeListed], listFrom(kPicturesToComeListed));
    EXPECT_EQ(ReadBytes(prog / kSheetListFile), "\xEF\xBB\xBF");
    EXPECT_EQ(OutNames().size(), total + 1);

    // Cancelled as the second copy begins.
    fs::remove_all(out);
    fs::create_directories(out);
    atCopies.clear();
    copying = false;
    atCopy = [&](std::size_t k) {
        if (k == 2) WriteBytes(form.ESCfile, "");
    };
    EXPECT_EQ(form.FormShow({src, dst}), kExitCancelled);
    fs::remove(form.ESCfile);
    EXPECT_EQ(ReadBytes(prog / kSheetListFile), listFrom(0));
    EXPECT_TRUE(OutNames().count("p0.png"));
    EXPECT_FALSE(OutNames().count("p2.png"));
}

}  // namespace
