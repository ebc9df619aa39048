#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/SharedRecords.h"
#include "platform/DiskSpace.h"
#include "dxfread/DxfEntityRecords.h"
#include "dxfread/DxfModel.h"
#include "dxfread/DxfObjectRecords.h"
#include "jwother/JwcData.h"
#include "jwother/JwsData.h"
#include "jww/JwwData.h"
#include "jwother/JwkData.h"
#include "sub/BlockWorkList.h"
#include "sub/ConversionBounds.h"
#include "sub/ExitCodes.h"
#include "common/ColorTable.h"
#include "sub/LayerFit.h"
#include "sub/LeftOutNote.h"
#include "sub/LtypeFallback.h"
#include "sub/SheetList.h"
#include "common/LtypeTable.h"
#include "sub/ModelTarget.h"
#include "sub/PaperSpace.h"
#include "sub/SubSettings.h"
#include "common/TextLines.h"

// The sub-program: one process converts one DXF file. It is a plain object
// without a window; its life is FormCreate -> FormShow -> FormClose. It
// carries the settings, the conversion tables, the documents and the work
// lists that every step of the conversion reads.
class TForm1 : public TSubSettings, public TColorTables, public TLtypeTables {
public:
    // ---- Documents ----
    // The Jw_cad drawing being built: one for the whole process, cleared
    // before each conversion and after each output drawing.
    std::unique_ptr<TJwwData> JWW1;
    // The old-format symbol: the run only creates, clears and frees it.
    std::unique_ptr<TJwkData> JWK;
    // The symbol document: the run only creates, clears and frees it.
    std::unique_ptr<TJwsData> JWS;
    // The old-format drawing: the run only creates, clears and frees it.
    std::unique_ptr<TJwcData> JWC;

    // ---- Files shared with the main program ----
    std::filesystem::path ESCfile;  // "escfile.dat": its presence cancels the run
    std::filesystem::path ProcFile; // "procfile.dat": the current step
    std::u16string ProcTitle;       // the space being converted, before progress texts

    // ---- Logs ----
    std::u16string LtypeOut; // line-type names no rule recognised, each followed by "、"
    std::u16string LayerOut; // model-space layers hidden by their name

    // ---- Tables of the DXF being converted ----
    std::vector<TLtypeTable2> LtpTable2;
    int LtpTable2N() const { return static_cast<int>(LtpTable2.size()); }

    // ---- Work ----
    int usercol = 0; // user SXF colours made in the current drawing, at most 240
    // Installed font families, sorted; made on first use.
    std::optional<std::vector<std::u16string>> FontList;
    T3DPoint zp{};   // the insertion point of entities outside blocks
    int CrvNo = 1;
    // The viewports of the sheet being converted: wvpn of them are in use.
    std::array<TWorkViewPortField, kMaxViewPorts> wvp{};
    int wvpn = 0;
    std::vector<double> asa; // start angles of the last clipped circle or arc
    std::vector<double> ada; // their sweeps

    // The string lists through which text files are read and written:
    // MemoT for the settings and Jw_cad's files, ListBox1 for the logs.
    TTextLines MemoT;
    TTextLines ListBox1;

    // ---- Why the run wrote no destination ----
    // The exit code of the cause found last, and its line for stderr.
    TSubExitCode FailCode = kExitNotWritten;
    std::string FailLine;
    // The sheet list (SheetList.h) could not be written at some point of
    // the run: its line for stderr, said whatever the code; else empty.
    std::string ListLine;
    // The run put the model drawing in place: what it lacks is said even
    // when a sheet or a picture could not be written (code 12).
    bool ModelWritten = false;
    // Records the cause (with its own text, or the code's) and the file it
    // concerns; answers code.
    TSubExitCode Fail(TSubExitCode code, const std::filesystem::path& path, const char* cause = nullptr);
    // A file the run reads whole that is missing, or is there but no
    // regular file (notRegular says so), is recorded with code; true then.
    bool RefuseInput(const std::filesystem::path& path, TSubExitCode code, const char* notRegular);

    // ---- Life ----
    // Program folder, settings and tables, documents and run-wide values.
    void FormCreate();
    // Tests the arguments (source DXF, destination JWW) and runs the
    // conversion when they hold. Answers the process's exit code.
    int FormShow(const std::vector<std::filesystem::path>& args);
    // Releases everything; the work folder goes when it is empty.
    void FormClose();
    void JwInit();
    void JwFine();
    // Empties a drawing document completely.
    void JwwDataFree(TJwwData& JW);

    // ---- Opening Jw_cad files (JwFileOpenForm.cpp) ----
    // fn opened into JWW1 (proc2), JWS (proc3), JWC (proc4) or JWK (proc5)
    // with the form's own clearing and text substitutions; false when it is
    // not of the kind or could not be read, or the documents are not made.
    bool proc2(const std::filesystem::path& fn);
    bool proc3(const std::filesystem::path& fn);
    bool proc4(const std::filesystem::path& fn);
    bool proc5(const std::filesystem::path& fn);

    // The conversion of one DXF file into its drawings.
    // When it leaves no destination, FailCode and FailLine say why.
    void Proc(const std::filesystem::path& src, const std::filesystem::path& dst);
    // The cause of a DXF model that could not be read; the model goes.
    void LoadFailed(const std::filesystem::path& src);
    // The DXF file of the last Proc was read, but ended inside a section.
    bool DxfCutShort = false;
    // Entities that end cut before their own end, left out.
    long long DxfEntitiesCut = 0;
    // What the last Proc left out of its drawings without failing.
    TLeftOutNote LeftOut;
    // A hatch that gave nothing after the driver exploded it: counted in
    // LeftOut, once per record, when a boundary path does not close.
    void NoteUnclosedHatch(const LoadUnit::TDXFEntHatchField& e);
    // A hatch whose fill went past the work it was allowed: counted in
    // LeftOut, once per record, as drawn in part or, when it drew nothing,
    // as left out.
    void NoteCutHatch(const LoadUnit::TDXFEntHatchField& e);
    // A hatch whose fill laid its HatchMaxN pieces and had more to lay:
    // counted in LeftOut, once per record.
    void NoteLimitHatch(const LoadUnit::TDXFEntHatchField& e);
    // The notes the drawing being made added go again: it was not written,
    // so no file lacks what they say (a hatch an earlier drawing noted
    // stays, under the cause it had there).
    void DropDrawingHatchNotes();
    // A hatch counted as unclosed that a bound cut is counted there only.
    void NoLongerUnclosed(const LoadUnit::TDXFEntHatchField& e);

    // ---- Attribute mapping ----
    // Jw_cad colour co, line type tp and line weight wd (hundredths of a
    // millimetre) of a DXF entity, its BYLAYER parts taken from the LAYER
    // table of the DXF model.
    void Proc1_GetAttr(const LoadUnit::TDXFEntAttributeField& at, int& co, int& tp, int& wd);
    int Proc1_ColorTrans(int col, bool fcolf, std::uint32_t fcol);
    // ls is upper-cased. A name no rule knows goes to LtypeOut.
    int Proc1_LtypeTrans(const std::u16string& ls);
    // LtpTable2 from the LTYPE table of the DXF model.
    void LtpTable2making();
    // The position of the font s in FontList, or -1 when it is no installed
    // family (AutoCAD shape fonts never are).
    int CheckFontName(const std::u16string& s);

    // ---- Jw_cad text substitutions ----
    // RefFileName from the "REF_FILE=" entry of Jw_cad's "Jw_win.jwf".
    void GetRefFileName();
    // UserMojiList from the reference file that RefFileName names.
    void RefFileOpen();

    // ---- The conversion run: its drawings and model space ----
    // (ConvertProc.cpp, ProgressFile.cpp, OneDrawing.cpp, ModelSpace*.cpp)

    // Blocks of model space with the attribute sets they are referenced with.
    std::vector<TWorkBlockNameField> bl;
    int bln() const { return static_cast<int>(bl.size()); }
    // DXF layer names onto the layers of the drawing being built.
    TLayerMap LayerMap;
    // Sees each progress text as it is written (the tests watch the steps).
    std::function<void(const std::u16string&)> ProgressObserver;

    // Replaces the progress file by one line.
    void ProcFileMaking(const std::u16string& text);
    // Whether the main program asks the run to stop: the cancel file exists.
    bool EscFileExists() const;
    // The part of Proc after its tests: loading, the drawings, images, logs.
    void ProcConvert(const std::filesystem::path& src, const std::filesystem::path& dst);
    // Writes a log of one line, or deletes it when there is nothing to say.
    static void WriteOrDeleteLog(const std::filesystem::path& path, const std::u16string& text);
    // One output drawing into fn: ft 0 model space, 1 paper space (ln -1) or
    // the paper layout ln, 2 the layout ln. True when the file was written.
    // When fn was taken while the drawing was made, another gives a second
    // name to write it under (none: the drawing is not written, and
    // DestinationTaken tells so for the model drawing).
    bool Proc1(const std::filesystem::path& fn, int ft, int ln,
               const std::function<std::optional<std::filesystem::path>()>& another = {});
    // The destination was free at the start but taken when the model
    // drawing was to be put there: the run wrote nothing.
    bool DestinationTaken = false;
    // This run put a drawing in place (the model's or a sheet's): a stop
    // after it leaves that drawing where it is.
    bool DrawingWritten = false;

    // Model space into JWW1, fitted to the paper.
    void Proc1a();
    // The JWW layer group and layer of the DXF layer name s.
    void Proc1a_GetLayNo(const std::u16string& s, int& lg, int& ly);
    // BYBLOCK parts of a taken from attribute set m of listed block blno.
    void Proc1a_DoByblock(LoadUnit::TDXFEntAttributeField& a, int blno, int m) const;
    // The entity's attributes as its handler uses them: BYBLOCK parts
    // resolved inside a block, layer "0" for an entity that names none.
    LoadUnit::TDXFEntAttributeField Proc1a_Resolve(const LoadUnit::TDXFEntAttributeField& at, int blno, int m) const;
    // Its JWW layer, pen colour, style and width.
    TModelAttr Proc1a_Attr(const LoadUnit::TDXFEntAttributeField& at, int blno, int m);
    // Where the handlers put what they make: the drawing (blno -1), or the
    // definition of set m of listed block blno, relative to its base point ip.
    TModelTarget Proc1a_Target(int blno, int m, const T3DPoint& ip);
    // The entity of draw-order entry t of list through the handler of its
    // kind, noting it when a piece of it was refused as not finite.
    void Proc1a_AddEntity(const LoadUnit::TDXFEntityInfoField& list, const LoadUnit::TDXFEntTypeField& t, int blno,
                          int m, const T3DPoint& ip);
    void Proc1a_DispatchEntity(const LoadUnit::TDXFEntityInfoField& list, const LoadUnit::TDXFEntTypeField& t,
                               int blno, int m, const T3DPoint& ip);
    // Centring, the drawing scale from the paper and the scale list, and the
    // rescaling of what was made in drawing units.
    void Proc1a_FitToPaper();

    // ---- Blocks of model space (ModelSpaceBlocks.cpp, ModelSpaceRefs.cpp,
    // DimensionBlocks.cpp) ----
    // bl: the listed blocks, each after the blocks it refers to, with the
    // attribute sets they are referenced with, numbered for their definitions.
    void Proc1a_BlockList();
    // One JWW block definition per attribute set, in numbering order.
    void Proc1a_BlockDefs();
    // The entities of DXF block i converted into each of its definitions.
    void Proc1a_FillBlock(int i);
    // The entry of bl whose upper-cased name is upper, or -1.
    int Proc1a_FindEntry(const std::u16string& upper) const;
    // The set of entry e equal to a, its first set when none is, -1 when the
    // entry has none.
    int Proc1a_FindSet(int e, const LoadUnit::TDXFEntAttributeField& a) const;
    // The name of a leader's arrow block (upper case) and the arrow's size.
    std::u16string Proc1a_LeaderArrowName(const LoadUnit::TDXFEntLeaderField& e, double& size) const;
    // Block references: an INSERT's array of cells, a DIMENSION's block and
    // a LEADER's arrow, into the drawing (blno -1) or a definition.
    void Proc1a_AddInsert(const LoadUnit::TDXFEntInsertField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddDimBlock(const LoadUnit::TDXFEntDimensionField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddLeaderArrow(const LoadUnit::TDXFEntLeaderField& e, int blno, int m, const T3DPoint& ip);
    // The insertions of dimension blocks, by cb11.
    void Proc1a_DimBlocks();
    // Further INSERT cells one drawing may make (tests lower it).
    long long InsertCellBudget = kInsertCellBudget;

    // The handlers: entity e of model space (blno -1) or of block blno for
    // its attribute set m, whose base point is ip.
    void Proc1a_AddLine(const LoadUnit::TDXFEntLineField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddPoint(const LoadUnit::TDXFEntPointField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddCircle(const LoadUnit::TDXFEntCircleField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddArc(const LoadUnit::TDXFEntArcField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddEllips(const LoadUnit::TDXFEntEllipseField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddXLine(const LoadUnit::TDXFEntXLineField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddRay(const LoadUnit::TDXFEntXLineField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddTrace(const LoadUnit::TDXFEntTraceField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddSolid(const LoadUnit::TDXFEntTraceField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_Add3DFace(const LoadUnit::TDXFEnt3DFaceField& e, int blno, int m, const T3DPoint& ip);
    // The area of a TRACE or SOLID (kind a TFillKind).
    void Proc1a_AddFill(int kind, const LoadUnit::TDXFEntAttributeField& at, const T3DPoint& p1, const T3DPoint& p2,
                        const T3DPoint& p3, const T3DPoint& p4, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddDText(const LoadUnit::TDXFEntTextField& e, int blno, int m, const T3DPoint& ip);
    // The layout of a TEXT; false when it shows nothing or has no drawable size.
    bool Proc1a_AddDTextSub(const LoadUnit::TDXFEntTextField& e, TDTextLayout& r);
    void Proc1a_AddADText(const LoadUnit::TDXFEntAttTextField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddARText(const LoadUnit::TDXFEntAttTextField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddMText(const LoadUnit::TDXFEntMultiTextField& e, int blno, int m, const T3DPoint& ip);

    // ---- Paper space and layouts (PaperSpace*.cpp) ----
    // The paper block into JWW1: its sheet, viewports and the model seen
    // through them.
    void Proc1b();
    // The block of layout lidx, the same way.
    void Proc1c(int lidx);
    // Both: the sheet of block sb, for whose sheet the block tree is built.
    void Proc1b_Sheet(int sb);
    // The tree the sheet needs was cut at its cap: the sheet is left out,
    // the tree's nodes counted as its work.
    void Proc1b_TooManyUses();
    // Entry t of list through the handler of its kind: k -1 on the sheet,
    // else through viewport k; pl null for an entity given directly, else
    // its block-tree placement. sheetPass: VIEWPORT records set viewports
    // up (vpSkip: the sheet's own view, passed over).
    void Proc1b_AddEntity(const LoadUnit::TDXFEntityInfoField& list, const LoadUnit::TDXFEntTypeField& t, int k,
                          const TPaperPlace* pl, bool sheetPass);
    void Proc1b_DispatchEntity(const LoadUnit::TDXFEntityInfoField& list, const LoadUnit::TDXFEntTypeField& t, int k,
                               const TPaperPlace* pl, bool sheetPass);
    void Proc1b_SetViewPort(const LoadUnit::TDXFEntViewPortField& e, const TPaperPlace* pl);
    // Layer groups, names and scales of the viewports.
    void Proc1b_AssignViewLG();
    void Proc1b_AssignViewLGsub(int n, int ln);
    // The sheet layer, and the layer of viewport v, of DXF layer s.
    void Proc1b_GetLayNo(const std::u16string& s, int& lg, int& ly);
    void Proc1b_GetLayNo(int v, const std::u16string& s, int& lg, int& ly);
    // BYBLOCK parts of a taken from block-tree node bt.
    void Proc1b_DoByblock(LoadUnit::TDXFEntAttributeField& a, int bt) const;
    // The JWW attributes of an entity with attribute block at (resolved
    // through node bt when bt >= 0) on the sheet (k -1) or in viewport k.
    TPaperAttr Proc1b_Attr(const LoadUnit::TDXFEntAttributeField& at, int k, int bt);

    // The handlers: A for an entity given directly, B for one in a block
    // reached through node bt placed by pl.
    void Proc1b_AddLineA(const LoadUnit::TDXFEntLineField& e, int k);
    void Proc1b_AddLineB(const LoadUnit::TDXFEntLineField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddPointA(const LoadUnit::TDXFEntPointField& e, int k);
    void Proc1b_AddPointB(const LoadUnit::TDXFEntPointField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddCircleA(const LoadUnit::TDXFEntCircleField& e, int k);
    void Proc1b_AddCircleB(const LoadUnit::TDXFEntCircleField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddArcA(const LoadUnit::TDXFEntArcField& e, int k);
    void Proc1b_AddArcB(const LoadUnit::TDXFEntArcField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddEllipsA(const LoadUnit::TDXFEntEllipseField& e, int k);
    void Proc1b_AddEllipsB(const LoadUnit::TDXFEntEllipseField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddXLineA(const LoadUnit::TDXFEntXLineField& e, int k);
    void Proc1b_AddXLineB(const LoadUnit::TDXFEntXLineField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddRayA(const LoadUnit::TDXFEntXLineField& e, int k);
    void Proc1b_AddRayB(const LoadUnit::TDXFEntXLineField& e, int bt, int k, const TPaperPlace& pl);
    // The elliptic arc (x, y, r, flatness he, start sa, sweep da, tilt ka,
    // radians) through pl and viewport k, cut to its window, into
    // ClipResult. The caller brackets it with ClipPolyInit.
    void Proc1b_AddArcSub(int k, double x, double y, double r, double he, double sa, double da, double ka,
                          const TPaperPlace& pl);
    // Images, texts, attributes, tolerances and leaders (PaperImages.cpp,
    // PaperTexts.cpp, PaperAnnotations.cpp). Each returns with the model's
    // text work data and work arrays empty.
    void Proc1b_AddImageA(const LoadUnit::TDXFEntImageField& e, int k);
    void Proc1b_AddImageB(const LoadUnit::TDXFEntImageField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddDTextA(const LoadUnit::TDXFEntTextField& e, int k);
    void Proc1b_AddDTextB(const LoadUnit::TDXFEntTextField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddADTextA(const LoadUnit::TDXFEntAttTextField& e, int k);
    void Proc1b_AddADTextB(const LoadUnit::TDXFEntAttTextField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddARTextA(const LoadUnit::TDXFEntAttTextField& e, int k);
    void Proc1b_AddARTextB(const LoadUnit::TDXFEntAttTextField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddMTextA(const LoadUnit::TDXFEntMultiTextField& e, int k);
    void Proc1b_AddMTextB(const LoadUnit::TDXFEntMultiTextField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddToleraA(const LoadUnit::TDXFEntToleranceField& e, int k);
    void Proc1b_AddToleraB(const LoadUnit::TDXFEntToleranceField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddLeaderA(const LoadUnit::TDXFEntLeaderField& e, int k);
    void Proc1b_AddLeaderB(const LoadUnit::TDXFEntLeaderField& e, int bt, int k, const TPaperPlace& pl);

    // Polylines, splines and multilines (PaperPolylines.cpp), traces,
    // solids, 3D faces and hatches (PaperFills.cpp).
    void Proc1b_AddPLineA(const LoadUnit::TDXFEntPLineField& e, int k);
    void Proc1b_AddPLineB(const LoadUnit::TDXFEntPLineField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddLPolyA(const LoadUnit::TDXFEntLwPolyLineField& e, int k);
    void Proc1b_AddLPolyB(const LoadUnit::TDXFEntLwPolyLineField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddSLineA(const LoadUnit::TDXFEntSplineField& e, int k);
    void Proc1b_AddSLineB(const LoadUnit::TDXFEntSplineField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddMLineA(const LoadUnit::TDXFEntMultiLineField& e, int k);
    void Proc1b_AddMLineB(const LoadUnit::TDXFEntMultiLineField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddTraceA(const LoadUnit::TDXFEntTraceField& e, int k);
    void Proc1b_AddTraceB(const LoadUnit::TDXFEntTraceField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddSolidA(const LoadUnit::TDXFEntTraceField& e, int k);
    void Proc1b_AddSolidB(const LoadUnit::TDXFEntTraceField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_Add3DFaceA(const LoadUnit::TDXFEnt3DFaceField& e, int k);
    void Proc1b_Add3DFaceB(const LoadUnit::TDXFEnt3DFaceField& e, int bt, int k, const TPaperPlace& pl);
    void Proc1b_AddHatchA(const LoadUnit::TDXFEntHatchField& e, int k);
    void Proc1b_AddHatchB(const LoadUnit::TDXFEntHatchField& e, int bt, int k, const TPaperPlace& pl);
    // The box of a hatch's boundary (its fill lies inside), unknown when it
    // has none.
    TPaperBox Proc1b_HatchBox(const LoadUnit::TDXFEntHatchField& e);
    // The box of what the entry's handler can draw (its pieces under the
    // current width mode), in the list's own coordinates.
    TPaperBox Proc1b_EntryBox(const LoadUnit::TDXFEntityInfoField& e, const LoadUnit::TDXFEntTypeField& t);
    // The attribute block that the handler of an entry of the piece kinds
    // looks up first, whatever it draws; null when no handler runs or it
    // takes nothing.
    const LoadUnit::TDXFEntAttributeField* Proc1b_PieceKindAttr(const LoadUnit::TDXFEntityInfoField& e,
                                                                const LoadUnit::TDXFEntTypeField& t) const;

    // Piece handlers (PaperPieces.cpp): one work piece with the attributes
    // of its entity and the flag word atzf. wcode is a polyline piece's
    // width code (1e-4 units), read only by the width modes 1 and 2; kind is
    // a solid piece's kind (0 a triangle). A1/B1 solids are pieces of areas,
    // A2/B2 the spans of a hatch fill.
    void Proc1b_AddLineA1(const LoadUnit::TDXFEntLineField& e, int atzf, int k, int wcode = 0);
    void Proc1b_AddLineB1(const LoadUnit::TDXFEntLineField& e, int atzf, int bt, int k, const TPaperPlace& pl,
                          int wcode = 0);
    void Proc1b_AddArcA1(const LoadUnit::TDXFEntArcField& e, int atzf, int k, int wcode = 0);
    void Proc1b_AddArcB1(const LoadUnit::TDXFEntArcField& e, int atzf, int bt, int k, const TPaperPlace& pl,
                         int wcode = 0);
    void Proc1b_AddSolidA1(const LoadUnit::TDXFEntTraceField& e, int atzf, int k, int kind);
    void Proc1b_AddSolidB1(const LoadUnit::TDXFEntTraceField& e, int atzf, int bt, int k, const TPaperPlace& pl,
                           int kind);
    void Proc1b_AddSolidA2(const LoadUnit::TDXFEntTraceField& e, int atzf, int k);
    void Proc1b_AddSolidB2(const LoadUnit::TDXFEntTraceField& e, int atzf, int bt, int k, const TPaperPlace& pl);

    // Handler calls the drawings of one conversion may make together, model
    // space counting one per entity of its drawing (tests lower it). The
    // sheet drawing that runs out is not written, nor any sheet after it. A
    // drawing made alone (Proc1 outside Proc) has all of it.
    long long PaperWorkBudget = kPaperWorkBudget;
    // Sheet drawings one conversion writes at most (tests lower it).
    int SheetDrawingCap = kMaxSheetDrawings;
    // The block uses one sheet's tree holds at most (tests lower it). A
    // sheet with more, its own or those of the model its windows show, would
    // be drawn in part: it is left out, the nodes made up to the cap counted
    // as its work, and the sheets after it are still made.
    std::size_t BlockTreeNodeCap = LoadUnit::TDXFmodel::kBlockTreeNodeCap;
    // The most of that work one hatch may spend (tests lower it).
    long long HatchWorkShare = LoadUnit::TDXFmodel::kHatchWorkShare;
    // What one conversion's drawings may write together, in bytes, a large
    // DXF file allowing more (ConversionBounds.h; tests lower it). A drawing
    // made alone may write this much.
    std::uint64_t OutputBytesFloor = kOutputBytesFloor;
    // The room left on the disk of a folder, asked before each drawing is
    // written (tests stand in for a full disk).
    std::function<std::optional<std::uint64_t>(const std::filesystem::path&)> FreeBytes = FreeDiskBytes;
    // What the last conversion left of its work budget, and the sheet
    // drawings it left out for the cap or the budget.
    long long RunWorkLeft() const { return run_.workLeft; }
    int SheetsLeftOut() const { return run_.leftOut; }
    // What the last conversion's drawings wrote, in bytes.
    std::uint64_t RunBytesWritten() const { return run_.bytesCap - run_.bytesLeft; }
    // Entities and blocks whose box lies outside a viewport's window skip
    // their geometry there (tests switch it off: the drawing is the same).
    bool PaperPrefilter = true;
    // Texts are laid out once per drawing and placed again from that
    // layout wherever else they show (tests switch it off: the drawing is
    // the same).
    bool PaperTextReuse = true;
    // Whether the last paper drawing ran out of its budget.
    bool PaperWorkExhausted() const { return paper_.exhausted; }

private:
    // TEXT and MTEXT on the sheet or through viewport k, given directly (pl
    // null) or through a block placement.
    void Proc1b_DText(const LoadUnit::TDXFEntTextField& e, int bt, int k, const TPaperPlace* pl);
    void Proc1b_MText(const LoadUnit::TDXFEntMultiTextField& e, int bt, int k, const TPaperPlace* pl);
    // The layout of a TEXT (its lines measured as a block places them when
    // placed) or of an MTEXT drawn with pen colour co and resolved colour
    // col: made the first time, then kept for the drawing. scratch holds
    // one that is too large to keep.
    const TPaperDTextLayout& Proc1b_DTextLayout(const LoadUnit::TDXFEntTextField& e, bool placed,
                                                TPaperDTextLayout& scratch);
    const TPaperMTextLayout& Proc1b_MTextLayout(const LoadUnit::TDXFEntMultiTextField& e, int co, int col,
                                                TPaperMTextLayout& scratch);
    void Proc1b_Tolera(const LoadUnit::TDXFEntToleranceField& e, int bt, int k, const TPaperPlace* pl);
    void Proc1b_Leader(const LoadUnit::TDXFEntLeaderField& e, int bt, int k, const TPaperPlace* pl);
    void Proc1b_Image(const LoadUnit::TDXFEntImageField& e, int bt, int k, const TPaperPlace* pl);
    // Counts one handler call; false once the budget is spent or memory
    // was refused.
    bool PaperWork(long long n = 1);
    // Whether the sheet being drawn ran out of its budget, of the bytes it
    // may write, or of memory: its passes end.
    bool PaperEnded() const;
    // The attributes of number id on the sheet (k -1) or in viewport k,
    // worked out the first time (the layer is named then).
    const TPaperAttr& Proc1b_AttrOf(int id, int k);
    // The attribute number of at resolved through node bt.
    int Proc1b_ResolvedId(int rawId, int bt);
    const TPaperWork::TBlockInfo& Proc1b_BlockInfo(int b);
    // What model-space node j, placed by pl, keeps for every viewport.
    TPaperWork::TNodeInfo& Proc1b_NodeInfo(int j, const TPaperWork::TBlockInfo& info, const TPaperPlace& pl);
    // The pens that the MTEXT at model entry i takes beyond its own when
    // viewport k shows none of it: those its coloured lines would take.
    const std::vector<int>& Proc1b_MTextPens(const LoadUnit::TDXFEntMultiTextField& e, int i, int k);
    // Whether viewport k (window w) shows nothing of the MTEXT at model
    // entry i, judged by its laid-out lines; the pen its handler would take
    // first is taken.
    bool Proc1b_MTextOutside(int i, int k, const TWorkViewPortField& w);
    // The entries of grid g (model entries or block uses), ascending, that
    // window w may show, with those every window visits; false when every
    // entry must be visited.
    bool Proc1b_Candidates(const TPaperGrid& g, const TWorkViewPortField& w, std::vector<int>& out) const;
    // The model's boxes and attribute numbers, once for every viewport.
    void Proc1b_ModelBoxes();
    // How each model entry is given to the viewports: see PaperSpace.cpp.
    std::vector<char> Proc1b_ModelVisits();
    // The model's top-level block uses filed by their placed boxes.
    void Proc1b_NodeGrid();
    // The distinct attribute numbers of node j's block resolved through it.
    const std::vector<int>& Proc1b_NodeIds(int j, const TPaperWork::TBlockInfo& info, TPaperWork::TNodeInfo& ni);
    // Viewport v's pass over the model's entries and over its top-level
    // block uses; false when the drawing is to stop (cancel, budget).
    bool Proc1b_ViewModel(int v, const std::u16string& vp, std::vector<int>& candidates);
    bool Proc1b_ViewNodes(int v, const std::u16string& vp, std::vector<int>& candidates);
    // The shared bodies of the A (pl null) and B handlers of the pieces and
    // of the exploded kinds.
    void Proc1b_PieceLine(const LoadUnit::TDXFEntLineField& e, int atzf, int k, const TPaperPlace* pl, int wcode);
    void Proc1b_PieceArc(const LoadUnit::TDXFEntArcField& e, int atzf, int k, const TPaperPlace* pl, int wcode);
    void Proc1b_PieceSolid(const LoadUnit::TDXFEntTraceField& e, int atzf, int k, const TPaperPlace* pl, int kind,
                           bool span);
    void Proc1b_PLine(const LoadUnit::TDXFEntPLineField& e, int k, const TPaperPlace* pl);
    // A polyface or polygon mesh: the lines of its edges.
    void Proc1b_Mesh(const LoadUnit::TDXFEntPLineField& e, int k, const TPaperPlace* pl);
    // One edge of a surface, carried through the placement pl, projected
    // into viewport k and cut at its window.
    void Proc1b_EdgeLine(const TPaperAttr& a, int k, const TPaperPlace* pl, const T3DPoint& p, const T3DPoint& q);
    void Proc1b_LPoly(const LoadUnit::TDXFEntLwPolyLineField& e, int k, const TPaperPlace* pl);
    void Proc1b_PolylinePieces(const LoadUnit::TDXFEntAttributeField& at, int k, const TPaperPlace* pl);
    void Proc1b_SLine(const LoadUnit::TDXFEntSplineField& e, int k, const TPaperPlace* pl);
    void Proc1b_MLine(const LoadUnit::TDXFEntMultiLineField& e, int k, const TPaperPlace* pl);
    void Proc1b_Fill(const LoadUnit::TDXFEntAttributeField& at, int kind, const T3DPoint& p1, const T3DPoint& p2,
                     const T3DPoint& p3, const T3DPoint& p4, int k, const TPaperPlace* pl);
    void Proc1b_Hatch(const LoadUnit::TDXFEntHatchField& e, int k, const TPaperPlace* pl);
    // A progress line, at most one per 100 ms unless forced.
    void Proc1b_Progress(const std::u16string& text, bool force);
    // Whether a progress line would be written now: the long passes make
    // their text only then.
    bool Proc1b_ProgressDue(bool force) const;
    TPaperWork paper_;
    std::chrono::steady_clock::time_point paperShown_{};
    // The model's block tree, put back after each sheet's own tree: the one
    // model space was read with (or made once), copied back for every sheet
    // but the last, which takes it.
    struct TModelTreeCopy {
        bool keep = false;  // only while one file is converted
        bool made = false;
        std::vector<LoadUnit::TDxfBlockTreeField> nodes;
        std::vector<std::pair<bool, int>> marks;  // each block's ref_flag and ref_no
        int num = 0;                              // BlockNum
        bool cut = false;                         // BlockTreeCut
        bool tooDeep = false;                     // BlockTreeTooDeep
    };
    TModelTreeCopy modelTree_;
    void Proc1b_ModelTree();
    // Keeps nodes as the model's tree, with the marks it left on the blocks.
    void KeepModelTree(std::vector<LoadUnit::TDxfBlockTreeField> nodes);

public:
    // Complex entities, exploded into the model's work arrays and converted
    // piece by piece (ModelSpacePolylines.cpp, ModelSpaceFills.cpp,
    // ModelSpaceAnnotations.cpp, ModelSpaceImage.cpp). The work arrays are
    // empty again when each returns.
    void Proc1a_AddPLine(const LoadUnit::TDXFEntPLineField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddLPoly(const LoadUnit::TDXFEntLwPolyLineField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddSLine(const LoadUnit::TDXFEntSplineField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddMLine(const LoadUnit::TDXFEntMultiLineField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddHatch(const LoadUnit::TDXFEntHatchField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddImage(const LoadUnit::TDXFEntImageField& e, int blno, int m, const T3DPoint& ip);
    void Proc1a_AddTolera(const LoadUnit::TDXFEntToleranceField& e, int blno, int m, const T3DPoint& ip);
    // The leader's path and hook line; its arrow is Proc1a_AddLeaderArrow's.
    void Proc1a_AddLeader(const LoadUnit::TDXFEntLeaderField& e, int blno, int m, const T3DPoint& ip);

    // Piece handlers (ModelSpacePieces.cpp): one work piece of a complex
    // entity as a record carrying the entity's attributes, added with flags
    // atzf. wcode is a polyline piece's width code (width x 10000), which
    // the width modes 1 and 2 turn into the pen width; kind is a solid
    // piece's shape (0 the triangle of its first three corners). Both travel
    // beside the record so that the entity's own line weight and line type
    // are what the attributes map.
    void Proc1a_AddLine1(const LoadUnit::TDXFEntLineField& e, int atzf, int blno, int m, const T3DPoint& ip,
                         int wcode = 0);
    // e.ea holds the piece's signed sweep, not an end angle.
    void Proc1a_AddArc1(const LoadUnit::TDXFEntArcField& e, int atzf, int blno, int m, const T3DPoint& ip,
                        int wcode = 0);
    // A negative e.at.col is the complement of the piece's own RGB colour.
    void Proc1a_AddSolid1(const LoadUnit::TDXFEntTraceField& e, int atzf, int blno, int m, const T3DPoint& ip,
                          int kind = 1);
    // Proc1a_AddLine1 and Proc1a_AddArc1 with the attributes mapped already
    // (Proc1a_Attr): the many pieces of one explode share their entity's
    // attributes, and mapping them again for every piece (copies of the
    // names, look-ups of layer and line type) cost more than the pieces.
    void Proc1a_PieceLine(TModelAttr a, int atzf, int blno, int m, const T3DPoint& ip, int wcode, const T3DPoint& p1,
                          const T3DPoint& p2);
    void Proc1a_PieceArc(TModelAttr a, int atzf, int blno, int m, const T3DPoint& ip, int wcode, const T3DPoint& pt,
                         double ra, double sa, double sweep);

private:
    // The pieces of the polyline explode in the work arrays, each carrying
    // the polyline's attributes at.
    void Proc1a_PolylinePieces(const LoadUnit::TDXFEntAttributeField& at, int blno, int m, const T3DPoint& ip);
    // A polyface mesh: the visible edges of its faces, each once.
    void Proc1a_AddPolyface(const LoadUnit::TDXFEntPLineField& e, int blno, int m, const T3DPoint& ip);
    // A polygon mesh: the lines of its grid.
    void Proc1a_AddPolygonMesh(const LoadUnit::TDXFEntPLineField& e, int blno, int m, const T3DPoint& ip);
    // Appends a to the sets of entry e unless an equal set is there; the
    // set's index, and whether it is new.
    std::pair<int, bool> Proc1a_AddSet(int e, const LoadUnit::TDXFEntAttributeField& a);
    // The JWW definition that a block reference inserts: the block by its
    // upper-cased name, the set by the attributes (BYBLOCK parts resolved
    // inside a definition); -1 when there is none to insert. attr receives
    // the insertion's layer and pen.
    int Proc1a_RefDef(const LoadUnit::TDXFEntAttributeField& at, const std::u16string& upper, int blno, int m,
                      TModelAttr& attr);
    // The listed entries by upper-cased name (the first of a name), each
    // entry's sets by their attributes, and the entry of each DXF block.
    std::unordered_map<std::u16string, int> blNames_;
    std::vector<std::unordered_map<TWorkBlockAttrField, int, TWorkBlockAttrHash, TWorkBlockAttrEqual>> blSets_;
    std::vector<int> blEntryOfBlock_;
    // Further INSERT cells still to be made in this drawing.
    long long cellsLeft_ = 0;
    // The bounds of the conversion that runs (ConversionBounds.h).
    TConversionBounds run_;
    // The run's sheets as the window learns them; written anew after each
    // sheet and at the end of the run.
    TSheetList sheetList_;
    bool sheetListFailed_ = false;
    // Writes sheetList_ with the run's counts to the program folder; a list
    // that cannot be written is remembered for ListLine.
    void ListSheets();
    // The stderr lines of a run whose model drawing was written: the DXF
    // cut short, the sheets left out or drawn without their deepest blocks.
    std::string WrittenLackLines(const std::filesystem::path& src, const std::filesystem::path& dst) const;
    // What the drawing being made lacks for what its file holds, each DXF
    // entity once (by its draw-order entry or record): taken into the run's
    // counts when the drawing is written, forgotten when it is not.
    struct TDrawingLacks {
        std::unordered_set<const void*> missingInserts;  // INSERTs naming no block of the file
        std::unordered_set<const void*> unbuiltDims;     // DIMENSIONs with no block nor points to build one
        std::unordered_set<const void*> dimsPastBound;   // DIMENSIONs past the bound of blocks built
        std::unordered_set<const void*> cycleCuts;       // references left out to break a cycle of blocks
        std::unordered_set<const void*> nonFinite;       // entities with a piece refused as not finite
        std::unordered_set<const void*> noNumber;        // entities left out as read for a value of no number
        std::unordered_set<const void*> emptyPatterns;   // pattern HATCHes with nothing to fill them
        std::unordered_set<const void*> storesHeld;      // the stores whose entries left out as read are noted
        long long nonFinitePieces = 0;                   // refused by the drawing's targets so far
        long long droppedItems = 0;                      // items taken out of the finished drawing
    };
    TDrawingLacks lacks_;
    // Those of the drawings written.
    std::unordered_set<const void*> missingInsertsWritten_;
    std::unordered_set<const void*> unbuiltDimsWritten_;
    std::unordered_set<const void*> dimsPastBoundWritten_;
    std::unordered_set<const void*> cycleCutsWritten_;
    std::unordered_set<const void*> nonFiniteWritten_;
    std::unordered_set<const void*> noNumberWritten_;
    std::unordered_set<const void*> emptyPatternsWritten_;
    long long droppedItemsWritten_ = 0;
    // Pieces refused so far, by the drawing's targets and the model's explodes.
    long long NonFiniteSoFar() const;
    // Remembers the entry t when it lost a piece since `before`.
    void NoteNonFinite(const LoadUnit::TDXFEntTypeField& t, long long before);
    // A piece refused for a number that is not finite.
    void NotePieceNotFinite() { ++lacks_.nonFinitePieces; }
    // Remembers an INSERT when the file holds no block of its name.
    void NoteMissingInsert(const LoadUnit::TDXFEntInsertField& e);
    // Remembers a DIMENSION that the reader could give no block.
    void NoteUnbuiltDimension(const LoadUnit::TDXFEntDimensionField& e);
    // Remembers a pattern HATCH drawn without pattern lines whose name is
    // no standard pattern: it stays empty.
    void NoteEmptyPatternHatch(const LoadUnit::TDXFEntHatchField& e);
    // The drawing holds the store (model space, a block it defines or
    // draws, a sheet): remembers the entities the reader left out of it.
    void NoteStoreHeld(const LoadUnit::TDXFEntityInfoField& store);
    // Remembers a reference (by its attributes' record) that a definition
    // leaves out because the block it names is listed after it: a cycle.
    void NoteCycleCut(const LoadUnit::TDXFEntAttributeField& at) { lacks_.cycleCuts.insert(&at); }
    // A drawing starts with nothing noted; once written, what it lacks
    // joins the run's note.
    void StartDrawingLacks();
    void TakeDrawingLacks();
    // The hatches of this Proc already counted by NoteUnclosedHatch.
    std::unordered_set<const LoadUnit::TDXFEntHatchField*> unclosedHatches_;
    // The hatches of this Proc already counted by NoteCutHatch.
    std::unordered_set<const LoadUnit::TDXFEntHatchField*> cutHatches_;
    // The hatches of this Proc already counted by NoteLimitHatch.
    std::unordered_set<const LoadUnit::TDXFEntHatchField*> limitHatches_;
    // What the notes of the drawing being made changed, in order, so that
    // DropDrawingHatchNotes can take it back: a hatch counted under a cause,
    // or one taken from the unclosed ones for a bound that cut it.
    enum class THatchNoteStep { Unclosed, Cut, Dropped, Limit, NoLongerUnclosed };
    std::vector<std::pair<THatchNoteStep, const LoadUnit::TDXFEntHatchField*>> drawingHatchNotes_;
    // The work the model drawing's hatch fills may do, and what is left of
    // it: what the conversion has left when the drawing begins (a handler
    // called outside a drawing has a drawing's whole budget).
    struct TModelHatchWork {
        long long given = kPaperWorkBudget;
        long long left = kPaperWorkBudget;
        long long Spent() const { return given - left; }
    } modelHatchWork_;
    // The work the next drawing may do: what the conversion has left, or
    // the whole budget for a drawing made alone.
    long long DrawingWorkBudget() const { return run_.on ? run_.workLeft : PaperWorkBudget; }
    // The bytes the next drawing may write, likewise.
    std::uint64_t DrawingBytesLeft() const { return run_.on ? run_.bytesLeft : OutputBytesFloor; }
    // The model drawing being made: what it may write, what its closed
    // definitions take at least, and whether what it holds needs more.
    struct TModelBytes {
        std::uint64_t left = std::numeric_limits<std::uint64_t>::max();
        std::uint64_t defs = 0;
        bool over = false;
        // The main list, and the definition being filled (its number).
        TJwwBytesTally main;
        TJwwBytesTally filling;
        int fillingDef = -1;
    };
    TModelBytes modelBytes_;
    // Whether the model drawing, with definition bdn being filled (-1 none),
    // needs more bytes than it may write; marks it so.
    bool Proc1a_OverBytes(int bdn);
    // The sheets of the conversion after dst's model drawing, within the
    // cap and the budget.
    void ProcSheets(const std::filesystem::path& dst);
    // Why the last Proc1 wrote no file, when neither a stop nor its bounds
    // explain it: the disk had no room for it, memory ran out for a record,
    // or the write itself failed (a permission, a file-size limit, a full
    // disk the room check missed), its name or path was past the file
    // system's limit, or every name was taken. file: the name tried.
    enum class TDrawingFault { None, NoRoom, NoMemory, CannotWrite, NameTooLong, NameTaken };
    TDrawingFault drawingFault_ = TDrawingFault::None;
    std::filesystem::path drawingFaultFile_;
    // Whether the disk of fn holds a drawing of the given bytes (unknown:
    // the writer finds out); notes fn in run_ and the fault when it does not.
    bool RoomFor(const std::filesystem::path& fn, std::optional<std::uint64_t> bytes);
    void RecordUnknownLtype(const std::u16string& ls);
    // The upper-cased font names with their first position in FontList.
    std::unordered_map<std::u16string, int> fontIndex_;
    // The names recorded in LtypeOut.
    std::unordered_set<std::u16string> ltypeOutNames_;
};
