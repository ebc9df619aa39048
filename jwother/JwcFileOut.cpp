// Writing JWC files. The whole file is put together in memory and handed to
// an atomic writer: a failure at any point leaves no partial file and
// whatever FName held before. Texts and names are cleaned on copies; the
// document keeps its own.

#include <cmath>
#include <cstdint>
#include <exception>

#include "common/Encoding.h"
#include "common/TextCleaners.h"
#include "jwother/JwcBytes.h"
#include "jwother/JwcData.h"
#include "jwother/JwcFileParts.h"
#include "jwother/JwcHeaderCodec.h"
#include "jwother/JwcRecordCodec.h"
#include "jwother/JwcTextArea.h"
#include "platform/AtomicFileWriter.h"

namespace {

constexpr int kLayerNameSize = 8;
constexpr int kGroupNameSize = 16;
constexpr std::size_t kFileKinds = 11;
// A 16-bit group scale holds this at most.
constexpr double kWordScaleMax = 65535;

// A document value in file units: divided in double, rounded once.
float ToFile(float v, float unit) { return ToSingle(static_cast<double>(v) / unit); }

void PointToFile(float& x, float& y, float unit)
{
    x = ToFile(x, unit);
    y = ToFile(y, unit);
}

void PutName(const std::u16string& name, int size, std::string& out)
{
    std::string field;
    StrToSjisFixed(DelCtrlChar(name), size, field);
    out += field;
}

// The form of the group scales the written identification announces.
bool AnnouncesFloatScales(const std::string& block1)
{
    const std::u16string id = SjisBytesToStr(block1.substr(0, 40));
    return id.size() > kJwcScaleFlagIndex && id[kJwcScaleFlagIndex] == u'f';
}

}  // namespace

bool TJwcData::FileOut(const std::filesystem::path& FName)
{
    try {
        // Tables only a default set or a read provide.
        if (EntVten.size() < kJwcVtenSlots || EntMjtp.size() < kJwcMojiKinds || EntLgrp.size() < kJwcGroups ||
            EntLay.size() < kJwcLayers)
            return false;
        const float u = Enthd.dataUnit;
        if (!std::isfinite(u) || u == 0) return false;

        std::string out = OldIdentificationBlock(Enthd.jwID, Enthd.comment1, Enthd.comment2);
        // The reader takes the form of the group scales from the identification.
        if (AnnouncesFloatScales(out) != Enthd.scaleF) return false;

        // The texts as written, and where each begins.
        std::vector<std::string> texts;
        texts.reserve(EntMoji.size());
        std::int64_t areaSize = 0;
        for (const auto& m : EntMoji) {
            texts.push_back(StrToSjisBytes(JwcFileText(m.s)));
            areaSize += static_cast<std::int64_t>(texts.back().size()) + 1;
            if (areaSize > kJwcAddressWordMax) return false;
        }
        if (Enthd.sBufAdr1 < 0) return false;
        const std::int64_t segment = Enthd.sBufAdr1 / 16;
        const std::int64_t firstOffset = Enthd.sBufAdr1 - segment * 16;
        // Every text record's offset, and the header's, must fit 16 bits.
        if (segment > kJwcAddressWordMax || firstOffset + areaSize > kJwcAddressWordMax) return false;

        TEntJwcHeader h = Enthd;
        h.lineCount = lineN();
        h.arcCount = arcN();
        h.mojiCount = mojiN();
        h.tenCount = tenN();
        h.sBufAdr2 = static_cast<int>(Enthd.sBufAdr1 + areaSize);
        if (!JwcHeaderBlocksOut(h, out)) return false;

        for (std::size_t i = 0; i < kJwcVtenSlots; ++i) PutF32(out, ToFile(EntVten[i].x, u));
        for (std::size_t i = 0; i < kJwcVtenSlots; ++i) PutF32(out, ToFile(EntVten[i].y, u));
        for (std::size_t i = 0; i < kJwcVtenSlots; ++i) PutU8(out, EntVten[i].lay);
        for (std::size_t k = 0; k < kFileKinds; ++k) {
            std::uint16_t pen = EntMjtp[k].penNo;
            JwcColorCheckW(pen);
            PutU16(out, pen);
        }
        for (std::size_t k = 0; k < kFileKinds; ++k) PutU16(out, EntMjtp[k].width);
        for (std::size_t k = 0; k < kFileKinds; ++k) PutU16(out, EntMjtp[k].height);
        for (std::size_t k = 0; k < kFileKinds; ++k) PutU16(out, EntMjtp[k].dist);
        for (std::size_t g = 0; g < kJwcGroups; ++g) {
            if (Enthd.scaleF) {
                PutF32(out, EntLgrp[g].scale);
                continue;
            }
            const double s = std::nearbyint(static_cast<double>(EntLgrp[g].scale));
            if (!(s >= 0 && s <= kWordScaleMax)) return false;
            PutU16(out, static_cast<std::uint16_t>(s));
        }
        for (std::size_t g = 0; g < kJwcGroups; ++g) PutU8(out, EntLgrp[g].srchF);
        for (std::size_t l = 0; l < kJwcLayers; ++l) PutU8(out, EntLay[l].srchF);
        for (std::size_t g = 0; g < kJwcGroups; ++g) PutU8(out, EntLgrp[g].dispF);
        for (std::size_t l = 0; l < kJwcLayers; ++l) PutU8(out, EntLay[l].dispF);
        for (std::size_t g = 0; g < kJwcGroups; ++g) PutU8(out, EntLgrp[g].w_lay);

        // The checks and the units act on the written copy, never on the document.
        for (TEntJwcLine e : EntLine) {
            JwcColorLtypeCheck(e.col, e.typ);
            PointToFile(e.x1, e.y1, u);
            PointToFile(e.x2, e.y2, u);
            JwcLineOut(e, out);
        }
        for (TEntJwcArc2 e : EntArc) {
            JwcColorLtypeCheck(e.col, e.typ);
            PointToFile(e.x, e.y, u);
            e.r = ToFile(e.r, u);
            if (!JwcArcOut(e, out)) return false;
        }
        std::int64_t offset = firstOffset;
        for (std::size_t i = 0; i < EntMoji.size(); ++i) {
            TEntJwcMoji2 e = EntMoji[i];
            PointToFile(e.x1, e.y1, u);
            PointToFile(e.x2, e.y2, u);
            JwcMojiOut(e, static_cast<std::uint32_t>(segment << 16 | offset), out);
            offset += static_cast<std::int64_t>(texts[i].size()) + 1;
        }
        for (const auto& t : texts) {
            out += t;
            out.push_back('\0');
        }
        for (TEntJwcTen e : EntTen) {
            JwcColorCheck(e.col);
            PointToFile(e.x, e.y, u);
            JwcTenOut(e, out);
        }
        for (std::size_t l = 0; l < kJwcLayers; ++l) PutName(EntLay[l].name, kLayerNameSize, out);
        for (std::size_t g = 0; g < kJwcGroups; ++g) PutName(EntLgrp[g].name, kGroupNameSize, out);

        AtomicFileWriter file(FName);
        if (!(file.Open() && file.Write(out.data(), out.size()) && file.Commit())) return false;
        Enthd.sBufAdr2 = h.sBufAdr2;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
