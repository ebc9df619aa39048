#include "sub/Form1.h"

#include <algorithm>
#include <cstddef>
#include <unordered_set>

#include "dxfread/DxfModel.h"
#include "platform/StopSignals.h"
#include "sub/DrawingSanity.h"
#include "sub/DrawingSetup.h"

using LoadUnit::DXFmodel;

namespace {

constexpr int kLayers = 256;
// Bit 1 of a LAYER's flags (group 70).
constexpr int kLayerFrozen = 1;

// The user's colour pattern: pen colours on screen and on paper, the
// background, and the 256 SXF colours.
void SetColorPattern(TJwwData& doc, const TColPattern& pat)
{
    doc.EntCol[0].aPenColor = pat[18];
    for (std::size_t i = 1; i <= 9; ++i) {
        doc.EntCol[i].aPenColor = pat[i - 1];
        doc.EntCol[i].aPrtPenColor = pat[i + 8];
    }
    for (std::size_t i = 1; i <= 256; ++i) {
        doc.EntColS[i].aPenColor = pat[18 + i];
        doc.EntColS[i].aPrtPenColor = pat[18 + i];
    }
}

// The user's 16 line types into the SXF line-type slots 17-32.
void SetLtypePattern(TJwwData& doc, const TLtypeTable& pat)
{
    for (std::size_t i = 1; i <= 16; ++i) {
        const TLtypeItem& item = pat.JwwSLtype[i - 1];
        TEntJwwLineTypeExNo& slot = doc.EntLtpS[16 + i];
        slot.anTokushuSenUintDot = item.udot;
        slot.anUDLTypeSegment = item.seg;
        slot.aadUDLTypePitch.fill(0.01);
        const std::size_t n = static_cast<std::size_t>(std::clamp(item.seg, 0, static_cast<int>(item.pitch.size())));
        for (std::size_t k = 0; k < n; ++k) slot.aadUDLTypePitch[k] = item.pitch[k];
    }
}

}  // namespace

bool TForm1::RoomFor(const std::filesystem::path& fn, std::optional<std::uint64_t> bytes)
{
    const std::filesystem::path folder = fn.parent_path().empty() ? std::filesystem::path(".") : fn.parent_path();
    const std::optional<std::uint64_t> room = FreeBytes ? FreeBytes(folder) : std::nullopt;
    if (!room || !bytes || DiskHolds(*bytes, room)) return true;
    run_.noRoom.push_back(fn);
    drawingFault_ = TDrawingFault::NoRoom;
    return false;
}

bool TForm1::Proc1(const std::filesystem::path& fn, int ft, int ln,
                   const std::function<std::optional<std::filesystem::path>()>& another)
{
    drawingFault_ = TDrawingFault::None;
    drawingHatchNotes_.clear();
    StartDrawingLacks();
    if (EscFileExists()) return false;
    const auto& layouts = DXFmodel->LayoutInfo.Layout;
    ProcTitle = SpaceTitle(ft, ln, static_cast<int>(layouts.size()));
    ProcFileMaking(ProcTitle + u"Reading");

    TJwwData& doc = *JWW1;
    doc.DataDefaultSet();
    usercol = 0;
    for (std::size_t pen : {6, 7, 8}) doc.EntCol[pen].anPenWidth = 1;
    if (colsel == 2) SetColorPattern(doc, SelectedColPattern());
    if (ltpsel == 2) SetLtypePattern(doc, SelectedLtpPattern());

    const bool isLayout = ln >= 0 && ln < static_cast<int>(layouts.size()) && (ft == 2 || ft == 1);
    if (isLayout) {
        const LoadUnit::TDXFLayoutField& l = layouts[static_cast<std::size_t>(ln)];
        doc.Enthd.nZumen = ZumenForPaperHeight(PaperShortSide(l.pax, l.pay));
        if (l.pro == 1) doc.Enthd.nPrtSet = 1;
        if (l.pro == 3) doc.Enthd.nPrtSet = 2;
        doc.Enthd.dPrtBairitsu = l.psl > 1e-10 ? l.psl : 1.0;
    } else {
        doc.Enthd.nZumen = ZumenForPsize(psize);
    }
    if (ft > 0 && llgrp >= 0 && llgrp < static_cast<int>(doc.EntLgrp.size())) {
        TEntJwwLayerGroup& sheet = doc.EntLgrp[static_cast<std::size_t>(llgrp)];
        sheet.adScale = 1;
        sheet.aStrGLayName = u"図面枠";
    }

    paper_.exhausted = false;
    paper_.tooManyUses = false;
    paper_.tooDeep = false;
    modelHatchWork_ = {DrawingWorkBudget(), DrawingWorkBudget()};
    // A sheet whose block is missing never reaches the sheet passes and
    // spends nothing.
    if (ft > 0) {
        paper_.workLeft = DrawingWorkBudget();
        paper_.bytesLeft = DrawingBytesLeft();
        paper_.recordsCounted = doc.EntNo.size();
    }
    modelBytes_.left = DrawingBytesLeft();
    switch (ft) {
    case 0:
        Proc1a();
        break;
    case 1:
        Proc1b();
        break;
    default:
        Proc1c(ln);
        break;
    }

    // A stopped drawing is never written: its finishing passes over a large
    // drawing would only hold the stop back.
    if (StopSignalled()) {
        JwwDataFree(doc);
        return false;
    }
    // The records drawn since the sheet last counted its work count too.
    if (ft > 0) PaperWork(0);
    // A drawing past its bounds, or one that memory was refused for, is not
    // written: finishing it would only cost, and trimming its lists holds
    // each of them twice while it moves, the peak of a drawing that filled
    // all the bytes it may write.
    const bool unwritable = (ft == 0 ? modelBytes_.over : paper_.exhausted) || doc.AddRefused;
    if (!unwritable) {
        // A stop during the trimming leaves lists fit only to be thrown away.
        if (!doc.AddEntPost() && StopSignalled()) {
            JwwDataFree(doc);
            return false;
        }
        lacks_.droppedItems = DropNonFiniteEntities(doc);
    }
    // What this drawing spent is gone for the conversion's later sheets.
    if (run_.on) {
        if (ft == 0) {
            std::size_t records = doc.EntNo.size();
            for (const TEntJwwBlockDef& d : doc.EntBlockDef) records += d.mNo.size();
            const long long spent = static_cast<long long>(records) + modelHatchWork_.Spent();
            run_.workLeft -= std::min(run_.workLeft, spent);
        } else {
            run_.workLeft = std::max(0LL, paper_.workLeft);
        }
    }

    // Layer states: a DXF layer that is off or frozen hides the JWW layer of
    // its name; with cb6 the name rule hides more, and in model space says
    // which.
    std::unordered_set<std::u16string> off;
    for (const LoadUnit::TDXFTableLayerField& l : DXFmodel->TableInfo.Layer) {
        if ((l.col < 0 || (l.flag & kLayerFrozen) != 0) && !l.nam.empty()) off.insert(l.nam);
    }
    for (int i = 0; i < kLayers && i < static_cast<int>(doc.EntLay.size()); ++i) {
        TEntJwwLayer& lay = doc.EntLay[static_cast<std::size_t>(i)];
        if (off.count(lay.aStrLayName) != 0) lay.aanLay = 0;
        if (cb6 && LayerHiddenByName(lay.aStrLayName)) {
            lay.aanLay = 0;
            if (ft == 0) LayerOut += LayerOutEntry(i, lay.aStrLayName);
        }
    }
    for (TEntJwwLayer& lay : doc.EntLay) lay.aStrLayName = DXFmodel->UnicodeToStr1(lay.aStrLayName);

    bool written = false;
    // A drawing that ran out of its work budget or of the bytes it may
    // write would be incomplete, and so would a sheet whose block uses its
    // tree could not all hold, and one that lacks records the document found
    // no memory for.
    bool& over = ft == 0 ? modelBytes_.over : paper_.exhausted;
    if (doc.AddRefused) drawingFault_ = TDrawingFault::NoMemory;
    const bool partial = ft > 0 && paper_.tooManyUses;
    if (!EscFileExists() && !over && !partial && !doc.AddRefused) {
        ProcFileMaking(ProcTitle + u"JWW DATA SAVING");
        doc.SetFileOutOption(cb12 != 0 ? 32 : 0);
        // A file that came to the name since it was chosen is not ours.
        doc.FileOutKeepsExisting = true;
        // Said on the dimensions' own line, in either version.
        doc.FileOutCutBefore = &DXFmodel->DimensionTextsCutKeys;
        const int32_t version = cb12 != 0 ? 700 : 600;
        // Counted by the writer itself; a drawing it cannot write fails there.
        const std::optional<std::uint64_t> bytes = doc.FileOutBytes(version);
        if (bytes && *bytes > DrawingBytesLeft()) {
            over = true;
        } else if (RoomFor(fn, bytes)) {
            written = doc.FileOut(fn, version);
            drawingFaultFile_ = fn;
            // Whatever took the name meanwhile stays; a sheet moves to a
            // name that is free now, once.
            if (!written && doc.FileOutNameTaken) {
                if (const auto second = another ? another() : std::nullopt) {
                    written = doc.FileOut(*second, version);
                    drawingFaultFile_ = *second;
                } else if (ft == 0) {
                    DestinationTaken = true;
                }
            }
            // A drawing the writer could not even count failed for memory;
            // one it counted, at the disk.
            if (!written && !StopSignalled())
                drawingFault_ = doc.FileOutNameTaken   ? TDrawingFault::NameTaken
                                : doc.FileOutNameTooLong ? TDrawingFault::NameTooLong
                                : bytes                ? TDrawingFault::CannotWrite
                                                       : TDrawingFault::NoMemory;
        }
        if (written && bytes && run_.on) run_.bytesLeft -= std::min(run_.bytesLeft, *bytes);
        doc.FileOutCutBefore = nullptr;  // the model's, freed before the document
    }
    if (written) DrawingWritten = true;
    if (written) {
        LeftOut.lostCharStrings += static_cast<long long>(doc.FileOutLostStrings);
        LeftOut.replacedCharStrings += static_cast<long long>(doc.FileOutReplacedStrings);
        LeftOut.cutStrings += static_cast<long long>(doc.FileOutCutStrings);
        TakeDrawingLacks();
    }
    if (written && ft > 0 && paper_.tooDeep) ++run_.tooDeep;
    if (ft == 0 && modelBytes_.over && run_.on) run_.modelTooLarge = true;
    JwwDataFree(doc);
    return written;
}
