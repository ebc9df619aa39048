// Copies of pictures named by an input: what is taken, what is refused, and
// that no refused or stopped copy leaves a file behind.
#include "platform/ImageFileCopy.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The length 16 keeps the NUL bytes: 8 of signature, 4 of chunk length and 4 of "IHDR". Built from
// the bare literal, the string would end after the signature.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + "rest of a png";
const std::string kJpeg = "\xFF\xD8\xFF\xE0 jpeg body";

// Replaces what the file held. The stream closes on return, so the bytes are there for whatever
// reads the file next.
void Write(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, so this alone does not tell a missing
// file from an empty one.
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes in whatever lies directly in the folder, also links and subfolders. The set sorts the
// names, since a directory is listed in no fixed order.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(folder)) r.insert(e.path().filename().string());
    return r;
}

// Puts infoSize at offset 14, after "BM" and 12 zero bytes, lowest byte first: 40 becomes 28 00 00
// 00 in hex. With the 30 zero bytes that follow, the result is 48 bytes long.
std::string Bmp(std::uint32_t infoSize)
{
    std::string b = "BM" + std::string(12, '\0');
    for (int i = 0; i < 4; ++i) b += static_cast<char>((infoSize >> (8 * i)) & 0xFF);
    return b + std::string(30, '\0');
}

}  // namespace

TEST(ImageKindOfBytes, KnowsThePictureKindsByTheirFirstBytes)
{
    const struct {
        std::string bytes;
        TImageKind kind;
    } cases[] = {
        {kPng, TImageKind::Png},
        {kJpeg, TImageKind::Jpeg},
        {"GIF89a....", TImageKind::Gif},
        {"GIF87a....", TImageKind::Gif},
        {std::string("II*\0....", 8), TImageKind::Tiff},
        {std::string("MM\0*....", 8), TImageKind::Tiff},
        {Bmp(40), TImageKind::Bmp},
        {Bmp(124), TImageKind::Bmp},
        {Bmp(41), TImageKind::None},  // "BM" and no bitmap header
        {"BMW owners' club\nmembers: 12\n", TImageKind::None},
        {"# .bashrc\nexport PATH\n", TImageKind::None},
        {std::string("\x89PNG", 4), TImageKind::None},  // cut short
        {"", TImageKind::None},
    };
    for (const auto& c : cases) {
        // The length goes along with the pointer because the TIFF cases hold NUL bytes, at which a
        // C string would end.
        const auto* b = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(ImageKindOfBytes(b, c.bytes.size()), c.kind) << c.bytes;
    }
}

// Each source is copied to a name of its own in an otherwise empty folder, whose whole listing is
// compared at the end. A refused copy that left even an empty or oddly named file there would show
// up.
TEST(CopyImageFile, CopiesOnlyRegularPictureFiles)
{
    TempFolder tmp("imgcopy-kinds");
    const fs::path out = tmp / "out";
    fs::create_directory(out);
    Write(tmp / "a.png", kPng);
    Write(tmp / "b.jpg", kJpeg);
    Write(tmp / "private.png", "# the user's own text\n");
    fs::create_directory(tmp / "dir.png");
    fs::create_symlink(tmp / "a.png", tmp / "link.png");
    fs::create_symlink(tmp / "private.png", tmp / "textlink.png");
    // Nothing opens this FIFO for writing, so a plain blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo((tmp / "fifo.png").c_str(), 0600), 0);

    const struct {
        fs::path src;
        TImageCopyResult result;
    } cases[] = {
        {tmp / "a.png", TImageCopyResult::Copied},
        {tmp / "b.jpg", TImageCopyResult::Copied},
        {tmp / "link.png", TImageCopyResult::Copied},  // a link counts as its target
        {tmp / "private.png", TImageCopyResult::NotImage},
        {tmp / "textlink.png", TImageCopyResult::NotImage},
        {tmp / "dir.png", TImageCopyResult::NotImage},
        {tmp / "fifo.png", TImageCopyResult::NotImage},  // no writer: must not block
        {"/dev/zero", TImageCopyResult::NotImage},
        {"/dev/null", TImageCopyResult::NotImage},
        {tmp / "missing.png", TImageCopyResult::NotImage},
    };
    std::set<std::string> expected;
    int i = 0;
    for (const auto& c : cases) {
        // A new budget for each case, so that no copy uses up the room of the next.
        TImageCopyBudget budget;
        // The number goes up for refused cases too, so a leftover name points to its case: copy3
        // would come from private.png.
        const std::string name = "copy" + std::to_string(i++);
        EXPECT_EQ(CopyImageFile(c.src, out / name, budget), c.result) << c.src;
        if (c.result == TImageCopyResult::Copied) {
            expected.insert(name);
            // For link.png this reads through the link, so the copy must hold the bytes of a.png.
            EXPECT_EQ(ReadAll(out / name), ReadAll(c.src));
        }
    }
    EXPECT_EQ(Names(out), expected);
}

// The expected mode is the source's with the umask's bits cleared: 0666 without 022 is 0644, while
// 0600 and 0640 have none of those bits to lose.
TEST(CopyImageFile, KeepsThePermissionBitsWithinTheUmask)
{
    TempFolder tmp("imgcopy-mode");
    // The umask belongs to the whole process. It is fixed here so that the expected modes do not
    // depend on how the tests were started.
    const mode_t old = ::umask(022);
    const struct {
        const char* name;
        fs::perms mode;
        fs::perms copied;
    } cases[] = {
        {"private.png", fs::perms(0600), fs::perms(0600)},
        {"shared.png", fs::perms(0666), fs::perms(0644)},  // the umask takes group and others' writing
        {"group.png", fs::perms(0640), fs::perms(0640)},
    };
    for (const auto& c : cases) {
        Write(tmp / c.name, kPng);
        // Set after the file is made, because permissions are changed without regard to the umask;
        // at creation it would already have cut 0666 down to 0644.
        fs::permissions(tmp / c.name, c.mode);
        TImageCopyBudget budget;
        const fs::path dst = tmp / (std::string("copy-") + c.name);
        ASSERT_EQ(CopyImageFile(tmp / c.name, dst, budget), TImageCopyResult::Copied);
        EXPECT_EQ(fs::status(dst).permissions(), c.copied) << c.name;
    }
    ::umask(old);
}

// A destination with equal bytes gives Same; one with a single byte more, a folder or a link gives
// Taken. The contents, the kinds and the final listing show that what was there stayed and nothing
// was added.
TEST(CopyImageFile, ReusesAnIdenticalFileAndReplacesNothingElse)
{
    TempFolder tmp("imgcopy-target");
    Write(tmp / "src.png", kPng);
    Write(tmp / "same.png", kPng);
    Write(tmp / "other.png", kPng + "x");
    fs::create_directory(tmp / "dir.png");
    Write(tmp / "target", "keep me");
    fs::create_symlink(tmp / "target", tmp / "link.png");
    fs::create_symlink(tmp / "src.png", tmp / "linksame.png");

    TImageCopyBudget budget;
    EXPECT_EQ(CopyImageFile(tmp / "src.png", tmp / "same.png", budget), TImageCopyResult::Same);
    EXPECT_EQ(CopyImageFile(tmp / "src.png", tmp / "other.png", budget), TImageCopyResult::Taken);
    EXPECT_EQ(ReadAll(tmp / "other.png"), kPng + "x");
    EXPECT_EQ(CopyImageFile(tmp / "src.png", tmp / "dir.png", budget), TImageCopyResult::Taken);
    EXPECT_TRUE(fs::is_directory(tmp / "dir.png"));
    // Opening this link for writing would follow it and overwrite the target, which the "keep me"
    // check below would catch.
    EXPECT_EQ(CopyImageFile(tmp / "src.png", tmp / "link.png", budget), TImageCopyResult::Taken);
    // A link to the very source is still a link: never written through.
    EXPECT_EQ(CopyImageFile(tmp / "src.png", tmp / "linksame.png", budget), TImageCopyResult::Taken);
    EXPECT_TRUE(fs::is_symlink(tmp / "link.png"));
    EXPECT_EQ(ReadAll(tmp / "target"), "keep me");
    EXPECT_EQ(Names(tmp.path()),
              (std::set<std::string>{"src.png", "same.png", "other.png", "dir.png", "target", "link.png",
                                     "linksame.png"}));
}

// Every attempt gets its own name in one folder, so the listing at the end judges them together:
// only the two pictures that were copied may remain.
TEST(CopyImageFile, BoundsAndStopsLeaveNoFileBehind)
{
    TempFolder tmp("imgcopy-bounds");
    const fs::path out = tmp / "out";
    fs::create_directory(out);
    // Over the bound per file: a sparse file, so the test writes little.
    Write(tmp / "huge.png", kPng);
    // Growing the file keeps its first bytes, so it still counts as a PNG and is refused for its
    // size alone, one byte over the bound.
    fs::resize_file(tmp / "huge.png", kMaxImageFileBytes + 1);
    TImageCopyBudget budget;
    EXPECT_EQ(CopyImageFile(tmp / "huge.png", out / "huge.png", budget), TImageCopyResult::TooLarge);
    // A refused picture takes nothing from the budget.
    EXPECT_EQ(budget.left, kMaxDrawingImageBytes);
    // As large, but no picture: nothing to say of its size.
    Write(tmp / "huge.txt", "not a picture");
    fs::resize_file(tmp / "huge.txt", kMaxImageFileBytes + 1);
    EXPECT_EQ(CopyImageFile(tmp / "huge.txt", out / "huge.txt", budget), TImageCopyResult::NotImage);

    // The budget of one output: the second picture does not fit.
    const std::string big = kPng + std::string(5000, 'p');
    Write(tmp / "big.png", big);
    // Room for one copy and 100 bytes more. The first copy leaves 100, and the second, being
    // larger than that, is refused and leaves the 100 untouched.
    TImageCopyBudget small{big.size() + 100};
    EXPECT_EQ(CopyImageFile(tmp / "big.png", out / "first.png", small), TImageCopyResult::Copied);
    EXPECT_EQ(CopyImageFile(tmp / "big.png", out / "second.png", small), TImageCopyResult::OverBudget);
    EXPECT_EQ(small.left, 100u);

    // Cancelled at the end of the copy, and a disk that runs full.
    const std::string large = kPng + std::string(std::size_t{9} << 20, 'q');
    Write(tmp / "large.png", large);
    TImageCopyBudget b1;
    // The callback answers yes whenever it is asked, which must end in Cancelled and not in a
    // finished copy.
    EXPECT_EQ(CopyImageFile(tmp / "large.png", out / "cancelled.png", b1, [] { return true; }),
              TImageCopyResult::Cancelled);
    {
        // 1 MiB against a picture of a little over 9 MiB, so the copy cannot be completed. The
        // source is written before the limit starts, and the block ends the limit before the
        // copies that follow.
        FileSizeLimit limit(1 << 20);
        TImageCopyBudget b2;
        EXPECT_EQ(CopyImageFile(tmp / "large.png", out / "full.png", b2), TImageCopyResult::Failed);
    }

    // A disk without room for the copy and its margin: the copy is not
    // begun. With just that room it is.
    TImageCopyBudget b3;
    fs::path asked;
    // Reports one byte less than the picture and the margin need together, and notes which folder
    // was asked about: it must be the one that holds the destination.
    b3.freeBytes = [&](const fs::path& folder) -> std::optional<std::uint64_t> {
        asked = folder;
        return big.size() + kDiskRoomMargin - 1;
    };
    EXPECT_EQ(CopyImageFile(tmp / "big.png", out / "noroom.png", b3), TImageCopyResult::NoRoom);
    EXPECT_EQ(asked, out);
    // Exactly the size plus the margin is enough: the bound includes its own value.
    b3.freeBytes = [&](const fs::path&) -> std::optional<std::uint64_t> { return big.size() + kDiskRoomMargin; };
    EXPECT_EQ(CopyImageFile(tmp / "big.png", out / "room.png", b3), TImageCopyResult::Copied);
    EXPECT_EQ(Names(out), (std::set<std::string>{"first.png", "room.png"}));
}
