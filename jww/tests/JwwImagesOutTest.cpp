/*
 * Checks which image files the writer copies into a drawing. A test puts files in a temporary work
 * folder, lists them in BindImage, and adds texts of the form ^@BM%temp%name, that point at them;
 * the walker then shows what the image section holds. Writing also changes the document, since the
 * writer sets exf on the entries it wrote, so the tests read both the bytes and the document
 * afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "jww/tests/JwwWriterTestSupport.h"

using namespace jwwtest;

namespace {

// The stream closes on return, so the bytes are on disk before WriteJww reads them. Binary mode
// matters because Pattern yields 0x0A as its second byte, which a text stream would expand on
// Windows.
void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Gives 3, 10, 17 and so on, modulo 256. As 7 is odd, all 256 byte values occur, zero included,
// before the pattern repeats.
std::string Pattern(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += static_cast<char>((i * 7 + 3) & 0xFF);
    return s;
}

TBindImageType Image(const std::u16string& name) {
    TBindImageType b;
    b.Fname = name;
    return b;
}

// A default document bound to its own work folder with both image switches on. work is declared
// before d, so the folder exists when the constructor takes its path and outlives the document.
struct ImageDoc {
    TempFolder work{"jwwwriter-images"};
    TJwwData d = DefaultDoc();

    ImageDoc() {
        d.BindImageFolder = work.path();
        d.BindImageExp = true;
        d.BindImageExr = true;
    }
};

// Image texts of the main list and of written definitions select the first
// image whose name begins with theirs (case ignored); only files that exist
// in the work folder are written, each as name, size and bytes.
TEST(JwwImagesOut, MarkedImagesAreWrittenWithTheirBytes) {
    ImageDoc f;
    const std::string photo = Pattern(5000);  // 2048 + 2048 + 904
    const std::string plan = Pattern(10);
    WriteFile(f.work / "photo.bmp.gz", photo);
    WriteFile(f.work / "plan.png", plan);
    WriteFile(f.work / "unused.png", "x");
    WriteFile(f.work / "inner.png", "y");
    // Five entries for five outcomes: named only by an unwritten definition, matched in another
    // case and by a prefix, matched but without a file, matched through a written definition, and
    // named by a text without a comma.
    f.d.BindImage = {Image(u"unused.png"), Image(u"photo.bmp.gz"), Image(u"missing.jpg"), Image(u"plan.png"),
                     Image(u"inner.png")};
    Put(f.d.EntNo, f.d.EntMoji, kJwwMoji, MakeMoji(u"^@BM%temp%PHOTO.BMP,100,50"));
    Put(f.d.EntNo, f.d.EntMoji, kJwwMoji, MakeMoji(u"^@BM%temp%missing.jpg,1"));
    Put(f.d.EntNo, f.d.EntMoji, kJwwMoji, MakeMoji(u"^@BM%temp%inner.png"));  // no comma
    // This insert refers to definition 0, so the text in that definition counts. Nothing refers to
    // definition 1.
    Put(f.d.EntNo, f.d.EntBlock, kJwwBlock, MakeInsert(0));
    TEntJwwBlockDef used = MakeDef(0, u"used", true, 0);
    Put(used.mNo, used.mMoji, kJwwMoji, MakeMoji(u"^@BM%temp%plan,5"));
    TEntJwwBlockDef unusedDef = MakeDef(1, u"unused", false, -1);
    Put(unusedDef.mNo, unusedDef.mMoji, kJwwMoji, MakeMoji(u"^@BM%temp%unused.png,5"));
    f.d.EntBlockDef = {used, unusedDef};

    const Written w = WriteJww(f.d, 700, 32);
    ASSERT_TRUE(w.ok);
    const JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    ASSERT_EQ(walk.images.size(), 2u);
    EXPECT_EQ(walk.images[0].name, u"photo.bmp.gz");
    EXPECT_EQ(walk.images[0].bytes, photo);
    EXPECT_EQ(walk.images[1].name, u"plan.png");
    EXPECT_EQ(walk.images[1].bytes, plan);

    // exf reports what was written, not what was selected: missing.jpg has a matching text but
    // stays false.
    EXPECT_FALSE(f.d.BindImage[0].exf);
    EXPECT_TRUE(f.d.BindImage[1].exf);
    EXPECT_FALSE(f.d.BindImage[2].exf);  // its file is missing
    EXPECT_TRUE(f.d.BindImage[3].exf);
    EXPECT_FALSE(f.d.BindImage[4].exf);
}

TEST(JwwImagesOut, NoImagesWithoutTheSwitchesOrBelow700) {
    ImageDoc f;
    WriteFile(f.work / "a.png", "abc");
    f.d.BindImage = {Image(u"a.png")};
    Put(f.d.EntNo, f.d.EntMoji, kJwwMoji, MakeMoji(u"^@BM%temp%a.png,1"));

    // With both switches off the section is still there at 700, with a count of zero.
    f.d.BindImageExp = false;
    f.d.BindImageExr = false;
    Written w = WriteJww(f.d, 700, 0);
    ASSERT_TRUE(w.ok);
    JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_TRUE(walk.hasImageSection);
    EXPECT_TRUE(walk.images.empty());
    EXPECT_FALSE(f.d.BindImage[0].exf);

    f.d.BindImageExr = true;  // either switch allows them
    w = WriteJww(f.d, 700, 0);
    walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_EQ(walk.images.size(), 1u);

    // The switch is still on here, so the version alone removes the section.
    w = WriteJww(f.d, 699, 0);
    walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_FALSE(walk.hasImageSection);
}

// A name that leaves the work folder never selects a file to copy into the
// drawing.
TEST(JwwImagesOut, NamesOutsideTheWorkFolderAreNotWritten) {
    ImageDoc f;
    const std::filesystem::path work = f.work / "TEMP";
    std::filesystem::create_directories(work);
    f.d.BindImageFolder = work;
    WriteFile(f.work / "secret.png", "secret");
    WriteFile(work / "ok.png", "ok");
    // Both forms of escape lead to a file that exists: one climbs with .., the other is absolute,
    // and joining an absolute path to a folder with std::filesystem discards the folder. Only
    // their location can keep them out. The texts below leave off .png, as a prefix is enough to
    // match.
    f.d.BindImage = {Image(u"../secret.png"), Image((f.work / "secret.png").u16string()), Image(u"ok.png")};
    Put(f.d.EntNo, f.d.EntMoji, kJwwMoji, MakeMoji(u"^@BM%temp%../secret,1"));
    Put(f.d.EntNo, f.d.EntMoji, kJwwMoji, MakeMoji(u"^@BM%temp%" + (f.work / "secret").u16string() + u",1"));
    Put(f.d.EntNo, f.d.EntMoji, kJwwMoji, MakeMoji(u"^@BM%temp%ok,1"));
    const Written w = WriteJww(f.d, 700, 32);
    ASSERT_TRUE(w.ok);
    const JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    ASSERT_EQ(walk.images.size(), 1u);
    EXPECT_EQ(walk.images[0].name, u"ok.png");
}

// A name that no file name can carry (a lone surrogate, as a file read from
// elsewhere may hold) selects no file and fails nothing.
TEST(JwwImagesOut, NameWithALoneSurrogateIsNoFile) {
    ImageDoc f;
    std::u16string name = u"a";
    name.push_back(static_cast<char16_t>(0xD800));
    f.d.BindImage = {Image(name + u".png")};
    // The text carries the same name as the entry, so the entry is matched and the writer gets as
    // far as looking for its file.
    Put(f.d.EntNo, f.d.EntMoji, kJwwMoji, MakeMoji(u"^@BM%temp%" + name + u",1"));
    const Written w = WriteJww(f.d, 700, 32);
    ASSERT_TRUE(w.ok);
    const JwwWalk walk = WalkJww(w.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;
    EXPECT_TRUE(walk.images.empty());
    EXPECT_FALSE(f.d.BindImage[0].exf);
}

}  // namespace
