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

TJwDocCore::TArchiveReadSteps TJwsData::ReadSteps(const std::filesystem::path& FName) {
    TArchiveReadSteps steps;
    steps.headerIn = [this](TJwwArchiveReader& ar) {
        JwsHeaderIn(ar, *this);
        return Enthd.jwVer;
    };
    steps.onWholeFile = [&FName] {
        // A symbol file carries no memo, drawing time or print scale.
        JwFileName = FName;
        JwDrawTime.clear();
        JwMemo1.clear();
        JwMemo2.clear();
        JwMemo.clear();
        PrtScale = 1.0;
    };
    return steps;
}

bool TJwsData::FileHeaderIn(const std::filesystem::path& FName) {
    DataInit();
    return ReadArchiveFile(FName, true, -1, ReadSteps(FName));
}

bool TJwsData::FileIn(const std::filesystem::path& FName) {
    DataInit();
    return ReadArchiveFile(FName, false, -1, ReadSteps(FName));
}

bool TJwsData::FilePrevIn(const std::filesystem::path& FName, int32_t ZMaxN) {
    DataInit();
    return ReadArchiveFile(FName, false, ZMaxN < 0 ? 0 : ZMaxN, ReadSteps(FName));
}
