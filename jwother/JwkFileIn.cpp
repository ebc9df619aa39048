// Reading JWK files: the check of the identification, the header and the
// whole or previewed body.
//
// A file is taken as hostile until it proves otherwise: every read must
// deliver all the bytes it asks for, no count or area may be negative, no
// list is sized beyond what the bytes still to come could hold, and every
// text address must lie inside the text area.

#include "common/Encoding.h"
#include "jwother/JwcByteSource.h"
#include "jwother/JwcFileParts.h"
#include "jwother/JwcRecordCodec.h"
#include "jwother/JwcTextArea.h"
#include "jwother/JwcValueBlock.h"
#include "jwother/JwkData.h"

namespace {

bool IsSymbolId(const std::string& block) { return IsOldFileId(block, kJwkFileId); }

}  // namespace

bool TJwkData::FileCheck(const std::filesystem::path& FName)
{
    TJwcByteSource src(FName);
    std::string id;
    return src.Ok() && src.Read(kOldFileIdLength, id) && IsSymbolId(id);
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

bool TJwkData::OldRead(TJwcByteSource& src, TOldReadKind kind, int ZMaxN, const std::filesystem::path* FName)
{
    if (!src.Ok() || !HeaderIn(src)) return false;
    if (FName) SetOldDisplayGlobals(*FName, Enthd.comment1, Enthd.comment2);
    if (kind == TOldReadKind::Header) return true;

    TOldRecordTaker taker(kind == TOldReadKind::Preview, ZMaxN);
    if (!ReadOldRecords(src, taker, EntLine, Enthd.lineCount, kJwcLineRecordSize, JwcLineIn)) return false;
    if (!ReadOldRecords(src, taker, EntArc, Enthd.arcCount, kJwcArcRecordSize, JwcArcIn)) return false;
    if (!ReadOldRecords(src, taker, EntTen, Enthd.tenCount, kJwcTenRecordSize, JwcTenIn)) return false;
    if (!ReadOldRecords(src, taker, EntMoji, Enthd.mojiCount, kJwcMojiRecordSize, JwcMojiIn)) return false;

    if (taker.Passed()) return true;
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
