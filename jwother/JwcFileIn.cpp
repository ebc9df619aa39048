// Reading JWC files: the check of the identification, the header and the
// whole or previewed body.
//
// A file is taken as hostile until it proves otherwise: every read must
// deliver all the bytes it asks for, no count may be negative, no list is
// sized beyond what the bytes still to come could hold, and every text
// address must lie inside the text area.

#include <algorithm>

#include "common/Encoding.h"
#include "common/TextCleaners.h"
#include "jwother/JwcBytes.h"
#include "jwother/JwcByteSource.h"
#include "jwother/JwcData.h"
#include "jwother/JwcFileParts.h"
#include "jwother/JwcHeaderCodec.h"
#include "jwother/JwcRecordCodec.h"
#include "jwother/JwcTextArea.h"
#include "jwother/JwcValueBlock.h"

namespace {

constexpr std::size_t kLayerNameSize = 8;
constexpr std::size_t kGroupNameSize = 16;
// Text kinds 0-10 are in the file.
constexpr std::size_t kFileKinds = 11;

bool IsDrawingId(const std::string& block) { return IsOldFileId(block, kJwcFileId); }

// A file value in document units: multiplied in double, rounded once.
float FromFile(float v, float unit) { return ToSingle(static_cast<double>(v) * unit); }

void PointFromFile(float& x, float& y, float unit)
{
    x = FromFile(x, unit);
    y = FromFile(y, unit);
}

// The address a text record's word names: segment in its high half, offset
// in its low half.
std::int64_t TextAddress(std::int32_t word)
{
    // The word is taken as unsigned so that the shift does not sign-extend a segment of 0x8000 or
    // more. Segments count in steps of 16 bytes: 0x60000005 gives 0x6000 * 16 + 5 = 0x60005.
    const auto w = static_cast<std::uint32_t>(word);
    return static_cast<std::int64_t>(w >> 16) * 16 + (w & 0xFFFF);
}

std::u16string NameField(const std::string& bytes, std::size_t at, std::size_t size)
{
    return DelCtrlChar(SjisBytesToStr(bytes.substr(at, size)));
}

}  // namespace

bool TJwcData::FileCheck(const std::filesystem::path& FName)
{
    TJwcByteSource src(FName);
    std::string id;
    // The read is tested before the comparison, so a file too short for the identification is a
    // plain false.
    return src.Ok() && src.Read(kOldFileIdLength, id) && IsDrawingId(id);
}

bool TJwcData::HeaderIn(TJwcByteSource& src)
{
    std::string b1, b2, b3, b4;
    if (!src.Read(kJwcBlockSize, b1) || !IsDrawingId(b1)) return false;
    Enthd.jwID = SjisBytesToStr(b1.substr(0, 40));
    Enthd.comment1 = SjisBytesToStr(b1.substr(40, 32));
    Enthd.comment2 = SjisBytesToStr(b1.substr(72, 32));
    // The flag is looked up among the decoded characters, which can be fewer than the 40 bytes,
    // hence the size test. FixedBodyIn sizes its read by scaleF, so this must be settled before it
    // runs.
    Enthd.scaleF = Enthd.jwID.size() > kJwcScaleFlagIndex && Enthd.jwID[kJwcScaleFlagIndex] == u'f';
    if (!src.Read(kJwcBlockSize, b2) || !src.Read(kJwcBlockSize, b3) || !src.Read(kJwcBlockSize, b4)) return false;
    JwcHeaderBlocksIn(b2, b3, b4, Enthd);
    // vtenCount is not tested: the file carries all 101 slots whatever it says, and no read here
    // is sized by it.
    return Enthd.lineCount >= 0 && Enthd.arcCount >= 0 && Enthd.mojiCount >= 0 && Enthd.tenCount >= 0;
}

// Virtual points, text kinds, group scales and the flag bytes.
bool TJwcData::FixedBodyIn(TJwcByteSource& src)
{
    const std::size_t scaleSize = Enthd.scaleF ? 4 : 2;
    // A slot takes 9 bytes (two floats and a layer byte), a text kind four words, a group 3 single
    // bytes besides its scale and a layer 2. With float scales that is 909 + 88 + 64 + 48 + 512 =
    // 1621 bytes, with integer ones 1589.
    const std::size_t size = kJwcVtenSlots * 9 + kFileKinds * 8 + kJwcGroups * scaleSize + kJwcGroups * 3 +
                             kJwcLayers * 2;
    std::string bytes;
    if (!src.Read(size, bytes)) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const float u = Enthd.dataUnit;

    for (std::size_t i = 0; i < kJwcVtenSlots; ++i) {
        // The table is stored by column: every x, then every y, then the layer bytes. Slot 2 has
        // its y at byte 4 * 103 = 412 and its layer at 808 + 2 = 810.
        EntVten[i].x = FromFile(GetF32(b + 4 * i), u);
        EntVten[i].y = FromFile(GetF32(b + 4 * (kJwcVtenSlots + i)), u);
        EntVten[i].lay = b[8 * kJwcVtenSlots + i];
    }
    b += kJwcVtenSlots * 9;
    for (std::size_t k = 0; k < kFileKinds; ++k) {
        // Columns again, 11 words each. Kind 11 has no bytes here and keeps the empty value
        // OldRead gave it.
        EntMjtp[k].penNo = GetU16(b + 2 * k);
        EntMjtp[k].width = GetU16(b + 2 * (kFileKinds + k));
        EntMjtp[k].height = GetU16(b + 2 * (2 * kFileKinds + k));
        EntMjtp[k].dist = GetU16(b + 2 * (3 * kFileKinds + k));
    }
    b += kFileKinds * 8;
    for (std::size_t g = 0; g < kJwcGroups; ++g)
        EntLgrp[g].scale = Enthd.scaleF ? GetF32(b + 4 * g) : static_cast<float>(GetU16(b + 2 * g));
    b += kJwcGroups * scaleSize;
    // From here runs of 16 group bytes and 256 layer bytes alternate, so b must advance by the
    // length of the run just read.
    for (std::size_t g = 0; g < kJwcGroups; ++g) EntLgrp[g].srchF = b[g];
    b += kJwcGroups;
    for (std::size_t l = 0; l < kJwcLayers; ++l) EntLay[l].srchF = b[l];
    b += kJwcLayers;
    for (std::size_t g = 0; g < kJwcGroups; ++g) EntLgrp[g].dispF = b[g];
    b += kJwcGroups;
    for (std::size_t l = 0; l < kJwcLayers; ++l) EntLay[l].dispF = b[l];
    b += kJwcLayers;
    for (std::size_t g = 0; g < kJwcGroups; ++g) EntLgrp[g].w_lay = b[g];
    return true;
}

bool TJwcData::NamesIn(TJwcByteSource& src)
{
    std::string bytes;
    if (!src.Read(kJwcLayers * kLayerNameSize + kJwcGroups * kGroupNameSize, bytes)) return false;
    for (std::size_t l = 0; l < kJwcLayers; ++l) EntLay[l].name = NameField(bytes, l * kLayerNameSize, kLayerNameSize);
    const std::size_t groups = kJwcLayers * kLayerNameSize;
    for (std::size_t g = 0; g < kJwcGroups; ++g)
        EntLgrp[g].name = NameField(bytes, groups + g * kGroupNameSize, kGroupNameSize);
    return true;
}

// Reads strictly in file order and stops as early as kind allows. Records are appended to the
// entity lists, which are not emptied here, and a false can leave the document partly filled.
bool TJwcData::OldRead(TJwcByteSource& src, TOldReadKind kind, int ZMaxN, const std::filesystem::path* FName)
{
    if (!src.Ok() || !HeaderIn(src)) return false;
    // Set before the body is read, so a header-only read sets them too and a later failure does
    // not take them back.
    if (FName) SetOldDisplayGlobals(*FName, Enthd.comment1, Enthd.comment2);
    if (kind == TOldReadKind::Header) return true;

    // FixedBodyIn indexes these tables without a size test, so they must have their full size
    // before it is called.
    EntVten.assign(kJwcVtenSlots, TEntJwcVten{});
    EntMjtp.assign(kJwcMojiKinds, TEntJwcMojiType{});
    EntLgrp.assign(kJwcGroups, TEntJwcLayerGroup{});
    EntLay.assign(kJwcLayers, TEntJwcLayer{});
    if (!FixedBodyIn(src)) return false;

    const float u = Enthd.dataUnit;
    // One taker serves all four lists. In a preview with ZMaxN 99, a file of 60 lines and 70 arcs
    // yields 60 lines and 40 arcs, and the later lists stay untouched.
    TOldRecordTaker taker(kind == TOldReadKind::Preview, ZMaxN);
    auto line = [u](const unsigned char* b) {
        TEntJwcLine e = JwcLineIn(b);
        PointFromFile(e.x1, e.y1, u);
        PointFromFile(e.x2, e.y2, u);
        return e;
    };
    auto arc = [u](const unsigned char* b) {
        TEntJwcArc2 e = JwcArcIn(b);
        // The radius is a length and is converted along with the centre; the record's other values
        // stay as decoded.
        PointFromFile(e.x, e.y, u);
        e.r = FromFile(e.r, u);
        return e;
    };
    auto moji = [u](const unsigned char* b) {
        TEntJwcMoji2 e = JwcMojiIn(b);
        PointFromFile(e.x1, e.y1, u);
        PointFromFile(e.x2, e.y2, u);
        return e;
    };
    auto ten = [u](const unsigned char* b) {
        TEntJwcTen e = JwcTenIn(b);
        PointFromFile(e.x, e.y, u);
        return e;
    };
    if (!ReadOldRecords(src, taker, EntLine, Enthd.lineCount, kJwcLineRecordSize, line)) return false;
    if (!ReadOldRecords(src, taker, EntArc, Enthd.arcCount, kJwcArcRecordSize, arc)) return false;
    if (!ReadOldRecords(src, taker, EntMoji, Enthd.mojiCount, kJwcMojiRecordSize, moji)) return false;
    // The source may now stand in the middle of a list, so what follows cannot be read as the text
    // area. Previewed text records are left without their strings.
    if (taker.Passed()) return true;

    const std::int64_t areaSize = static_cast<std::int64_t>(Enthd.sBufAdr2) - Enthd.sBufAdr1;
    if (areaSize > 0) {
        std::string area;
        if (!src.Read(static_cast<std::size_t>(areaSize), area)) return false;
        TJwcTextArea texts(std::move(area));
        // The word p becomes an index into the area: 0x60000005 with sBufAdr1 at 0x60000 asks for
        // the text at byte 5.
        for (auto& m : EntMoji)
            if (!texts.TextAt(TextAddress(m.p) - Enthd.sBufAdr1, m.s)) return false;
    } else if (!EntMoji.empty()) {
        // Texts without an area have nothing their addresses could point at.
        return false;
    }
    if (!ReadOldRecords(src, taker, EntTen, Enthd.tenCount, kJwcTenRecordSize, ten)) return false;
    if (taker.Passed()) return true;
    return NamesIn(src);
}
