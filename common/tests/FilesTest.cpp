/*
 * Checks the path text functions, file operations, copy naming, copying and Japanese era dates
 * against real files and fixed tables. Path texts are UTF-16 strings that may hold either
 * separator, while the file operations take fs::path, so PathText and LocalPath carry values
 * between the two. Tests that need files build them in a TempFolder with Write and SetTimes, act,
 * then look at what is left with ReadAll and EntryCount. Steps inside one test build on each
 * other: the names expected from GetCopyFileName, for example, depend on the files written just
 * before.
 */
#include "common/Files.h"
#include "common/Encoding.h"

#include "platform/LocalTime.h"
#include "platform/tests/FileSizeLimit.h"
#include "platform/tests/TempFolder.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The unnamed stream is closed at the end of the statement, so the bytes are in the file before
// the next line runs. Earlier content is replaced; a missing parent folder is not created.
void Write(const fs::path& p, const std::string& content) { std::ofstream(p, std::ios::binary) << content; }

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    // Stream-buffer iterators keep white space and zero bytes as they are. A file that cannot be
    // opened reads as an empty string, so existence needs a check of its own.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives p the modification time t (seconds since 1970) and an access time a
// day earlier.
void SetTimes(const fs::path& p, time_t t, long nsec = 0)
{
    // utimensat takes the access time first, then the modification time. Setting them a day apart
    // exposes a copy that mixes them up or sets just one.
    const timespec times[2] = {{t - 86400, 0}, {t, nsec}};
    // A failed ASSERT leaves only this helper; the calling test goes on with the times unset.
    ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
}

// Counts direct entries, names with a leading dot included, so a temporary file left behind by a
// failed copy shows up.
std::size_t EntryCount(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Path texts cannot reach the file operations without LocalPath.
template <class T>
concept FileOperationTakes = requires(T t) { FileExistsB(t); DeleteFileB(t); ForceDirB(t); };
static_assert(FileOperationTakes<fs::path>);
// fs::path converts implicitly from UTF-16 text, so a plain path parameter would accept it with
// its backslashes untouched. The concept is already false when one of its three calls is rejected,
// so this does not prove that each of them is.
static_assert(!FileOperationTakes<std::u16string>);
static_assert(!FileOperationTakes<const char16_t*>);

} // namespace

TEST(FilePaths, AddPathDelimAndSplitPath)
{
    // The delimiter added is a slash even after a path written with backslashes; an ending
    // separator of either kind is kept.
    EXPECT_EQ(AddPathDelim(u"C:\\a"), u"C:\\a/");
    EXPECT_EQ(AddPathDelim(u"C:\\a/"), u"C:\\a/");
    EXPECT_EQ(AddPathDelim(u"C:\\a\\"), u"C:\\a\\");
    EXPECT_EQ(AddPathDelim(u"/tmp"), u"/tmp/");
    EXPECT_EQ(AddPathDelim(u""), u"/");

    // The old element proves that SplitPath empties the vector first. Runs of separators and those
    // at either end yield no empty parts.
    std::vector<std::u16string> parts = {u"stale"};
    EXPECT_EQ(SplitPath(u"\\a\\\\b/c\\", parts), 3);
    EXPECT_EQ(parts, (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(SplitPath(u"//\\", parts), 0);
    EXPECT_TRUE(parts.empty());
}

TEST(FilePaths, FolderNameAndExtensionWithBothSeparators)
{
    struct Case {
        const char16_t* path;
        const char16_t* dir;
        const char16_t* name;
        const char16_t* ext;
    };
    // The folder keeps its closing separator, and a bare name gets "./". Only the last dot of the
    // name counts: "f.tar.GZ" gives ".gz", while the dot in "/x.y/noext" belongs to the folder and
    // gives nothing. A text of blanks alone, the ideographic space included, gives three empty
    // results.
    const Case cases[] = {
        {u"C:\\JWW\\x.PNG", u"C:\\JWW\\", u"x.PNG", u".png"},
        {u".\\img\\a.png", u".\\img\\", u"a.png", u".png"},
        {u"/home/u/d.dxf", u"/home/u/", u"d.dxf", u".dxf"},
        {u"C:\\mixed/sub\\f.tar.GZ", u"C:\\mixed/sub\\", u"f.tar.GZ", u".gz"},
        {u"/x.y/noext", u"/x.y/", u"noext", u""},
        {u"/", u"/", u"", u""},
        {u"C:\\", u"C:\\", u"", u""},
        {u"C:x.png", u"C:/", u"x.png", u".png"},
        {u"a.png", u"./", u"a.png", u".png"},
        {u"dir/.hidden", u"dir/", u".hidden", u".hidden"},
        {u"ＡＢ\\日本語.Ｄｘｆ", u"ＡＢ\\", u"日本語.Ｄｘｆ", u".ｄｘｆ"},
        {u" \u3000\t", u"", u"", u""},
        {u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        // Each UTF-16 unit is cut to one char, so the label reads well only for ASCII paths; it
        // serves the failure message alone.
        std::string label(c.path, c.path + std::char_traits<char16_t>::length(c.path));
        EXPECT_EQ(GetFileDir(c.path), c.dir) << label;
        EXPECT_EQ(GetFileNameExt(c.path), c.name) << label;
        EXPECT_EQ(GetFileExtLower(c.path), c.ext) << label;
    }
}

TEST(FilePaths, ChangeExt)
{
    // Only the last extension of the name is exchanged, so "img.png.gz" with an empty extension
    // becomes "img.png", and the dot in the folder "a.b" is never taken for one.
    EXPECT_EQ(ChangeExt(u"C:\\a.b\\img.png", u".gz"), u"C:\\a.b\\img.gz");
    EXPECT_EQ(ChangeExt(u"C:\\a.b\\img.png.gz", u""), u"C:\\a.b\\img.png");
    EXPECT_EQ(ChangeExt(u"C:\\a.b\\img", u".gz"), u"C:\\a.b\\img.gz");
    EXPECT_EQ(ChangeExt(u"a.b/img", u""), u"a.b/img");
    EXPECT_EQ(ChangeExt(u"", u".gz"), u"");
}

TEST(FilePaths, TextsBecomePathsOfThisMachine)
{
    EXPECT_EQ(LocalPath(u".\\img\\画像.png"), fs::path("./img/画像.png"));
    EXPECT_EQ(PathText(fs::path("/tmp/図面 1.jww")), u"/tmp/図面 1.jww");
    // The byte FF cannot occur in UTF-8, and the whole path text becomes "?", not just the bad
    // character.
    EXPECT_EQ(PathText(fs::path("/tmp/\xff.jww")), u"?");
}

TEST(Files, ExistenceFollowsLinksAndTellsFilesFromFolders)
{
    TempFolder tmp("files-exist");
    Write(tmp / "f.txt", "x");
    fs::create_directory(tmp / "d");
    fs::create_symlink(tmp / "f.txt", tmp / "link");
    fs::create_symlink(tmp / "missing", tmp / "dangling");

    EXPECT_TRUE(FileExistsB(tmp / "f.txt"));
    EXPECT_TRUE(FileExistsB(tmp / "link"));
    EXPECT_FALSE(FileExistsB(tmp / "dangling"));
    EXPECT_FALSE(FileExistsB(tmp / "d"));
    EXPECT_FALSE(FileExistsB(fs::path()));
    EXPECT_TRUE(DirExistsB(tmp / "d"));
    EXPECT_FALSE(DirExistsB(tmp / "f.txt"));
    EXPECT_FALSE(DirExistsB(fs::path()));
}

TEST(Files, ForceDirBIsTrueOnlyWhenTheFolderExistsAfterwards)
{
    TempFolder tmp("files-force");
    EXPECT_TRUE(ForceDirB(tmp / "a" / "b" / "c"));
    EXPECT_TRUE(fs::is_directory(tmp / "a" / "b" / "c"));
    // Appending an empty name gives the path a closing separator, which must not turn success into
    // failure.
    EXPECT_TRUE(ForceDirB(tmp / "a" / "b" / "c" / ""));
    EXPECT_TRUE(ForceDirB(tmp / "a"));

    Write(tmp / "file", "x");
    EXPECT_FALSE(ForceDirB(tmp / "file"));
    EXPECT_FALSE(ForceDirB(tmp / "file" / "sub"));
    EXPECT_FALSE(ForceDirB(fs::path()));
}

TEST(Files, DeleteFileBIsTrueOnlyWhenAFileWasRemoved)
{
    TempFolder tmp("files-delete");
    Write(tmp / "f.txt", "x");
    fs::create_directory(tmp / "d");

    EXPECT_TRUE(DeleteFileB(tmp / "f.txt"));
    EXPECT_FALSE(fs::exists(tmp / "f.txt"));
    EXPECT_FALSE(DeleteFileB(tmp / "f.txt"));
    // The folder is empty, so a plain fs::remove would delete it; DeleteFileB has to tell folders
    // apart before removing.
    EXPECT_FALSE(DeleteFileB(tmp / "d"));
    EXPECT_TRUE(fs::is_directory(tmp / "d"));
    EXPECT_FALSE(DeleteFileB(fs::path()));

    // A link is removed, not what it points to.
    Write(tmp / "target", "x");
    fs::create_symlink(tmp / "target", tmp / "link");
    EXPECT_TRUE(DeleteFileB(tmp / "link"));
    EXPECT_TRUE(fs::exists(tmp / "target"));
}

TEST(Files, DeleteDirBRemovesOnlyEmptyFolders)
{
    TempFolder tmp("files-rmdir");
    fs::create_directory(tmp / "full");
    Write(tmp / "full" / "f", "x");
    fs::create_directory(tmp / "empty");

    EXPECT_FALSE(DeleteDirB(tmp / "full"));
    EXPECT_TRUE(fs::exists(tmp / "full" / "f"));
    EXPECT_TRUE(DeleteDirB(tmp / "empty"));
    EXPECT_FALSE(fs::exists(tmp / "empty"));
    EXPECT_FALSE(DeleteDirB(tmp / "empty"));
    EXPECT_FALSE(DeleteDirB(tmp / "full" / "f"));
    EXPECT_FALSE(DeleteDirB(fs::path()));
}

TEST(Files, DatesAndSizes)
{
    TempFolder tmp("files-dates");
    Write(tmp / "f.txt", "12345");
    SetTimes(tmp / "f.txt", 1600000000, 250000000);

    // Starting at -1 shows that both outputs are really written.
    double date = -1;
    std::int64_t size = -1;
    GetFileDateSize(tmp / "f.txt", date, size);
    EXPECT_EQ(size, 5);
    // The expected value comes from the same seconds and nanoseconds through
    // LocalDateTimeFromUnix, so the test holds in whatever time zone the machine uses.
    EXPECT_EQ(date, LocalDateTimeFromUnix({1600000000, 250000000}));
    EXPECT_EQ(GetFileWriteTime(tmp / "f.txt"), date);
    // utimensat cannot set a creation time, so only a positive value can be expected.
    EXPECT_GT(GetFileCreateTime(tmp / "f.txt"), 0);

    // Both variables still hold the values of f.txt, so the zeros prove that a failure overwrites
    // them.
    GetFileDateSize(tmp / "missing", date, size);
    EXPECT_EQ(date, 0);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(GetFileWriteTime(tmp / "missing"), 0);
    EXPECT_EQ(GetFileCreateTime(tmp / "missing"), 0);
}

TEST(CopyFileName, FlatNamesCannotPointIntoAnotherFolder)
{
    // With no such folder no name is taken, and the result depends on the text alone.
    fs::path folder = "/nonexistent-folder";
    // The colon and each separator become one underscore, so the colon and backslash after "C"
    // give two.
    EXPECT_EQ(GetCopyFileName(true, u"C:\\x\\y.png", folder), u"C__x_y.png");
    EXPECT_EQ(GetCopyFileName(true, u"../../etc/x.png", folder), u".._.._etc_x.png");
    EXPECT_EQ(GetCopyFileName(true, u"/tmp\\a:b/c.png", folder), u"_tmp_a_b_c.png");
    // "." and ".." name folders, not files, so they give an empty name, which callers must take as
    // no usable name.
    EXPECT_EQ(GetCopyFileName(true, u".", folder), u"");
    EXPECT_EQ(GetCopyFileName(true, u"..", folder), u"");
    EXPECT_EQ(GetCopyFileName(true, u"", folder), u"");
    // Without the flag only the name is used, whichever separators src has.
    EXPECT_EQ(GetCopyFileName(false, u"C:\\img\\a.PNG", folder), u"a.PNG");
    EXPECT_EQ(GetCopyFileName(false, u"/img/sub\\b.png", folder), u"b.png");
    EXPECT_EQ(GetCopyFileName(false, u"img\\..", folder), u"");
    EXPECT_EQ(GetCopyFileName(false, u"img/", folder), u"");
}

TEST(CopyFileName, AnExistingEntryIsReusedOnlyWhenItHoldsTheSameBytes)
{
    TempFolder src("copyname-src");
    TempFolder out("copyname-out");
    Write(src / "Pic.PNG", "image");
    const std::u16string srcText = PathText(src / "Pic.PNG");

    // Free name: kept as it is.
    EXPECT_EQ(GetCopyFileName(false, srcText, out.path()), u"Pic.PNG");

    // The same bytes: the existing file is the copy, whatever its date.
    Write(out / "Pic.PNG", "image");
    SetTimes(out / "Pic.PNG", 1000);
    EXPECT_EQ(GetCopyFileName(false, srcText, out.path()), u"Pic.PNG");

    // Other bytes, even of the same size and date: the first usable number,
    // extension in lower case.
    Write(out / "Pic.PNG", "imagE");
    // The new content has five bytes like the source and differs only in the last letter, so a
    // comparison by size would wrongly reuse the file.
    EXPECT_EQ(GetCopyFileName(false, srcText, out.path()), u"Pic~1.png");

    // A folder, a link to the very file, and a longer file are all passed
    // over; a later number holding the bytes is taken.
    fs::create_directory(out / "Pic~1.png");
    // Reading through this link would find equal bytes, yet the name is refused: the entry is the
    // source itself, not a copy.
    fs::create_symlink(src / "Pic.PNG", out / "Pic~2.png");
    Write(out / "Pic~3.png", "image and more");
    Write(out / "Pic~4.png", "image");
    EXPECT_EQ(GetCopyFileName(false, srcText, out.path()), u"Pic~4.png");

    // A name another file took is passed over too.
    auto taken = [](const std::u16string& n) { return n == u"Pic~4.png"; };
    // The bytes of "Pic~4.png" match, but the callback overrules that, and the next number is
    // free.
    EXPECT_EQ(GetCopyFileName(false, srcText, out.path(), taken), u"Pic~5.png");

    // A path text with Windows separators finds the same source.
    std::u16string windowsText = srcText;
    for (char16_t& c : windowsText) {
        if (c == u'/') {
            c = u'\\';
        }
    }
    EXPECT_EQ(GetCopyFileName(false, windowsText, out.path()), u"Pic~4.png");

    // A source that does not exist matches nothing.
    EXPECT_EQ(GetCopyFileName(false, PathText(src / "gone.png"), out.path()), u"gone.png");
    // An empty file must not count as equal to a source that cannot be read, so the name moves on
    // to "gone~1.png".
    Write(out / "gone.png", "");
    EXPECT_EQ(GetCopyFileName(false, PathText(src / "gone.png"), out.path()), u"gone~1.png");
}

TEST(CopyFileName, LongNamesAreCutOnACharacterBoundaryKeepingTheExtension)
{
    const fs::path folder = "/nonexistent-folder";
    // 100 three-byte characters under a folder: the flat name is cut below
    // 255 bytes without splitting one of them, ".png" kept.
    const std::u16string longPath = u"C:\\" + std::u16string(100, u'図') + u"\\x.png";
    const std::u16string flat = GetCopyFileName(true, longPath, folder);
    const std::string bytes = StrToUtf8Bytes(flat);
    EXPECT_LE(bytes.size(), kMaxFileNameBytes);
    // With 255 bytes allowed, ".png" leaves 251 for the stem: "C__" and 82 characters take 3 + 246
    // = 249, and one more would need 252. The name ends at 253 bytes, and the lower bound rules
    // out cutting more than needed.
    EXPECT_GE(bytes.size(), kMaxFileNameBytes - 3);
    EXPECT_EQ(flat.substr(0, 3), u"C__");
    EXPECT_EQ(flat.substr(flat.size() - 4), u".png");
    EXPECT_EQ(Utf8BytesToStr(bytes), flat);  // whole characters only
    // A character outside the basic plane is not split either.
    const std::u16string wide = GetCopyFileName(true, std::u16string(247, u'a') + u"\U0001F600\U0001F600.png", folder);
    EXPECT_LE(StrToUtf8Bytes(wide).size(), kMaxFileNameBytes);
    // Half a surrogate pair would be written to UTF-8 as U+FFFD and come back different.
    EXPECT_EQ(Utf8BytesToStr(StrToUtf8Bytes(wide)), wide);
    // 247 letters, one four-byte character and ".png" make exactly 255 bytes; the second such
    // character would make 259.
    EXPECT_EQ(wide, std::u16string(247, u'a') + u"\U0001F600.png");
}

TEST(CopyFileTime, CopiesContentAndTimes)
{
    TempFolder tmp("copytime");
    std::string content;
    // As 7 is odd, the low byte runs through all 256 values, zero, CR and LF among them, so a copy
    // in text mode or one that stops at zero would differ.
    for (int i = 0; i < 100000; ++i) {
        content += static_cast<char>(i * 7);
    }
    Write(tmp / "src.bin", content);
    SetTimes(tmp / "src.bin", 1400000000, 123456789);

    ASSERT_TRUE(CopyFileTime(tmp / "src.bin", tmp / "dst.bin"));
    struct stat st {};
    // The times are taken before ReadAll opens the copy, because reading can move the access time.
    ASSERT_EQ(stat((tmp / "dst.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1400000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    // Copying reads the source and may move its access time too, so the value expected is the one
    // from before that read.
    EXPECT_EQ(st.st_atim.tv_sec, 1400000000 - 86400);
    EXPECT_EQ(GetFileWriteTime(tmp / "dst.bin"), GetFileWriteTime(tmp / "src.bin"));
    EXPECT_EQ(ReadAll(tmp / "dst.bin"), content);

    // An existing destination is replaced; a copy onto itself keeps the file.
    Write(tmp / "other.bin", "old content that is longer");
    ASSERT_TRUE(CopyFileTime(tmp / "other.bin", tmp / "dst.bin"));
    EXPECT_EQ(ReadAll(tmp / "dst.bin"), "old content that is longer");
    // Opening the destination for writing first would empty the source here.
    ASSERT_TRUE(CopyFileTime(tmp / "dst.bin", tmp / "dst.bin"));
    EXPECT_EQ(ReadAll(tmp / "dst.bin"), "old content that is longer");

    // Empty files copy too.
    Write(tmp / "empty", "");
    EXPECT_TRUE(CopyFileTime(tmp / "empty", tmp / "empty2"));
    EXPECT_TRUE(FileExistsB(tmp / "empty2"));
}

TEST(CopyFileTime, FailuresLeaveNoDestination)
{
    TempFolder tmp("copytime-fail");
    fs::create_directory(tmp / "out");

    EXPECT_FALSE(CopyFileTime(tmp / "missing", tmp / "out" / "a"));
    fs::create_directory(tmp / "dir");
    EXPECT_FALSE(CopyFileTime(tmp / "dir", tmp / "out" / "b"));
    Write(tmp / "src", "x");
    EXPECT_FALSE(CopyFileTime(tmp / "src", tmp / "no" / "folder" / "c"));
    // The destination is an existing folder; the copy fails and is not placed inside it under the
    // source's name.
    EXPECT_FALSE(CopyFileTime(tmp / "src", tmp / "out"));
    EXPECT_EQ(EntryCount(tmp / "out"), 0u);

    // A write that runs short (a full disk) fails without a trace.
    Write(tmp / "big", std::string(200000, 'b'));
    {
        // The source has four times as many bytes as the limit, so writing starts and then runs
        // short.
        FileSizeLimit limit(50000);
        EXPECT_FALSE(CopyFileTime(tmp / "big", tmp / "out" / "big"));
    }
    EXPECT_EQ(EntryCount(tmp / "out"), 0u);

    // ... and leaves an earlier copy of the same name untouched.
    Write(tmp / "out" / "big", "earlier");
    {
        FileSizeLimit limit(50000);
        EXPECT_FALSE(CopyFileTime(tmp / "big", tmp / "out" / "big"));
    }
    // The old bytes survive only if the new ones are not written straight over them; the count
    // after this shows that no partial file stays beside them.
    EXPECT_EQ(ReadAll(tmp / "out" / "big"), "earlier");
    EXPECT_EQ(EntryCount(tmp / "out"), 1u);
}

// A pipe or a device is no file to copy: the copy would wait in its open for
// a writer, or fill the disk. Should the copy wait, a writer comes after a
// while, and the copy, then empty, fails the test instead of hanging it; the
// device is read under a file-size limit for the same reason.
TEST(CopyFileTime, OnlyARegularFileIsCopied)
{
    TempFolder tmp("copytime-kind");
    fs::create_directory(tmp / "out");
    const fs::path pipe = tmp / "pipe.dwg";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    std::atomic<bool> done{false};
    std::thread rescue([&] {
        // 300 waits of 100 ms give the copy about 30 seconds.
        for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (done) return;
        // Without a reader a non-blocking open for writing fails at once instead of hanging this
        // thread. With a reader waiting it succeeds, and closing it gives that reader end of file.
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    });
    // EXPECT, not ASSERT: leaving the test before the join would destroy a running thread object
    // and end the program.
    EXPECT_FALSE(CopyFileTime(pipe, tmp / "out" / "pipe.dwg"));
    // Set before the join, or the join would wait out the full 30 seconds.
    done = true;
    rescue.join();

    fs::create_symlink("/dev/zero", tmp / "zero.dwg");
    {
        FileSizeLimit limit(50000);
        EXPECT_FALSE(CopyFileTime(tmp / "zero.dwg", tmp / "out" / "zero.dwg"));
    }
    EXPECT_EQ(EntryCount(tmp / "out"), 0u);
}

TEST(Wareki, Eras)
{
    // Date-times count days from 1899-12-30.
    auto day = [](int y, int m, int d) {
        // Days from 1970-01-01 of the proleptic Gregorian calendar.
        y -= m <= 2;
        // The year was moved to start in March, so the leap day falls at its end. An era here is a
        // block of 400 years, not a Japanese era; the year -399 keeps the division rounding down
        // below zero.
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = y - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        // For 1970-01-01 the year is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
        // 135080 - 719468 is 0, which leaves 25569, the days from 1899-12-30 to 1970-01-01.
        return static_cast<double>(era * 146097 + doe - 719468 + 25569);
    };
    // era1 and eraYear1 go on counting 平成 after April 2019, while era and eraYear change to 令和:
    // 2024 is 36 in the first pair and 6 in the second. The first calendar year of an era counts
    // as 1.
    struct Case {
        double date;
        const char16_t* year;
        const char16_t* era1;
        const char16_t* eraYear1;
        const char16_t* era;
        const char16_t* eraYear;
    };
    // The dates sit on both sides of each era change, since the era turns on the day and not on
    // the year. Before 1868-10-23 the year is still given, in four digits, but the era texts are
    // empty.
    const Case cases[] = {
        {day(2019, 4, 30) + 0.99, u"2019", u"平成", u"31", u"平成", u"31"},
        {day(2019, 5, 1), u"2019", u"平成", u"31", u"令和", u"1"},
        {day(2024, 2, 29), u"2024", u"平成", u"36", u"令和", u"6"},
        {day(1989, 1, 8), u"1989", u"平成", u"1", u"平成", u"1"},
        {day(1989, 1, 7), u"1989", u"昭和", u"64", u"昭和", u"64"},
        {day(1926, 12, 25), u"1926", u"昭和", u"1", u"昭和", u"1"},
        {day(1926, 12, 24), u"1926", u"大正", u"15", u"大正", u"15"},
        {day(1912, 7, 30), u"1912", u"大正", u"1", u"大正", u"1"},
        {day(1912, 7, 29), u"1912", u"明治", u"45", u"明治", u"45"},
        {day(1868, 10, 23), u"1868", u"明治", u"1", u"明治", u"1"},
        {day(1868, 10, 22), u"1868", u"", u"", u"", u""},
        {0.0, u"1899", u"明治", u"32", u"明治", u"32"},
        // Before 1899-12-30 the day is the whole part cut toward zero.
        {-1.5, u"1899", u"明治", u"32", u"明治", u"32"},
        {day(1, 1, 1), u"0001", u"", u"", u"", u""},
        {day(1, 1, 1) - 0.5, u"0001", u"", u"", u"", u""},  // noon of the first day
        {day(9999, 12, 31) + 0.5, u"9999", u"平成", u"8011", u"令和", u"7981"},
    };
    for (const Case& c : cases) {
        std::u16string year, era1, eraYear1, era, eraYear;
        GetWareki(c.date, year, era1, eraYear1, era, eraYear);
        EXPECT_EQ(year, c.year) << c.date;
        EXPECT_EQ(era1, c.era1) << c.date;
        EXPECT_EQ(eraYear1, c.eraYear1) << c.date;
        EXPECT_EQ(era, c.era) << c.date;
        EXPECT_EQ(eraYear, c.eraYear) << c.date;
    }
    // The first two lie one day outside the years 1 to 9999. The others fit no integer day number,
    // so they must be refused before a conversion to one, which would be undefined.
    for (double bad : {day(1, 1, 1) - 1, day(9999, 12, 31) + 1, 1e300, -1e300, std::nan(""), 1.0 / 0.0}) {
        // The filled texts show that a refused date clears all five outputs; joined together they
        // are empty only if each one is.
        std::u16string year = u"x", era1 = u"x", eraYear1 = u"x", era = u"x", eraYear = u"x";
        GetWareki(bad, year, era1, eraYear1, era, eraYear);
        EXPECT_EQ(year + era1 + eraYear1 + era + eraYear, u"") << bad;
    }
}
