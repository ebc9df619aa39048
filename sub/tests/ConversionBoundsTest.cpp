// What one input may make a conversion write: the sheets of all layouts share
// one work budget, the number of sheet drawings has a cap (the rest are left
// out and said), and no drawing is written to a disk without room for it.

#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <string>

#include "common/Encoding.h"
#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"
#include "platform/tests/RunProgram.h"

namespace {

using namespace convtest;
using namespace subtest;

class ConversionBounds : public ConvertingFormTest {
protected:
    ConversionBounds() : ConvertingFormTest("bounds") {}

    void SetUp() override
    {
        ConvertingFormTest::SetUp();
        fs::create_directories(dir / "in");
        form.cb5 = false;
    }

    // A drawing of `lines` model lines and `layouts` layouts L1, L2 ...
    // besides the model's, each sheet with a viewport that shows all lines.
    static Dxf Layouts(int layouts, int lines)
    {
        auto hex = [](int v) {
            char buf[16];
            const auto end = std::to_chars(buf, buf + sizeof buf, v, 16).ptr;
            return Utf8BytesToStr(std::string(buf, end));
        };
        auto rec = [&](int k) { return hex(0x100 + 16 * k); };
        auto blockName = [](int k) {
            if (k == 0) return std::u16string(u"*Model_Space");
            if (k == 1) return std::u16string(u"*Paper_Space");
            return u"*Paper_Space" + Utf8BytesToStr(std::to_string(k - 2));
        };
        const int n = layouts + 1;
        int handle = 0x100000;
        auto sheet = [&](Dxf& d, int k, bool flagged) {
            for (const bool own : {true, false}) {
                d.P(0, u"VIEWPORT").P(5, hex(handle++));
                if (flagged) d.P(330, rec(k));
                d.P(100, u"AcDbEntity");
                if (flagged) d.I(67, 1);
                d.P(8, own ? u"0" : u"VP");
                if (own) {
                    d.Xy(10, 0, 0).R(40, 400).R(41, 300).R(12, 0).R(22, 0).R(45, 300);
                } else {
                    d.Xy(10, 0, 0).R(40, 200).R(41, 100).R(12, 50).R(22, 5).R(45, 100);
                }
            }
        };
        Dxf d;
        d.Header(u"AC1015");
        d.Section(u"TABLES").Table(u"BLOCK_RECORD");
        for (int k = 0; k < n; ++k) d.P(0, u"BLOCK_RECORD").P(5, rec(k)).P(2, blockName(k)).P(340, hex(0x102 + 16 * k));
        d.EndTable().End();
        d.Section(u"BLOCKS");
        for (int k = 0; k < n; ++k) {
            d.P(0, u"BLOCK").P(5, hex(0x101 + 16 * k)).P(330, rec(k)).P(8, u"0").P(2, blockName(k)).I(70, 0);
            d.Xy(10, 0, 0).P(3, blockName(k));
            if (k >= 2) sheet(d, k, false);
            d.P(0, u"ENDBLK").P(8, u"0");
        }
        d.End();
        d.Section(u"ENTITIES");
        for (int i = 0; i < lines; ++i) d.Line(u"M", i, 0, i, 10);
        if (n > 1) sheet(d, 1, true);
        d.End();
        d.Section(u"OBJECTS");
        for (int k = 0; k < n; ++k) {
            d.P(0, u"LAYOUT").P(5, hex(0x102 + 16 * k)).P(100, u"AcDbPlotSettings").P(1, u"").P(100, u"AcDbLayout");
            d.P(1, k == 0 ? std::u16string(u"Model") : u"L" + Utf8BytesToStr(std::to_string(k))).I(70, 1);
            d.P(330, rec(k));
        }
        d.End().Eof();
        return d;
    }

    fs::path Write(const Dxf& d)
    {
        const fs::path src = dir / "in" / "drawing.dxf";
        WriteBytes(src, d.Cp932());
        return src;
    }

    std::set<std::string> OutNames()
    {
        std::set<std::string> r;
        for (const auto& e : fs::directory_iterator(out)) r.insert(e.path().filename().string());
        return r;
    }

    fs::path dst = out / "drawing.jww";
};

TEST_F(ConversionBounds, AllSheetsShareOneWorkBudget)
{
    // The work of model space alone, and of model space and one sheet.
    auto cost = [&](int layouts) {
        for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
        form.PaperWorkBudget = 1'000'000;
        form.Proc(Write(Layouts(layouts, 60)), dst);
        return 1'000'000 - form.RunWorkLeft();
    };
    const long long model = cost(0);
    const long long perSheet = cost(1) - model;
    ASSERT_GE(model, 60);
    ASSERT_GE(perSheet, 60);
    // Each sheet alone fits the budget; together they do not. The sheets
    // first in layout order are written, the one that ran out and those
    // after it are left out, and the run says so.
    for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
    form.PaperWorkBudget = model + perSheet * 5 / 2;
    EXPECT_EQ(form.FormShow({Write(Layouts(4, 60)), dst}), kExitSheetsLeftOut);
    EXPECT_EQ(OutNames(), (std::set<std::string>{"drawing.jww", "drawing_L1.jww", "drawing_L2.jww"}));
    EXPECT_EQ(form.SheetsLeftOut(), 2);
    EXPECT_EQ(form.FailLine, "BrevantonSub: 2 sheet drawings left out (at most 255 per conversion, all within one "
                             "work budget): " + dst.string());

    // A drawing made alone still has the whole budget, whatever a
    // conversion spent before.
    for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
    form.PaperWorkBudget = 1'000'000;
    EXPECT_EQ(form.FormShow({Write(Layouts(4, 60)), dst}), kExitConverted);
    EXPECT_EQ(OutNames().size(), 5u);
    EXPECT_EQ(form.SheetsLeftOut(), 0);
}

TEST_F(ConversionBounds, SheetsPastTheCapAreLeftOutAndSaid)
{
    form.SheetDrawingCap = 3;
    EXPECT_EQ(form.FormShow({Write(Layouts(5, 2)), dst}), kExitSheetsLeftOut);
    EXPECT_EQ(OutNames(),
              (std::set<std::string>{"drawing.jww", "drawing_L1.jww", "drawing_L2.jww", "drawing_L3.jww"}));
    EXPECT_EQ(form.SheetsLeftOut(), 2);
    EXPECT_NE(form.FailLine.find("2 sheet drawings left out (at most 3 per conversion"), std::string::npos)
        << form.FailLine;
}

TEST_F(ConversionBounds, NoDrawingIsWrittenToADiskWithoutRoomForIt)
{
    const fs::path src = Write(Layouts(2, 20));
    std::vector<fs::path> asked;
    form.FreeBytes = [&](const fs::path& folder) -> std::optional<std::uint64_t> {
        asked.push_back(folder);
        return 100;
    };
    EXPECT_EQ(form.FormShow({src, dst}), kExitCannotWrite);
    EXPECT_TRUE(OutNames().empty());
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), out);

    // Room for the model drawing only: it is written, the sheets are not,
    // and the run still says that it could not write everything.
    form.FreeBytes = [&](const fs::path&) -> std::optional<std::uint64_t> {
        return OutNames().empty() ? std::optional<std::uint64_t>(std::uint64_t{1} << 40) : std::uint64_t{100};
    };
    EXPECT_EQ(form.FormShow({src, dst}), kExitCannotWrite);
    EXPECT_EQ(OutNames(), std::set<std::string>{"drawing.jww"});
}

// The program itself, with sheets on: the layouts past the cap are left out,
// the run ends with code 14 and one line on stderr says how many.
TEST_F(ConversionBounds, TheProgramEndsWithItsCodeAndItsLineForSheetsLeftOut)
{
    std::vector<std::u16string> settings = DefaultSettingsLines();
    settings.at(38) = u"0";  // not model space only
    WriteUtf8Lines(prog / "Brevanton.dat", settings);
    const fs::path exe = prog / "BrevantonSub";
    fs::copy_file(BREVANTON_SUB_EXE, exe);
    const fs::path src = Write(Layouts(kMaxSheetDrawings + 2, 1));
    const testprog::TProgramOutput r = testprog::RunProgramOutput(exe, {src.string(), dst.string()}, dir.path());
    EXPECT_EQ(r.code, kExitSheetsLeftOut);
    EXPECT_EQ(r.err, "BrevantonSub: 2 sheet drawings left out (at most 255 per conversion, all within one work "
                     "budget): " + dst.string() + "\n");
    EXPECT_EQ(OutNames().size(), 1u + kMaxSheetDrawings);
    EXPECT_TRUE(fs::exists(out / "drawing_L255.jww"));
    EXPECT_FALSE(fs::exists(out / "drawing_L256.jww"));
}

}  // namespace
