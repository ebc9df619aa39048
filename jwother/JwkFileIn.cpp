// Reading JWK files: the check of the identification, the header and the
// whole or previewed body.
//
// A file is taken as hostile until it proves otherwise: every read must
// deliver all the bytes it asks for, no count or area may be negative, no
// list is sized beyond what the bytes still to come could hold, and every
// text address must lie inside the text area.

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "common/Encoding.h"
#include "common/RunState.h"
#include "common/TextCleaners.h"
#include "jwother/JwcByteSource.h"
#include "jwother/JwcRecordCodec.h"
#include "jwother/JwcTextArea.h"
#include "jwother/JwcValueBlock.h"
#include "jwother/JwkData.h"

namespace {

constexpr std::size_t kIdLength = 20;

bool IsSymbolId(const std::string& block)
{
    return SjisBytesToStr(block.substr(0, kIdLength)) == kJwkFileId;
}

// Room for count records of size bytes each, no more than the input can still hold.
template <class T>
void ReserveFor(std::vector<T>& v, int count, std::size_t size, const TJwcByteSource& src)
{
    const std::uint64_t fits = src.Remaining() / size;
    v.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(count), fits)));
}

void SetDisplayGlobals(const std::filesystem::path& FName, const TEntJwkHeader& hd)
{
    JwFileName = FName;
    JwDrawTime.clear();
    JwMemo1 = DelCtrlChar(hd.comment1);
    JwMemo2 = DelCtrlChar(hd.comment2);
    JwMemo = JwMemo2.empty() ? JwMemo1 : JwMemo1 + u'\u3000' + JwMemo2;
    PrtScale = 1.0;
}

}  // namespace

bool TJwkData::FileCheck(const std::filesystem::path& FName)
{
    TJwcByteSource src(FName);
    std::string id;
    return src.Ok() && src.Read(kIdLength, id) && IsSymbolId(id);
}

bool TJwkData::HeaderIn(TJwcByteSource& src)
{
    std::string block;
    if (!src.Read(kJwcBlockSize, block) || !IsSymbolId(block)) return false;
    Enthd.jwID = SjisBytesToStr(block.substr(0, 40));
    Enthd.comment1 = SjisBytesToStr(block.substr(40, 32));
    Enthd.comment2 = SjisBytesToStr(block.substr(72, 32));

    if (!src.Read(kJwcBlockSize, block)) return false;
    Enthd.para = ReadValueBlock(reinterpret_cast<const unsigned char*>(block.data()), 9);
    const auto& p = Enthd.para;
    Enthd.lineCount = ValueToInt(p[0]);
    Enthd.arcCount = ValueToInt(p[1]);
    Enthd.tenCount = ValueToInt(p[2]);
    Enthd.mojiCount = ValueToInt(p[3]);
    Enthd.org_x = ValueToSingle(p[4]);
    Enthd.org_y = ValueToSingle(p[5]);
    Enthd.dispScale = ValueToSingle(p[6]);
    Enthd.strSpace = ValueToInt(p[7]);
    Enthd.scale = ValueToSingle(p[8]);
    // Also catches 0 and negative scales, and a scale that is no number.
    if (!(Enthd.scale > 1e-14)) Enthd.scale = 1.0f;
    Enthd.para.clear();
    return Enthd.lineCount >= 0 && Enthd.arcCount >= 0 && Enthd.tenCount >= 0 && Enthd.mojiCount >= 0 &&
           Enthd.strSpace >= 0;
}

bool TJwkData::Read(TJwcByteSource& src, ReadKind kind, int ZMaxN, const std::filesystem::path* FName)
{
    if (!src.Ok() || !HeaderIn(src)) return false;
    if (FName) SetDisplayGlobals(*FName, Enthd);
    if (kind == ReadKind::Header) return true;

    const bool preview = kind == ReadKind::Preview;
    long long taken = 0;
    // In a preview, one counter runs through all kinds: a record is read only
    // while the counter has not passed ZMaxN, so at most ZMaxN + 1 in all.
    auto mayTake = [&] {
        if (!preview) return true;
        if (taken > ZMaxN) return false;
        ++taken;
        return true;
    };
    std::string rec;
    auto readRecords = [&](auto& list, int count, std::size_t size, auto decode) {
        ReserveFor(list, count, size, src);
        for (int i = 0; i < count; ++i) {
            if (!mayTake()) return true;
            if (!src.Read(size, rec)) return false;
            list.push_back(decode(reinterpret_cast<const unsigned char*>(rec.data())));
        }
        return true;
    };
    if (!readRecords(EntLine, Enthd.lineCount, kJwcLineRecordSize, JwcLineIn)) return false;
    if (!readRecords(EntArc, Enthd.arcCount, kJwcArcRecordSize, JwcArcIn)) return false;
    if (!readRecords(EntTen, Enthd.tenCount, kJwcTenRecordSize, JwcTenIn)) return false;
    if (!readRecords(EntMoji, Enthd.mojiCount, kJwcMojiRecordSize, JwcMojiIn)) return false;

    if (preview && taken > ZMaxN) return true;
    if (Enthd.strSpace > 0) {
        std::string area;
        if (!src.Read(static_cast<std::size_t>(Enthd.strSpace), area)) return false;
        TJwcTextArea texts(std::move(area));
        for (auto& m : EntMoji)
            if (!texts.TextAt(m.p, m.s)) return false;
    } else if (!EntMoji.empty()) {
        // Texts without an area have nothing their addresses could point at.
        return false;
    }
    return true;
}

namespace {

// Runs a read that may throw (a failed allocation) as a plain false.
template <class F>
bool Guarded(F&& f)
{
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

}  // namespace

bool TJwkData::FileHeaderIn(const std::filesystem::path& FName)
{
    DataInit();
    TJwcByteSource src(FName);
    return Guarded([&] { return Read(src, ReadKind::Header, 0, nullptr); });
}

bool TJwkData::FileIn(const std::filesystem::path& FName)
{
    DataInit();
    TJwcByteSource src(FName);
    return Guarded([&] { return Read(src, ReadKind::Whole, 0, &FName); });
}

bool TJwkData::FilePrevIn(const std::filesystem::path& FName, int ZMaxN)
{
    DataInit();
    TJwcByteSource src(FName);
    return PreviewDone(Guarded([&] { return Read(src, ReadKind::Preview, ZMaxN, nullptr); }));
}

bool TJwkData::FileHeaderInBuffer(std::string_view bytes)
{
    DataInit();
    TJwcByteSource src(bytes);
    return Guarded([&] { return Read(src, ReadKind::Header, 0, nullptr); });
}

bool TJwkData::FileInBuffer(std::string_view bytes)
{
    DataInit();
    TJwcByteSource src(bytes);
    return Guarded([&] { return Read(src, ReadKind::Whole, 0, nullptr); });
}

bool TJwkData::FilePrevInBuffer(std::string_view bytes, int ZMaxN)
{
    DataInit();
    TJwcByteSource src(bytes);
    return PreviewDone(Guarded([&] { return Read(src, ReadKind::Preview, ZMaxN, nullptr); }));
}

bool TJwkData::PreviewDone(bool ok)
{
    // Succeeded or not, the lists keep no room beyond what was read.
    try {
        EntLine.shrink_to_fit();
        EntArc.shrink_to_fit();
        EntTen.shrink_to_fit();
        EntMoji.shrink_to_fit();
    } catch (const std::bad_alloc&) {
    }
    return ok;
}
