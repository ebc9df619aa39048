// The writing side both documents share: the option word, the numbers the
// written block definitions get, and the sequence that puts a header, the
// entity list and the block definitions into a file atomically.

#include <cstddef>
#include <exception>
#include <filesystem>

#include "jww/JwDocCore.h"
#include "jww/JwwArchive.h"
#include "jww/JwwWriterEntities.h"
#include "platform/AtomicFileWriter.h"

void TJwDocCore::SetFileOutOption(int32_t n) { FileOutOpt = n >= 0 && n <= 63 ? n : 0; }

uint32_t TJwDocCore::ChangeBlockNo(uint32_t n) const { return JwwChangeBlockNo(*this, n); }

bool TJwDocCore::WriteArchiveFile(const std::filesystem::path& FName, int32_t Ver, int32_t docVer,
                                  const std::function<void(TJwwArchiveWriter&)>& headerOut,
                                  const std::function<bool(TJwwArchiveWriter&)>& tailOut) {
    FileOutNameTaken = false;
    AtomicFileWriter out(FName);
    if (!out.Open()) return false;
    // Whatever goes wrong on the way (memory for a huge drawing included)
    // ends as a false result; the writer's destructor removes the temporary
    // file.
    try {
        TJwwArchiveWriter ar((FileOutOpt & 0x20) != 0, Ver);
        ar.AttachSink([&out](const char* data, std::size_t size) { return out.Write(data, size); });
        headerOut(ar);
        JwwEntitiesOut(ar, *this, TJwwWriteSettings{Ver, docVer, FileOutOpt});
        if (tailOut && !tailOut(ar)) return false;
        if (!ar.Flush()) return false;
        if (!FileOutKeepsExisting) return out.Commit();
        const bool placed = out.CommitNew();
        FileOutNameTaken = out.NameTaken();
        return placed;
    } catch (const std::exception&) {
        return false;
    }
}
