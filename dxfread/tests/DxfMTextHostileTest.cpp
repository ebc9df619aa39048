// MTEXT strings made to cost much: tens of thousands of format codes,
// groups, decoration switches and stacks. Decoding and both layouts take time
// and memory in proportion to the string, the segments stop at their cap, and
// a stop signal ends the work early.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "dxfread/DxfMTextLayout.h"
#include "dxfread/DxfTextDecode.h"
#include "platform/StopSignals.h"
#include "platform/tests/CpuSeconds.h"

using LoadUnit::DecodeMTextStr;
using LoadUnit::kMTextMaxSegments;
using LoadUnit::MTextToDText1;
using LoadUnit::TDxfMTextFormat;
using LoadUnit::TDxfMTextStrField;
using LoadUnit::TDXFMTextLineField;
using LoadUnit::TDXFMTextWorkField;
using LoadUnit::TMTextLayout;

namespace {

std::u16string Repeat(const std::u16string& piece, std::size_t n) {
    std::u16string s;
    s.reserve(piece.size() * n);
    for (std::size_t i = 0; i < n; ++i) s += piece;
    return s;
}

std::size_t CountOf(const TDxfMTextStrField& m, char16_t c) {
    std::size_t k = 0;
    for (const std::u16string& t : m.st)
        for (const char16_t u : t) k += u == c;
    return k;
}

struct Laid {
    std::vector<TDXFMTextWorkField> runs;
    std::vector<TDXFMTextLineField> lines;
    double rw = 0;
    double rh = 0;
};

}  // namespace

// Each piece once cost a copy of all the codes before it, when decoded and
// again when laid out: 20,000 took gigabytes and minutes.
TEST(DxfMTextHostile, ManyCodesCostTimeInProportionToTheString) {
    constexpr std::size_t kPieces = 8'000;
    struct Case {
        const char* what;
        std::u16string s;
    };
    const Case cases[] = {
        {"colours", Repeat(u"\\C1;x", kPieces)},
        {"heights", Repeat(u"\\H2;x", kPieces)},
        {"fonts", Repeat(u"\\fArial|b1;x", kPieces)},
        {"long font", u"\\f" + std::u16string(100'000, u'F') + u";" + Repeat(u"\\C1;x\\C2;x", kPieces / 2)},
        {"nested groups", Repeat(u"{\\C1;x", kPieces) + Repeat(u"}", kPieces)},
        {"words", Repeat(u"{\\C1;x} ", kPieces)},
        {"underlines", Repeat(u"\\Lx\\l", kPieces)},
        {"coloured underline", u"\\L" + Repeat(u"\\Kx{\\C1;x}\\k", kPieces / 2)},
        {"stacks", Repeat(u"\\S1/2;", kPieces)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double start = ThreadCpuSeconds();
        TDxfMTextStrField m;
        DecodeMTextStr(c.s, m);
        // Every code is kept once, whatever the segments that share it.
        std::size_t codeUnits = 0;
        for (const TDxfMTextFormat& f : m.fmt) codeUnits += f.code.size();
        EXPECT_LE(codeUnits, c.s.size());
        EXPECT_LE(m.st.size(), kMTextMaxSegments);

        Laid plain;
        MTextToDText1(m, plain.runs, 50, 1, 1, 7, u"Font", plain.rw, plain.rh);
        Laid formatted;
        TMTextLayout(m, formatted.runs, formatted.lines)
            .MTextToDText2(50, 1, 1, 0, 0, 7, u"Font", formatted.rw, formatted.rh);
        EXPECT_FALSE(plain.runs.empty());
        EXPECT_FALSE(formatted.runs.empty());
        EXPECT_LT(ThreadCpuSeconds() - start, kSanitizedBuild ? 4.0 : 1.0);
    }
}

// Past the cap codes, braces and stacks are passed over; no text is lost.
TEST(DxfMTextHostile, SegmentsStopAtTheirCapAndTheTextGoesOn) {
    const std::size_t pieces = kMTextMaxSegments + 100;
    TDxfMTextStrField m;
    DecodeMTextStr(Repeat(u"{\\C1;x}\\S1/2;\\H2;y", pieces) + u"\\Lz\\l", m);
    ASSERT_EQ(m.st.size(), kMTextMaxSegments);
    EXPECT_EQ(m.fm.size(), kMTextMaxSegments);
    EXPECT_EQ(m.stack.size(), kMTextMaxSegments);
    EXPECT_EQ(CountOf(m, u'x'), pieces);
    EXPECT_EQ(CountOf(m, u'y'), pieces);
    EXPECT_EQ(CountOf(m, u'z'), 1u);
    EXPECT_FALSE(m.stack.back());
    EXPECT_EQ(m.dl1, std::vector<int>{static_cast<int>(2 * pieces)});
    EXPECT_EQ(m.dl2, std::vector<int>{static_cast<int>(2 * pieces + 1)});
}

// A stop signal (SIGTERM) ends decoding and layout at their next look at it;
// in a child process, since the note of the signal stays for good.
TEST(DxfMTextHostileDeathTest, StopSignalEndsDecodingAndLayout) {
    const std::u16string s = Repeat(u"\\C1;ab ", 200'000);
    const auto run = [&s] {
        InstallStopSignalHandlers();
        std::raise(SIGTERM);
        TDxfMTextStrField m;
        DecodeMTextStr(s, m);
        if (CountOf(m, u'a') >= 200'000) std::_Exit(1);
        // Laid out whole although the signal came: no more than one look's
        // worth of characters is placed.
        DecodeMTextStr(u"abc def", m);
        m.st.assign(1, Repeat(u"ab ", 100'000));
        Laid l;
        MTextToDText1(m, l.runs, 1e9, 1, 1, 7, u"Font", l.rw, l.rh);
        if (!l.runs.empty() && l.runs[0].ms.size() >= 300'000) std::_Exit(2);
        TMTextLayout(m, l.runs, l.lines).MTextToDText2(1e9, 1, 1, 0, 0, 7, u"Font", l.rw, l.rh);
        if (!l.runs.empty() && l.runs[0].ms.size() >= 300'000) std::_Exit(3);
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}
