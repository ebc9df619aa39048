// The bound-image operations on the work folder: unpacking, packing, copying
// and deleting, the names they refuse and the gzip data they refuse.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "jww/JwwData.h"
#include "jww/tests/JwwWriterTestSupport.h"
#include "platform/tests/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened also reads as an empty string, so a test that expects empty content
// has to check separately that the file exists.
std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Replaces what the file held. The stream closes on return, so the bytes are in place before the
// code under test opens the file.
void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// gzip data made and read through zlib's file interface, which shares none
// of the code under test's stream handling.
std::string GzipOf(const std::string& bytes, const fs::path& scratch) {
    gzFile g = gzopen(scratch.c_str(), "wb9");
    // With no bytes written, gzclose still produces a complete gzip stream of empty content, which
    // the tests use as a valid input.
    if (!bytes.empty()) gzwrite(g, bytes.data(), static_cast<unsigned>(bytes.size()));
    // Closing writes the last block and the trailer, so the file may only be read after it.
    gzclose(g);
    std::string out = ReadAll(scratch);
    // Removed at once so that the scratch file does not turn up in a snapshot of the root folder.
    fs::remove(scratch);
    return out;
}

// Whole gzip content of p through gzread; "<bad>" when zlib reports an error.
std::string GunzipFile(const fs::path& p) {
    gzFile g = gzopen(p.c_str(), "rb");
    if (!g) return "<bad>";
    // gzread passes data without a gzip header through unchanged; gzdirect reveals that case,
    // which must not count as packed content.
    if (!gzdirect(g)) {
        std::string out;
        char buf[4096];
        int n;
        while ((n = gzread(g, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
        // gzread returns 0 at the end of the data and a negative number on an error.
        const bool ok = n == 0;
        gzclose(g);
        return ok ? out : "<bad>";
    }
    gzclose(g);
    return "<bad>";
}

// The seed is fixed by the caller, so each run tests the same bytes.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    // Half random, half repetitive, so the stream has both stored-like and
    // well-compressed blocks.
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i < n / 2 ? gen() : i % 7);
    return s;
}

// Every file under root with its bytes (folders as "<dir>").
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // The map is ordered by path, so two snapshots compare equal whatever order the folder is
    // listed in.
    std::map<std::string, std::string> m;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).string();
        // A link to a file is recorded as a link and its target is not read through it.
        m[rel] = e.is_directory() ? "<dir>" : (e.is_symlink() ? "<link>" : ReadAll(e.path()));
    }
    return m;
}

// Gives each test its own root folder with the work folder TEMP inside it, so that a snapshot of
// the root also shows changes made outside the work folder.
class BindImages : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(work);
        // Joining with an empty name leaves a separator at the end of the path.
        doc.BindImageFolder = work / "";
    }
    // Appends to the list without clearing it, so tests that loop over names clear the list first.
    void Bind(std::initializer_list<std::u16string> names) {
        for (const auto& n : names) {
            TBindImageType b;
            b.Fname = n;
            doc.BindImage.push_back(b);
        }
    }
    std::vector<std::u16string> Names() const {
        std::vector<std::u16string> v;
        for (const auto& b : doc.BindImage) v.push_back(b.Fname);
        return v;
    }
    // The scratch file lies in the root, beside the work folder, which holds only what the test
    // put there.
    std::string Gz(const std::string& bytes) { return GzipOf(bytes, root / "scratch.gz"); }

    // Declared before work, which is initialised from it.
    TempFolder root{"bindimg"};
    fs::path work = root / "TEMP";
    TJwwData doc;
};

// The files present would suit the operations, but no entry names them, so the folder must stay as
// it was.
TEST_F(BindImages, AnEmptyListTouchesNothing) {
    WriteAll(work / "a.png", "png");
    WriteAll(work / "b.gz", Gz("b"));
    const auto before = Snapshot(root.path());
    doc.BindImageExplode();
    doc.BindImagePack();
    doc.BindImageCopy(root / "TEMP");
    doc.BindImageDeleteFile();
    doc.BindImageDeleteGzFile();
    doc.BindImageDeleteNonGzFile();
    doc.BindImageInit();
    EXPECT_EQ(Snapshot(root.path()), before);
    EXPECT_EQ(doc.BindImageN(), 0);
}

// Only the last extension is dropped, in whatever case it is written, and the rest of the name
// keeps its case: b.BMP.GZ unpacks to b.BMP.
TEST_F(BindImages, PackedInAnyLetterCaseUnpacksBesideAndTheDeletesSplitTheTwoFiles) {
    Bind({u"a.bmp.gz", u"b.BMP.GZ", u"c.Gz"});
    WriteAll(work / "a.bmp.gz", Gz("first"));
    WriteAll(work / "b.BMP.GZ", Gz("second"));
    WriteAll(work / "c.Gz", Gz(""));
    WriteAll(work / "a.bmp", "an older twin");  // replaced
    doc.BindImageExplode();
    EXPECT_EQ(ReadAll(work / "a.bmp"), "first");
    EXPECT_EQ(ReadAll(work / "b.BMP"), "second");
    // Needed because ReadAll would also return an empty string if the file were missing.
    ASSERT_TRUE(fs::exists(work / "c"));
    EXPECT_EQ(ReadAll(work / "c"), "");
    // Unpacking leaves the entries under their packed names, which is how the two deletes below
    // can tell packed file and twin apart.
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"a.bmp.gz", u"b.BMP.GZ", u"c.Gz"}));

    // For a packed entry this removes the unpacked twin, and BindImageDeleteGzFile removes the
    // file the entry names. Together they empty the folder.
    doc.BindImageDeleteNonGzFile();
    for (const char* n : {"a.bmp", "b.BMP", "c"}) EXPECT_FALSE(fs::exists(work / n)) << n;
    for (const char* n : {"a.bmp.gz", "b.BMP.GZ", "c.Gz"}) EXPECT_TRUE(fs::exists(work / n)) << n;
    doc.BindImageDeleteGzFile();
    EXPECT_TRUE(fs::is_empty(work));
}

TEST_F(BindImages, PackWritesTheGzipTwinAndRenamesTheEntry) {
    // Three cases: a file to pack, an entry without a file, and an entry that is packed already.
    // Only the first may be renamed.
    Bind({u"a.png", u"missing.png", u"done.jpg.gz"});
    const std::string bytes = RandomBytes(300000, 1);
    WriteAll(work / "a.png", bytes);
    WriteAll(work / "done.jpg.gz", Gz("x"));
    doc.BindImagePack();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"a.png.gz", u"missing.png", u"done.jpg.gz"}));
    EXPECT_EQ(ReadAll(work / "a.png"), bytes);  // the unpacked file stays
    EXPECT_EQ(GunzipFile(work / "a.png.gz"), bytes);
    EXPECT_FALSE(fs::exists(work / "missing.png.gz"));
    EXPECT_FALSE(fs::exists(work / "done.jpg.gz.gz"));
    // Level 9 at least matches zlib's own best.
    EXPECT_LE(fs::file_size(work / "a.png.gz"), Gz(bytes).size());
}

// For an entry without the gzip extension the gzip delete has nothing to do, and the other delete
// removes the file the entry names.
TEST_F(BindImages, DeleteNonGzBeforePackingDeletesTheEntrysOwnFile) {
    Bind({u"a.png"});
    WriteAll(work / "a.png", "a");
    WriteAll(work / "a.png.gz", Gz("a"));
    doc.BindImageDeleteGzFile();
    EXPECT_TRUE(fs::exists(work / "a.png"));
    doc.BindImageDeleteNonGzFile();
    EXPECT_FALSE(fs::exists(work / "a.png"));
    EXPECT_TRUE(fs::exists(work / "a.png.gz"));  // not an entry's file
}

// Goes by the entry's exact name: the unpacked b.png and the packed a.png.gz lie beside entries
// but are not named by them, so both stay.
TEST_F(BindImages, DeleteFileDeletesEveryEntryAsNamed) {
    Bind({u"a.png", u"b.png.gz"});
    for (const char* n : {"a.png", "b.png.gz", "b.png", "a.png.gz"}) WriteAll(work / n, n);
    doc.BindImageDeleteFile();
    EXPECT_FALSE(fs::exists(work / "a.png"));
    EXPECT_FALSE(fs::exists(work / "b.png.gz"));
    EXPECT_TRUE(fs::exists(work / "b.png"));
    EXPECT_TRUE(fs::exists(work / "a.png.gz"));
}

TEST_F(BindImages, PackThenExplodeRestoresTheBytes) {
    // Sizes chosen around buffering: nothing, one byte, 200000 bytes, exactly three times 65536
    // and a megabyte of zeros that packs very small.
    const std::vector<std::string> contents = {"", "x", RandomBytes(200000, 2), RandomBytes(65536 * 3, 3),
                                               std::string(1 << 20, '\0')};
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const std::string name = "img" + std::to_string(i) + ".bin";
        WriteAll(work / name, contents[i]);
        Bind({std::u16string(name.begin(), name.end())});
    }
    doc.BindImagePack();
    // Packing has renamed the entries to the .gz names, so this removes the originals and the next
    // step can only restore them from the packed files.
    doc.BindImageDeleteNonGzFile();  // now the twins of packed entries
    for (std::size_t i = 0; i < contents.size(); ++i)
        ASSERT_FALSE(fs::exists(work / ("img" + std::to_string(i) + ".bin")));
    doc.BindImageExplode();
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const std::string name = "img" + std::to_string(i) + ".bin";
        EXPECT_EQ(ReadAll(work / name), contents[i]) << name;
    }
    // Nothing else is left: no temporary files.
    EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(2 * contents.size()));
}

TEST_F(BindImages, TheGzipToolAcceptsThePackedFile) {
    // The test needs the external program, so it is skipped rather than failed on a machine
    // without it.
    if (std::system("gzip --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "gzip is not installed";
    Bind({u"a.png"});
    WriteAll(work / "a.png", RandomBytes(100000, 4));
    doc.BindImagePack();
    const std::string cmd = "gzip -t '" + (work / "a.png.gz").string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    // A pipeline's exit status is that of its last command, so this checks the comparison; the
    // call above checks the stream's integrity.
    const std::string cat = "gzip -dc '" + (work / "a.png.gz").string() + "' | cmp -s - '" +
                            (work / "a.png").string() + "'";
    EXPECT_EQ(std::system(cat.c_str()), 0);
}

// The empty member in the middle must not be taken for the end of the data.
TEST_F(BindImages, MembersBackToBackUnpackAsOneFileAsGzipDoes) {
    Bind({u"a.gz"});
    WriteAll(work / "a.gz", Gz("one,") + Gz("") + Gz("two"));
    doc.BindImageExplode();
    EXPECT_EQ(ReadAll(work / "a"), "one,two");
}

TEST_F(BindImages, CopyTakesTheUnpackedNamesWithOrWithoutATrailingSeparator) {
    Bind({u"a.png", u"b.bmp.gz", u"gone.png"});
    WriteAll(work / "a.png", "a");
    WriteAll(work / "b.bmp.gz", Gz("b"));
    WriteAll(work / "b.bmp", "b unpacked");
    // The second path ends in a separator; both forms must give the same result.
    for (const fs::path& dst : {root / "out1", root / "out2" / ""}) {
        fs::create_directories(dst);
        WriteAll(dst / "a.png", "older");  // replaced
        doc.BindImageCopy(dst);
        EXPECT_EQ(ReadAll(dst / "a.png"), "a");
        // The packed file holds "b" and the unpacked one "b unpacked", so this shows that the copy
        // takes the existing unpacked file and does not unpack one itself.
        EXPECT_EQ(ReadAll(dst / "b.bmp"), "b unpacked");
        EXPECT_FALSE(fs::exists(dst / "b.bmp.gz"));
        EXPECT_FALSE(fs::exists(dst / "gone.png"));
        // The two copied files and nothing more: neither the packed file nor the missing entry
        // leaves a trace.
        EXPECT_EQ(std::distance(fs::directory_iterator(dst), fs::directory_iterator()), 2);
    }
}

// Names from a hostile file: each would reach outside the work folder, or
// onto the folder itself, through its own name or its twin.
TEST_F(BindImages, NamesThatAreNotPlainAreLeftAlone) {
    const std::string gz = Gz("payload");
    // Files the names would reach: beside the work folder and in it.
    WriteAll(root / "x", "outside");
    WriteAll(root / "x.gz", gz);
    // This name is plain, but without its extension nothing is left; in the same way "..gz" would
    // unpack to ".", the folder itself.
    WriteAll(work / ".gz", gz);
    WriteAll(work / "..gz", gz);
    // A colon is an ordinary character in a file name here, so the file can exist, and the name
    // must be refused all the same.
    WriteAll(work / "C:x", "colon");
    WriteAll(work / "C:x.gz", gz);
    fs::create_directories(root / "dst");
    const std::vector<std::u16string> names = {u"../x", u"..\\x", u"/abs/x", u"C:x", u".gz", u"..gz",
                                               u"../x.gz", u"C:x.gz", u"", u".", u".."};
    for (const std::u16string& name : names) {
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        doc.BindImage.clear();
        Bind({name});
        // Taken of the root, so it also covers the files beside the work folder and the
        // destination folder.
        const auto before = Snapshot(root.path());
        doc.BindImageExplode();
        doc.BindImagePack();
        doc.BindImageCopy(root / "dst");
        doc.BindImageDeleteGzFile();
        doc.BindImageDeleteNonGzFile();
        doc.BindImageDeleteFile();
        EXPECT_EQ(Snapshot(root.path()), before);
        // A refused entry keeps its name; packing must not rename it.
        EXPECT_EQ(Names(), std::vector<std::u16string>{name});
    }
}

// An entry with a plain name can still be a link that leads outside. Packing, unpacking and
// copying must each refuse it as a source.
TEST_F(BindImages, LinksInTheWorkFolderAreNotFollowed) {
    WriteAll(root / "secret", "outside");
    WriteAll(root / "secret.gz", Gz("outside"));
    fs::create_symlink(root / "secret", work / "a.png");
    fs::create_symlink(root / "secret.gz", work / "b.png.gz");
    fs::create_directories(root / "dst");
    Bind({u"a.png", u"b.png.gz"});
    doc.BindImagePack();
    doc.BindImageExplode();
    doc.BindImageCopy(root / "dst");
    // Had the link been followed, the outside content would now lie packed in the work folder, or
    // unpacked in the case below.
    EXPECT_FALSE(fs::exists(work / "a.png.gz"));
    EXPECT_FALSE(fs::exists(work / "b.png"));
    EXPECT_TRUE(fs::is_empty(root / "dst"));
    doc.BindImageDeleteFile();  // removes the links, never their targets
    EXPECT_EQ(ReadAll(root / "secret"), "outside");
    EXPECT_TRUE(fs::exists(root / "secret.gz"));
    EXPECT_TRUE(fs::is_empty(work));
}

// Packed data that is not a sound gzip stream leaves no twin (and an older
// twin as it was), no temporary file and the entry unchanged.
TEST_F(BindImages, BadGzipDataFailsCleanly) {
    const std::string good = Gz(RandomBytes(100000, 5));
    std::string badCrc = good;
    badCrc[badCrc.size() - 8] ^= 0x01;  // first byte of the CRC-32 trailer
    std::string badLength = good;
    // The length is stored with its lowest byte first, so this flips a bit of the highest byte and
    // changes the stated length by 16777216.
    badLength[badLength.size() - 1] ^= 0x01;  // the length trailer
    std::string zlibWrapped(compressBound(5), '\0');
    uLongf zlen = zlibWrapped.size();
    // Produces the same kind of compressed data in a zlib wrapper, which has another header and
    // checksum than gzip.
    compress(reinterpret_cast<Bytef*>(zlibWrapped.data()), &zlen, reinterpret_cast<const Bytef*>("hello"), 5);
    // compressBound gave only an upper limit; zlen now holds the real size.
    zlibWrapped.resize(zlen);
    std::string badBlock = good;
    // Starts behind the 10-byte gzip header, so the header is still accepted and the error shows
    // up in the compressed data.
    for (std::size_t i = 20; i < 60; ++i) badBlock[i] = static_cast<char>(0xFF);
    // In the last two cases the first member is sound, so 100000 good bytes can be unpacked before
    // the fault appears; even then no output may remain.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"header only, cut", good.substr(0, 5)},
        {"cut in the deflate data", good.substr(0, good.size() / 2)},
        {"cut in the trailer", good.substr(0, good.size() - 3)},
        {"CRC mismatch", badCrc},
        {"length mismatch", badLength},
        {"corrupt block", badBlock},
        {"not gzip", "PNG image bytes, not compressed"},
        {"zlib wrapper, not gzip", zlibWrapped},
        {"garbage after a member", good + "trailing"},
        {"a second member cut", good + good.substr(0, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Run once without an unpacked twin and once with an older one, which must survive the
        // failure unchanged.
        for (bool olderTwin : {false, true}) {
            // Each run starts from an empty work folder, so nothing left by the case before can
            // hide a failure.
            fs::remove_all(work);
            fs::create_directories(work);
            doc.BindImage.clear();
            Bind({u"img.png.gz"});
            WriteAll(work / "img.png.gz", c.bytes);
            if (olderTwin) WriteAll(work / "img.png", "older");
            const auto before = Snapshot(root.path());
            doc.BindImageExplode();
            EXPECT_EQ(Snapshot(root.path()), before);
            EXPECT_EQ(Names(), std::vector<std::u16string>{u"img.png.gz"});
        }
    }
}

TEST_F(BindImages, OutputPastTheLimitFails) {
    const std::string bytes = RandomBytes(10000, 6);
    Bind({u"a.bin.gz", u"b.bin"});
    WriteAll(work / "a.bin.gz", Gz(bytes));
    WriteAll(work / "b.bin", bytes);
    // Lies where the packed output would go. The failed packing must neither overwrite it nor take
    // it for its own result.
    WriteAll(work / "b.bin.gz", "an older packed file");
    const auto before = Snapshot(root.path());
    // One byte less than the content, so 9999 for 10000 bytes.
    doc.BindImageExplode(bytes.size() - 1);
    doc.BindImagePack(100);  // far below what these bytes pack to
    EXPECT_EQ(Snapshot(root.path()), before);
    // A stale ".gz" from before does not rename the entry.
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"a.bin.gz", u"b.bin"}));

    doc.BindImageExplode(bytes.size());  // exactly at the limit is allowed
    EXPECT_EQ(ReadAll(work / "a.bin"), bytes);
    // The other file holds the same bytes, so its packed size plus 1000 leaves enough room. Only
    // b.bin is packed, as the first entry already has its extension.
    doc.BindImagePack(fs::file_size(work / "a.bin.gz") + 1000);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"a.bin.gz", u"b.bin.gz"}));
    // The older packed file has been replaced by the new one.
    EXPECT_EQ(GunzipFile(work / "b.bin.gz"), bytes);
}

TEST_F(BindImages, UnpackingStopsAtTheDocumentsTotal) {
    // Three streams of 4,000,000 zero bytes each (a few kB packed) within a
    // total that holds two: the third is not unpacked, and nothing of it stays.
    const std::string zeros(4'000'000, '\0');
    Bind({u"a.bmp.gz", u"b.bmp.gz", u"c.bmp.gz"});
    for (const char* n : {"a.bmp.gz", "b.bmp.gz", "c.bmp.gz"}) WriteAll(work / n, Gz(zeros));
    // The second argument limits the sum over all entries. It is 8000010 here, so after two images
    // 10 bytes remain and the third does not fit.
    doc.BindImageExplode(TJwDocCore::kBindImageUnpackMaxBytes, 2 * zeros.size() + 10);
    EXPECT_EQ(fs::file_size(work / "a.bmp"), zeros.size());
    EXPECT_EQ(fs::file_size(work / "b.bmp"), zeros.size());
    EXPECT_FALSE(fs::exists(work / "c.bmp"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(work)) ++entries;
    // Three packed files and two unpacked ones; a sixth would be a leftover of the third image.
    EXPECT_EQ(entries, 5u);
}

// Joined to an empty folder, a name would become a path relative to the current directory, so the
// operations must do nothing, and the entry keeps its name.
TEST_F(BindImages, WithoutAWorkFolderNothingIsTouched) {
    doc.BindImageFolder.clear();
    Bind({u"a.png"});
    doc.BindImagePack();
    doc.BindImageDeleteFile();
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"a.png"});
}

}  // namespace
