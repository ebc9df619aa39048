#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dxfread/DxfModel.h"
#include "dxfread/DxfTextDecode.h"

using LoadUnit::DecodeDTextStr;
using LoadUnit::DecodeMTextStr;
using LoadUnit::TDxfDTextStrField;
using LoadUnit::TDxfMTextStrField;

namespace {

using Ranges = std::vector<std::pair<int, int>>;
using Segments = std::vector<std::pair<std::u16string, std::u16string>>;  // format, text

Ranges Zip(const std::vector<int>& from, const std::vector<int>& to) {
    EXPECT_EQ(from.size(), to.size());
    Ranges r;
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) r.emplace_back(from[i], to[i]);
    return r;
}

// The codes in force at segment i as one text, in the order met; a stack's
// ends in "\S;".
std::u16string FormatText(const TDxfMTextStrField& m, std::size_t i) {
    std::vector<int> chain;
    for (int k = m.fm[i]; k >= 0; k = m.fmt[static_cast<std::size_t>(k)].before) {
        EXPECT_LT(static_cast<std::size_t>(k), m.fmt.size());
        if (!chain.empty() && k >= chain.back()) {
            ADD_FAILURE() << "a code refers to a later one";
            break;
        }
        chain.push_back(k);
    }
    std::u16string r;
    for (auto k = chain.rbegin(); k != chain.rend(); ++k) r += m.fmt[static_cast<std::size_t>(*k)].code;
    if (m.stack[i]) r += u"\\S;";
    return r;
}

Segments SegmentsOf(const TDxfMTextStrField& m) {
    EXPECT_EQ(m.fm.size(), m.st.size());
    EXPECT_EQ(m.stack.size(), m.st.size());
    Segments r;
    for (std::size_t i = 0; i < m.fm.size() && i < m.st.size() && i < m.stack.size(); ++i) {
        r.emplace_back(FormatText(m, i), m.st[i]);
    }
    return r;
}

TDxfMTextStrField DecodeM(const std::u16string& s) {
    TDxfMTextStrField m;
    DecodeMTextStr(s, m);
    return m;
}

// Printable form of UTF-16 for failure messages.
std::string Show(const std::u16string& s) {
    std::string r;
    for (const char16_t c : s) {
        if (c >= 0x20 && c < 0x7F) {
            r += static_cast<char>(c);
        } else {
            static const char hex[] = "0123456789ABCDEF";
            r += "<";
            for (int k = 12; k >= 0; k -= 4) r += hex[(c >> k) & 0xF];
            r += ">";
        }
    }
    return r;
}

}  // namespace

TEST(DxfTextDecode, TextCodesEscapesAndRanges) {
    struct Case {
        std::u16string src;
        std::u16string dst;
        Ranges over;
        Ranges under;
    };
    const Case cases[] = {
        {u"%%c%%C%%d%%D%%p%%P%%%", u"\u03C6\u03C6\u00B0\u00B0\u00B1\u00B1%", {}, {}},
        {u"50%%%", u"50%", {}, {}},
        // A "%" that starts no code stays; too short a tail stays whole.
        {u"5% %x %%x %%", u"5% %x %%x %%", {}, {}},
        {u"%%uABC%%u", u"ABC", {}, {{0, 3}}},
        {u"abc%%ode", u"abcde", {{3, 5}}, {}},
        {u"%%OA%%UB%%oC%%u", u"ABC", {{0, 2}}, {{1, 3}}},
        // Character numbers: three characters read as an integer, 32 to 254.
        {u"%%065", u"A", {}, {}},
        {u"%%176", u"\u00B0", {}, {}},
        {u"%%032x", u" x", {}, {}},
        {u"%%255x", u"x", {}, {}},
        {u"%%031x", u"x", {}, {}},
        {u"%%1a2x", u"x", {}, {}},
        {u"%%300", u"%%300", {}, {}},
        {u"%%7", u"%%7", {}, {}},
        {u"%%06", u"%%06", {}, {}},
        // "\U+" escapes, Japanese included; U+2205 is shown as phi.
        {u"\\U+2205", u"\u03C6", {}, {}},
        {u"\\u+00b1x\\U+00B0", u"\u00B1x\u00B0", {}, {}},
        {u"\\U+65E5\\U+672C\\U+8A9E", u"日本語", {}, {}},
        {u"a\\U+00zzb\\U+0000c", u"abc", {}, {}},
        {u"\\U+00B", u"\\U+00B", {}, {}},
        {u"\\U00B0x", u"\\U00B0x", {}, {}},
        // "\M+1" and the two CP932 bytes in hex; a cut escape, another code
        // page, or bytes that are no double-byte character stay as they are.
        {u"\\M+193FA\\m+1967bx", u"日本x", {}, {}},
        {u"a\\M+1", u"a\\M+1", {}, {}},
        {u"\\M+1Z", u"\\M+1Z", {}, {}},
        {u"\\M+193F", u"\\M+193F", {}, {}},
        {u"\\M+1ZZZZ", u"\\M+1ZZZZ", {}, {}},
        {u"\\M+293FA", u"\\M+293FA", {}, {}},
        {u"\\M+14142", u"\\M+14142", {}, {}},
        {u"\\M+1\\U+00B0", u"\\M+1\u00B0", {}, {}},
        {u"%%u\\M+193FA%%u", u"日", {}, {{0, 1}}},
        // Only characters actually added move the range positions.
        {u"%%u\\U+0000%%255A%%u", u"A", {}, {{0, 1}}},
        {u"%%o\\U+65E5%%c%%o", u"日\u03C6", {{0, 2}}, {}},
    };
    for (const Case& c : cases) {
        TDxfDTextStrField r;
        r.ul1 = {9};  // stale results must not survive
        r.ul2 = {9};
        DecodeDTextStr(c.src, r);
        EXPECT_EQ(r.src, c.src);
        EXPECT_EQ(r.dst, c.dst) << Show(c.src) << " gave " << Show(r.dst);
        EXPECT_EQ(Zip(r.ul1, r.ul2), c.over) << Show(c.src);
        EXPECT_EQ(Zip(r.dl1, r.dl2), c.under) << Show(c.src);
    }
}

TEST(DxfTextDecode, TextKeepsAtMost500RangesTheLastBeingTheNewest) {
    std::u16string s;
    for (int i = 0; i < 501; ++i) s += u"%%oa%%o";
    s += u"%%ub";  // an underline left open closes at the end
    TDxfDTextStrField r;
    DecodeDTextStr(s, r);
    EXPECT_EQ(r.dst.size(), 502u);
    ASSERT_EQ(r.ul1.size(), 500u);
    ASSERT_EQ(r.ul2.size(), 500u);
    EXPECT_EQ(r.ul1[498], 498);
    EXPECT_EQ(r.ul2[498], 499);
    EXPECT_EQ(r.ul1[499], 500);
    EXPECT_EQ(r.ul2[499], 501);
    EXPECT_EQ(Zip(r.dl1, r.dl2), (Ranges{{501, 502}}));
}

TEST(DxfTextDecode, MTextSegmentsAndFormats) {
    struct Case {
        std::u16string src;
        Segments segs;
        bool fmf;
    };
    const Case cases[] = {
        {u"plain text", {{u"", u"plain text"}}, false},
        {u"", {}, false},
        {u"{}", {}, true},
        {u"abc{\\C1;def}ghi", {{u"", u"abc"}, {u"\\C1;", u"def"}, {u"", u"ghi"}}, true},
        // Nested groups: each "}" restores the codes of the enclosing group.
        {u"{\\C1;a{\\H2;b}c}d", {{u"\\C1;", u"a"}, {u"\\C1;\\H2;", u"b"}, {u"\\C1;", u"c"}, {u"", u"d"}}, true},
        {u"{\\fArial|b1|i0|c0|p34;x}", {{u"\\fArial|b1|i0|c0|p34;", u"x"}}, true},
        {u"{\\F'Ms Gothic';x}", {{u"\\FMs Gothic;", u"x"}}, true},
        {u"\\T1.1;\\Q15;\\W0.8;\\A1;x", {{u"\\T1.1;\\Q15;\\W0.8;\\A1;", u"x"}}, true},
        // A "}" without its "{" only ends the segment.
        {u"a}b", {{u"", u"a"}, {u"", u"b"}}, true},
        // Stacked fractions, in each of the three notations.
        {u"x\\S1/2;", {{u"", u"x"}, {u"\\S;", u"1/2"}}, true},
        {u"\\S1#2;y", {{u"\\S;", u"1#2"}, {u"", u"y"}}, true},
        {u"{\\H0.7x;\\S+0.1^ -0.2;}z", {{u"\\H0.7x;\\S;", u"+0.1^ -0.2"}, {u"", u"z"}}, true},
        {u"{\\H2x;a\\S1/2;b}", {{u"\\H2x;", u"a"}, {u"\\H2x;\\S;", u"1/2"}, {u"\\H2x;", u"b"}}, true},
        // Line breaks and non-breaking spaces stay inside the segment.
        {u"a\\Pb\\~c", {{u"", u"a\nb\tc"}}, false},
        {u"a\\}b\\{c\\\\d", {{u"", u"a}b{c\\d"}}, false},
        {u"\\Xy a\\", {{u"", u"\\Xy a\\"}}, false},
        // "%%nnn" has no meaning in MTEXT.
        {u"%%c%%D%%p%%%%%065", {{u"", u"\u03C6\u00B0\u00B1%%%065"}}, false},
        {u"\\U+65E5\\u+672C\\U+2205\\U+00B", {{u"", u"日本\u03C6\\U+00B"}}, false},
        {u"\\M+193FA\\M+1967B\\P\\M+293FA\\M+1", {{u"", u"日本\n\\M+293FA\\M+1"}}, false},
        {u"{\\C1;\\M+193FA}x\\M+1Z", {{u"\\C1;", u"日"}, {u"", u"x\\M+1Z"}}, true},
        // A column break is a line break too.
        {u"a\\Nb", {{u"", u"a\nb"}}, false},
        // Paragraph and true-colour codes run to their ";" and leave no text.
        {u"\\pxqc;Centred", {{u"", u"Centred"}}, true},
        {u"\\pi-3,l3,t4;a\\c16711680;b", {{u"", u"ab"}}, true},
        {u"{\\C1;\\c255;x}", {{u"\\C1;", u"x"}}, true},
        {u"\\pxsm1.5,qc;{\\fArial|b0|i0|c0|p34;\\c0;AB}", {{u"\\fArial|b0|i0|c0|p34;", u"AB"}}, true},
        // A code or stack without its ";" takes the rest of the string.
        {u"ab\\H2.5", {{u"", u"ab"}}, true},
        {u"ab{\\C3", {{u"", u"ab"}}, true},
        {u"x\\S1/2", {{u"", u"x"}, {u"\\S;", u"1/2"}}, true},
        {u"x\\S", {{u"", u"x"}, {u"\\S;", u""}}, true},
        {u"x\\pxqc", {{u"", u"x"}}, true},
        {u"x\\c", {{u"", u"x"}}, true},
    };
    for (const Case& c : cases) {
        const TDxfMTextStrField m = DecodeM(c.src);
        EXPECT_EQ(m.src, c.src);
        EXPECT_EQ(SegmentsOf(m), c.segs) << Show(c.src);
        EXPECT_EQ(m.fmf, c.fmf) << Show(c.src);
    }
}

TEST(DxfTextDecode, MTextRangesCountVisibleCharacters) {
    struct Case {
        std::u16string src;
        Ranges over;
        Ranges strike;
        Ranges under;
    };
    const Case cases[] = {
        {u"\\Labc\\l", {}, {}, {{0, 3}}},
        {u"ab\\Ocd", {{2, 4}}, {}, {}},
        // Opening an open range and closing a closed one change nothing.
        {u"\\La\\Lb\\lc\\l\\ld", {}, {}, {{0, 2}}},
        // \P adds no visible character; \~, escapes and specials add one;
        // stacks and escapes that give nothing add none.
        {u"\\La\\Pb\\l", {}, {}, {{0, 2}}},
        {u"\\~\\U+0000\\Ka%%c\\S1/2;b\\k", {}, {{1, 4}}, {}},
        // Ranges do not follow the braces.
        {u"{\\Oab}{cd\\o}", {{0, 4}}, {}, {}},
        {u"{\\Kx{\\Ky\\k}z}", {}, {{0, 2}}, {}},
        {u"a{\\Lbc}d\\l", {}, {}, {{1, 4}}},
        // More strike-through ranges than overlines all survive.
        {u"\\Oa\\o\\Kb\\kc\\Kd\\k\\Ke", {{0, 1}}, {{1, 2}, {3, 4}, {4, 5}}, {}},
    };
    for (const Case& c : cases) {
        const TDxfMTextStrField m = DecodeM(c.src);
        EXPECT_EQ(Zip(m.ul1, m.ul2), c.over) << Show(c.src);
        EXPECT_EQ(Zip(m.cl1, m.cl2), c.strike) << Show(c.src);
        EXPECT_EQ(Zip(m.dl1, m.dl2), c.under) << Show(c.src);
        EXPECT_TRUE(m.fmf) << Show(c.src);
    }
}

TEST(DxfTextDecode, MTextDecodeReplacesEarlierResult) {
    TDxfMTextStrField m;
    DecodeMTextStr(u"{\\C1;\\La}\\Sx/y;b", m);
    DecodeMTextStr(u"plain", m);
    EXPECT_EQ(SegmentsOf(m), (Segments{{u"", u"plain"}}));
    EXPECT_FALSE(m.fmf);
    EXPECT_TRUE(m.dl1.empty());
    EXPECT_TRUE(m.dl2.empty());
}

// The diameter sign stored as a character means what "%%c" and "\U+2205"
// mean: U+2205 and U+2300 become "φ" for either output; "Ø" does only for
// a JWW 6.00 drawing, whose code page cannot hold it. Overline ranges keep
// their places, and other characters stay.
TEST(DxfTextDecode, DiameterSignsAsCharactersBecomePhi) {
    struct Case {
        int jwwVer;
        std::u16string text;
        std::u16string decoded;
    };
    const Case cases[] = {
        {0, u"%%o∅45,6%%o ⌀80 Ø40 ø3", u"φ45,6 φ80 φ40 ø3"},
        {1, u"%%o∅45,6%%o ⌀80 Ø40 ø3", u"φ45,6 φ80 Ø40 ø3"},
        {0, u"\\U+2205 %%c \\U+00D8", u"φ φ φ"},
        {1, u"\\U+2205 %%c \\U+00D8", u"φ φ Ø"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jwwVer);
        LoadUnit::TDXFmodel m;
        m.JwwVer = c.jwwVer;
        m.SetDTextStr(c.text);
        EXPECT_EQ(m.DTextStr.dst, c.decoded);
        const bool overlined = c.text.starts_with(u"%%o");
        EXPECT_EQ(Zip(m.DTextStr.ul1, m.DTextStr.ul2), (overlined ? Ranges{{0, 5}} : Ranges{}));
        // MTEXT: the same characters across segments and in a stack.
        std::u16string mtext = c.text;
        if (overlined) mtext = u"{\\C1;∅45,6} ⌀80 Ø40 ø3 \\S⌀1/Ø2;";
        m.SetMTextStr(mtext);
        std::u16string all;
        for (const std::u16string& t : m.MTextStr.st) all += t;
        EXPECT_EQ(all, overlined ? c.decoded + u" φ1/" + (c.jwwVer == 0 ? u"φ" : u"Ø") + u"2" : c.decoded);
    }
}
