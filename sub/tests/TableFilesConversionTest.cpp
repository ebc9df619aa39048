// Table files saved the main program's way drive a conversion by the real
// BrevantonSub: both programs read one file the same way.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include "common/ColorTable.h"
#include "common/LtypeTable.h"
#include "sub/ExitCodes.h"
#include "sub/tests/ConversionTestSupport.h"
#include "platform/tests/RunProgram.h"

extern char** environ;

namespace {

using namespace convtest;
using namespace subtest;
using jwwtest::JwwWalk;
using jwwtest::WalkJwwFile;

int RunSub(const fs::path& exe, const fs::path& src, const fs::path& dst)
{
    return testprog::RunProgram(exe, {src.string(), dst.string()});
}

TEST(TableFilesConversion, SavedTablesMapColoursAndLineTypesInTableMode) {
    TempFolder dir("tblconv");
    const fs::path prog = dir / "prog";
    const fs::path exe = prog / "BrevantonSub";
    fs::create_directories(prog);
    std::error_code ec;
    fs::create_hard_link(BREVANTON_SUB_EXE, exe, ec);
    if (ec) fs::copy_file(BREVANTON_SUB_EXE, exe);
    ScopedEnv wine("WINEPREFIX", (dir / "no-wine").c_str());

    TDatValues settings = TDatValues::Defaults(u"C:\\Brevanton\\");
    settings.colsel = 2;
    settings.ltpsel = 2;
    WriteUtf8Lines(prog / "Brevanton.dat", DatLines(settings));

    // Pattern 3 selected in both tables; the other patterns stay default.
    TColorTables colors;
    colors.ColTableN = 3;
    colors.ColTable[3][kColIndexBase + 1] = 5;    // red lines become pen 5
    colors.ColTable[3][kColIndexBase + 3] = 120;  // green ones SXF colour 20
    colors.ColTable[3][4] = 0x123456;             // pen 5 on screen
    colors.ColTable[3][18 + 20] = 0x0A0B0C;       // SXF colour 20
    ASSERT_TRUE(colors.SaveTblFile(prog / "color.tbl"));

    TLtypeTables ltypes;
    ltypes.LtpTableN = 3;
    TLtypeTable& pat = ltypes.LtpTable[3];
    pat.dxftransL = {u"Mydash   ;own dashes __ . __", u"dashed"};
    pat.dxftransA = {47, 62};
    pat.JwwSLtype[0].udot = 16;
    pat.JwwSLtype[0].seg = 4;
    pat.JwwSLtype[0].pitch = {2.5, 0.75, 0.01, 0.75, 0.01, 0.01, 0.01, 0.01};
    ASSERT_TRUE(ltypes.SaveTblFile(prog / "ltype.tbl"));

    Dxf d;
    d.Header(u"AC1009");
    d.Section(u"TABLES").Table(u"LTYPE");
    d.Ltype(u"CONTINUOUS", u"Solid line", {}).Ltype(u"MYDASH", u"", {2, -1}).Ltype(u"DASHED", u"", {5, -2.5});
    d.EndTable().Table(u"LAYER").Layer(u"0", 7).EndTable().End();
    d.Section(u"ENTITIES");
    d.Line(u"0", 0, 0, 100, 0, 1, u"MYDASH");
    d.Line(u"0", 0, 10, 100, 10, 3, u"DASHED");
    d.Line(u"0", 0, 20, 100, 20, 7, u"CONTINUOUS");  // a name the pattern lacks
    d.End().Eof();
    const fs::path src = dir / "in" / "table.dxf";
    WriteBytes(src, d.Cp932());
    const fs::path dst = dir / "table.jww";
    ASSERT_EQ(RunSub(exe, src, dst), kExitConverted);

    const JwwWalk w = WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error << " at " << w.errorOffset;
    const auto lines = Records<TEntJwwLine>(w);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].att.nPenColor, 5);
    EXPECT_EQ(lines[0].att.nPenStyle, 47);
    EXPECT_EQ(lines[1].att.nPenColor, 120);
    EXPECT_EQ(lines[1].att.nPenStyle, 62);
    // Colour index 7 keeps its default; the name the pattern lacks falls back
    // on the SXF type that its dashes make, solid.
    EXPECT_EQ(lines[2].att.nPenColor, 2);
    EXPECT_EQ(lines[2].att.nPenStyle, 31);
    // The selected patterns' colours and first user line type.
    EXPECT_EQ(w.doc.EntCol[5].aPenColor, 0x123456);
    EXPECT_EQ(w.doc.EntColS[20].aPenColor, 0x0A0B0C);
    const TEntJwwLineTypeExNo& user = w.doc.EntLtpS[17];
    EXPECT_EQ(user.anTokushuSenUintDot, 16);
    EXPECT_EQ(user.anUDLTypeSegment, 4);
    EXPECT_DOUBLE_EQ(user.aadUDLTypePitch[0], 2.5);
    EXPECT_DOUBLE_EQ(user.aadUDLTypePitch[1], 0.75);
    EXPECT_DOUBLE_EQ(user.aadUDLTypePitch[3], 0.75);
}

}  // namespace
