// The standard patterns' lines against those a DXF library stores for the
// same name, scale and angle, and the names found.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/Encoding.h"
#include "dxfread/DxfStandardPatterns.h"
#include "dxfread/tests/DxfTestSupport.h"

namespace {

using namespace LoadUnit;

const std::filesystem::path kFixtures =
    std::filesystem::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "fixtures" / "patterns";

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); }

// Angles of one direction: -32.5 is 327.5.
bool SameAngle(double a, double b) { return Near(std::remainder(a - b, 360.0), 0); }

// Each hatch of the files, written by ezdxf with the lines of its name,
// scale (41) and angle (52), has the lines its twin without lines is given:
// metric and imperial ($MEASUREMENT 0), negative and zero angles, scales
// from 0.01 to 2.5, in model space and in a block; and one seen from below,
// given its lines as it is read, turned with its boundary as the file's.
TEST(StandardPatterns, LinesAreThoseStoredForTheNameScaleAndAngle)
{
    for (const auto& [units, imperial, hatches] : {std::tuple{"metric", false, 16}, std::tuple{"imperial", true, 6}}) {
        SCOPED_TRACE(units);
        dxftest::TempDir out;
        TDXFmodel a;
        TDXFmodel b;
        ASSERT_TRUE(a.LoadDXF(kFixtures / (std::string("lines_") + units + ".dxf"), out.path() / "a.jww"));
        ASSERT_TRUE(b.LoadDXF(kFixtures / (std::string("nolines_") + units + ".dxf"), out.path() / "b.jww"));
        EXPECT_EQ(b.PatternsImperial, imperial);
        int seen = 0;
        int outOfPlan = 0;
        auto check = [&](const TDXFEntityInfoField& ea, const TDXFEntityInfoField& eb) {
            ASSERT_EQ(ea.eHatch.size(), eb.eHatch.size());
            for (std::size_t j = 0; j < ea.eHatch.size(); ++j) {
                ++seen;
                const TDXFEntHatchField& h = eb.eHatch[j];
                ASSERT_FALSE(ea.eHatch[j].p.empty());
                outOfPlan += !h.p.empty();
                const auto lines = h.p.empty() ? StandardLinesOf(h, b.PatternsImperial) : h.p;
                const auto& file = ea.eHatch[j].p;
                ASSERT_EQ(lines.size(), file.size());
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    const auto& x = lines[i];
                    const auto& y = file[i];
                    SCOPED_TRACE(StrToUtf8Bytes(h.ps) + " " + std::to_string(seen) + " line " + std::to_string(i));
                    EXPECT_TRUE(SameAngle(x.an, y.an)) << x.an << " " << y.an;
                    EXPECT_TRUE(Near(x.op.x, y.op.x) && Near(x.op.y, y.op.y));
                    EXPECT_TRUE(Near(x.dp.x, y.dp.x) && Near(x.dp.y, y.dp.y)) << x.dp.x << " " << y.dp.x;
                    ASSERT_EQ(x.d.size(), y.d.size());
                    for (std::size_t k = 0; k < x.d.size(); ++k) EXPECT_TRUE(Near(x.d[k], y.d[k]));
                }
            }
        };
        check(a.EntityInfo, b.EntityInfo);
        ASSERT_EQ(a.BlockInfo.Block.size(), b.BlockInfo.Block.size());
        for (std::size_t k = 0; k < a.BlockInfo.Block.size(); ++k) check(a.BlockInfo.Block[k].mem, b.BlockInfo.Block[k].mem);
        EXPECT_GE(seen, hatches);
        EXPECT_EQ(outOfPlan, 1);
    }
}

TEST(StandardPatterns, NamesAreFoundInAnyCase)
{
    const struct {
        std::u16string name;
        const char* found;  // null: none
    } cases[] = {
        {u"ANSI31", "ANSI31"},      {u"ansi38", "ANSI38"},   {u" Ar-Conc ", "AR-CONC"}, {u"honeycomb", "HONEYCOMB"},
        {u"V_MASONRY200x100", "V_MASONRY200X100"},           {u"JIS_STN_2.5", "JIS_STN_2.5"},
        {u"SOLID", nullptr},        {u"_USER", nullptr},     {u"", nullptr},            {u"ANSI3", nullptr},
        {u"ANSI31X", nullptr},      {u"ＡＮＳＩ31", nullptr}, {u"AR CONC", nullptr},
        {std::u16string(100, u'A'), nullptr},
    };
    for (const auto& c : cases) {
        const stdpattern::TPattern* p = FindStandardPattern(c.name);
        if (c.found == nullptr) {
            EXPECT_EQ(p, nullptr) << (p ? p->name : "");
        } else {
            ASSERT_NE(p, nullptr) << c.found;
            EXPECT_STREQ(p->name, c.found);
        }
    }
}

// A scale that is no number above 0 counts as 1, an angle that is not
// finite as 0: never lines of no length or no number.
TEST(StandardPatterns, ScalesAndAnglesThatAreNoneCountAsTheDefaults)
{
    const stdpattern::TPattern* p = FindStandardPattern(u"AR-CONC");
    ASSERT_NE(p, nullptr);
    const auto plain = StandardPatternLines(*p, 1, 0, false);
    for (const auto& [scale, angle] : {std::pair{0.0, 0.0}, {-2.0, 0.0}, {NAN, 0.0}, {INFINITY, 0.0}, {1.0, NAN},
                                       {1.0, -INFINITY}}) {
        const auto lines = StandardPatternLines(*p, scale, angle, false);
        ASSERT_EQ(lines.size(), plain.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].an, plain[i].an);
            EXPECT_EQ(lines[i].dp.x, plain[i].dp.x);
            EXPECT_EQ(lines[i].d, plain[i].d);
        }
    }
}

}  // namespace
