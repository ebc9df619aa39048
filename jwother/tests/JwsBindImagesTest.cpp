// The symbol's bound images: its pack step only renames, its explode step
// does nothing, and copying and deleting are the drawing's, names that
// would leave the work folder passed over in all of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "jwother/tests/JwsTestSupport.h"

using namespace jwstest;

namespace {

namespace fs = std::filesystem;

// Gives each test a work folder, a destination folder and two files beside them that no operation
// may reach. Tests fill work, list names in d and then compare the folders.
struct Folders {
    // Has to stay before work and dst, since members are initialised in the order of declaration
    // and both paths are built from root.
    TempFolder root{"jwsimages"};
    fs::path work = root / "work";
    fs::path dst = root / "dst";
    TJwsData d;

    Folders() {
        fs::create_directories(work);
        fs::create_directories(dst);
        // Appending an empty path adds a trailing separator, so the folder is handed over in that
        // form.
        d.BindImageFolder = work / "";
        // Files outside the work folder that hostile names would reach.
        Put(root / "outside.png", "outside");
        Put(root / "outside.png.gz", "outside-gz");
    }
    static void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    // Each file holds its own name as content, so the bytes of a copy tell which file it came
    // from.
    void Work(std::initializer_list<const char*> names) const {
        for (const char* n : names) Put(work / n, n);
    }
    void List(std::initializer_list<const char16_t*> names) {
        d.BindImage.clear();
        for (const char16_t* n : names) d.BindImage.push_back({n, 1, false});
    }
    // Sorted because a directory iterator gives its entries in no specified order.
    static std::vector<std::string> Names(const fs::path& p) {
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(p)) v.push_back(e.path().filename().string());
        std::sort(v.begin(), v.end());
        return v;
    }
    // Checks the bytes of both files and the list of names in root, so a change, a deletion and a
    // stray new file all show. What lies inside work and dst is for the test itself to check.
    void ExpectOutsideUntouched() const {
        EXPECT_EQ(jwwtest::ReadFileBytes(root / "outside.png"), "outside");
        EXPECT_EQ(jwwtest::ReadFileBytes(root / "outside.png.gz"), "outside-gz");
        EXPECT_EQ(Names(root.path()), (std::vector<std::string>{"dst", "outside.png", "outside.png.gz", "work"}));
    }
};

// Both files are present in the work folder, so this shows that the operations go by the list and
// not by what the folder holds.
TEST(JwsBindImages, EmptyListDoesNothing) {
    Folders f;
    f.Work({"a.png", "a.png.gz"});
    f.d.BindImageExplode();
    f.d.BindImagePack();
    f.d.BindImageCopy(f.dst);
    f.d.BindImageDeleteFile();
    f.d.BindImageDeleteGzFile();
    f.d.BindImageDeleteNonGzFile();
    EXPECT_EQ(Folders::Names(f.work), (std::vector<std::string>{"a.png", "a.png.gz"}));
    EXPECT_TRUE(Folders::Names(f.dst).empty());
}

TEST(JwsBindImages, PackOnlyRenamesWhereThePackedFileIsThere) {
    Folders f;
    // b.gz.gz is there on purpose: simply appending .gz to the listed b.gz would find it and
    // rename an entry that is already packed.
    f.Work({"a.png", "a.png.gz", "c.png", "b.gz", "b.gz.gz"});
    f.List({u"a.png", u"c.png", u"b.gz", u"A.PNG.GZ"});
    f.d.BindImagePack();
    EXPECT_EQ(f.d.BindImage[0].Fname, u"a.png.gz");
    EXPECT_EQ(f.d.BindImage[1].Fname, u"c.png");     // no c.png.gz: stays
    EXPECT_EQ(f.d.BindImage[2].Fname, u"b.gz");      // packed already
    EXPECT_EQ(f.d.BindImage[3].Fname, u"A.PNG.GZ");  // packed, whatever the case
    // Nothing written or compressed.
    EXPECT_EQ(Folders::Names(f.work), (std::vector<std::string>{"a.png", "a.png.gz", "b.gz", "b.gz.gz", "c.png"}));
    // The content is still the name written by Work, so the packed file was not made again from
    // a.png.
    EXPECT_EQ(jwwtest::ReadFileBytes(f.work / "a.png.gz"), "a.png.gz");
}

TEST(JwsBindImages, ExplodeNeverTouchesAFile) {
    Folders f;
    f.Work({"a.png.gz"});
    f.List({u"a.png.gz", u"b.png"});
    // a.png.gz is not unpacked to a.png, and its entry keeps the packed name.
    f.d.BindImageExplode();
    EXPECT_EQ(Folders::Names(f.work), std::vector<std::string>{"a.png.gz"});
    EXPECT_EQ(f.d.BindImage[0].Fname, u"a.png.gz");
}

TEST(JwsBindImages, DeletesByKind) {
    {
        Folders f;
        f.Work({"a.png.gz", "a.png", "b.bmp", "other"});
        f.List({u"a.png.gz", u"b.bmp"});
        // For the packed entry a.png.gz this removes the unpacked a.png and leaves the packed
        // file. The file "other" is not listed and stays.
        f.d.BindImageDeleteNonGzFile();
        EXPECT_EQ(Folders::Names(f.work), (std::vector<std::string>{"a.png.gz", "other"}));
    }
    {
        Folders f;
        f.Work({"a.png.gz", "a.png", "b.bmp"});
        f.List({u"a.png.gz", u"b.bmp"});
        // Removes the packed file alone; a.png and the entry without .gz keep their files.
        f.d.BindImageDeleteGzFile();
        EXPECT_EQ(Folders::Names(f.work), (std::vector<std::string>{"a.png", "b.bmp"}));
    }
    {
        Folders f;
        f.Work({"a.png.gz", "a.png", "b.bmp"});
        f.List({u"a.png.gz", u"b.bmp", u"missing.png"});
        // Deletes exactly the names listed, so a.png stays although its packed form goes. An entry
        // without a file is passed over.
        f.d.BindImageDeleteFile();
        EXPECT_EQ(Folders::Names(f.work), std::vector<std::string>{"a.png"});
        EXPECT_EQ(f.d.BindImageN(), 3);  // the list stays
    }
}

TEST(JwsBindImages, CopyIntoTheFolderReplacingWhatIsThere) {
    Folders f;
    f.Work({"a.png.gz", "a.png", "b.bmp"});
    f.List({u"a.png.gz", u"b.bmp", u"missing.png"});
    Folders::Put(f.dst / "b.bmp", "older");
    // The folder given without a trailing separator.
    f.d.BindImageCopy(f.root / "dst");
    // The entry a.png.gz brings over the unpacked a.png, not the packed file, and missing.png
    // leaves no trace.
    EXPECT_EQ(Folders::Names(f.dst), (std::vector<std::string>{"a.png", "b.bmp"}));
    EXPECT_EQ(jwwtest::ReadFileBytes(f.dst / "b.bmp"), "b.bmp");
    EXPECT_EQ(jwwtest::ReadFileBytes(f.dst / "a.png"), "a.png");
    f.ExpectOutsideUntouched();
}

// Names that are not one plain file name are passed over by every
// operation, so nothing outside the work folder is read, renamed, copied or
// deleted.
TEST(JwsBindImages, NamesLeavingTheWorkFolderArePassedOver) {
    Folders f;
    f.Work({"a.png"});
    // Were ../outside.png cut down to its last part on copying, this file would be overwritten
    // with the bytes from root.
    Folders::Put(f.dst / "outside.png", "in dst");
    // The names cover both kinds of slash, a subfolder and an absolute path, which would replace
    // the work folder when joined to it. "..gz" looks like a packed name, but without its .gz it
    // is ".", the folder itself.
    const std::u16string hostile[] = {u"../outside.png", u"..\\outside.png", u"../outside.png.gz", u"", u".",
                                      u"..",             u".gz",            u"..gz",              u"sub/a.png",
                                      u"/tmp/x.png"};
    f.d.BindImage.clear();
    for (const std::u16string& n : hostile) f.d.BindImage.push_back({n, 1, false});
    // A copy of the list, since BindImagePack renames entries in place and none of these may
    // change.
    const std::vector<TBindImageType> before = f.d.BindImage;
    f.d.BindImagePack();
    f.d.BindImageExplode();
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(f.d.BindImage[i].Fname, before[i].Fname);
    f.d.BindImageCopy(f.dst);
    f.d.BindImageDeleteFile();
    f.d.BindImageDeleteGzFile();
    f.d.BindImageDeleteNonGzFile();
    f.ExpectOutsideUntouched();
    EXPECT_EQ(jwwtest::ReadFileBytes(f.dst / "outside.png"), "in dst");
    EXPECT_EQ(Folders::Names(f.dst), std::vector<std::string>{"outside.png"});
    // a.png would be gone if sub/a.png had been reduced to its file name before deleting.
    EXPECT_EQ(Folders::Names(f.work), std::vector<std::string>{"a.png"});
}

}  // namespace
