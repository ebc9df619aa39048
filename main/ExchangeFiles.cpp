// Bounded reading of the sub-program's progress and logs, the cancel file,
// and the scratch folders of the converter step.

#include "main/ExchangeFiles.h"

#include "common/Encoding.h"
#include "common/Files.h"
#include "common/TextCleaners.h"
#include "common/TextLines.h"
#include "platform/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

// Reads at most maxBytes from the start of the file; a longer file is cut there and still counts
// as success. On failure bytes is empty, so no partly read text gets out.
bool ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    // Not blocking, so that a pipe of that name cannot hold the window; only
    // a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        bytes.resize(maxBytes);
        std::size_t got = 0;
        // One read may give fewer bytes than asked for, so reading goes on until the limit or the
        // end of the file, where read gives 0.
        while (got < maxBytes) {
            const ssize_t n = ::read(fd, bytes.data() + got, maxBytes - got);
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(ok ? got : 0);
    }
    ::close(fd);
    return ok;
}

// An empty file succeeds with an empty line, while a file that cannot be read gives false and
// leaves line as it was.
bool ReadProcFileLine(const std::filesystem::path& path, std::u16string& line, std::size_t maxBytes)
{
    std::string bytes;
    if (!ReadFileHead(path, maxBytes, bytes)) return false;
    const std::vector<std::u16string> lines = DecodeTextLines(bytes);
    line = lines.empty() ? std::u16string() : lines.front();
    return true;
}

std::u16string ReadLogText(const std::filesystem::path& path, std::size_t maxBytes)
{
    std::string bytes;
    if (!ReadFileHead(path, maxBytes, bytes)) return {};
    std::u16string text;
    // The lines are joined with nothing between them: "ab" and "cd" become "abcd".
    for (const std::u16string& line : DecodeTextLines(bytes)) text += line;
    return DelCtrlChar(text);
}

bool ESCfileMaking(const std::filesystem::path& escFile)
{
    const std::string bytes = StrToSjisBytes(u"[ESC]") + "\r\n";
    AtomicFileWriter out(escFile);
    // Each step runs only if the one before it succeeded, so nothing is committed after a failed
    // write.
    return out.Open() && out.Write(bytes.data(), bytes.size()) && out.Commit();
}

namespace {

// Anything of that name, a dangling link included; a name that cannot be
// looked at counts as present.
bool NamePresent(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(path, ec);
    // The error code is not consulted: a missing name gives not_found, while a failed look-up
    // gives another type and so counts as present.
    return st.type() != std::filesystem::file_type::not_found;
}

}  // namespace

// The link itself is looked at, not its target, so a link to a folder is not a real folder.
bool IsRealFolder(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(std::filesystem::symlink_status(path, ec));
}

bool MakeScratchFolder(const std::filesystem::path& path)
{
    if (NamePresent(path) && !IsRealFolder(path)) return false;
    ForceDirB(path);
    // The folder is looked at again, so the answer rests on what is there now and not on the call
    // before.
    return IsRealFolder(path);
}

void RemoveScratchFolder(const std::filesystem::path& path)
{
    // A file or link of that name stays, so the removal cannot start from a link into some other
    // folder.
    if (IsRealFolder(path)) DeleteDirB(path);
}

bool RemoveStale(const std::filesystem::path& path)
{
    if (!NamePresent(path)) return true;
    DeleteFileB(path);
    return !NamePresent(path);
}

std::set<std::string> WriterTemporaries(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    // An error while opening or stepping ends the listing with the names found so far; a folder
    // that cannot be opened gives an empty set.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsAtomicTemporaryName(name) && it->is_regular_file(ec)) names.insert(name);
    }
    return names;
}

// The set before must come from WriterTemporaries on the same folder, taken before the run being
// cleaned up after. Names in it are left alone; an empty set would have every temporary found
// there deleted. The result holds the target names that the removed temporaries stood for.
std::vector<std::string> RemoveNewWriterTemporaries(const std::filesystem::path& folder,
                                                    const std::set<std::string>& before)
{
    std::vector<std::string> unwritten;
    for (const std::string& name : WriterTemporaries(folder)) {
        if (before.count(name) != 0) continue;
        DeleteFileB(folder / name);
        unwritten.push_back(AtomicTemporaryTarget(name));
    }
    return unwritten;
}
