// The four reading operations of the drawing document: recognising a JWW
// file, reading its header alone, reading it whole, and reading a preview of
// its first entities.

#include <charconv>
#include <exception>
#include <filesystem>
#include <string>

#include "common/RunState.h"
#include "jww/JwwArchiveReader.h"
#include "jww/JwwData.h"
#include "jww/JwwReaderHeader.h"
#include "jww/JwwReaderImages.h"
#include "jww/ReadableFile.h"

namespace {

// Three of the operations call DataInit and then hand ReadArchiveFile the steps built by
// ReadSteps, differing only in the header-only flag and the entity limit. Those steps call back
// into this document for the header, the tail and the display globals. FileCheck stands apart: it
// opens the file itself and leaves the document untouched.
std::u16string Decimal(int32_t v) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::u16string(buf, r.ptr);
}

// The values the display shows of the file last read.
void SetDisplayGlobals(const std::filesystem::path& FName, const TEntJwwHeader& h) {
    JwFileName = FName;
    // A lnDrawTime of 3725 is 62 whole minutes, shown as "1 : 02".
    std::u16string minutes = Decimal((h.lnDrawTime / 60) % 60);
    if (minutes.size() == 1) minutes = u"0" + minutes;
    JwDrawTime = Decimal((h.lnDrawTime / 60) / 60) + u" : " + minutes;
    // Only the first line break splits the memo; later ones stay inside JwMemo2.
    const std::size_t crlf = h.strMemo.find(u"\r\n");
    if (crlf == std::u16string::npos) {
        JwMemo1 = h.strMemo;
        JwMemo2.clear();
        JwMemo = JwMemo1;
    } else {
        JwMemo1 = h.strMemo.substr(0, crlf);
        JwMemo2 = h.strMemo.substr(crlf + 2);
        JwMemo = JwMemo1 + u"\u3000" + JwMemo2;
    }
    PrtScale = h.dPrtBairitsu;
}

}  // namespace

bool TJwwData::FileCheck(const std::filesystem::path& FName) const {
    std::uint64_t size = 0;
    TReadableFile f = OpenReadableFile(FName, size);
    // Eight bytes of identifier and four of version must be present.
    if (!f || size < 12) return false;
    TJwwArchiveReader ar(f.get(), size);
    try {
        if (ar.BytesIn(8) != "JwwData.") return false;
        const int32_t ver = ar.IntIn();
        return ver >= 220 && ver <= 700;
    } catch (const TJwwReadError&) {
        return false;
    }
}

TJwDocCore::TArchiveReadSteps TJwwData::ReadSteps(const std::filesystem::path& FName) {
    TArchiveReadSteps steps;
    steps.headerIn = [this](TJwwArchiveReader& ar) {
        JwwHeaderIn(ar, *this);
        return Enthd.jwVer;
    };
    // FName is held by reference, so the steps must not outlive the caller's path.
    steps.onWholeFile = [this, &FName] { SetDisplayGlobals(FName, Enthd); };
    steps.tailIn = [this](TJwwArchiveReader& ar, int32_t ver) {
        if (ver >= 700) JwwImagesIn(ar, *this);
    };
    return steps;
}

bool TJwwData::FileHeaderIn(const std::filesystem::path& FName) {
    DataInit();
    return ReadArchiveFile(FName, true, -1, ReadSteps(FName));
}

bool TJwwData::FileIn(const std::filesystem::path& FName) {
    DataInit();
    return ReadArchiveFile(FName, false, -1, ReadSteps(FName));
}

bool TJwwData::FilePrevIn(const std::filesystem::path& FName, int32_t ZMaxN) {
    DataInit();
    // The full reads pass -1 as their limit, so a negative count becomes 0 here rather than
    // matching that value.
    return ReadArchiveFile(FName, false, ZMaxN < 0 ? 0 : ZMaxN, ReadSteps(FName));
}
