#include <cstddef>
#include <exception>
#include <filesystem>

#include "jww/JwwArchive.h"
#include "jww/JwwData.h"
#include "jww/JwwWriterEntities.h"
#include "jww/JwwWriterHeader.h"
#include "jww/JwwWriterImages.h"
#include "platform/AtomicFileWriter.h"

void TJwwData::SetFileOutOption(int32_t n) { FileOutOpt = n >= 0 && n <= 63 ? n : 0; }

uint32_t TJwwData::ChangeBlockNo(uint32_t n) const { return JwwChangeBlockNo(*this, n); }

bool TJwwData::FileOut(const std::filesystem::path& FName, int32_t Ver) {
    Enthd.jwID = u"JwwData.";
    // Versions the format's readers know; tables the header cannot do
    // without.
    if (Ver < 222 || Ver > 700 || !JwwHeaderTablesComplete(*this)) return false;

    // Written beside FName and renamed into place on success: a failure
    // leaves no partial file and whatever FName held before.
    AtomicFileWriter out(FName);
    if (!out.Open()) return false;
    // Whatever goes wrong on the way (memory for a huge drawing included)
    // ends as a false result; the writer's destructor removes the temporary
    // file.
    try {
        TJwwArchiveWriter ar((FileOutOpt & 0x20) != 0, Ver);
        ar.AttachSink([&out](const char* data, std::size_t size) { return out.Write(data, size); });
        JwwHeaderOut(ar, *this, Ver);
        JwwEntitiesOut(ar, *this, TJwwWriteSettings{Ver, Enthd.jwVer, FileOutOpt});
        if (Ver >= 700 && !JwwImagesOut(ar, *this)) return false;
        return ar.Flush() && out.Commit();
    } catch (const std::exception&) {
        return false;
    }
}
