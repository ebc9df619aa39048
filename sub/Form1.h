#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/SharedRecords.h"
#include "dxfread/DxfEntityRecords.h"
#include "jww/JwwData.h"
#include "sub/ColorTable.h"
#include "sub/LtypeFallback.h"
#include "sub/LtypeTable.h"
#include "sub/SubSettings.h"
#include "sub/TextLines.h"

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
    // NOT YET BUILT: the symbol document JWS and the old-format documents
    // JWC and JWK. The run only creates, clears and frees them; JwInit,
    // JwFine and the clearing before a conversion mark where they go.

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
    // NOT YET BUILT: the block work list bl/bln and the viewport work list
    // wvp/wvpn (15 entries) belong to the model-space and paper-space steps.
    std::vector<double> asa; // start angles of the last clipped circle or arc
    std::vector<double> ada; // their sweeps

    // The string lists through which text files are read and written:
    // MemoT for the settings and Jw_cad's files, ListBox1 for the logs.
    TTextLines MemoT;
    TTextLines ListBox1;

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

    // The conversion of one DXF file into its drawings.
    void Proc(const std::filesystem::path& src, const std::filesystem::path& dst);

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

private:
    void RecordUnknownLtype(const std::u16string& ls);
    // The upper-cased font names with their first position in FontList.
    std::unordered_map<std::u16string, int> fontIndex_;
    // The names recorded in LtypeOut.
    std::unordered_set<std::u16string> ltypeOutNames_;
};
