#include "common/Files.h"

#include "common/Encoding.h"
#include "common/NumberText.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileStatus.h"
#include "platform/LocalTime.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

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

bool DeleteFileB(const std::filesystem::path& path)
{
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec))) {
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

bool DeleteDirB(const std::filesystem::path& path)
{
    return !path.empty() && ::rmdir(path.c_str()) == 0;
}

void GetFileDateSize(const std::filesystem::path& path, double& date, std::int64_t& size)
{
    PlatformFileStatus st;
    if (path.empty() || !QueryFileStatus(path, st)) {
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

double FileDate(const std::filesystem::path& path)
{
    double date = 0;
    std::int64_t size = 0;
    GetFileDateSize(path, date, size);
    return date;
}

bool EntryExists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// A single file name as a path of this machine; it holds no separator, so it
// needs none of LocalPath's reading of Windows paths.
std::filesystem::path NamePath(const std::u16string& name) { return std::filesystem::path(StrToUtf8Bytes(name)); }

bool UsableName(const std::u16string& name) { return !name.empty() && name != u"." && name != u".."; }

} // namespace

std::u16string GetCopyFileName(bool flag, const std::u16string& src, const std::filesystem::path& folder)
{
    if (flag) {
        std::u16string flat = src;
        for (char16_t& c : flat) {
            if (c == u':' || c == u'\\' || c == u'/') {
                c = u'_';
            }
        }
        return UsableName(flat) ? flat : std::u16string();
    }

    std::u16string name = GetFileNameExt(src);
    if (!UsableName(name)) {
        return {};
    }
    std::u16string ext = GetFileExtLower(name);
    std::u16string stem = ChangeExt(name, u"");

    std::filesystem::path target = folder / NamePath(name);
    if (!EntryExists(target)) {
        return name;
    }
    const double d0 = FileDate(LocalPath(src));
    double d = FileDate(target);
    for (int n = 1; std::fabs(d0 - d) > 1e-10 && n <= 99999; ++n) {
        name = stem + u"~" + IntToStrZ(n) + ext;
        target = folder / NamePath(name);
        if (!EntryExists(target)) {
            break;
        }
        d = FileDate(target);
    }
    return name;
}

bool CopyFileTime(const std::filesystem::path& src, const std::filesystem::path& dst)
{
    PlatformFileStatus st;
    if (src.empty() || dst.empty() || !QueryFileStatus(src, st) || st.isDirectory) {
        return false;
    }
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    AtomicFileWriter out(dst);
    bool ok = out.Open();
    char buffer[65536];
    while (ok) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = out.Write(buffer, static_cast<std::size_t>(n));
    }
    ::close(in);
    return ok && out.SetTimes(st.accessTime, st.modifyTime) && out.Commit();
}
