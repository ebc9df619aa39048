// A diameter sign stored as a character means what "%%c" means: U+2205 (as
// every 2007 or later file stores "%%c") and U+2300 are drawn as "φ" in
// either JWW version, and "Ø" too in JWW 6.00, whose code page cannot hold
// it; JWW 7.00 keeps "Ø". None of them is a character lost to "?".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sub/tests/CaseConversion.h"
#include "sub/tests/ConversionTestSupport.h"

namespace {

using namespace casetest;
using convtest::Dxf;

class DiameterSign : public CaseConversion {};

TEST_F(DiameterSign, StoredSignsAreDrawnAsPhi)
{
    Dxf d;
    d.Header(u"AC1021");
    d.Section(u"ENTITIES");
    d.Text(u"0", 0, 0, 5, u"∅45,6");
    d.Text(u"0", 0, 10, 5, u"Ø40");
    d.Entity(u"MTEXT", u"0").Xy(10, 0, 20).R(40, 5).R(41, 100).I(71, 1).P(1, u"⌀80");
    d.End().Eof();
    WriteBytes(dir / "signs.dxf", d.Utf8());
    struct Case {
        int cb12;
        std::vector<std::u16string> texts;
    };
    for (const Case& c : {Case{0, {u"φ45,6", u"φ40", u"φ80"}}, Case{1, {u"φ45,6", u"Ø40", u"φ80"}}}) {
        SCOPED_TRACE(c.cb12);
        form.cb12 = c.cb12;
        const fs::path dst = out / ("signs" + std::to_string(c.cb12) + ".jww");
        form.Proc(dir / "signs.dxf", dst);
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(dst);
        ASSERT_TRUE(w.ok) << w.error;
        std::vector<std::u16string> texts;
        for (const TEntJwwMoji& t : convtest::Records<TEntJwwMoji>(w)) texts.push_back(t.str);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(form.LeftOut.lostCharStrings, 0);
    }
}

}  // namespace
