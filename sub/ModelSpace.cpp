#include "sub/Form1.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "common/NumberText.h"
#include "common/RunState.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfModel.h"
#include "jww/JwwWriterEntities.h"
#include "sub/LayerFit.h"
#include "sub/PenWidth.h"

using LoadUnit::DXFmodel;

namespace {

// Entities are taken in batches of this many between two looks at the cancel
// file and two progress lines.
constexpr int kEntityBatch = 100;

// The progress line of a batch is written only when the last one is this
// old: the main program looks at the file once a second, and replacing it for
// every hundred entities of a large drawing costs more than converting them.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// The spare room that the document's building pass opens with: reserved here
// as well, the pass finds it and copies nothing.
constexpr std::size_t kPassRoom = 1000;

// The most texts one MTEXT's paragraphs count for in the room reserved.
constexpr std::size_t kParagraphGuess = 64;

template <class T>
void ReserveMore(std::vector<T>& v, std::size_t n)
{
    if (v.capacity() < v.size() + n + kPassRoom) v.reserve(v.size() + n + kPassRoom);
}

// Room in the drawing's lists for what the simple entities and the block
// references of model space will add: grown a chunk at a time, lists of a
// large drawing would be copied over and over. A guess that falls short
// (texts with underlines, split solids) only means that the last entries
// grow the usual way. INSERT cells count as far as the cell budget lasts.
void ReserveForModelSpace(TJwwData& doc, const LoadUnit::TDXFEntityInfoField& e, long long cellsLeft)
{
    long long cells = 0;
    for (const LoadUnit::TDXFEntInsertField& x : e.eInst) {
        const long long n = LoadUnit::InsertCellCount(x);
        if (n > 0) cells += 1 + std::min(n - 1, std::max(0LL, cellsLeft - cells));
    }
    const std::size_t blocks = static_cast<std::size_t>(cells) + e.eDim.size() + e.eLead.size();
    // A 3D face is up to four lines.
    const std::size_t lines = e.eLine.size() + 2 * e.eXLine.size() + e.eRay.size() + 4 * e.e3Face.size();
    const std::size_t arcs = e.eCirc.size() + e.eArc.size() + e.eElli.size();
    const std::size_t points = e.ePoint.size();
    // An MTEXT gives about one text per paragraph; a hostile one of
    // countless empty paragraphs reserves no more than kParagraphGuess.
    std::size_t paragraphs = 0;
    for (const LoadUnit::TDXFEntMultiTextField& t : e.eMText) {
        std::size_t n = 1;
        for (std::size_t at = t.ms.find(u"\\P"); at != std::u16string::npos && n < kParagraphGuess;
             at = t.ms.find(u"\\P", at + 2)) {
            ++n;
        }
        paragraphs += n;
    }
    const std::size_t texts = e.eDText.size() + e.eAtdef.size() + e.eAText.size() + paragraphs;
    const std::size_t solids = e.eTrace.size() + e.eSolid.size();
    ReserveMore(doc.EntLine, lines);
    ReserveMore(doc.EntEnko, arcs);
    ReserveMore(doc.EntTen, points);
    ReserveMore(doc.EntMoji, texts);
    ReserveMore(doc.EntSolid, solids);
    ReserveMore(doc.EntBlock, blocks);
    ReserveMore(doc.EntNo, lines + arcs + points + texts + solids + blocks);
}

}  // namespace

void TForm1::Proc1a()
{
    LayerMap.Clear();
    cellsLeft_ = InsertCellBudget;
    const std::uint64_t bytesLeft = modelBytes_.left;
    modelBytes_ = TModelBytes{};
    modelBytes_.left = bytesLeft;
    // Model space needs only the marks that the reading's block tree left on
    // the blocks, not its nodes. Given back now, the nodes' memory serves
    // the drawing being built, which is largest when it is trimmed at the
    // end; unless sheets follow, which show the model through this same
    // tree: they take it instead of building it again.
    modelTree_ = TModelTreeCopy{};
    // A tree cut before its first node holds the marks alone (memory ran
    // out for its nodes): each sheet that shows the model builds its own.
    const bool marksAlone = DXFmodel->BlockTreeCut && DXFmodel->BlockTree.empty();
    if (!cb5 && !marksAlone) KeepModelTree(std::move(DXFmodel->BlockTree));
    std::vector<LoadUnit::TDxfBlockTreeField>().swap(DXFmodel->BlockTree);
    if (EscFileExists()) return;
    ProcFileMaking(ProcTitle + u"BLOCK LIST MAKING");
    Proc1a_BlockList();

    if (EscFileExists()) return;
    ProcFileMaking(ProcTitle + u"BLOCK MAKING");
    Proc1a_BlockDefs();
    const int blockN = static_cast<int>(DXFmodel->BlockInfo.Block.size());
    auto shown = std::chrono::steady_clock::now();
    for (int i = 1; i < blockN; ++i) {
        if (EscFileExists()) return;
        const auto now = std::chrono::steady_clock::now();
        if (i == 1 || now - shown >= kProgressInterval) {
            shown = now;
            ProcFileMaking(ProcTitle + u"BLOCK MAKING (" + IntToStrZ(i) + u"/" + IntToStrZ(blockN) + u")");
        }
        Proc1a_FillBlock(i);
        if (modelBytes_.over) return;
    }

    if (EscFileExists()) return;
    ProcFileMaking(ProcTitle + u"BLOCK CHECKING");
    // A definition that received nothing is never inserted.
    for (TEntJwwBlockDef& d : JWW1->EntBlockDef) {
        d.ref_flag = d.N() != 0;
    }

    if (EscFileExists()) return;
    ProcFileMaking(ProcTitle + u"DATA MAKING");
    const LoadUnit::TDXFEntityInfoField& ents = DXFmodel->EntityInfo;
    ReserveForModelSpace(*JWW1, ents, cellsLeft_);
    NoteStoreHeld(ents);
    const int count = static_cast<int>(ents.eNo.size());
    shown = std::chrono::steady_clock::now();
    for (int j = 0; j < count; ++j) {
        if (j % kEntityBatch == 0) {
            if (EscFileExists()) return;
            const auto now = std::chrono::steady_clock::now();
            if (j == 0 || now - shown >= kProgressInterval) {
                shown = now;
                ProcFileMaking(ProcTitle + u"DATA MAKING (" + IntToStrZ(j) + u"/" + IntToStrZ(count) + u")");
            }
        }
        if (Proc1a_OverBytes(-1)) return;
        Proc1a_AddEntity(ents, ents.eNo[static_cast<std::size_t>(j)], -1, 0, zp);
    }
    if (Proc1a_OverBytes(-1)) return;
    // Without sheets to follow, nothing reads the entity records again. Given
    // back now, they no longer lie beside the drawing's block tree, its
    // trimmed lists and its writing, the largest moments of a conversion.
    if (cb5) DXFmodel->FreeEntityRecords();

    JWW1->MakeBlockTree();
    // Fitted without the nodes of a tree that memory ran out for, the
    // drawing would take another scale and centre: it is not written.
    if (JWW1->AddRefused) return;
    bl.clear();
    bl.shrink_to_fit();
    blNames_.clear();
    blSets_.clear();
    blEntryOfBlock_.clear();
    Proc1a_FitToPaper();
    Proc1a_DimBlocks();
}

bool TForm1::Proc1a_OverBytes(int bdn)
{
    if (modelBytes_.over) return true;
    const TJwwData& doc = *JWW1;
    std::uint64_t held = modelBytes_.defs + modelBytes_.main.Count(doc);
    if (bdn >= 0 && bdn < doc.EntBlockDefN()) {
        if (bdn != modelBytes_.fillingDef) {
            modelBytes_.filling = TJwwBytesTally{};
            modelBytes_.fillingDef = bdn;
        }
        held += modelBytes_.filling.Count(doc.EntBlockDef[static_cast<std::size_t>(bdn)]);
    }
    modelBytes_.over = held > modelBytes_.left;
    return modelBytes_.over;
}

void TForm1::Proc1a_AddEntity(const LoadUnit::TDXFEntityInfoField& list, const LoadUnit::TDXFEntTypeField& t, int blno,
                              int m, const T3DPoint& ip)
{
    const long long before = NonFiniteSoFar();
    Proc1a_DispatchEntity(list, t, blno, m, ip);
    NoteNonFinite(t, before);
}

void TForm1::Proc1a_DispatchEntity(const LoadUnit::TDXFEntityInfoField& list, const LoadUnit::TDXFEntTypeField& t,
                                   int blno, int m, const T3DPoint& ip)
{
    const auto i = static_cast<std::size_t>(t.en);
    // An index outside its list names nothing (the reader never makes one).
    auto at = [i](const auto& v) { return i < v.size() ? &v[i] : nullptr; };
    switch (t.et) {
    case 0:
        if (auto e = at(list.eLine)) Proc1a_AddLine(*e, blno, m, ip);
        break;
    case 1:
        if (auto e = at(list.ePoint)) Proc1a_AddPoint(*e, blno, m, ip);
        break;
    case 2:
        if (auto e = at(list.eCirc)) Proc1a_AddCircle(*e, blno, m, ip);
        break;
    case 3:
        if (auto e = at(list.eArc)) Proc1a_AddArc(*e, blno, m, ip);
        break;
    case 4:
        if (auto e = at(list.eElli)) Proc1a_AddEllips(*e, blno, m, ip);
        break;
    case 5:
        if (auto e = at(list.eXLine)) Proc1a_AddXLine(*e, blno, m, ip);
        break;
    case 6:
        if (auto e = at(list.eRay)) Proc1a_AddRay(*e, blno, m, ip);
        break;
    case 7:
        if (auto e = at(list.ePLine)) Proc1a_AddPLine(*e, blno, m, ip);
        break;
    case 10:
        if (auto e = at(list.eLPoly)) Proc1a_AddLPoly(*e, blno, m, ip);
        break;
    case 11:
        if (auto e = at(list.eSLine)) Proc1a_AddSLine(*e, blno, m, ip);
        break;
    case 12:
        if (auto e = at(list.eMLine)) Proc1a_AddMLine(*e, blno, m, ip);
        break;
    case 20:
        if (cb3) break;
        if (auto e = at(list.eTrace)) Proc1a_AddTrace(*e, blno, m, ip);
        break;
    case 21:
        if (cb3) break;
        if (auto e = at(list.eSolid)) Proc1a_AddSolid(*e, blno, m, ip);
        break;
    case 22:
        if (cb3) break;
        if (auto e = at(list.e3Face)) Proc1a_Add3DFace(*e, blno, m, ip);
        break;
    case 40:
        if (cb4) break;
        if (auto e = at(list.eHatch)) {
            NoteEmptyPatternHatch(*e);
            Proc1a_AddHatch(*e, blno, m, ip);
        }
        break;
    case 42:
        if (auto e = at(list.eImage)) Proc1a_AddImage(*e, blno, m, ip);
        break;
    case 50:
        if (auto e = at(list.eDText)) Proc1a_AddDText(*e, blno, m, ip);
        break;
    case 51:
        if (auto e = at(list.eMText)) Proc1a_AddMText(*e, blno, m, ip);
        break;
    case 52:
        if (auto e = at(list.eAtdef)) Proc1a_AddADText(*e, blno, m, ip);
        break;
    case 53:
        if (auto e = at(list.eAText)) Proc1a_AddARText(*e, blno, m, ip);
        break;
    case 60:
        if (auto e = at(list.eDim)) Proc1a_AddDimBlock(*e, blno, m, ip);
        break;
    case 61:
        if (auto e = at(list.eTole)) Proc1a_AddTolera(*e, blno, m, ip);
        break;
    case 62:
        if (auto e = at(list.eLead); e && e->rf) {
            Proc1a_AddLeader(*e, blno, m, ip);
            Proc1a_AddLeaderArrow(*e, blno, m, ip);
        }
        break;
    case 99:
        if (auto e = at(list.eInst)) Proc1a_AddInsert(*e, blno, m, ip);
        break;
    default:
        // 3DSOLID, BODY, REGION, VIEWPORT, other names, and the entries that
        // the reader moved to paper space (negative kinds) have no drawing
        // in model space.
        break;
    }
}

void TForm1::Proc1a_DoByblock(LoadUnit::TDXFEntAttributeField& a, int blno, int m) const
{
    if (blno < 0 || blno >= bln()) return;
    const TWorkBlockNameField& b = bl[static_cast<std::size_t>(blno)];
    if (m < 0 || m >= b.n()) return;
    const TWorkBlockAttrField& t = b.at[static_cast<std::size_t>(m)];
    if (a.laynam == u"BYBLOCK") a.laynam = t.lay;
    if (a.ltpnam == u"BYBLOCK") a.ltpnam = t.ltp;
    if (a.col == 0) {
        a.col = t.col;
        a.fcolf = t.fcolf;
        a.fcol = t.fcol;
    }
    if (a.wid == -2) a.wid = t.wid;
}

void TForm1::Proc1a_GetLayNo(const std::u16string& s, int& lg, int& ly)
{
    const int i = LayerMap.Find(*JWW1, s);
    lg = i / 16;
    ly = i % 16;
}

LoadUnit::TDXFEntAttributeField TForm1::Proc1a_Resolve(const LoadUnit::TDXFEntAttributeField& at, int blno,
                                                       int m) const
{
    LoadUnit::TDXFEntAttributeField a = at;
    if (blno >= 0) Proc1a_DoByblock(a, blno, m);
    // An entity that names no layer lies on the layer every drawing has.
    if (a.laynam.empty()) a.laynam = u"0";
    return a;
}

TModelAttr TForm1::Proc1a_Attr(const LoadUnit::TDXFEntAttributeField& at, int blno, int m)
{
    // Most entities have nothing to resolve: they are read in place rather
    // than copied, names and all.
    std::optional<LoadUnit::TDXFEntAttributeField> resolved;
    if (blno >= 0 || at.laynam.empty()) resolved = Proc1a_Resolve(at, blno, m);
    const LoadUnit::TDXFEntAttributeField& a = resolved ? *resolved : at;
    TModelAttr r;
    Proc1a_GetLayNo(a.laynam, r.lg, r.ly);
    Proc1_GetAttr(a, r.co, r.tp, r.wd);
    r.wd = PenWidthOfWeight(r.wd);
    return r;
}

TModelTarget TForm1::Proc1a_Target(int blno, int m, const T3DPoint& ip)
{
    if (blno < 0) return TModelTarget(*JWW1, TModelTarget::kToDrawing, T3DPoint{}, &lacks_.nonFinitePieces);
    if (blno >= bln()) return TModelTarget(*JWW1, TModelTarget::kNowhere, ip, &lacks_.nonFinitePieces);
    const TWorkBlockNameField& b = bl[static_cast<std::size_t>(blno)];
    const int bdn = m >= 0 && m < b.n() ? b.at[static_cast<std::size_t>(m)].bl_no : -1;
    // A set without a definition has nowhere to go.
    return TModelTarget(*JWW1, bdn >= 0 ? bdn : TModelTarget::kNowhere, ip, &lacks_.nonFinitePieces);
}

void TForm1::Proc1a_FitToPaper()
{
    TJwwData& doc = *JWW1;
    double pw = 0;
    double ph = 0;
    doc.GetPaperSize(pw, ph);
    doc.GetMinMaxZahyo();
    doc.MoveEntALL(-(ZahyoMaxX + ZahyoMinX) / 2, -(ZahyoMaxY + ZahyoMinY) / 2);
    const double f = FitFactor(ZahyoMaxX - ZahyoMinX, ZahyoMaxY - ZahyoMinY, pw, ph);
    const double s = 1 / ScaleListRatio(f, scalelist);
    for (TEntJwwLayerGroup& g : doc.EntLgrp) g.adScale = s;
    doc.ScaleEntALL(0, 0, 1 / s);
    RescaleAfterFit(doc, s);
}
