/*
 * Open creates a uniquely named hidden file beside the destination, Write and SetTimes work on its
 * descriptor, and Commit and CommitNew both go through Finish, which closes it and renames it into
 * place. A failed write sets failed_, which makes later writes and commits fail until Open starts
 * afresh. Abandon is the shared clean-up for reopening, refused commits and destruction. The two
 * name functions judge by the name alone, so they must change together with the form Open builds.
 */
#include "platform/AtomicFileWriter.h"

#include "platform/FileStatus.h"
#include "platform/RenameNoReplace.h"
#include "platform/StopSignals.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// The temporary file's name carries the destination's name, so that a left
// over one (after a crash) shows what it was for, but only while the whole
// stays within the file system's name limit: a destination whose name is
// near that limit must still be writable.
constexpr std::size_t kNameMax = 255;
constexpr std::size_t kTemporaryExtra = 16; // "." + name + "." + 10 random + ".tmp"
constexpr std::size_t kRandomLength = 10;

std::string RandomSuffix()
{
    // One generator per thread: writers on different threads share no state.
    thread_local std::mt19937_64 generator{std::random_device{}() ^ static_cast<unsigned long long>(getpid())};
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    unsigned long long value = generator();
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        suffix += digits[value % 36];
        value /= 36;
    }
    return suffix;
}

} // namespace

bool IsAtomicTemporaryName(const std::string& name)
{
    const std::string tail = ".tmp";
    // The shortest name that passes has 17 characters, such as ".a.0123456789.tmp" with a stem of
    // one. The length is tested first so that the subtractions here and below cannot go under
    // zero.
    if (name.size() < 1 + 1 + 1 + kRandomLength + tail.size() || name[0] != '.' ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
        return false;
    }
    const std::size_t dot = name.size() - tail.size() - kRandomLength - 1;
    if (name[dot] != '.') {
        return false;
    }
    for (std::size_t i = dot + 1; i < dot + 1 + kRandomLength; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

std::string AtomicTemporaryTarget(const std::string& name)
{
    if (!IsAtomicTemporaryName(name)) return {};
    // Drops the leading dot and the 15 characters after the stem: for a name of 17 characters,
    // substr(1, 1) gives "a".
    return name.substr(1, name.size() - kTemporaryExtra);
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path destination) : destination_(std::move(destination)) {}

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

bool AtomicFileWriter::Open(mode_t mode)
{
    // A writer can be opened again: the temporary file of an earlier Open is closed and removed
    // first.
    Abandon();
    failed_ = false;
    nameTooLong_ = false;
    std::filesystem::path name = destination_.filename();
    if (name.empty() || name == "." || name == "..") {
        failed_ = true;
        return false;
    }
    std::filesystem::path folder = destination_.parent_path();
    std::string stem = name.string();
    // A name of up to 239 bytes is carried whole; from 240 on the fixed stem takes its place.
    if (stem.size() + kTemporaryExtra > kNameMax) {
        stem = "brevanton";
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = folder / ("." + stem + "." + RandomSuffix() + ".tmp");
        // O_EXCL fails with EEXIST where the name is taken, even by a link, so no existing file is
        // written to. Only that error is worth another suffix.
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
        if (fd >= 0) {
            fd_ = fd;
            temporary_ = candidate;
            return true;
        }
        if (errno != EEXIST) {
            nameTooLong_ = errno == ENAMETOOLONG;
            break;
        }
    }
    failed_ = true;
    return false;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size)
{
    // A program told to stop writes no more: its temporary file goes with
    // the writer.
    if (fd_ < 0 || failed_ || StopSignalled()) {
        failed_ = true;
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    // One write may take fewer bytes than asked, so the loop goes on from where it stopped. Zero
    // bytes written counts as a failure, since the loop might otherwise never end.
    while (size > 0) {
        ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failed_ = true;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool AtomicFileWriter::SetTimes(const timespec& access, const timespec& modify)
{
    if (fd_ < 0 || failed_) {
        return false;
    }
    if (!SetOpenFileTimes(fd_, access, modify)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool AtomicFileWriter::Commit() { return Finish(true); }

bool AtomicFileWriter::CommitNew() { return Finish(false); }

bool AtomicFileWriter::Finish(bool replace)
{
    nameTaken_ = false;
    nameTooLong_ = false;
    if (fd_ < 0 || failed_ || StopSignalled()) {
        Abandon();
        return false;
    }
    int fd = fd_;
    // Cleared before the close, so that Abandon cannot later close a number that has been given to
    // another file.
    fd_ = -1;
    // close can report a write that the kernel could not complete.
    bool placed = ::close(fd) == 0;
    if (placed && replace) {
        placed = ::rename(temporary_.c_str(), destination_.c_str()) == 0;
    } else if (placed) {
        const TRenameResult r = RenameNoReplace(temporary_, destination_);
        nameTaken_ = r == TRenameResult::NameTaken;
        placed = r == TRenameResult::Done;
    }
    if (!placed) {
        // Read before unlink, which can change errno.
        nameTooLong_ = errno == ENAMETOOLONG;
        ::unlink(temporary_.c_str());
        temporary_.clear();
        failed_ = true;
        return false;
    }
    // The file now bears the destination's name; with the old one forgotten, Abandon has nothing
    // to remove.
    temporary_.clear();
    return true;
}

void AtomicFileWriter::Abandon()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}
