// Drawn-text benchmark: seeded text entities of the kinds drawings hold
// (plain lines, text variables, end marks, "^" control codes) drawn through
// GraDrawMoji on a canvas that does nothing. It prints
//   (a) GraDrawMoji against GraDrawMojiLine of the same 100,000 strings
//       (the cost of the variables, the marks and the layout into pieces;
//       a variable's value is longer than its code, so drawing it counts
//       against GraDrawMoji too),
//   (b) one text of 16,384 and one of 65,536 units made of control codes,
// and checks (a) <= 3 and (b) grows at most 8 times for 4 times the units.

#include "common/RunState.h"
#include "draw/GraDrawMoji.h"
#include "draw/GraText.h"
#include "draw/RecordingCanvas.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

template <class F>
double Best(int runs, F&& f) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, Seconds(t0));
    }
    return best;
}

std::vector<std::u16string> MakeTexts(int n) {
    std::mt19937_64 rng(44);
    const std::vector<std::u16string> kinds = {
        u"平面図 S=1/100", u"寸法 2,400", u"%SS", u"$j", u"&J3", u"=F", u"%f", u"$F1", u"ABC･", u"見出し・・",
        u"φ100^2", u"m^u2", u"A^$3B^%C", u"^!重要^#", u"X^wab", u"H^d2O", u"図面名称", u"1/50"};
    std::vector<std::u16string> out;
    for (int i = 0; i < n; ++i) out.push_back(kinds[rng() % kinds.size()]);
    return out;
}

}  // namespace

int main() {
    ResetRunState();
    GraAtt = std::make_unique<TgraAttribute>();
    JwFileName = u"C:\\JWW\\図面\\plan 1.jww";
    JwFileDate = 45000.5;
    CurScale = 100;
    PrtScale = 1;
    if (!GraSetView(0, 0, 2, 4000, 3000)) return 1;
    TNullCanvas null;
    TGraContext ctx;
    ctx.Canvas = &null;
    ctx.MojiNow = [] { return 45500.25; };
    bool ok = true;

    const std::vector<std::u16string> texts = MakeTexts(100000);
    const double moji = Best(3, [&] {
        for (std::size_t i = 0; i < texts.size(); ++i)
            GraDrawMoji(&ctx, 0, u"ＭＳ ゴシック", 10, 10 + i % 1400, 400, 10 + i % 1400, 3, 3, 0.3, texts[i]);
    });
    // The same strings as plain lines, without variables, marks or codes.
    const double plain = Best(3, [&] {
        for (std::size_t i = 0; i < texts.size(); ++i)
            GraDrawMojiLine(&ctx, 0, u"ＭＳ ゴシック", 10, 10 + i % 1400, 0, 3, 3, 0.3, texts[i]);
    });
    std::printf("(a) 100000 texts: GraDrawMoji %.3f s, plain lines %.3f s, ratio %.2f\n", moji, plain, moji / plain);
    ok = ok && moji <= 3 * plain;

    std::u16string unit = u"^uA^$3B^!^oあ^wab^\\\"C^&^%^dx";
    std::u16string small, large;
    while (small.size() + unit.size() <= 16384) small += unit;
    while (large.size() + unit.size() <= 65536) large += unit;
    const double tSmall = Best(5, [&] { GraDrawMoji(&ctx, 0, u"x", 1, 1, 2, 1, 5, 5, 0, small); });
    const double tLarge = Best(5, [&] { GraDrawMoji(&ctx, 0, u"x", 1, 1, 2, 1, 5, 5, 0, large); });
    std::printf("(b) control codes: %zu units %.4f s, %zu units %.4f s, ratio %.1f\n", small.size(), tSmall,
                large.size(), tLarge, tLarge / tSmall);
    ok = ok && tLarge <= 8 * tSmall;
    std::printf("%s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
