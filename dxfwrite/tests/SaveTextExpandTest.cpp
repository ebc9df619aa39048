// Texts added with their Jw_cad codes expanded, in model space and in block
// definitions: which switch applies, the records that reach the model, and
// hostile texts and sizes.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "common/Numeric.h"
#include "dxfwrite/SaveModel.h"

using namespace SaveUnit;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Layer 0 is "0" (colour 7, line type 1); one block definition.
void Prepare(TDXFmodel& m, bool fl1, bool fl2) {
    // The order matters: both layers name line type 1, so it is added before them, and the block
    // definition must exist before the helpers below can read deBlockDef[0].
    m.AddLtype(u"Continuous", u"", 0, {});
    m.AddLayer(u"0", 7, 1, 0, true, true);
    m.AddLayer(u"L1", 3, 1, 0, true, true);
    m.AddBlockDef(u"B", 1);
    std::array<double, 16> scales{};
    scales.fill(1);
    // Exported on 2005-01-02 03:04:05.
    m.SetMojiExpInfo(fl1, fl2, u"C:\\A\\B\\plan x 2.jww", u"", u"", 43586, 38354 + (3 * 3600 + 4 * 60 + 5) / 86400.0, 0,
                     1, scales, {11, 12, 13, 14, 15, 16, 17, 18, 19});
}

// The block variant takes one more leading index, that of the block; everything else is the same
// for both targets. The end point (99, 98) is deliberately unlike any end computed for an expanded
// text, so an x2 of 99 in the model shows that the text was stored as given. Colour 3, type 2 and
// base 9 are what the tests expect to find on each piece.
bool Add(TDXFmodel& m, bool block, int fl, double pw, double ph, double pd, double pa, const std::u16string& s) {
    if (block) return m.AddBlockMoji(0, 0, 0, 3, 2, 9, fl, 10, 20, 99, 98, pw, ph, pd, pa, u"F", s);
    return m.AddMoji(0, 0, 3, 2, 9, fl, 10, 20, 99, 98, pw, ph, pd, pa, u"F", s);
}

// The reference is to the model's own vector, so it stays usable while further adds grow the list,
// but not after the model itself is replaced.
const std::vector<TDXF_Moji>& Texts(const TDXFmodel& m, bool block) {
    return block ? m.deBlockDef[0].dmMoji : m.deMoji;
}
const std::vector<TDXF_Line>& Lines(const TDXFmodel& m, bool block) {
    return block ? m.deBlockDef[0].dmLine : m.deLine;
}
// Each entry pairs an entity kind with an index into that kind's list: 1 is a line, 8 a text.
const std::vector<TDXF_EntNo>& Order(const TDXFmodel& m, bool block) { return block ? m.deBlockDef[0].dmNo : m.deNo; }

}  // namespace

TEST(TextExpand, VariableReplacedAndLineStretched) {
    struct Case {
        int fl;
        const char16_t* code;
        const char16_t* st;
        double len;  // with a width of 2 and a spacing of 0.5
    };
    // With flag 0 a half-width column takes half the width and half the spacing, with flag 1 the
    // whole of both. "plan x 2.jww" has 12 columns and 11 gaps, so it measures 12 + 2.75 = 14.75
    // or 24 + 5.5 = 29.5. For "&j3" the date has 10 columns and the three dots make it 13, giving
    // 16.
    const Case cases[] = {
        {0, u"%f", u"plan x 2.jww", 12 + 11 * 0.25},
        {1, u"%f", u"plan x 2.jww", 12 * 2 + 11 * 0.5},
        // The dots count in the length, but are not written.
        {0, u"&j3", u"2005/ 1/ 2", 13 + 12 * 0.25},
        {0, u"&f", u"plan x 2", 8 + 7 * 0.25},
    };
    for (bool block : {false, true}) {
        for (const Case& c : cases) {
            TDXFmodel m;
            Prepare(m, true, false);
            ASSERT_TRUE(Add(m, block, c.fl, 2, 3, 0.5, 30, c.code));
            ASSERT_EQ(Texts(m, block).size(), 1u);
            const TDXF_Moji& t = Texts(m, block)[0];
            EXPECT_EQ(t.st, c.st);
            EXPECT_DOUBLE_EQ(t.x1, 10);
            // The end is recomputed from the start point along the angle, not taken from the (99,
            // 98) passed in. For the first case that is about (22.774, 27.375).
            EXPECT_NEAR(t.x2, 10 + c.len * std::cos(30 * kDegToRad), 1e-12) << block;
            EXPECT_NEAR(t.y2, 20 + c.len * std::sin(30 * kDegToRad), 1e-12) << block;
            EXPECT_EQ(t.tate, c.fl == 1);
        }
    }
}

TEST(TextExpand, CodedTextBecomesPiecesAndLines) {
    for (bool block : {false, true}) {
        TDXFmodel m;
        Prepare(m, false, true);
        // Length 3.5 over the two plain characters: a pitch of 1.75.
        ASSERT_TRUE(Add(m, block, 0, 2, 3, 0.5, 0, u"^_A^u2B"));
        const auto& texts = Texts(m, block);
        const auto& lines = Lines(m, block);
        ASSERT_EQ(texts.size(), 2u);
        ASSERT_EQ(lines.size(), 1u);
        // The line comes first, then the raised "2", then the body text, although the body begins
        // further left.
        const std::vector<TDXF_EntNo> order = {{1, 0}, {8, 0}, {8, 1}};
        ASSERT_EQ(Order(m, block).size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Order(m, block)[i].tp, order[i].tp);
            EXPECT_EQ(Order(m, block)[i].no, order[i].no);
        }
        const TDXF_Moji& up = texts[0];
        EXPECT_EQ(up.st, u"2");
        // The raised piece starts a quarter pitch into the second slot, at 12.1875, and is half a
        // pitch wide, ending at 13.0625. Its height is half of 3, and it is lifted by that same
        // 1.5 from the base line at 20.
        EXPECT_DOUBLE_EQ(up.x1, 10 + 1.25 * 1.75);
        EXPECT_DOUBLE_EQ(up.y1, 21.5);
        EXPECT_DOUBLE_EQ(up.x2, 10 + 1.75 * 1.75);
        EXPECT_DOUBLE_EQ(up.w, 0.875);
        EXPECT_DOUBLE_EQ(up.h, 1.5);
        const TDXF_Moji& body = texts[1];
        // The slot of the raised character stays in the body as a space, which keeps "B" in its
        // place. The body therefore spans three slots of 1.75 and ends at 15.25.
        EXPECT_EQ(body.st, u"A B");
        EXPECT_DOUBLE_EQ(body.x1, 10);
        EXPECT_DOUBLE_EQ(body.x2, 10 + 3 * 1.75);
        EXPECT_DOUBLE_EQ(body.w, 1.75);
        EXPECT_DOUBLE_EQ(body.h, 3);
        for (const TDXF_Moji& t : texts) {
            EXPECT_EQ(t.col, 3);
            EXPECT_EQ(t.typ, 2);
            EXPECT_EQ(t.bas, 9);
            EXPECT_EQ(t.fo, u"F");
            // The spacing is already part of the pitch, so a piece that also carried 0.5 would be
            // spread twice.
            EXPECT_EQ(t.d, 0);
            EXPECT_FALSE(t.tate);
        }
        const TDXF_Line& l = lines[0];
        EXPECT_DOUBLE_EQ(l.x1, 10);
        // The underline lies a tenth of the text height below the base line, 20 - 0.3, and runs
        // under the whole body, including the slot of the raised "2".
        EXPECT_DOUBLE_EQ(l.y1, 19.7);
        EXPECT_DOUBLE_EQ(l.x2, 10 + 3 * 1.75);
        EXPECT_DOUBLE_EQ(l.y2, 19.7);
        EXPECT_EQ(l.col, 3);
        EXPECT_EQ(l.typ, 0);  // the layer's
        EXPECT_EQ(l.wid, 0);
        // The work lists must be empty after an add, or the next text would receive this one's
        // pieces again.
        EXPECT_EQ(m.mexp.eLineN(), 0);
        EXPECT_EQ(m.mexp.eMojiN(), 0);
    }
}

TEST(TextExpand, WhichSwitchApplies) {
    // "%%a^u2" is a variable and holds a control code.
    struct Case {
        bool fl1, fl2;
        std::vector<std::u16string> st;
        // A negative value means the end point is not checked for that case.
        double x2;
    };
    // When variables apply, the value "a^u2" is not searched for control codes, even with the
    // second switch on; its four characters count as plain columns, ending at 14.75. With both
    // switches off the end stays at the 99 passed in.
    const Case cases[] = {
        {true, true, {u"a^u2"}, 10 + 4 + 3 * 0.25},  // variables first
        {true, false, {u"a^u2"}, 10 + 4 + 3 * 0.25},
        {false, true, {u"2", u"%%a "}, -1},
        {false, false, {u"%%a^u2"}, 99},
    };
    for (bool block : {false, true}) {
        for (const Case& c : cases) {
            TDXFmodel m;
            Prepare(m, c.fl1, c.fl2);
            ASSERT_TRUE(Add(m, block, 0, 2, 3, 0.5, 0, u"%%a^u2"));
            const auto& texts = Texts(m, block);
            ASSERT_EQ(texts.size(), c.st.size()) << c.fl1 << c.fl2 << block;
            for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].st, c.st[i]);
            if (c.x2 >= 0) {
                EXPECT_DOUBLE_EQ(texts[0].x2, c.x2) << c.fl1 << c.fl2;
            }
            EXPECT_TRUE(Lines(m, block).empty());
        }
    }
    // A coded text without plain characters is stored as it is.
    TDXFmodel m;
    Prepare(m, false, true);
    ASSERT_TRUE(Add(m, false, 0, 2, 3, 0.5, 0, u"^_^#"));
    ASSERT_EQ(m.deMojiN(), 1);
    EXPECT_EQ(m.deMoji[0].st, u"^_^#");
}

TEST(TextExpand, SizesAndPlacesOutOfRange) {
    for (bool block : {false, true}) {
        TDXFmodel m;
        Prepare(m, true, true);
        // What a plain add refuses is refused before any piece is made.
        EXPECT_FALSE(Add(m, block, 0, 2, 3, kNaN, 0, u"A^u2B"));
        // The refusal also holds for a text that would be a variable, and the two calls below
        // check it for indices outside the model's lists.
        EXPECT_FALSE(Add(m, block, 0, kNaN, 3, 0.5, 0, u"%f"));
        EXPECT_FALSE(m.AddMoji(0, 7, 3, 0, 0, 0, 0, 0, 1, 0, 2, 3, 0.5, 0, u"F", u"A^u2B"));
        EXPECT_FALSE(m.AddMoji(-1, 0, 3, 0, 0, 0, 0, 0, 1, 0, 2, 3, 0.5, 0, u"F", u"%f"));
        EXPECT_TRUE(Texts(m, block).empty());
        // Zero and huge sizes are clamped on every piece.
        ASSERT_TRUE(Add(m, block, 0, 0, -3, 0.5, 0, u"A^u2B"));
        ASSERT_TRUE(Add(m, block, 0, 1e300, 1e300, 0.5, 0, u"A^u2B"));
        for (const TDXF_Moji& t : Texts(m, block)) {
            EXPECT_GE(t.w, 1e-10);
            EXPECT_LE(t.w, 1e10);
            EXPECT_GE(t.h, 1e-10);
            EXPECT_LE(t.h, 1e10);
        }
        // A spacing whose length overflows: the pieces that would hold an
        // infinity or NaN are left out; the text counts as stored.
        const std::size_t before = Texts(m, block).size();
        // 1e308 is finite, so it passes the test that refuses NaN above; the overflow arises only
        // when the gaps are added up.
        EXPECT_TRUE(Add(m, block, 0, 2, 3, 1e308, 0, u"^_あい^u2う"));
        EXPECT_EQ(Texts(m, block).size(), before);
        EXPECT_TRUE(Lines(m, block).empty());
        EXPECT_EQ(m.mexp.eMojiN(), 0);
    }
}

TEST(TextExpand, HostileTextsOf255Columns) {
    const std::u16string carets(255, u'^');
    std::u16string lone;
    for (int i = 0; i < 120; ++i) lone += (i % 2) ? u'\xDC00' : u'\xD800';
    // The inputs sit at or near 255 columns, with a code at the very end or very start; 127
    // full-width dots make 254. The 300 percent signs go beyond the limit, so the length check
    // below depends on the cut.
    const std::u16string texts[] = {
        carets,
        std::u16string(253, u'^') + u"^$",
        std::u16string(253, u'x') + u"^w",
        u"^*" + std::u16string(253, u'x'),
        std::u16string(255, u'･'),
        std::u16string(127, u'・'),
        lone + u"^u" + lone,
        u"x" + std::u16string(252, u'^') + u"5",
        std::u16string(300, u'%'),
    };
    for (const std::u16string& s : texts) {
        TDXFmodel m;
        Prepare(m, true, true);
        ASSERT_TRUE(Add(m, false, 0, 2, 3, 0.5, 30, s));
        EXPECT_LE(m.deMojiN(), static_cast<int>(s.size()));
        EXPECT_LE(m.deLineN(), static_cast<int>(s.size()));
        for (const TDXF_Moji& t : m.deMoji) EXPECT_LE(t.st.size(), 255u);
    }
}

TEST(TextExpand, RandomTextsOverTheCodeAlphabet) {
    // A seeded sweep under the sanitizers: every text gives at most one
    // piece and one line per character, only finite values reach the model,
    // and the work lists are empty afterwards.
    const std::u16string alphabet = u"^^^udcobBnw_-/#$*!\\&%159A字･・ \xD800\xDC00=&%$_FfjJsEGＧＥmMSTyYwa";
    const double widths[] = {2, 0, -1, 1e300, 1e-300};
    const double spacings[] = {0.5, 0, -3, 1e300};
    const double angles[] = {0, 30, 90, 1e6};
    // The fixed seed lets the index printed by a failing assertion be reached again with the same
    // build.
    std::mt19937 rng(20240501);
    std::unique_ptr<TDXFmodel> m;
    for (int i = 0; i < 100000; ++i) {
        // A fresh model every 1000 texts keeps the lists short, while state left over from one add
        // can still disturb the following ones.
        if (i % 1000 == 0) {
            m = std::make_unique<TDXFmodel>();
            Prepare(*m, true, true);
        }
        m->mexp.flag1 = rng() % 2;
        m->mexp.flag2 = rng() % 3 != 0;
        std::u16string s;
        const int len = static_cast<int>(rng() % 41);
        // Single UTF-16 units are drawn, so a surrogate pair can be torn apart and leave one half
        // alone.
        for (int k = 0; k < len; ++k) s.push_back(alphabet[rng() % alphabet.size()]);
        const bool block = rng() % 4 == 0;
        const int fl = static_cast<int>(rng() % 4);
        const auto& texts = Texts(*m, block);
        const auto& lines = Lines(*m, block);
        // The result of the add is ignored on purpose: refused or stored, the text must keep
        // within the bounds measured from these counts.
        const std::size_t t0 = texts.size(), l0 = lines.size();
        Add(*m, block, fl, widths[rng() % 5], widths[rng() % 5], spacings[rng() % 4], angles[rng() % 4], s);
        // The minimum of 1 is for the empty string, which has no characters but may still be
        // stored as one text.
        ASSERT_LE(texts.size() - t0, std::max<std::size_t>(1, s.size())) << i;
        ASSERT_LE(lines.size() - l0, s.size()) << i;
        ASSERT_EQ(m->mexp.eMojiN(), 0);
        ASSERT_EQ(m->mexp.eLineN(), 0);
        for (std::size_t k = t0; k < texts.size(); ++k) {
            const TDXF_Moji& t = texts[k];
            ASSERT_TRUE(std::isfinite(t.x1) && std::isfinite(t.y1) && std::isfinite(t.x2) && std::isfinite(t.y2) &&
                        std::isfinite(t.w) && std::isfinite(t.h) && std::isfinite(t.d))
                << i;
        }
        for (std::size_t k = l0; k < lines.size(); ++k) {
            const TDXF_Line& l = lines[k];
            ASSERT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2)) << i;
        }
        // A text that is no variable comes back unchanged.
        if (!m->CheckMojiExp1(s)) {
            // Layer index 4 is group 0, layer 0, counted as 4 + group * 16 + layer.
            ASSERT_EQ(m->GetMojiExp1(4, s), s);
        }
    }
}
