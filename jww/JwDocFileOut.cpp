// The writing side both documents share: the option word, the numbers the
// written block definitions get, and the sequence that puts a header, the
// entity list and the block definitions into a file atomically.

#include <cstddef>
#include <exception>
#include <filesystem>
#include <optional>

#include "jww/JwDocCore.h"
#include "jww/JwwArchive.h"
#include "jww/JwwWriterEntities.h"
#include "platform/AtomicFileWriter.h"
#include "platform/StopSignals.h"

void TJwDocCore::SetFileOutOption(int32_t n) { FileOutOpt = n >= 0 && n <= 63 ? n : 0; }

uint32_t TJwDocCore::ChangeBlockNo(uint32_t n) const { return JwwChangeBlockNo(*this, n); }

namespace {

// The one sequence of a document's file, into whatever the sink takes.
bool ArchiveOut(TJwDocCore& d, const TJwwArchiveWriter::Sink& sink, int32_t Ver, int32_t docVer,
                const std::function<void(TJwwArchiveWriter&)>& headerOut,
                const std::function<bool(TJwwArchiveWriter&)>& tailOut) {
    TJwwArchiveWriter ar((d.FileOutOpt & 0x20) != 0, Ver);
    ar.AttachSink(sink);
    ar.CutBefore(d.FileOutCutBefore);
    d.FileOutLostStrings = 0;
    d.FileOutReplacedStrings = 0;
    d.FileOutCutStrings = 0;
    headerOut(ar);
    JwwEntitiesOut(ar, d, TJwwWriteSettings{Ver, docVer, d.FileOutOpt});
    const bool tailed = !tailOut || tailOut(ar);
    d.FileOutLostStrings = ar.LostStrings();
    d.FileOutReplacedStrings = ar.ReplacedStrings();
    d.FileOutCutStrings = ar.CutStrings();
    return tailed && ar.Flush();
}

}  // namespace

bool TJwDocCore::WriteArchiveFile(const std::filesystem::path& FName, int32_t Ver, int32_t docVer,
                                  const std::function<void(TJwwArchiveWriter&)>& headerOut,
                                  const std::function<bool(TJwwArchiveWriter&)>& tailOut) {
    FileOutNameTaken = false;
    FileOutNameTooLong = false;
    AtomicFileWriter out(FName);
    if (!out.Open()) {
        FileOutNameTooLong = out.NameTooLong();
        return false;
    }
    // Whatever goes wrong on the way (memory for a huge drawing included)
    // ends as a false result; the writer's destructor removes the temporary
    // file.
    try {
        const auto sink = [&out](const char* data, std::size_t size) { return out.Write(data, size); };
        if (!ArchiveOut(*this, sink, Ver, docVer, headerOut, tailOut)) return false;
        const bool placed = FileOutKeepsExisting ? out.CommitNew() : out.Commit();
        FileOutNameTaken = out.NameTaken();
        FileOutNameTooLong = out.NameTooLong();
        return placed;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<std::uint64_t> TJwDocCore::ArchiveBytes(int32_t Ver, int32_t docVer,
                                                     const std::function<void(TJwwArchiveWriter&)>& headerOut,
                                                     const std::function<bool(TJwwArchiveWriter&)>& tailOut) {
    std::uint64_t bytes = 0;
    try {
        // A program told to stop counts no further, as it writes no further.
        const auto count = [&bytes](const char*, std::size_t size) {
            bytes += size;
            return !StopSignalled();
        };
        if (!ArchiveOut(*this, count, Ver, docVer, headerOut, tailOut)) return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
