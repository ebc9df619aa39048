// The value texts of dimensions written without their block, as the user
// sees them in the drawing: a writer that leaves group 42 at 0.0 gets the
// measures of its points, and a text longer than a JWW text holds is cut and
// said.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "dxfread/DxfDimensionValue.h"
#include "jww/JwwArchive.h"
#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "sub/LeftOutNote.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"

namespace {

using namespace subtest;

// The built texts are cut to what the UTF-16 form of a JWW text holds.
static_assert(LoadUnit::kMaxDimensionTextUnits == kJwwMaxUtf16Units);

class DimensionValue : public ConvertingFormTest {
protected:
    DimensionValue() : ConvertingFormTest("dimvalue") {}

    // Converts src with the dimensions drawn as plain entities (or as the
    // dimension setting says) into JWW 6.00 (or 7.00); the exit code.
    int Convert(const fs::path& src, const fs::path& dst, const char16_t* dimensions = u"2",
                const char16_t* version = u"0")
    {
        auto lines = DefaultSettingsLines();
        lines[43] = dimensions;
        lines[48] = version;
        WriteUtf8Lines(prog / "Brevanton.dat", lines);
        form.JwFine();
        UseProgramFolder();
        form.JwInit();
        return form.FormShow({src, dst});
    }

    // The texts of the drawing and of its block definitions, sorted.
    std::vector<std::u16string> Texts(const fs::path& p)
    {
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(p);
        EXPECT_TRUE(w.ok) << p << " " << w.error;
        std::vector<std::u16string> t;
        auto take = [&](const std::vector<jwwtest::JwwWalkObject>& objects) {
            for (const auto& o : objects) {
                if (std::holds_alternative<TEntJwwMoji>(o.record)) t.push_back(o.as<TEntJwwMoji>().str);
            }
        };
        take(w.entities);
        for (const auto& def : w.blockDefs) take(def.objects);
        std::sort(t.begin(), t.end());
        return t;
    }
};

// Seven kinds of an R12 writer that stores no block and group 42 as 0.0:
// every value read "0" before; each now reads its points' measure.
TEST_F(DimensionValue, AWriterStyleDrawingWithGroup42AtZeroReadsItsMeasures)
{
    const double a = 108 * 3.14159265358979323846 / 180, q = 3.14159265358979323846 / 4;
    convtest::Dxf d;
    d.Header(u"AC1009").Section(u"HEADER").P(9, u"$DIMZIN").I(70, 8).End().Section(u"ENTITIES");
    auto dim = [&](int kind) -> convtest::Dxf& { return d.P(0, u"DIMENSION").P(8, u"DIM").I(70, kind); };
    dim(0).Xy(10, 0, 20).Xy(13, 0, 0).Xy(14, 100, 0).R(42, 0);
    dim(1).Xy(10, 128, 16).Xy(13, 120, 0).Xy(14, 150, 40).R(42, 0);
    dim(2).Xy(13, 200, 0).Xy(14, 240, 0).Xy(10, 200, 0).Xy(15, 200 + 40 * std::cos(a), 40 * std::sin(a));
    d.Xy(16, 200 + 20 * std::cos(a / 2), 20 * std::sin(a / 2)).R(42, 0);
    dim(3).Xy(15, 290, 10).Xy(10, 310, 10).R(42, 0);
    dim(4).Xy(10, 340, 10).Xy(15, 348, 10).R(42, 0);
    dim(5).Xy(15, 380, 0).Xy(13, 420, 0).Xy(14, 380 + 40 * std::cos(q), 40 * std::sin(q));
    d.Xy(10, 380 + 30 * std::cos(q / 2), 30 * std::sin(q / 2)).R(42, 0);
    dim(6).Xy(10, 0, 0).Xy(13, 460, 30).Xy(14, 480, 30).R(42, 0);
    d.End().Eof();
    const fs::path src = dir / "zero42.dxf";
    WriteBytes(src, d.Cp932());
    EXPECT_EQ(Convert(src, out / "zero42.jww"), kExitConverted);
    std::vector<std::u16string> want = {u"100", u"50", u"108°", u"φ20", u"R8", u"45°", u"30"};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Texts(out / "zero42.jww"), want);
}

// Dimensions whose own text (group 1) is longer than a JWW text: each is cut
// to the most a JWW text holds and said in the note on one line, in either
// JWW version and whether the dimensions stay blocks, become dimension
// groups or plain entities: JWW 6.00 cuts the same texts again to its
// bytes, which is no second loss. A TEXT cut by the writer alone is still
// said on its own line. The run ends 14.
TEST_F(DimensionValue, ALongTextIsCutAndSaidOnce)
{
    convtest::Dxf d;
    d.Section(u"ENTITIES");
    const std::u16string longText(LoadUnit::kMaxDimensionTextUnits + 10, u'x');
    for (int i = 0; i < 3; ++i) {
        d.P(0, u"DIMENSION").P(8, u"0").I(70, 0).Xy(10, 0, 20 + i).Xy(13, 0, 0).Xy(14, 10, 0);
        d.P(1, i == 2 ? u"<> short" : longText);
    }
    d.P(0, u"TEXT").P(8, u"0").Xy(10, 0, 50).R(40, 2.5).P(1, std::u16string(kJwwMaxUtf16Units + 5, u'y'));
    d.End().Eof();
    const fs::path src = dir / "long.dxf";
    WriteBytes(src, d.Cp932());
    int n = 0;
    for (const char16_t* version : {u"0", u"1"}) {
        for (const char16_t* dimensions : {u"0", u"1", u"2"}) {
            SCOPED_TRACE("version " + std::to_string(version[0] - u'0') + ", dimensions " +
                         std::to_string(dimensions[0] - u'0'));
            const fs::path dst = out / ("long" + std::to_string(n++) + ".jww");
            EXPECT_EQ(Convert(src, dst, dimensions, version), kExitSheetsLeftOut);
            EXPECT_EQ(form.LeftOut.cutDimensionTexts, 2);
            EXPECT_EQ(LeftOutNoteText(form.LeftOut),
                      "BrevantonSub: dimension texts cut to the 65534 characters a JWW text holds: 2\n"
                      "BrevantonSub: texts and names cut to the longest a JWW string holds (65533 bytes in JWW "
                      "6.00, 65534 UTF-16 units in 7.00): 1\n");
            if (dimensions[0] != u'2') continue;
            const std::vector<std::u16string> t = Texts(dst);
            ASSERT_EQ(t.size(), 4u);
            EXPECT_EQ(t[0], u"10.0000 short");
            // The JWW 6.00 form cuts again, to the bytes it holds.
            const std::size_t most = version[0] == u'0' ? kJwwMaxAnsiBytes : LoadUnit::kMaxDimensionTextUnits;
            EXPECT_EQ(t[1], std::u16string(most, u'x'));
            EXPECT_EQ(t[2], t[1]);
            EXPECT_EQ(t[3], std::u16string(most, u'y'));
        }
    }
}

}  // namespace
