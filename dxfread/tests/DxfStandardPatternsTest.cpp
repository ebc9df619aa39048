// The standard patterns' lines against those a DXF library stores for the
// same name, scale and angle, and the names found.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "dxfread/DxfStandardPatterns.h"
#include "dxfread/tests/DxfTestSupport.h"

namespace {

using namespace LoadUnit;

const std::filesystem::path kFixtures =
    std::filesystem::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "fixtures" / "patterns";

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a)); }

// Each hatch of the files, written by ezdxf with the lines of its name,
// scale (41) and angle (52), in model space and in a block, has the lines
// the table gives for them: metric and imperial ($MEASUREMENT 0), negative
// and zero angles, scales from 0.01 to 2.5.
TEST(StandardPatterns, LinesAreThoseStoredForTheNameScaleAndAngle)
{
    for (const auto& [file, imperial, hatches] :
         {std::tuple{"lines_metric.dxf", false, 15}, std::tuple{"lines_imperial.dxf", true, 5}}) {
        SCOPED_TRACE(file);
        dxftest::TempDir out;
        TDXFmodel m;
        ASSERT_TRUE(m.LoadDXF(kFixtures / file, out.path() / "out.jww"));
        EXPECT_EQ(m.PatternsImperial, imperial);
        int seen = 0;
        auto check = [&](const TDXFEntityInfoField& e) {
            for (const TDXFEntHatchField& h : e.eHatch) {
                ++seen;
                const stdpattern::TPattern* p = FindStandardPattern(h.ps);
                ASSERT_NE(p, nullptr);
                const auto lines = StandardPatternLines(*p, h.pd, h.pa, m.PatternsImperial);
                ASSERT_EQ(lines.size(), h.p.size());
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    const auto& a = lines[i];
                    const auto& b = h.p[i];
                    SCOPED_TRACE(std::to_string(seen) + " line " + std::to_string(i));
                    EXPECT_TRUE(Near(a.an, b.an)) << a.an << " " << b.an;
                    EXPECT_TRUE(Near(a.op.x, b.op.x) && Near(a.op.y, b.op.y));
                    EXPECT_TRUE(Near(a.dp.x, b.dp.x) && Near(a.dp.y, b.dp.y)) << a.dp.x << " " << b.dp.x;
                    ASSERT_EQ(a.d.size(), b.d.size());
                    for (std::size_t k = 0; k < a.d.size(); ++k) EXPECT_TRUE(Near(a.d[k], b.d[k]));
                }
            }
        };
        check(m.EntityInfo);
        for (const TDXFBlockField& b : m.BlockInfo.Block) check(b.mem);
        EXPECT_GE(seen, hatches);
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
