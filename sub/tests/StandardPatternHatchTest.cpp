// Pattern hatches written without their pattern lines, by name only, are
// drawn as the same hatches with the lines a DXF library stores for that
// name, scale and angle (fixtures and their generator in
// fixtures/patterns); a name without a standard pattern is said.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "sub/LeftOutNote.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"

namespace {

using namespace subtest;

const fs::path kPatterns = fs::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "fixtures" / "patterns";

// The lines of the drawing and of each block definition, in their order.
std::vector<std::vector<TEntJwwLine>> LinesOf(const jwwtest::JwwWalk& w)
{
    std::vector<std::vector<TEntJwwLine>> all(1);
    auto take = [](const std::vector<jwwtest::JwwWalkObject>& objects, std::vector<TEntJwwLine>& to) {
        for (const auto& o : objects)
            if (std::holds_alternative<TEntJwwLine>(o.record)) to.push_back(o.as<TEntJwwLine>());
    };
    take(w.entities, all[0]);
    for (const auto& def : w.blockDefs) take(def.objects, all.emplace_back());
    return all;
}

class StandardPatternHatch : public ConvertingFormTest {
protected:
    StandardPatternHatch() : ConvertingFormTest("stdpattern") {}

    // Converted with the blocks kept as blocks.
    jwwtest::JwwWalk Convert(const fs::path& src, const fs::path& dst, int expect = kExitConverted)
    {
        form.JwFine();
        UseProgramFolder();
        form.JwInit();
        EXPECT_EQ(form.FormShow({src, dst}), expect) << src;
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(dst);
        EXPECT_TRUE(w.ok) << dst << " " << w.error;
        return w;
    }
};

// Metric and imperial ($MEASUREMENT 1 and 0): ANSI31, ANSI37, AR-CONC,
// AR-SAND, AR-B816, AR-PARQ1, HONEYCOMB, BRICK, NET, DOTS, GRAVEL, CROSS and
// ESCHER at scales and angles of their own, and one in a block inserted
// twice. The lines stored differ from the table's in their last digits
// only: every piece drawn is the same within a hair, in the same order.
TEST_F(StandardPatternHatch, HatchesWithoutLinesDrawAsTheSameHatchesWithTheirLines)
{
    for (const std::string units : {"metric", "imperial"}) {
        SCOPED_TRACE(units);
        const auto a = LinesOf(Convert(kPatterns / ("lines_" + units + ".dxf"), out / ("a_" + units + ".jww")));
        const auto b = LinesOf(Convert(kPatterns / ("nolines_" + units + ".dxf"), out / ("b_" + units + ".jww")));
        EXPECT_EQ(LeftOutNoteText(form.LeftOut), "");
        ASSERT_EQ(a.size(), b.size());
        std::size_t drawn = 0;
        for (std::size_t k = 0; k < a.size(); ++k) {
            ASSERT_EQ(a[k].size(), b[k].size()) << "list " << k;
            drawn += a[k].size();
            for (std::size_t i = 0; i < a[k].size(); ++i) {
                const TEntJwwLine& p = a[k][i];
                const TEntJwwLine& q = b[k][i];
                const double off = std::max({std::fabs(p.start_x - q.start_x), std::fabs(p.start_y - q.start_y),
                                             std::fabs(p.end_x - q.end_x), std::fabs(p.end_y - q.end_y)});
                ASSERT_LE(off, 1e-6) << "list " << k << " line " << i;
                EXPECT_EQ(p.att.nPenColor, q.att.nPenColor);
                EXPECT_EQ(p.att.nPenStyle, q.att.nPenStyle);
            }
        }
        // Every hatch draws: not a few stray lines.
        EXPECT_GT(drawn, units == "metric" ? 3000u : 800u);
    }
}

// A name that is no standard pattern leaves its hatch empty and is said
// (code 14), once per hatch; a name in lower case or between blanks is
// found, one marked as not displayed is not said, and "SOLID" without its
// solid-fill flag has no lines to give.
TEST_F(StandardPatternHatch, AHatchOfANameWithoutAPatternIsSaid)
{
    convtest::Dxf d;
    d.Section(u"ENTITIES");
    auto hatch = [&](const std::u16string& name, double x, bool hidden = false) {
        d.P(0, u"HATCH").P(8, u"0");
        if (hidden) d.I(60, 1);
        d.Xy(10, 0, 0).P(2, name).I(70, 0).I(71, 0).I(91, 1).I(92, 2).I(72, 0).I(73, 1).I(93, 4);
        for (const auto& [px, py] : {std::pair{0.0, 0.0}, {20.0, 0.0}, {20.0, 20.0}, {0.0, 20.0}})
            d.R(10, x + px).R(20, py);
        d.I(97, 0).I(75, 0).I(76, 1).R(52, 0).R(41, 1).I(77, 0).I(78, 0).I(98, 0);
    };
    hatch(u"MY-PATTERN", 0);
    hatch(u" ansi31 ", 100);
    hatch(u"UNKNOWN", 200, true);
    hatch(u"SOLID", 300);
    hatch(u"", 400);
    d.End().Eof();
    const fs::path src = dir / "names.dxf";
    WriteBytes(src, d.Cp932());
    const auto lines = LinesOf(Convert(src, out / "names.jww", kExitSheetsLeftOut));
    EXPECT_EQ(form.LeftOut.emptyPatternHatches, 3);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "BrevantonSub: hatches left empty, no pattern lines: 3\n");
    // Only the lower-case ANSI31 draws: its 45-degree lines 3.175 apart
    // across its square of 20, nothing of the others.
    EXPECT_EQ(lines[0].size(), 9u);
    for (const TEntJwwLine& l : lines[0])
        EXPECT_NEAR(std::fabs(l.end_x - l.start_x), std::fabs(l.end_y - l.start_y), 1e-6);
}

}  // namespace
