// Drawn texts from damaged or hostile files: texts of 65,535 units made of
// codes, codes cut off at the end, lone surrogates; sizes, points and
// scales that are no numbers; huge file names and substitution lists; image
// texts with absurd numbers; and a seeded sweep over the code alphabet. The
// canvas checks that every value it gets is finite and counts what is drawn.
#include "DrawFixture.h"

#include "draw/GraDrawMoji.h"
#include "platform/tests/CpuSeconds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::size_t kLongText = 65535;

// Keeps nothing: counts the characters and dots drawn and notes any value
// that is not finite.
class TFiniteCanvas : public TGraCanvas {
public:
    long Texts = 0;
    long Lines = 0;
    long Loads = 0;
    bool Finite = true;

    void SetStroke(const TGraStroke& s) override { Check(s.Thickness); }
    void SetFill(const TGraFill&) override {}
    void DrawLine(TPointF a, TPointF b) override { Line(a, b); }
    void DrawLine(TPointF a, TPointF b, const TGraStroke& s) override {
        Check(s.Thickness);
        Line(a, b);
    }
    void DrawRect(const TRectF& r) override { Rect(r); }
    void StrokePath(std::span<const TGraPathStep> path) override {
        for (const TGraPathStep& p : path) Pt(p.P);
    }
    void FillPolygon(std::span<const TPointF> pts) override {
        for (const TPointF& p : pts) Pt(p);
    }
    void SetFont(const TGraFont& f) override { Check(f.Size); }
    TGraMatrix GetMatrix() const override { return m_; }
    void SetMatrix(const TGraMatrix& m) override {
        Matrix(m);
        m_ = m;
    }
    void MultiplyMatrix(const TGraMatrix& m) override {
        Matrix(m);
        m_ = m * m_;
    }
    void FillText(const TRectF& r, const std::u16string&) override {
        Rect(r);
        ++Texts;
    }
    std::unique_ptr<TGraBitmap> LoadBitmap(const std::filesystem::path&) override {
        ++Loads;
        return nullptr;
    }

private:
    void Check(double v) {
        if (!std::isfinite(v)) Finite = false;
    }
    void Pt(TPointF p) {
        Check(p.X);
        Check(p.Y);
    }
    void Line(TPointF a, TPointF b) {
        Pt(a);
        Pt(b);
        ++Lines;
    }
    void Rect(const TRectF& r) {
        Check(r.Left);
        Check(r.Top);
        Check(r.Right);
        Check(r.Bottom);
    }
    void Matrix(const TGraMatrix& m) {
        for (double v : {m.m11, m.m12, m.m21, m.m22, m.dx, m.dy}) Check(v);
    }
    TGraMatrix m_;
};

int CharCount(const std::u16string& s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        ++n;
        if (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) ++i;
    }
    return n;
}

// unit repeated up to n code units, then tail; n units in all.
std::u16string Repeat(const std::u16string& unit, const std::u16string& tail, std::size_t n = kLongText) {
    std::u16string s;
    s.reserve(n);
    while (s.size() + unit.size() + tail.size() <= n) s += unit;
    s.append(n - s.size() - tail.size(), u'A');
    return s + tail;
}

// A view 1,000,000 pixels wide at one pixel per unit, so a whole long text
// lies inside it and every character is drawn.
class MojiHostileTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        ctx.Canvas = &fin;
        ASSERT_TRUE(GraSetView(0, 0, 1, 1e6, 100));
        ctx.MojiNow = [] { return 43586.5; };
        JwFileName = u"C:\\A\\B\\plan x.jww";
        JwFileDate = 43000.25;
        CurScale = 100;
        PrtScale = 1;
    }
    int Draw(const std::u16string& t, double h = 8, double w = 8, double sp = 0) {
        fin = TFiniteCanvas();
        return GraDrawMoji(&ctx, 0, u"ＭＳ 明朝", 1, 50, 900000, 50, h, w, sp, t);
    }
    // Draws t and checks the canvas; the seconds it took. A text that is no
    // code draws no more characters than it holds.
    double Check(const std::u16string& t, const char* what, bool code = false) {
        const double start = ThreadCpuSeconds();
        const int r = Draw(t);
        const double s = ThreadCpuSeconds() - start;
        EXPECT_TRUE(r >= 0 && r <= 2) << what;
        EXPECT_TRUE(fin.Finite) << what;
        if (!code) {
            EXPECT_LE(fin.Texts + fin.Lines, CharCount(t)) << what;
        }
        return s;
    }

    TFiniteCanvas fin;
};

struct TLong {
    const char* what;
    std::u16string unit;
    std::u16string tail;
};

std::vector<TLong> LongTexts() {
    const std::u16string lone = {0xD800, u'A', 0xDC00, u'^', u'u', 0xDBFF, u'^', u'w', 0xDC01};
    return {
        {"codes", u"^uA^$3B^!^oあ^wab^\\\"C^&^%^dx^cy^nz^bq^Br^#^/^_^-^*^u^^", u""},
        {"caret at the end", u"A", u"^"},
        {"colour code at the end", u"A", u"^$"},
        {"font code at the end", u"A", u"^\\"},
        {"codes never switched back on", u"^*", u""},
        {"codes off, then more codes", u"^u^$", u"^*"},
        {"small pair and one half-width at the end", u"^wab", u"^wa"},
        {"lone surrogates", lone, std::u16string(1, 0xD800)},
        {"modes before lone surrogates", u"^u\xD800^o\xDC00", u""},
        {"end marks", u"・", u"･"},
        {"caret digits", u"^9", u"^1"},
        {"plain text", u"Aあ", u""},
    };
}

}  // namespace

TEST_F(MojiHostileTest, LongTextsAreLinearAndBounded) {
    for (const TLong& l : LongTexts()) {
        const std::u16string full = Repeat(l.unit, l.tail);
        const std::u16string quarter = Repeat(l.unit, l.tail, kLongText / 4);
        ASSERT_EQ(full.size(), kLongText);
        // Best of two, so that a busy machine does not make it look slower.
        double tFull = 1e9, tQuarter = 1e9;
        for (int i = 0; i < 2; ++i) {
            tFull = std::min(tFull, Check(full, l.what));
            tQuarter = std::min(tQuarter, Check(quarter, l.what));
        }
        // Four times the text, about four times the time; a cost growing
        // with the square would be sixteen.
        EXPECT_LT(tFull, 10 * tQuarter + 0.05) << l.what << ": " << tFull << " s against " << tQuarter << " s";
    }
    // A widened date with a long tail is no code and is drawn as it stands.
    const std::u16string date = u"&j" + std::u16string(kLongText - 2, u'7');
    Check(date, "long date tail");
    EXPECT_EQ(fin.Texts, static_cast<long>(kLongText));
}

TEST_F(MojiHostileTest, RecordsThatAreNoNumbers) {
    const std::vector<std::u16string> texts = {u"AB", u"A^uB^$3C^oあ", u"&j3", u"$F1", u"%SS", u"ABC･", u"AB・・",
                                               u"ABCDE^2", u"X^wab", u"^*^u^^x"};
    const std::vector<double> bad = {kNaN, kInf, -kInf, 1e300, -1e300, 0, 1e-300, -10};
    for (const std::u16string& t : texts) {
        for (int field = 0; field < 7; ++field) {
            for (double b : bad) {
                double v[7] = {1, 50, 500, 50, 8, 8, 1};
                v[field] = b;
                fin = TFiniteCanvas();
                const int r = GraDrawMoji(&ctx, 0, u"@ＭＳ 明朝", v[0], v[1], v[2], v[3], v[4], v[5], v[6], t);
                EXPECT_TRUE(r >= 0 && r <= 2) << field << " " << b;
                EXPECT_TRUE(fin.Finite) << field << " " << b;
            }
        }
        fin = TFiniteCanvas();
        GraDrawMoji(&ctx, 0, u"x", kNaN, kInf, -kInf, 1e300, kNaN, 1e300, kInf, t);
        EXPECT_TRUE(fin.Finite);
    }
}

TEST_F(MojiHostileTest, HugeFileNamesAndLists) {
    // 500 separators and over 4,000 bytes: the pieces beyond the 81st share
    // the last, so "$F1" is the 80th piece and nothing is read outside.
    std::vector<std::u16string> dirs;
    std::u16string path = u"C:";
    for (int i = 0; i < 499; ++i) {
        const std::string n = "folder" + std::to_string(1000 + i);
        dirs.emplace_back(n.begin(), n.end());
        path += u"\\" + dirs.back();
    }
    path += u"\\name.jww";
    ASSERT_GE(path.size(), 4000u);
    JwFileName = path;
    for (const char16_t* t : {u"$F1", u"$F2", u"$F9", u"&F5", u"%F", u"%f", u"&fs3", u"%ff"}) Check(t, "long path", true);
    TRecordingCanvas rec;
    ctx.Canvas = &rec;
    const auto shown = [&](const std::u16string& t) {
        rec.Clear();
        GraDrawMoji(&ctx, 0, u"x", 1, 50, 900, 50, 8, 8, 0, t);
        std::u16string drawn;
        for (const TGraCall* c : rec.OfKind(TGraCallKind::Text)) drawn += c->Text;
        return drawn;
    };
    // Piece 0 is the drive, pieces 1-79 the first folders, piece 80 the name.
    EXPECT_EQ(shown(u"$F1"), dirs[78]);
    EXPECT_EQ(shown(u"$F9"), dirs[70]);
    EXPECT_EQ(shown(u"%f"), u"name.jww");
    ctx.Canvas = &fin;
    JwFileName.clear();
    for (const char16_t* t : {u"$F1", u"$F9", u"$F", u"%f4"}) {
        EXPECT_EQ(Draw(t), 2);
        EXPECT_EQ(fin.Texts, 0);
    }

    // 100,000 substitutions: the first entry of a key wins.
    UserMojiList.clear();
    for (int i = 0; i < 100000; ++i) UserMojiList.push_back({u"%%k" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)), u"v"});
    UserMojiList[70000] = {u"%%dup", u"FIRST"};
    UserMojiList[99999] = {u"%%dup", u"LAST!"};
    ctx.Canvas = &rec;
    EXPECT_EQ(shown(u"%%dup"), u"FIRST");
    EXPECT_EQ(shown(u"%%kz"), u"v");
}

TEST_F(MojiHostileTest, ImageTextsAreOnlyCharactersHere) {
    std::u16string commas = u"^@BMpic.bmp";
    for (int i = 0; i < 1000; ++i) commas += u",1";
    for (const std::u16string& t : {commas, std::u16string(u"^@BMa.bmp,nan,1e300,-1e300,inf,NaN,1e999"),
                                    std::u16string(u"^@BM%temp%x.bmp"), std::u16string(u"^@BM../../secret.bmp"),
                                    std::u16string(u"^@BM..\\..\\secret.bmp,100,50")}) {
        Check(t, "image text");
        EXPECT_EQ(fin.Texts, CharCount(t));
        // Drawing a text never opens a file.
        EXPECT_EQ(fin.Loads, 0);
    }
}

TEST_F(MojiHostileTest, SeededSweep) {
    static const std::vector<std::u16string> kAlphabet = {
        u"^", u"$", u"!", u"/", u"_", u"-", u"#", u"\\", u"\"", u"&", u"%", u"*", u"u", u"d", u"o", u"n",
        u"b", u"B", u"c", u"w", u"@", u"1", u"3", u"9", u"0", u"A", u" ", u"　", u"あ", u"･", u"・", u"F",
        u"f", u"j", u"J", u"s", u"S", u"s", u"p", u"P", u"m", u"T", u"G", u"Ｇ", u"Ｅ", u"E", u"Y", u"y",
        u"h", u"H", u"M", u"w", u"a", u"%%", u"^$", u"^u", u"^w", u"\xD83D\xDE00", std::u16string(1, 0xD800),
        std::u16string(1, 0xDC00), u"\t", u"ｱ"};
    static const std::vector<double> kOdd = {kNaN, kInf, -kInf, 1e300, -1e300, 0, 1e-300, -5, 3001, 2.5};
    std::mt19937 rng(20260512);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    UserMojiList = {{u"%%a", u"^uX"}, {u"%%", u""}};
    ctx.Canvas = &fin;
    ASSERT_TRUE(GraSetView(-100, -100, 2, 1000, 1000));
    for (int i = 0; i < 100000; ++i) {
        if (i % 1000 == 0) {
            // Now and then the globals of a damaged file.
            CurScale = pick(4) == 0 ? kOdd[pick(kOdd.size())] : real(0.01, 1000);
            PrtScale = pick(4) == 0 ? kOdd[pick(kOdd.size())] : 1;
            JwFileDate = pick(4) == 0 ? kOdd[pick(kOdd.size())] * 1e6 : real(-700000, 3000000);
            const double now = pick(4) == 0 ? kOdd[pick(kOdd.size())] : real(0, 80000);
            ctx.MojiNow = [now] { return now; };
        }
        std::u16string t;
        const std::size_t len = pick(24);
        // Texts that start like codes now and then.
        if (pick(3) == 0) t += std::u16string(1, u"_=&%$"[pick(5)]);
        for (std::size_t k = 0; k < len; ++k) t += kAlphabet[pick(kAlphabet.size())];
        double v[7] = {real(-50, 500), real(-50, 500), real(-50, 500), real(-50, 500), real(0.5, 30),
                       real(-30, 30), real(-3, 3)};
        if (pick(10) == 0) v[pick(7)] = kOdd[pick(kOdd.size())];
        fin = TFiniteCanvas();
        const int r = GraDrawMoji(&ctx, static_cast<int>(pick(16)), pick(2) ? u"@ＭＳ 明朝" : u"x", v[0], v[1],
                                  v[2], v[3], v[4], v[5], v[6], t);
        ASSERT_TRUE(r >= 0 && r <= 2) << i;
        ASSERT_TRUE(fin.Finite) << i;
        // A code's value may be longer than its text, but never by more than
        // the longest value the globals hold.
        ASSERT_LE(fin.Texts, CharCount(t) + 40) << i;
    }
}

TEST_F(MojiHostileTest, ColourCodesWithoutDrawingAttributes) {
    // Without drawing attributes a pen colour cannot be looked up: the
    // characters are drawn in the colour in force.
    GraAtt.reset();
    TRecordingCanvas rec;
    ctx.Canvas = &rec;
    EXPECT_EQ(GraDrawMoji(&ctx, 0, u"x", 1, 50, 900, 50, 8, 8, 0, u"A^$3B^%C"), 0);
    ASSERT_EQ(rec.OfKind(TGraCallKind::Text).size(), 3u);
    for (const TGraCall* c : rec.OfKind(TGraCallKind::Text)) EXPECT_EQ(c->Fill.Color, ctx.Stroke.Color);
}
