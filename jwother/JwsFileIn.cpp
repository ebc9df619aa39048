// The four reading operations of the symbol document: recognising a JWS
// file, reading its header alone, reading it whole, and reading a preview of
// its first entities.

#include <exception>
#include <filesystem>

#include "common/RunState.h"
#include "jwother/JwsData.h"
#include "jwother/JwsHeaderCodec.h"
#include "jww/JwwArchiveReader.h"
#include "jww/ReadableFile.h"

bool TJwsData::FileCheck(const std::filesystem::path& FName) const {
    std::uint64_t size = 0;
    TReadableFile f = OpenReadableFile(FName, size);
    if (!f) return false;
    TJwwArchiveReader ar(f.get(), size);
    try {
        if (ar.BytesIn(7) != "JwsData") return false;
        ar.Skip(kJwsFillerBytes);
        const int32_t ver = ar.IntIn();
        return ver >= kJwsMinVersion && ver <= kJwsMaxVersion;
    } catch (const TJwwReadError&) {
        return false;
    }
}

bool TJwsData::FileHeaderIn(const std::filesystem::path& FName) {
    DataInit();
    std::uint64_t size = 0;
    TReadableFile f = OpenReadableFile(FName, size);
    if (!f) return false;
    TJwwArchiveReader ar(f.get(), size);
    try {
        JwsHeaderIn(ar, *this);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool TJwsData::FileIn(const std::filesystem::path& FName) { return ReadFile(FName, -1); }

bool TJwsData::FilePrevIn(const std::filesystem::path& FName, int32_t ZMaxN) {
    return ReadFile(FName, ZMaxN < 0 ? 0 : ZMaxN);
}

bool TJwsData::ReadFile(const std::filesystem::path& FName, int32_t previewMax) {
    DataInit();
    std::uint64_t size = 0;
    TReadableFile f = OpenReadableFile(FName, size);
    if (!f) return false;
    TJwwArchiveReader ar(f.get(), size);
    try {
        JwsHeaderIn(ar, *this);
    } catch (const std::exception&) {
        return false;
    }
    if (previewMax < 0) {
        // A symbol file carries no memo, drawing time or print scale.
        JwFileName = FName;
        JwDrawTime.clear();
        JwMemo1.clear();
        JwMemo2.clear();
        JwMemo.clear();
        PrtScale = 1.0;
    }
    return ReadArchiveLists(ar, Enthd.jwVer, previewMax);
}
