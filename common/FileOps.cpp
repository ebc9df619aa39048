/*
 * Answers questions about files and folders, deletes them, and makes copies, turning failures into
 * false, 0 or an empty name instead of exceptions. The system calls take paths of this machine;
 * the one path text, the src of GetCopyFileName, passes through LocalPath before it touches the
 * disk. GetCopyFileName chooses a target name and relies on SameFileBytes to reuse an entry that
 * already holds the same content. It creates nothing, so the name is a proposal that holds while
 * the folder stays unchanged. CopyFileTime does the copying through an AtomicFileWriter, whose
 * Commit comes last.
 */
#include "common/Files.h"

#include "common/Encoding.h"
#include "common/NumberText.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileStatus.h"
#include "platform/LocalTime.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

// Links are followed, so a dangling link counts as missing. Whatever exists and is no folder
// passes, devices and pipes included.
bool FileExistsB(const std::filesystem::path& path)
{
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    std::filesystem::file_status st = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

bool DirExistsB(const std::filesystem::path& path)
{
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool ForceDirB(const std::filesystem::path& path)
{
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Whatever create_directories reports, what counts is the folder.
    return DirExistsB(path);
}

// Removes the entry itself: a link goes and its target stays, even when the target is a folder.
bool DeleteFileB(const std::filesystem::path& path)
{
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    // symlink_status looks at the link instead of its target. If the query fails the type is no
    // directory, and unlink below then decides.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) {
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

// rmdir refuses a folder that still has entries, so no listing is needed beforehand. It also fails
// on a link to a folder.
bool DeleteDirB(const std::filesystem::path& path)
{
    return !path.empty() && ::rmdir(path.c_str()) == 0;
}

void GetFileDateSize(const std::filesystem::path& path, double& date, std::int64_t& size)
{
    PlatformFileStatus st;
    if (path.empty() || !QueryFileStatus(path, st)) {
        // Both results are set on failure too, so a caller never reads values left from an earlier
        // file.
        date = 0;
        size = 0;
        return;
    }
    date = LocalDateTimeFromUnix(st.modifyTime);
    size = st.size;
}

double GetFileCreateTime(const std::filesystem::path& path)
{
    PlatformFileStatus st;
    if (path.empty() || !QueryFileStatus(path, st)) {
        return 0;
    }
    return LocalDateTimeFromUnix(st.hasBirthTime ? st.birthTime : st.modifyTime);
}

double GetFileWriteTime(const std::filesystem::path& path)
{
    PlatformFileStatus st;
    if (path.empty() || !QueryFileStatus(path, st)) {
        return 0;
    }
    return LocalDateTimeFromUnix(st.modifyTime);
}

double GetFileDosWriteTime(const std::filesystem::path& path)
{
    PlatformFileStatus st;
    if (path.empty() || !QueryFileStatus(path, st)) {
        return 0;
    }
    return LocalDosDateTimeFromUnix(st.modifyTime);
}

namespace {

// A single file name as a path of this machine; it holds no separator, so it
// needs none of LocalPath's reading of Windows paths.
std::filesystem::path NamePath(const std::u16string& name) { return std::filesystem::path(StrToUtf8Bytes(name)); }

// "." and ".." would name the folder itself or its parent once joined to it, not an entry inside
// it.
bool UsableName(const std::u16string& name) { return !name.empty() && name != u"." && name != u".."; }

} // namespace

namespace {

// Whether path is a regular file, itself and not through a link.
bool PlainFile(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

// A name cut, on a character boundary, so that it takes at most limit bytes
// in UTF-8 together with the tail that follows it.
std::u16string CutToBytes(const std::u16string& head, const std::u16string& tail, std::size_t limit)
{
    // The tail is counted first because it is kept whole; the head gets what remains of the limit.
    const std::size_t tailBytes = StrToUtf8Bytes(tail).size();
    if (tailBytes >= limit) return {};
    std::size_t bytes = 0;
    std::size_t i = 0;
    while (i < head.size()) {
        const char16_t c = head[i];
        std::size_t units = 1;
        // UTF-8 sizes per code unit: 1 byte below 0x80, 2 below 0x800, otherwise 3. A lone
        // surrogate also counts 3, the size of the U+FFFD that StrToUtf8Bytes writes for it.
        std::size_t n = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        // A surrogate pair is one character of 4 bytes and is taken or left whole.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < head.size() && head[i + 1] >= 0xDC00 && head[i + 1] <= 0xDFFF) {
            units = 2;
            n = 4;
        }
        // With a limit of 255 and the tail ".jww" (4 bytes), a head of 3-byte characters stops
        // after 83: 249 + 4 = 253 fits, 252 + 4 = 256 does not.
        if (bytes + n + tailBytes > limit) break;
        bytes += n;
        i += units;
    }
    return head.substr(0, i);
}

// A name of at most kMaxFileNameBytes bytes: the stem is cut, the tail
// (number and extension) kept; empty when the tail alone is too long.
std::u16string FitName(const std::u16string& stem, const std::u16string& tail)
{
    const std::u16string cut = CutToBytes(stem, tail, kMaxFileNameBytes);
    // A stem that was there but was cut to nothing gives no name, so that the tail does not stand
    // alone; a stem empty from the start, as in ".png", is fine.
    return cut.empty() && !stem.empty() ? std::u16string() : cut + tail;
}

} // namespace

std::u16string GetCopyFileName(bool flag, const std::u16string& src, const std::filesystem::path& folder,
                               const std::function<bool(const std::u16string&)>& taken)
{
    std::u16string name;
    if (flag) {
        // "C:\JWW\x.png" becomes "C__JWW_x.png", so files of the same name from different folders
        // get different names.
        name = src;
        for (char16_t& c : name) {
            if (c == u':' || c == u'\\' || c == u'/') {
                c = u'_';
            }
        }
    } else {
        name = GetFileNameExt(src);
    }
    if (!UsableName(name)) {
        return {};
    }
    std::u16string ext = GetFileExtLower(name);
    // An extension that is no short one is part of the stem.
    if (StrToUtf8Bytes(ext).size() > 32) ext.clear();
    const std::u16string stem = name.substr(0, name.size() - ext.size());
    // The first try keeps the extension as src spells it; the numbered names below use the
    // lower-case ext.
    const std::u16string ownExt = name.substr(name.size() - ext.size());
    name = FitName(stem, ownExt);

    const std::filesystem::path from = LocalPath(src);
    auto usable = [&](const std::u16string& n) {
        // taken may be an empty std::function, its default, and calling that would throw.
        if (!UsableName(n) || (taken && taken(n))) return false;
        const std::filesystem::path target = folder / NamePath(n);
        std::error_code ec;
        const auto st = std::filesystem::symlink_status(target, ec);
        // The type is tested before ec, because a missing entry may be reported with an error code
        // set as well. Other errors leave the state of the entry unknown, so the name is refused.
        if (st.type() == std::filesystem::file_type::not_found) return true;
        return !ec && SameFileBytes(from, target);
    };
    if (usable(name)) {
        return name;
    }
    // The number joins the tail, so a long stem gives way to it: "x.png" is followed by "x~1.png",
    // and a stem at the limit loses characters as N gains digits.
    for (int n = 1; n <= 99999; ++n) {
        const std::u16string numbered = FitName(stem, u"~" + IntToStrZ(n) + ext);
        if (usable(numbered)) {
            return numbered;
        }
    }
    return {};
}

// Compares in order of cost: the kind of both files, then their sizes, then the content in blocks
// of 64 KiB. Any failure answers false, so true means the bytes were really read and matched. Two
// empty files are the same.
bool SameFileBytes(const std::filesystem::path& a, const std::filesystem::path& b)
{
    if (!PlainFile(a) || !PlainFile(b)) {
        return false;
    }
    std::error_code ec;
    const auto na = std::filesystem::file_size(a, ec);
    if (ec) return false;
    const auto nb = std::filesystem::file_size(b, ec);
    if (ec || na != nb) return false;
    // Checked as plain files above; O_NONBLOCK in case one was swapped for a
    // FIFO since.
    const int fa = ::open(a.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fa < 0) return false;
    const int fb = ::open(b.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fb < 0) {
        ::close(fa);
        return false;
    }
    bool same = true;
    char ba[65536];
    char bb[65536];
    for (;;) {
        const ssize_t ra = ::read(fa, ba, sizeof ba);
        if (ra < 0 && errno == EINTR) continue;
        if (ra <= 0) {
            // At the end of a, b must have ended too; the one-byte read notices a b that has grown
            // since the sizes were taken. A read error on a gives false.
            same = ra == 0 && ::read(fb, bb, 1) == 0;
            break;
        }
        std::size_t got = 0;
        // read may return fewer bytes than asked, so b is read until it has as many as a gave;
        // otherwise equal files could be compared out of step.
        while (got < static_cast<std::size_t>(ra)) {
            const ssize_t rb = ::read(fb, bb + got, static_cast<std::size_t>(ra) - got);
            if (rb < 0 && errno == EINTR) continue;
            if (rb <= 0) break;
            got += static_cast<std::size_t>(rb);
        }
        if (got != static_cast<std::size_t>(ra) || std::memcmp(ba, bb, got) != 0) {
            same = false;
            break;
        }
    }
    ::close(fa);
    ::close(fb);
    return same;
}

bool CopyFileTime(const std::filesystem::path& src, const std::filesystem::path& dst)
{
    // The times are taken before the source is read, since reading may move its access time.
    PlatformFileStatus st;
    if (src.empty() || dst.empty() || !QueryFileStatus(src, st)) {
        return false;
    }
    // Only a regular file is copied: a pipe would hold the caller in its
    // open, a device could fill the disk.
    TFileKind kind = TFileKind::Missing;
    std::uint64_t size = 0;
    const TRegularFile in = OpenRegularFile(src, kind, size);
    if (!in) {
        return false;
    }
    AtomicFileWriter out(dst);
    bool ok = out.Open();
    char buffer[65536];
    while (ok) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get());
        if (n > 0) {
            ok = out.Write(buffer, n);
        }
        // fread returns a short count at the end of the file or on an error; ferror tells them
        // apart, so a read error does not pass for a complete copy.
        if (n < sizeof buffer) {
            ok = ok && std::ferror(in.get()) == 0;
            break;
        }
    }
    // The times are set after the last write, which would change the modification time again, and
    // before Commit, so dst appears with its times already right.
    return ok && out.SetTimes(st.accessTime, st.modifyTime) && out.Commit();
}
