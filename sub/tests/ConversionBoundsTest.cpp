// What one input may make a conversion write: the sheets of all layouts share
// one work budget, the number of sheet drawings has a cap (the rest are left
// out and said), and no drawing is written to a disk without room for it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <numbers>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "common/Encoding.h"
#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "sub/LeftOutNote.h"
#include "sub/tests/AllocationLimit.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"
#include "common/tests/FileBytes.h"
#include "platform/tests/CpuSeconds.h"
#include "platform/tests/FileSizeLimit.h"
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

    // What a sheet of Layouts holds besides its viewports (owner: the block
    // record of the sheet whose entities lie among the model's, empty for
    // one with a block of its own), and the further blocks.
    using SheetBody = std::function<void(Dxf&, const std::u16string& owner)>;
    using MoreBlocks = std::function<void(Dxf&)>;

    // A drawing of `lines` model lines and `layouts` layouts L1, L2 ...
    // besides the model's, each sheet with a viewport that shows all lines.
    static Dxf Layouts(int layouts, int lines, const SheetBody& body = {}, const MoreBlocks& more = {})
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
            if (body) body(d, flagged ? rec(k) : std::u16string());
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
        if (more) more(d);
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

    // Block name holding one LWPOLYLINE of n vertices, each bulged: n - 1
    // arcs wherever it is drawn.
    static void PolylineBlock(Dxf& d, const std::u16string& name, int n)
    {
        d.P(0, u"BLOCK").P(8, u"0").P(2, name).I(70, 0).Xy(10, 0, 0).P(3, name);
        d.P(0, u"LWPOLYLINE").P(100, u"AcDbEntity").P(8, u"0").P(100, u"AcDbPolyline").I(90, n).I(70, 0);
        for (int i = 0; i < n; ++i) d.R(10, i).R(20, i % 2).R(42, 0.5);
        d.P(0, u"ENDBLK").P(8, u"0");
    }

    // An INSERT of block name at (x, 0) as an array of cols x rows cells,
    // with colour col (256: by layer); owner as for SheetBody.
    static void Insert(Dxf& d, const std::u16string& owner, const std::u16string& name, int cols, int rows,
                       int col = 256, double x = 0)
    {
        d.P(0, u"INSERT");
        if (!owner.empty()) d.P(330, owner);
        d.P(100, u"AcDbEntity");
        if (!owner.empty()) d.I(67, 1);
        d.P(8, u"0");
        if (col != 256) d.I(62, col);
        d.P(100, u"AcDbBlockReference").P(2, name).Xy(10, x, 0);
        if (cols > 1 || rows > 1) d.I(70, cols).I(71, rows).R(44, 1000).R(45, 50);
    }

    std::uint64_t OutBytes()
    {
        std::uint64_t n = 0;
        for (const auto& e : fs::directory_iterator(out)) n += fs::file_size(e.path());
        return n;
    }

    void ClearOut()
    {
        for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
    }

    fs::path Write(const Dxf& d)
    {
        const fs::path src = dir / "in" / "drawing.dxf";
        WriteBytes(src, d.Cp932());
        return src;
    }

    // A run made under a memory limit: the drawing `whole` made without one,
    // or nothing written (no temporary file either), with code 1 and its
    // line; counted in same or refused.
    void ExpectRightOrNotWritten(int code, const std::string& whole, int& same, int& refused)
    {
        if (code == kExitConverted) {
            ++same;
            EXPECT_TRUE(filebytes::ReadBytes(dst) == whole) << "written, but not as without a limit";
        } else {
            ++refused;
            EXPECT_EQ(code, kExitNotWritten);
            EXPECT_TRUE(OutNames().empty());
            EXPECT_TRUE(form.FailLine.starts_with("BrevantonSub: not enough memory")) << form.FailLine;
        }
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
    EXPECT_EQ(form.FailLine, "BrevantonSub: 2 sheet drawings left out (at most 255 per conversion, each with at "
                             "most 1000000 block uses, all within one work budget and 1073741824 bytes of "
                             "output): " + dst.string());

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

// While the sheets are made the list names, besides those written, the
// layouts not yet begun, so that a run that dies on its way leaves them
// named; under a cap only as many as may still be made are named. A run
// stopped by the cancel file or by an error no step handles leaves the
// sheet it was making and the later ones listed; one that ends by itself
// lists none.
TEST_F(ConversionBounds, TheListNamesTheSheetsNotYetBegun)
{
    const fs::path src = Write(Layouts(5, 2));
    const auto listOf = [](int written, int from, int toCome, int named) {
        std::string list = "\xEF\xBB\xBF";
        for (int k = 1; k <= written; ++k) list += "drawing_L" + std::to_string(k) + ".jww\r\n";
        if (toCome > 0) list += "/sheets-to-come/" + std::to_string(toCome) + "\r\n";
        for (int k = from; k < from + named; ++k) list += "/sheet-to-come/L" + std::to_string(k) + "\r\n";
        return list;
    };
    // The list as each sheet begins.
    std::vector<std::string> atSheets;
    std::function<void(int)> atSheet;
    form.ProgressObserver = [&](const std::u16string& text) {
        if (!text.ends_with(u"] Reading") || text.starts_with(u"[MODEL")) return;
        atSheets.push_back(filebytes::ReadBytes(prog / kSheetListFile));
        if (atSheet) atSheet(static_cast<int>(atSheets.size()));
    };
    ASSERT_EQ(form.FormShow({src, dst}), kExitConverted);
    ASSERT_EQ(atSheets.size(), 5u);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(atSheets[static_cast<std::size_t>(k - 1)], listOf(k - 1, k, 6 - k, 6 - k)) << k;
    EXPECT_EQ(filebytes::ReadBytes(prog / kSheetListFile), listOf(5, 0, 0, 0));

    // Under a cap of 3 the two past it are counted, not named.
    ClearOut();
    atSheets.clear();
    form.SheetDrawingCap = 3;
    ASSERT_EQ(form.FormShow({src, dst}), kExitSheetsLeftOut);
    ASSERT_EQ(atSheets.size(), 3u);
    EXPECT_EQ(atSheets[0], listOf(0, 1, 5, 3));
    EXPECT_EQ(atSheets[2], listOf(2, 3, 3, 1));
    EXPECT_EQ(filebytes::ReadBytes(prog / kSheetListFile), listOf(3, 0, 0, 0) + "/left-out/2\r\n");
    form.SheetDrawingCap = kMaxSheetDrawings;

    // Stopped as the third sheet begins.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel file" : "error");
        ClearOut();
        atSheets.clear();
        atSheet = [&](int k) {
            if (k != 3) return;
            if (cancel) WriteBytes(form.ESCfile, "");
            else throw std::runtime_error("a fault no step handles");
        };
        EXPECT_EQ(form.FormShow({src, dst}), cancel ? kExitCancelled : kExitInternalError);
        fs::remove(form.ESCfile);
        EXPECT_EQ(OutNames(), (std::set<std::string>{"drawing.jww", "drawing_L1.jww", "drawing_L2.jww"}));
        EXPECT_EQ(filebytes::ReadBytes(prog / kSheetListFile), listOf(2, 3, 3, 3));
    }
    atSheet = nullptr;
    form.ProgressObserver = {};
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

// A hatch on a sheet that is then not written is no lack of the run's: its
// note goes with the sheet, while the same sheet written keeps it. A sheet
// whose file name has no room for any of its layout's name has its own
// line, in the list too, not the line of the conversion's bounds.
TEST_F(ConversionBounds, WhatASheetNotWrittenLacksIsNotSaid)
{
    // Lines 0.05 apart across a 10 x 10 square: far more than 10 pieces.
    const auto hatch = [](Dxf& d, const std::u16string& owner) {
        d.P(0, u"HATCH");
        if (!owner.empty()) d.P(330, owner);
        d.P(100, u"AcDbEntity");
        if (!owner.empty()) d.I(67, 1);
        d.P(8, u"0").P(100, u"AcDbHatch").Xy(10, 0, 0).R(210, 0).R(220, 0).R(230, 1);
        d.P(2, u"ANSI31").I(70, 0).I(71, 0).I(91, 1).I(92, 2).I(72, 0).I(73, 1).I(93, 4);
        for (const auto& [px, py] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
            d.R(10, px).R(20, py);
        d.I(97, 0).I(75, 0).I(76, 1).R(52, 0).R(41, 1).I(77, 0).I(78, 1);
        d.R(53, 45).R(43, 0).R(44, 0).R(45, -0.05).R(46, 0.05).I(79, 0).I(98, 0);
    };
    form.HatchMaxN = 10;
    const fs::path src = Write(Layouts(1, 1, hatch));
    EXPECT_EQ(form.FormShow({src, dst}), kExitSheetsLeftOut);
    EXPECT_EQ(OutNames(), (std::set<std::string>{"drawing.jww", "drawing_L1.jww"}));
    EXPECT_EQ(LeftOutNoteText(form.LeftOut),
              "BrevantonSub: 1 hatch cut at the item limit (10 pieces, settings line 41)\n");

    // No room on the disk for the sheet: the run names the sheet, and
    // nothing of its hatch.
    for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
    form.FreeBytes = [&](const fs::path&) -> std::optional<std::uint64_t> {
        return OutNames().empty() ? std::optional<std::uint64_t>(std::uint64_t{1} << 40) : std::uint64_t{100};
    };
    EXPECT_EQ(form.FormShow({src, dst}), kExitCannotWrite);
    EXPECT_EQ(OutNames(), std::set<std::string>{"drawing.jww"});
    EXPECT_EQ(form.LeftOut.limitHatches, 0);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "");
    form.FreeBytes = {};

    // A result whose "~N" leaves no byte for "L1": each sheet is left out,
    // said as such, and so is the hatch of none.
    for (const auto& e : fs::directory_iterator(out)) fs::remove(e.path());
    const fs::path numbered = out / ("a~" + std::string(248, '7') + ".jww");
    ASSERT_EQ(numbered.filename().string().size(), 254u);
    EXPECT_EQ(form.FormShow({Write(Layouts(2, 1, hatch)), numbered}), kExitSheetsLeftOut);
    EXPECT_EQ(OutNames(), std::set<std::string>{numbered.filename().string()});
    EXPECT_EQ(form.FailLine, "BrevantonSub: 2 layouts left out (no room for the layout's name in a sheet file name "
                             "of 255 bytes): " + numbered.string());
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "");
    EXPECT_EQ(filebytes::ReadBytes(prog / kSheetListFile), "\xEF\xBB\xBF/left-out-no-name/2\r\n");
}

// Layouts L1 ... L5 (L1 the paper layout), the large ones drawing a 5 x 5
// array of 60 bulged vertices, the rest their viewports only, onto a disk
// that fills as the run writes: room for the model, L1 and L2 less a byte.
// A large sheet the disk has no room for is named (the run's line, the
// list), and every later sheet is judged on its own: the small ones fit
// and are written, a large one does not and is named too.
TEST_F(ConversionBounds, EachSheetAfterOneTheDiskHasNoRoomForIsJudgedOnItsOwn)
{
    struct Case {
        const char* large;  // the layouts drawn large, by number
        std::vector<std::string> written;  // the sheets, in the list's order
        std::vector<std::string> refused;
    };
    const Case cases[] = {
        {"2", {"drawing_L1.jww", "drawing_L3.jww", "drawing_L4.jww", "drawing_L5.jww"}, {"drawing_L2.jww"}},
        {"24", {"drawing_L1.jww", "drawing_L3.jww", "drawing_L5.jww"}, {"drawing_L2.jww", "drawing_L4.jww"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.large);
        // The bodies come in the order L2 ... L5, L1.
        int body = 0;
        const SheetBody sheets = [&](Dxf& d, const std::u16string& owner) {
            const char layout = "23451"[body++];
            if (std::string_view(c.large).find(layout) != std::string_view::npos) Insert(d, owner, u"P", 5, 5);
        };
        const fs::path src = Write(Layouts(5, 1, sheets, [](Dxf& d) { PolylineBlock(d, u"P", 60); }));
        ClearOut();
        form.FreeBytes = {};
        ASSERT_EQ(form.FormShow({src, dst}), kExitConverted);
        const std::uint64_t room = fs::file_size(dst) + fs::file_size(out / "drawing_L1.jww") +
                                   fs::file_size(out / "drawing_L2.jww") - 1;
        std::uint64_t small = 0;
        for (const char* k : {"3", "5"}) small += fs::file_size(out / ("drawing_L" + std::string(k) + ".jww"));
        ASSERT_LT(small + fs::file_size(out / "drawing_L4.jww") * (c.large[1] ? 0 : 1),
                  fs::file_size(out / "drawing_L2.jww"));

        ClearOut();
        form.FreeBytes = [&](const fs::path&) -> std::optional<std::uint64_t> {
            return kDiskRoomMargin + room - std::min(room, OutBytes());
        };
        EXPECT_EQ(form.FormShow({src, dst}), kExitCannotWrite);
        std::set<std::string> names{"drawing.jww"};
        names.insert(c.written.begin(), c.written.end());
        EXPECT_EQ(OutNames(), names);
        std::string lines;
        std::string list = "\xEF\xBB\xBF";
        for (const std::string& name : c.written) list += name + "\r\n";
        for (const std::string& name : c.refused) {
            lines += (lines.empty() ? "" : "\n") + std::string("BrevantonSub: not enough room on the disk for this file: ") +
                     (out / name).string();
            list += "/not-written/" + name + "\r\n";
        }
        EXPECT_EQ(form.FailLine, lines);
        EXPECT_EQ(filebytes::ReadBytes(prog / kSheetListFile), list);
    }
    form.FreeBytes = {};
}

// Each sheet draws a polyline of 60 bulged vertices through a 5 x 5 array:
// one use counts little work but draws 59 arcs. The bytes all drawings
// write together are bounded: the sheets that fit are written, the one that
// would not is given up as soon as what it holds is past the bytes left (its
// work shows it stopped early), and it and every later sheet are left out
// and said.
TEST_F(ConversionBounds, AllDrawingsShareOneAllowanceOfBytes)
{
    const SheetBody array = [](Dxf& d, const std::u16string& owner) { Insert(d, owner, u"P", 5, 5); };
    const MoreBlocks block = [](Dxf& d) { PolylineBlock(d, u"P", 60); };
    const fs::path src = Write(Layouts(4, 1, array, block));
    form.PaperWorkBudget = 1'000'000;
    ASSERT_EQ(form.FormShow({src, dst}), kExitConverted);
    ASSERT_EQ(OutNames().size(), 5u);
    const std::uint64_t model = fs::file_size(dst);
    const std::uint64_t sheet = fs::file_size(out / "drawing_L1.jww");
    ASSERT_GT(sheet, 25u * 59 * 77);  // 25 uses of 59 arcs of 77 bytes each
    EXPECT_EQ(form.RunBytesWritten(), OutBytes());
    const long long all = 1'000'000 - form.RunWorkLeft();
    const long long perSheet = (all - static_cast<long long>(5)) / 4;

    // Room for the model, two sheets and half of the third: the DXF file is
    // small enough that the floor is what counts.
    ClearOut();
    const std::uint64_t cap = model + 2 * sheet + sheet / 2;
    ASSERT_GT(cap, kOutputBytesPerDxfByte * fs::file_size(src));
    form.OutputBytesFloor = cap;
    EXPECT_EQ(form.FormShow({src, dst}), kExitSheetsLeftOut);
    EXPECT_EQ(OutNames(), (std::set<std::string>{"drawing.jww", "drawing_L1.jww", "drawing_L2.jww"}));
    EXPECT_LE(OutBytes(), cap);
    EXPECT_EQ(form.RunBytesWritten(), OutBytes());
    EXPECT_EQ(form.SheetsLeftOut(), 2);
    EXPECT_EQ(form.FailLine, "BrevantonSub: 2 sheet drawings left out (at most 255 per conversion, each with at "
                             "most 1000000 block uses, all within one work budget and " + std::to_string(cap) +
                             " bytes of output): " + dst.string());
    const long long spent = 1'000'000 - form.RunWorkLeft();
    EXPECT_LT(spent, all - perSheet - perSheet / 4);
}

// One block holding a text of 30,000 characters, inserted on a layout as a
// 300 x 300 array: 2.7 GB of text if every use were made. The sheet's texts
// count what they write, so the sheet stops being made near the bytes it may
// write (a small allowance here), with its memory and time near what those
// bytes take; counted as empty strings, the array filled gigabytes for
// minutes before the sheet was found too large. The conversion runs in a
// child, whose peak memory and processor time the parent reads; a limit on
// its processor time ends it should it run away.
TEST_F(ConversionBounds, ATextArrayStopsNearTheBytesItMayWrite)
{
    constexpr std::uint64_t kCap = std::uint64_t{16} << 20;
    constexpr long kPeakBytes = 3'000'000'000;
    constexpr double kCpuSeconds = 60;
    const std::u16string text(30'000, u'x');
    const SheetBody array = [](Dxf& d, const std::u16string& owner) { Insert(d, owner, u"T", 300, 300); };
    const MoreBlocks block = [&text](Dxf& d) {
        d.P(0, u"BLOCK").P(8, u"0").P(2, u"T").I(70, 0).Xy(10, 0, 0).P(3, u"T");
        d.Text(u"0", 0, 0, 2.5, text);
        d.P(0, u"ENDBLK").P(8, u"0");
    };
    const fs::path src = Write(Layouts(1, 1, array, block));
    ASSERT_GT(kCap, kOutputBytesPerDxfByte * fs::file_size(src));
    form.OutputBytesFloor = kCap;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const rlimit cpu{static_cast<rlim_t>(kCpuSeconds) + 1, static_cast<rlim_t>(kCpuSeconds) + 2};
        setrlimit(RLIMIT_CPU, &cpu);
        _exit(form.FormShow({src, dst}));
    }
    int status = 0;
    rusage use{};
    ASSERT_EQ(wait4(pid, &status, 0, &use), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kExitSheetsLeftOut);
    EXPECT_EQ(OutNames(), std::set<std::string>{"drawing.jww"});
    EXPECT_LT(use.ru_maxrss, kPeakBytes / 1024);
    const double cpu = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                       static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
    EXPECT_LT(cpu, kCpuSeconds);
}

// Model space draws a block once per set of attributes it is inserted
// with: 80 colours make 80 definitions of 59 arcs each. A model drawing
// past the bytes is given up early and not written; the run fails with
// code 1 and its line.
TEST_F(ConversionBounds, AModelDrawingPastTheBytesIsNotWritten)
{
    form.cb5 = true;
    Dxf d;
    d.Header(u"AC1009").Section(u"BLOCKS");
    PolylineBlock(d, u"P", 60);
    d.End().Section(u"ENTITIES");
    for (int c = 1; c <= 80; ++c) Insert(d, u"", u"P", 1, 1, c);
    d.End().Eof();
    const fs::path src = Write(d);
    ASSERT_EQ(form.FormShow({src, dst}), kExitConverted);
    const std::uint64_t whole = fs::file_size(dst);
    ASSERT_GT(whole, 80u * 59 * 77);

    ClearOut();
    const std::uint64_t cap = whole / 2;
    ASSERT_GT(cap, kOutputBytesPerDxfByte * fs::file_size(src));
    form.OutputBytesFloor = cap;
    form.PaperWorkBudget = 1'000'000;
    EXPECT_EQ(form.FormShow({src, dst}), kExitNotWritten);
    EXPECT_TRUE(OutNames().empty());
    EXPECT_EQ(form.FailLine, "BrevantonSub: drawing larger than the " + std::to_string(cap) +
                                 " bytes one conversion may write: " + dst.string());
    // Its records were made only until they took more than the bytes.
    EXPECT_LT(1'000'000 - form.RunWorkLeft(), static_cast<long long>(cap / 49 + 59));

    // Just enough: written.
    form.OutputBytesFloor = whole;
    EXPECT_EQ(form.FormShow({src, dst}), kExitConverted);
    EXPECT_EQ(fs::file_size(dst), whole);
}

// Blocks nested three deep, 20 uses each, on a layout: 8,421 uses, more
// than the sheet's tree may hold. The sheet would be drawn in part; it is
// left out and said, not written short (or empty).
TEST_F(ConversionBounds, ASheetWithMoreBlockUsesThanItsTreeHoldsIsLeftOut)
{
    const SheetBody top = [](Dxf& d, const std::u16string& owner) { Insert(d, owner, u"B3", 1, 1); };
    const MoreBlocks nested = [](Dxf& d) {
        d.P(0, u"BLOCK").P(8, u"0").P(2, u"B0").I(70, 0).Xy(10, 0, 0).P(3, u"B0");
        d.Line(u"0", 0, 0, 1, 1);
        d.P(0, u"ENDBLK").P(8, u"0");
        for (int level = 1; level <= 3; ++level) {
            const std::u16string name = u"B" + std::u16string(1, static_cast<char16_t>(u'0' + level));
            const std::u16string inner = u"B" + std::u16string(1, static_cast<char16_t>(u'0' + level - 1));
            d.P(0, u"BLOCK").P(8, u"0").P(2, name).I(70, 0).Xy(10, 0, 0).P(3, name);
            for (int i = 0; i < 20; ++i) Insert(d, u"", inner, 1, 1, 256, 2 * i);
            d.P(0, u"ENDBLK").P(8, u"0");
        }
    };
    const fs::path src = Write(Layouts(1, 1, top, nested));
    form.BlockTreeNodeCap = 10'000;
    ASSERT_EQ(form.FormShow({src, dst}), kExitConverted);
    EXPECT_EQ(OutNames(), (std::set<std::string>{"drawing.jww", "drawing_L1.jww"}));

    ClearOut();
    form.BlockTreeNodeCap = 1'000;
    EXPECT_EQ(form.FormShow({src, dst}), kExitSheetsLeftOut);
    EXPECT_EQ(OutNames(), std::set<std::string>{"drawing.jww"});
    EXPECT_EQ(form.SheetsLeftOut(), 1);
    EXPECT_NE(form.FailLine.find("1 sheet drawings left out"), std::string::npos) << form.FailLine;
}

// A sheet with more block uses than its tree may hold is left out alone:
// the sheets after it are made, whether it comes first or between two.
// Its own bound is not the conversion's work budget. The bodies are
// written for L2, L3, then the paper layout L1, which comes first.
TEST_F(ConversionBounds, TheSheetsAfterOneWithTooManyBlockUsesAreMade)
{
    struct Case {
        const char* name;
        int large;  // the body (in the order written) that holds 1600 uses
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"the first sheet", 2, {"drawing.jww", "drawing_L2.jww", "drawing_L3.jww"}},
        {"a middle sheet", 0, {"drawing.jww", "drawing_L1.jww", "drawing_L3.jww"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int body = 0;
        const SheetBody sheet = [&](Dxf& d, const std::u16string& owner) {
            if (body++ == c.large) Insert(d, owner, u"T", 40, 40);
            else Insert(d, owner, u"T", 2, 2);
        };
        const MoreBlocks t = [](Dxf& d) {
            d.P(0, u"BLOCK").P(8, u"0").P(2, u"T").I(70, 0).Xy(10, 0, 0).P(3, u"T");
            d.Line(u"0", 0, 0, 1, 1);
            d.P(0, u"ENDBLK").P(8, u"0");
        };
        const fs::path src = Write(Layouts(3, 1, sheet, t));
        ClearOut();
        form.BlockTreeNodeCap = 1'000;
        EXPECT_EQ(form.FormShow({src, dst}), kExitSheetsLeftOut);
        EXPECT_EQ(OutNames(), c.names);
        EXPECT_EQ(form.SheetsLeftOut(), 1);
        EXPECT_NE(form.FailLine.find("1 sheet drawings left out (at most 255 per conversion, each with at most 1000 "
                                     "block uses"),
                  std::string::npos)
            << form.FailLine;
    }
}

// A sheet that memory runs out for, whether it is thrown out of the making
// or an add finds no room for its record, is not written short: it is left
// out (code 14, said as memory), while the sheets before it stay and the
// next is tried afresh. A model drawing that lacks records is not written
// at all (code 1), nor is anything beside it. The file names of the three
// sheets: L1 is the paper layout, then L2 and L3.
TEST_F(ConversionBounds, ASheetMemoryRanOutForIsLeftOutAndTheNextTried)
{
    const fs::path src = Write(Layouts(3, 20));
    std::u16string at;
    std::function<void()> fault;
    form.ProgressObserver = [&](const std::u16string& text) {
        if (text.starts_with(at)) fault();
    };
    const std::function<void()> thrown = [] { throw std::bad_alloc(); };
    const std::function<void()> refused = [&] { form.JWW1->AddRefused = true; };
    struct Case {
        const char* name;
        std::u16string at;
        const std::function<void()>& fault;
        int code;
        std::set<std::string> names;
        std::string line;
    };
    const std::string oneLeftOut = "BrevantonSub: 1 sheet drawings left out (not enough memory): " + dst.string();
    const Case cases[] = {
        {"thrown in L2", u"[LAYOUT SPACE(3/4)] Reading", thrown, kExitSheetsLeftOut,
         {"drawing.jww", "drawing_L1.jww", "drawing_L3.jww"}, oneLeftOut},
        {"refused in L2", u"[LAYOUT SPACE(3/4)] DATA MAKING", refused, kExitSheetsLeftOut,
         {"drawing.jww", "drawing_L1.jww", "drawing_L3.jww"}, oneLeftOut},
        {"refused in L3", u"[LAYOUT SPACE(4/4)] DATA MAKING", refused, kExitSheetsLeftOut,
         {"drawing.jww", "drawing_L1.jww", "drawing_L2.jww"}, oneLeftOut},
        {"refused in the model", u"[MODEL SPACE] DATA MAKING", refused, kExitNotWritten, {},
         "BrevantonSub: not enough memory for this drawing: " + dst.string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearOut();
        at = c.at;
        fault = c.fault;
        EXPECT_EQ(form.FormShow({src, dst}), c.code);
        EXPECT_EQ(OutNames(), c.names);  // no temporary file either
        EXPECT_EQ(form.FailLine, c.line);
        EXPECT_EQ(form.JWW1->n1(), 0);
        EXPECT_FALSE(form.JWW1->AddRefused);
    }
}

// A sheet past the bytes it may write is judged as it is drawn, and left
// out without being finished: its lists are not trimmed into blocks of
// their own size, which would hold every record twice (the peak of such a
// sheet). Here 60 uses of a block of 999 arcs pass a bound of 4 MB at about
// 54,000 arcs, held in a list of 64,000.
TEST_F(ConversionBounds, ASheetPastTheBytesIsLeftOutWithoutHoldingItsRecordsTwice)
{
    constexpr std::uint64_t kCap = std::uint64_t{4} << 20;
    const SheetBody array = [](Dxf& d, const std::u16string& owner) { Insert(d, owner, u"P", 60, 1); };
    const MoreBlocks block = [](Dxf& d) { PolylineBlock(d, u"P", 1000); };
    const fs::path src = Write(Layouts(1, 1, array, block));
    ASSERT_GT(kCap, kOutputBytesPerDxfByte * fs::file_size(src));
    form.OutputBytesFloor = kCap;
    std::size_t start = 0;
    form.ProgressObserver = [&](const std::u16string& text) {
        if (text == u"[PAPER SPACE] Reading") {
            start = testmem::HeldBytes();
            testmem::ResetPeak();
        }
    };
    EXPECT_EQ(form.FormShow({src, dst}), kExitSheetsLeftOut);
    EXPECT_EQ(OutNames(), std::set<std::string>{"drawing.jww"});
    ASSERT_GT(start, 0u);
    // The arc list of 64,000 entries and its draw order, and the half-size
    // list it grew from while it moved; trimmed, another 54,000 arcs.
    const std::size_t held = testmem::PeakBytes() - start;
    EXPECT_LT(held, kCap * 9 / 4) << held;
}

// A sheet that memory is refused for ends at once: no later record asks
// again for the block just refused, which under a limit made every later
// arc cost a refused request for hundreds of megabytes.
TEST_F(ConversionBounds, ASheetEndsAtTheFirstRefusalOfMemory)
{
    const SheetBody array = [](Dxf& d, const std::u16string& owner) { Insert(d, owner, u"P", 200, 1); };
    const MoreBlocks block = [](Dxf& d) { PolylineBlock(d, u"P", 1000); };
    const fs::path src = Write(Layouts(1, 1, array, block));
    std::size_t refusals = 0;
    std::unique_ptr<testmem::AllocationLimit> limit;
    form.ProgressObserver = [&](const std::u16string& text) {
        if (text == u"[PAPER SPACE] Reading") {
            refusals = testmem::Refusals();
            // Far less than the 200,000 arcs need.
            limit = std::make_unique<testmem::AllocationLimit>(testmem::HeldBytes() + (std::size_t{4} << 20));
        }
    };
    const int code = form.FormShow({src, dst});
    limit.reset();
    EXPECT_EQ(code, kExitSheetsLeftOut);
    EXPECT_EQ(OutNames(), std::set<std::string>{"drawing.jww"});
    EXPECT_EQ(form.FailLine, "BrevantonSub: 1 sheet drawings left out (not enough memory): " + dst.string());
    const std::size_t refused = testmem::Refusals() - refusals;
    EXPECT_GE(refused, 1u);
    EXPECT_LE(refused, 3u);
}

// A sheet whose file the disk refuses (here a file-size limit, as for a
// folder without permission) is not "converted": the run ends with code 12
// naming it, after the later sheets that fit were written.
TEST_F(ConversionBounds, ASheetThatCannotBeWrittenEndsTheRunWithItsLine)
{
    // L1 and L3 draw a 5 x 5 array of 60 bulged vertices, L2 nothing more
    // (the blocks of L2 and L3 come before the paper layout L1's entities).
    int sheets = 0;
    const SheetBody body = [&sheets](Dxf& d, const std::u16string& owner) {
        if (sheets++ != 0) Insert(d, owner, u"P", 5, 5);
    };
    const fs::path src = Write(Layouts(3, 1, body, [](Dxf& d) { PolylineBlock(d, u"P", 60); }));
    ASSERT_EQ(form.FormShow({src, dst}), kExitConverted);
    const std::uint64_t small = std::max(fs::file_size(dst), fs::file_size(out / "drawing_L2.jww"));
    const std::uint64_t large = std::min(fs::file_size(out / "drawing_L1.jww"), fs::file_size(out / "drawing_L3.jww"));
    ASSERT_LT(small + 4096, large);

    ClearOut();
    int code = 0;
    {
        FileSizeLimit limit(small + 4096);
        code = form.FormShow({src, dst});
    }
    EXPECT_EQ(code, kExitCannotWrite);
    EXPECT_EQ(OutNames(), (std::set<std::string>{"drawing.jww", "drawing_L2.jww"}));
    EXPECT_EQ(form.FailLine, "BrevantonSub: cannot write 2 sheet drawings (no room, no permission or a file-size "
                             "limit), the first: " + (out / "drawing_L1.jww").string());
}

// A chain of blocks C0 ... C(depth - 1), each drawing one line on layer
// "CHAIN" at x = k and using the next, inserted on both sheets (or, with
// onSheet false, in model space, which both sheets' viewports show). The
// tree reaches 64 levels: a sheet draws the lines within them, and when the
// chain goes deeper the run says so, whether the sheet's tree or the
// model's was cut. Model space itself keeps the whole chain as nested
// block definitions.
TEST_F(ConversionBounds, BlocksNestedPastTheTreesDepthAreDrawnToItAndSaid)
{
    int depth = 0;
    const MoreBlocks chain = [&depth](Dxf& d) {
        auto name = [](int k) { return u"C" + Utf8BytesToStr(std::to_string(k)); };
        for (int k = 0; k < depth; ++k) {
            d.P(0, u"BLOCK").P(8, u"0").P(2, name(k)).I(70, 0).Xy(10, 0, 0).P(3, name(k));
            d.Line(u"CHAIN", k, 20, k, 30);
            if (k + 1 < depth) Insert(d, u"", name(k + 1), 1, 1);
            d.P(0, u"ENDBLK").P(8, u"0");
        }
    };
    const SheetBody sheet = [](Dxf& d, const std::u16string& owner) { Insert(d, owner, u"C0", 1, 1); };
    // Called once in the entities (owner given), once in the blocks.
    const SheetBody model = [](Dxf& d, const std::u16string& owner) {
        if (!owner.empty()) Insert(d, u"", u"C0", 1, 1);
    };
    auto chainLines = [](const jwwtest::JwwWalk& w) {
        int n = 0;
        for (const TEntJwwLine& l : Records<TEntJwwLine>(w)) {
            n += w.doc.EntLay[static_cast<std::size_t>(l.att.nGLayer * 16 + l.att.nLayer)].aStrLayName == u"CHAIN";
        }
        return n;
    };
    for (const bool onSheet : {true, false}) {
        for (const int d : {64, 70}) {
            SCOPED_TRACE(::testing::Message() << (onSheet ? "on the sheets, " : "in model space, ") << d << " deep");
            depth = d;
            ClearOut();
            const int code = form.FormShow({Write(Layouts(2, 1, onSheet ? sheet : model, chain)), dst});
            EXPECT_EQ(code, d > 64 ? kExitSheetsLeftOut : kExitConverted);
            EXPECT_EQ(form.FailLine, d > 64 ? "BrevantonSub: 2 sheet drawings written without the block uses nested "
                                              "more than 64 deep: " + dst.string()
                                            : "");
            EXPECT_EQ(form.SheetsLeftOut(), 0);
            for (const char* name : {"drawing_L1.jww", "drawing_L2.jww"}) {
                const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(out / name);
                ASSERT_TRUE(w.ok) << name << ": " << w.error;
                EXPECT_EQ(chainLines(w), 64) << name;
            }
            if (!onSheet) {
                const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(out / "drawing.jww");
                ASSERT_TRUE(w.ok) << w.error;
                EXPECT_EQ(w.blockDefs.size(), static_cast<std::size_t>(d));
                int lines = 0;
                for (const auto& def : w.blockDefs) {
                    for (const auto& o : def.objects) lines += std::holds_alternative<TEntJwwLine>(o.record);
                }
                EXPECT_EQ(lines, d);
            }
        }
    }

    // The program itself: its code and its line on stderr.
    std::vector<std::u16string> settings = DefaultSettingsLines();
    settings.at(38) = u"0";  // not model space only
    WriteUtf8Lines(prog / "Brevanton.dat", settings);
    const fs::path exe = prog / "BrevantonSub";
    fs::copy_file(BREVANTON_SUB_EXE, exe);
    ClearOut();
    depth = 70;
    const fs::path src = Write(Layouts(2, 1, sheet, chain));
    const testprog::TProgramOutput r = testprog::RunProgramOutput(exe, {src.string(), dst.string()}, dir.path());
    EXPECT_EQ(r.code, kExitSheetsLeftOut);
    EXPECT_EQ(r.err, "BrevantonSub: 2 sheet drawings written without the block uses nested more than 64 deep: " +
                         dst.string() + ": " + src.string() + "\n");
    EXPECT_EQ(OutNames(), (std::set<std::string>{"drawing.jww", "drawing_L1.jww", "drawing_L2.jww"}));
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
    EXPECT_EQ(r.err, "BrevantonSub: 2 sheet drawings left out (at most 255 per conversion, each with at most "
                     "1000000 block uses, all within one work budget and 1073741824 bytes of output): " +
                         dst.string() + ": " + src.string() + "\n");
    EXPECT_EQ(OutNames().size(), 1u + kMaxSheetDrawings);
    EXPECT_TRUE(fs::exists(out / "drawing_L255.jww"));
    EXPECT_FALSE(fs::exists(out / "drawing_L256.jww"));
}

// A model drawing of 20,000 uses of one bulged polyline block, made under
// memory limits from a third of what it takes to all of it: wherever memory
// runs out (the reading, the block tree, the extents and the fit to the
// paper, the writing), the drawing is either the very one made without a
// limit or not written at all, with code 1 and its line. Measured through a
// tree that kept only the nodes made before memory ran out, it was written
// at another scale and off centre.
TEST_F(ConversionBounds, AModelDrawingShortOfMemoryIsRightOrNotWritten)
{
    form.cb5 = true;
    Dxf d;
    d.Header(u"AC1015").Section(u"BLOCKS");
    PolylineBlock(d, u"P", 60);
    d.End().Section(u"ENTITIES");
    Insert(d, u"", u"P", 200, 100);
    d.End().Eof();
    const fs::path src = Write(d);
    testmem::ResetPeak();
    const std::size_t before = testmem::HeldBytes();
    ASSERT_EQ(form.FormShow({src, dst}), kExitConverted);
    const std::size_t need = testmem::PeakBytes() - before;
    const std::string whole = filebytes::ReadBytes(dst);
    int same = 0;
    int refused = 0;
    for (int percent = 34; percent <= 100; percent += 3) {
        SCOPED_TRACE(percent);
        ClearOut();
        int code = 0;
        {
            testmem::AllocationLimit limit(testmem::HeldBytes() + need / 100 * percent);
            code = form.FormShow({src, dst});
        }
        ExpectRightOrNotWritten(code, whole, same, refused);
        EXPECT_EQ(form.JWW1->n1(), 0);
    }
    // The limits reach both ways.
    EXPECT_GT(same, 0);
    EXPECT_GT(refused, 0);
}

// A model drawing of many lines, polylines of many vertices, splines and
// hatches, whose reading runs short of memory at one limit after another:
// every record read is kept or the drawing is not written (code 1 and its
// line); none is dropped while the rest is written as if nothing happened.
TEST_F(ConversionBounds, ADrawingWhoseReadingRunsShortOfMemoryIsRightOrNotWritten)
{
    form.cb5 = true;
    Dxf d;
    d.Header(u"AC1015").Section(u"ENTITIES");
    for (int i = 0; i < 500; ++i) d.Line(u"0", i, 0, i, 10);
    for (int k = 0; k < 10; ++k) {
        d.P(0, u"LWPOLYLINE").P(100, u"AcDbEntity").P(8, u"0").P(100, u"AcDbPolyline").I(90, 300).I(70, 0);
        for (int i = 0; i < 300; ++i) d.R(10, i).R(20, k + i % 2);
    }
    for (int k = 0; k < 10; ++k) {
        const int cps = 60;
        d.P(0, u"SPLINE").P(100, u"AcDbEntity").P(8, u"0").P(100, u"AcDbSpline").I(70, 8).I(71, 3);
        d.I(72, cps + 4).I(73, cps).I(74, 0);
        for (int i = 0; i < cps + 4; ++i) d.R(40, std::clamp(i - 3, 0, cps - 3));
        for (int i = 0; i < cps; ++i) d.Xy(10, i, 20 + k + (i % 3));
    }
    // One polyline whose vertices take more than all the rest.
    d.P(0, u"LWPOLYLINE").P(100, u"AcDbEntity").P(8, u"0").P(100, u"AcDbPolyline").I(90, 30000).I(70, 0);
    for (int i = 0; i < 30000; ++i) d.R(10, i).R(20, -10 - i % 2);
    for (int k = 0; k < 5; ++k) {
        d.P(0, u"HATCH").P(100, u"AcDbEntity").P(8, u"0").P(100, u"AcDbHatch").Xy(10, 0, 0);
        d.R(210, 0).R(220, 0).R(230, 1).P(2, u"SOLID").I(70, 1).I(71, 0).I(91, 1);
        d.I(92, 2).I(72, 0).I(73, 1).I(93, 100);
        for (int i = 0; i < 100; ++i) d.R(10, 100 + i).R(20, k * 10 + (i % 2) * 5);
        d.I(97, 0).I(75, 0).I(76, 1).I(98, 0);
    }
    d.End().Eof();
    const fs::path src = Write(d);
    ASSERT_EQ(form.FormShow({src, dst}), kExitConverted);
    const std::string whole = filebytes::ReadBytes(dst);
    // The bytes the reading takes, from the moment it begins.
    std::size_t start = 0;
    std::size_t need = 0;
    form.ProgressObserver = [&](const std::u16string& text) {
        if (text == u"[DXF FILE READING -> Buffer]") {
            start = testmem::HeldBytes();
            testmem::ResetPeak();
        } else if (text == u"[DXF LTYPE TABLE Setting]") {
            need = testmem::PeakBytes() - start;
        }
    };
    ClearOut();
    ASSERT_EQ(form.FormShow({src, dst}), kExitConverted);
    ASSERT_GT(need, 0u);
    int same = 0;
    int refused = 0;
    for (int step = 1; step <= 45; ++step) {
        SCOPED_TRACE(step);
        ClearOut();
        std::optional<testmem::AllocationLimit> limit;
        form.ProgressObserver = [&](const std::u16string& text) {
            if (text == u"[DXF FILE READING -> Buffer]")
                limit.emplace(testmem::HeldBytes() + need / 30 * static_cast<std::size_t>(step));
            else if (text == u"[DXF LTYPE TABLE Setting]")
                limit.reset();
        };
        const int code = form.FormShow({src, dst});
        limit.reset();
        ExpectRightOrNotWritten(code, whole, same, refused);
    }
    form.ProgressObserver = {};
    EXPECT_GT(same, 0);
    EXPECT_GT(refused, 0);
}

// Layouts L1, L2 and L3, each either small (its viewports and a line) or
// large (a million uses of a block, whose tree alone passes the limit), made
// under a limit that holds a small sheet but not a large one. The memory of a sheet that
// memory ran out for is given back: it is left out and said, and the sheet
// after it is tried afresh; only after two in a row are the rest left out.
TEST_F(ConversionBounds, TheSheetsAfterOneMemoryRanOutForAreTried)
{
    struct Case {
        const char* large;  // the layouts drawn large, by number
        std::set<std::string> names;
        int leftOut;
    };
    const Case cases[] = {
        {"1", {"drawing.jww", "drawing_L2.jww", "drawing_L3.jww"}, 1},
        {"2", {"drawing.jww", "drawing_L1.jww", "drawing_L3.jww"}, 1},
        {"12", {"drawing.jww"}, 3},
        {"13", {"drawing.jww", "drawing_L2.jww"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.large);
        // The bodies come in the order L2, L3, L1.
        int body = 0;
        const SheetBody sheets = [&](Dxf& d, const std::u16string& owner) {
            const char layout = "231"[body++];
            if (std::string_view(c.large).find(layout) != std::string_view::npos) Insert(d, owner, u"P", 1000, 1000);
        };
        const fs::path src = Write(Layouts(3, 20, sheets, [](Dxf& d) { PolylineBlock(d, u"P", 60); }));
        ClearOut();
        std::optional<testmem::AllocationLimit> limit;
        form.ProgressObserver = [&](const std::u16string& text) {
            // From the first sheet on, L1 the paper layout.
            if (!limit && text == u"[PAPER SPACE] Reading")
                limit.emplace(testmem::HeldBytes() + (std::size_t{8} << 20));
        };
        const int code = form.FormShow({src, dst});
        limit.reset();
        form.ProgressObserver = {};
        EXPECT_EQ(code, kExitSheetsLeftOut);
        EXPECT_EQ(OutNames(), c.names);
        EXPECT_EQ(form.FailLine, "BrevantonSub: " + std::to_string(c.leftOut) +
                                     " sheet drawings left out (not enough memory): " + dst.string());
    }
}

// A model drawing of 20,000 uses of a bulged polyline block beside three
// small sheets, made under limits from a fifth of what the model takes to
// more than all of it: a run that ends 1 for memory leaves no file at all (neither a
// sheet nor the list naming one), and one that writes the model writes
// every sheet.
TEST_F(ConversionBounds, ARunShortOfMemoryForTheModelLeavesNothingBesideIt)
{
    // The paper layout's body is among the model's entities: there the
    // uses go to the model instead.
    const SheetBody model = [](Dxf& d, const std::u16string& owner) {
        if (!owner.empty()) Insert(d, u"", u"P", 200, 100);
    };
    const fs::path src = Write(Layouts(3, 1, model, [](Dxf& d) { PolylineBlock(d, u"P", 60); }));
    std::size_t start = 0;
    std::size_t need = 0;
    std::optional<std::size_t> limitBytes;
    std::optional<testmem::AllocationLimit> limit;
    form.ProgressObserver = [&](const std::u16string& text) {
        if (text == u"[MODEL SPACE] Reading") {
            start = testmem::HeldBytes();
            testmem::ResetPeak();
            if (limitBytes) limit.emplace(start + *limitBytes);
        } else if (text.starts_with(u"[PAPER SPACE]") && need == 0) {
            need = testmem::PeakBytes() - start;
        }
    };
    ASSERT_EQ(form.FormShow({src, dst}), kExitConverted);
    ASSERT_EQ(OutNames().size(), 4u);
    ASSERT_GT(need, 0u);
    int written = 0;
    int refused = 0;
    for (int percent = 20; percent <= 110; percent += 10) {
        SCOPED_TRACE(percent);
        ClearOut();
        limitBytes = need / 100 * static_cast<std::size_t>(percent);
        const int code = form.FormShow({src, dst});
        limit.reset();
        if (code == kExitNotWritten) {
            ++refused;
            EXPECT_TRUE(OutNames().empty());
            EXPECT_EQ(form.FailLine, "BrevantonSub: not enough memory for this drawing: " + dst.string());
            EXPECT_EQ(filebytes::ReadBytes(prog / kSheetListFile), "\xEF\xBB\xBF");
        } else {
            ++written;
            EXPECT_TRUE(fs::exists(dst));
        }
    }
    form.ProgressObserver = {};
    // The limits reach both ways.
    EXPECT_GT(refused, 0);
    EXPECT_GT(written, 0);
}

// A model line, a sheet of paper space and a picture on it: a run that ends
// early in the picture copy, after both drawings were written, for memory
// (the copy's buffer refused) or for an error no step handled, ends with its
// code and a line naming the destination. The drawings written stay, and the
// list names the sheet with them.
TEST_F(ConversionBounds, ARunEndingEarlyAfterItsDrawingsWereWrittenSaysSo)
{
    WriteBytes(dir / "in" / "plan.png", kPngBytes);
    Dxf d;
    d.Header(u"AC1009").Section(u"ENTITIES");
    d.Line(u"0", 0, 0, 10, 10);
    d.Entity(u"LINE", u"0").I(67, 1).Xy(10, 0, 0).Xy(11, 20, 10);
    d.Entity(u"IMAGE", u"0").I(67, 1).Xy(10, 5, 5).Xy(11, 0.1, 0).Xy(12, 0, 0.1).R(13, 640).R(23, 480).P(340, u"A1");
    d.End();
    d.Section(u"OBJECTS").P(0, u"IMAGEDEF").P(5, u"A1").P(1, u"plan.png").R(10, 640).R(20, 480).End().Eof();
    const fs::path src = Write(d);
    ASSERT_EQ(form.FormShow({src, dst}), kExitConverted);
    ASSERT_EQ(OutNames(), (std::set<std::string>{"drawing.jww", "drawing_Paper.jww", "plan.png"}));
    // The picture it never copied stays named, for the window to say.
    const std::string picture = "/pictures-to-come/1\r\n/picture-to-come/plan.png\r\n";
    struct Case {
        bool memory;  // else an error
        int code;
        std::string line;
        std::string list;
    };
    const Case cases[] = {
        {true, kExitSheetsLeftOut,
         "BrevantonSub: not enough memory to finish the conversion; the drawings written stay, the sheets and "
         "pictures after them are missing: " + dst.string(),
         "drawing_Paper.jww\r\n/ended-no-memory\r\n" + picture},
        {false, kExitInternalError,
         "BrevantonSub: internal error while converting; the drawings written before it stay: " + dst.string(),
         "drawing_Paper.jww\r\n" + picture},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ClearOut();
        std::optional<testmem::AllocationLimit> limit;
        form.ProgressObserver = [&](const std::u16string& text) {
            if (text != u"[IMAGE FILE Copy]") return;
            // Room for the names, not for the copy's buffer.
            if (c.memory)
                limit.emplace(testmem::HeldBytes() + (std::size_t{16} << 10));
            else
                throw std::runtime_error("a fault no step handles");
        };
        const int code = form.FormShow({src, dst});
        limit.reset();
        form.ProgressObserver = {};
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(form.FailLine, c.line);
        EXPECT_EQ(OutNames(), (std::set<std::string>{"drawing.jww", "drawing_Paper.jww"}));
        EXPECT_EQ(filebytes::ReadBytes(prog / kSheetListFile), "\xEF\xBB\xBF" + c.list);
    }
}

// The program itself under an address-space limit (ulimit -v), set in the
// child before it starts: the model drawing of 100,000 uses of a bulged
// polyline block is the one made without a limit or not written, with code
// 1 and its line. A build with AddressSanitizer cannot run under such a
// limit: there the limits set in this process stand in for it (above).
TEST_F(ConversionBounds, TheProgramShortOfAddressSpaceWritesTheDrawingRightOrNotAtAll)
{
    if (kSanitizedBuild) GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
    const fs::path exe = prog / "BrevantonSub";
    fs::copy_file(BREVANTON_SUB_EXE, exe);
    Dxf d;
    d.Header(u"AC1015").Section(u"BLOCKS");
    PolylineBlock(d, u"P", 60);
    d.End().Section(u"ENTITIES");
    Insert(d, u"", u"P", 400, 250);
    d.End().Eof();
    const fs::path src = Write(d);
    auto run = [&](rlim_t limit) {
        ClearOut();
        const fs::path err = dir / "stderr.txt";
        const pid_t pid = fork();
        if (pid == 0) {
            const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0 || dup2(fd, 2) < 0) _exit(127);
            const rlimit as{limit, limit};
            if (limit != RLIM_INFINITY) setrlimit(RLIMIT_AS, &as);
            execl(exe.c_str(), exe.c_str(), src.c_str(), dst.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage use{};
        wait4(pid, &status, 0, &use);
        return std::tuple{WIFEXITED(status) ? WEXITSTATUS(status) : -1, filebytes::ReadBytes(err),
                          static_cast<rlim_t>(use.ru_maxrss) * 1024};
    };
    const auto [code, err, peak] = run(RLIM_INFINITY);
    ASSERT_EQ(code, kExitConverted) << err;
    const std::string whole = filebytes::ReadBytes(dst);
    int same = 0;
    int refused = 0;
    for (rlim_t mib = 40; mib <= 200 && mib << 20 < 2 * peak; mib += 8) {
        SCOPED_TRACE(mib);
        const auto [c, e, p] = run(mib << 20);
        if (c == kExitConverted) {
            ++same;
            EXPECT_TRUE(filebytes::ReadBytes(dst) == whole) << "written, but not as without a limit";
            EXPECT_EQ(e, "");
        } else {
            ++refused;
            EXPECT_EQ(c, kExitNotWritten) << e;
            EXPECT_TRUE(e.starts_with("BrevantonSub: not enough memory")) << e;
            EXPECT_TRUE(OutNames().empty());
        }
    }
    EXPECT_GT(same + refused, 0);
}

}  // namespace

namespace {

// Hatch fills draw on the conversion's work budget: a fill that goes past
// it stops there, the hatches after it get nothing, and the run counts the
// hatches drawn in part in its note and ends 14; with the budget to spare
// the same drawing converts whole with code 0.
class HatchWorkBounds : public subtest::ConvertingFormTest {
protected:
    HatchWorkBounds() : ConvertingFormTest("hatchwork") {}

    fs::path Write(int hatches)
    {
        convtest::Dxf d;
        d.Section(u"ENTITIES");
        for (int i = 0; i < hatches; ++i) {
            const double x = 20.0 * i;
            d.P(0, u"HATCH").P(8, u"0").Xy(10, 0, 0).P(2, u"ANSI31").I(70, 0).I(71, 0).I(91, 1);
            d.I(92, 2).I(72, 0).I(73, 1).I(93, 4);
            for (const auto& [px, py] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
                d.R(10, x + px).R(20, py);
            d.I(97, 0).I(75, 0).I(76, 1).R(52, 0).R(41, 1).I(77, 0).I(78, 1);
            d.R(53, 45).R(43, 0).R(44, 0).R(45, -0.05).R(46, 0.05).I(79, 0).I(98, 0);
        }
        d.End().Eof();
        const fs::path src = dir / "hatches.dxf";
        subtest::WriteBytes(src, d.Cp932());
        return src;
    }
};

// One solid hatch of n square paths, each inside the one before.
fs::path WriteNested(const fs::path& dir, int n)
{
    convtest::Dxf d;
    d.Section(u"ENTITIES");
    d.P(0, u"HATCH").P(8, u"0").Xy(10, 0, 0).P(2, u"SOLID").I(70, 1).I(71, 0).I(91, n);
    for (int k = 0; k < n; ++k) {
        const double a = 0.1 * k;
        const double b = 1000 - 0.1 * k;
        d.I(92, 3).I(72, 0).I(73, 1).I(93, 4);
        for (const auto& [px, py] : {std::pair{a, a}, {b, a}, {b, b}, {a, b}}) d.R(10, px).R(20, py);
        d.I(97, 0);
    }
    d.I(75, 0).I(76, 1).I(98, 0);
    d.End().Eof();
    const fs::path src = dir / "nested.dxf";
    subtest::WriteBytes(src, d.Cp932());
    return src;
}

// Finding which of a hatch's paths lie inside which spends the
// conversion's work too: a budget it exceeds ends it early, and the hatch,
// of which nothing was drawn, is said as left out, not drawn in part.
TEST_F(HatchWorkBounds, AHatchCutInItsNestingIsSaidAsLeftOut)
{
    const fs::path src = WriteNested(dir / "", 1000);
    const fs::path dst = out / "drawing.jww";
    form.PaperWorkBudget = 50'000;
    const double start = ThreadCpuSeconds();
    EXPECT_EQ(form.FormShow({src, dst}), kExitSheetsLeftOut);
    const double cut = ThreadCpuSeconds() - start;
    EXPECT_EQ(form.LeftOut.cutHatches, 0);
    EXPECT_EQ(form.LeftOut.droppedHatches, 1);
    // Said once, in the note, of one hatch.
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "BrevantonSub: 1 hatch left out (past the conversion's work budget)\n");
    EXPECT_EQ(form.FailLine, "");
    EXPECT_LT(cut, kSanitizedBuild ? 3.0 : 1.0) << "seconds of processor time";
}

// An annulus of two edge paths of 600 arc edges each: its nesting went
// past the budget and the hatch gave nothing, said as drawn in part.
TEST_F(HatchWorkBounds, AnAnnulusOfManyArcEdgesIsDrawn)
{
    convtest::Dxf d;
    d.Section(u"ENTITIES");
    d.P(0, u"HATCH").P(8, u"0").Xy(10, 0, 0).P(2, u"SOLID").I(70, 1).I(71, 0).I(91, 2);
    constexpr int kArcs = 600;
    for (const double r : {100.0, 50.0}) {
        d.I(92, 1).I(93, kArcs);
        for (int i = 0; i < kArcs; ++i) {
            const double a0 = 2 * std::numbers::pi * i / kArcs, a1 = 2 * std::numbers::pi * (i + 1) / kArcs;
            const double x0 = r * std::cos(a0), y0 = r * std::sin(a0), x1 = r * std::cos(a1), y1 = r * std::sin(a1);
            const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
            const auto deg = [](double y, double x) { return std::fmod(std::atan2(y, x) * 180 / std::numbers::pi + 360, 360); };
            d.I(72, 2).R(10, mx).R(20, my).R(40, std::hypot(x1 - x0, y1 - y0) / 2);
            d.R(50, deg(y0 - my, x0 - mx)).R(51, deg(y1 - my, x1 - mx)).I(73, 1);
        }
        d.I(97, 0);
    }
    d.I(75, 0).I(76, 1).I(98, 0);
    d.End().Eof();
    const fs::path src = dir / "annulus.dxf";
    subtest::WriteBytes(src, d.Cp932());
    const fs::path dst = out / "drawing.jww";
    EXPECT_EQ(form.FormShow({src, dst}), kExitConverted);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "");
    // The 930 strips of the ring, as the build before the nesting was
    // charged drew it, byte for byte.
    const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(KindCounts(w)[6], 930);
}

// One solid hatch of two 100 x 100 squares 2000 apart, 0.5 between the
// strips: the 4000 lines between the squares lay nothing, and yet both
// squares get their 199 strips each, with nothing said.
TEST_F(HatchWorkBounds, ASolidHatchOfSquaresFarApartFillsThemAll)
{
    convtest::Dxf d;
    d.Section(u"ENTITIES");
    d.P(0, u"HATCH").P(8, u"0").Xy(10, 0, 0).P(2, u"SOLID").I(70, 1).I(71, 0).I(91, 2);
    for (const double y : {0.0, 2100.0}) {
        d.I(92, 3).I(72, 0).I(73, 1).I(93, 4);
        for (const auto& [px, py] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}})
            d.R(10, px).R(20, y + py);
        d.I(97, 0);
    }
    d.I(75, 0).I(76, 1).I(98, 0);
    d.End().Eof();
    const fs::path src = dir / "apart.dxf";
    subtest::WriteBytes(src, d.Cp932());
    const fs::path dst = out / "drawing.jww";
    form.phatch = 0.5;
    EXPECT_EQ(form.FormShow({src, dst}), kExitConverted);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "");
    const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(KindCounts(w)[6], 398);
}

// One edge path of 10,001 separate unit squares, 40,004 line edges: each
// square is a boundary of its own and is filled (at 0.5, one strip each),
// with nothing said.
TEST_F(HatchWorkBounds, AnEdgePathOfManySeparateSquaresIsFilledSquareBySquare)
{
    constexpr int kSquares = 10001;
    convtest::Dxf d;
    d.Section(u"ENTITIES");
    d.P(0, u"HATCH").P(8, u"0").Xy(10, 0, 0).P(2, u"SOLID").I(70, 1).I(71, 0).I(91, 1);
    d.I(92, 1).I(93, 4 * kSquares);
    for (int k = 0; k < kSquares; ++k) {
        const double x = 2.0 * k;
        const std::pair<double, double> c[] = {{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}};
        for (int e = 0; e < 4; ++e) {
            const auto& [ax, ay] = c[e];
            const auto& [bx, by] = c[(e + 1) % 4];
            d.I(72, 1).R(10, ax).R(20, ay).R(11, bx).R(21, by);
        }
    }
    d.I(97, 0).I(75, 0).I(76, 1).I(98, 0);
    d.End().Eof();
    const fs::path src = dir / "squares.dxf";
    subtest::WriteBytes(src, d.Cp932());
    const fs::path dst = out / "drawing.jww";
    form.phatch = 0.5;
    form.HatchMaxN = kSquares;
    EXPECT_EQ(form.FormShow({src, dst}), kExitConverted);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "");
    const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(dst);
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(KindCounts(w)[6], kSquares);
}

// One hatch spends no more than its share of the budget: each is cut
// there and said, and the hatches after it still get theirs.
TEST_F(HatchWorkBounds, OneHatchSpendsNoMoreThanItsShare)
{
    const fs::path src = Write(3);
    const fs::path dst = out / "drawing.jww";
    form.HatchWorkShare = 20;
    EXPECT_EQ(form.FormShow({src, dst}), kExitSheetsLeftOut);
    EXPECT_EQ(form.LeftOut.cutHatches, 3);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut),
              "BrevantonSub: 3 hatches drawn in part (past the conversion's work budget)\n");
}

TEST_F(HatchWorkBounds, HatchesPastTheBudgetAreDrawnInPartAndSaid)
{
    const fs::path src = Write(3);
    const fs::path dst = out / "drawing.jww";
    form.PaperWorkBudget = 100'000'000;
    EXPECT_EQ(form.FormShow({src, dst}), kExitConverted);
    EXPECT_EQ(form.LeftOut.cutHatches, 0);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "");
    const long long whole = 100'000'000 - form.RunWorkLeft();
    const std::uintmax_t wholeBytes = fs::file_size(dst);
    fs::remove(dst);

    // Enough for a part of the first hatch only: the two after it, of which
    // nothing is drawn, are said as left out.
    form.PaperWorkBudget = 20;
    ASSERT_GT(whole, 200);
    EXPECT_EQ(form.FormShow({src, dst}), kExitSheetsLeftOut);
    EXPECT_EQ(form.LeftOut.cutHatches, 1);
    EXPECT_EQ(form.LeftOut.droppedHatches, 2);
    // Each cause in one line, of the note only.
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "BrevantonSub: 1 hatch drawn in part (past the conversion's work budget)\n"
                                             "BrevantonSub: 2 hatches left out (past the conversion's work budget)\n");
    EXPECT_EQ(form.FailLine, "");
    ASSERT_TRUE(fs::exists(dst));
    EXPECT_LT(fs::file_size(dst), wholeBytes);
}

}  // namespace
