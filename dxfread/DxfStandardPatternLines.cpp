// A standard pattern's lines for one hatch: looked up by name in the table
// (DxfStandardPatterns.cpp), then turned and scaled as AutoCAD stores them.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextCleaners.h"
#include "dxfread/ArbitraryAxis.h"
#include "dxfread/DxfStandardPatterns.h"

namespace LoadUnit {

namespace {

// The imperial patterns are the metric ones in inches.
constexpr double kInchesPerMillimetre = 1.0 / 25.4;

// The longest name the table holds is far shorter: a longer one is none.
constexpr std::size_t kMaxNameChars = 64;

}  // namespace

// The key is folded to upper case first, because the table holds upper-case names and the search
// compares bytes: "ansi31" is looked up as "ANSI31".
const stdpattern::TPattern* FindStandardPattern(std::u16string_view name) {
    while (!name.empty() && name.front() == u' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
    if (name.empty() || name.size() > kMaxNameChars) return nullptr;
    std::string key;
    for (const char16_t c : name) {
        // This test must come before the narrowing cast: U+0141 cut to one byte would be 0x41 and
        // pass for "A". A blank inside the name also ends the search here.
        if (c < 0x21 || c > 0x7E) return nullptr;
        key += static_cast<char>(c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c);
    }
    const stdpattern::TPattern* first = stdpattern::kPatterns;
    const stdpattern::TPattern* last = first + stdpattern::kPatternCount;
    // The binary search relies on kPatterns being in ascending strcmp order of name.
    const auto* it = std::lower_bound(first, last, key, [](const stdpattern::TPattern& p, const std::string& k) {
        return std::strcmp(p.name, k.c_str()) < 0;
    });
    // For a name that is not held, the search stops at the next greater entry or at the end, so
    // the end is ruled out first and the name then compared in full.
    return it != last && key == it->name ? it : nullptr;
}

std::vector<TDXFEntHatchPatternField> StandardPatternLines(const stdpattern::TPattern& p, double scale,
                                                           double angleDeg, bool imperial) {
    if (!std::isfinite(scale) || !(scale > 0)) scale = 1;
    if (!std::isfinite(angleDeg)) angleDeg = 0;
    // One factor serves base points, offsets and dashes: scale 2 in imperial gives 2 / 25.4, about
    // 0.0787.
    const double f = scale * (imperial ? kInchesPerMillimetre : 1.0);
    const double a = angleDeg * std::numbers::pi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    std::vector<TDXFEntHatchPatternField> out(p.lineN);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const stdpattern::TLine& l = stdpattern::kLines[p.line + i];
        TDXFEntHatchPatternField& r = out[i];
        // The line's angle stays within a turn, as AutoCAD keeps it.
        r.an = std::fmod(l.an + angleDeg, 360.0);
        // fmod keeps the sign of its dividend: a line at 45 turned by -90 gives -45, stored as
        // 315.
        if (r.an < 0) r.an += 360;
        r.op = {(l.bx * c - l.by * s) * f, (l.bx * s + l.by * c) * f};
        r.dp = {(l.ox * c - l.oy * s) * f, (l.ox * s + l.oy * c) * f};
        // The dashes are copied before scaling, so the shared table stays as it is. A line with
        // dashN 0 gets an empty list.
        r.d.assign(stdpattern::kDashes + l.dash, stdpattern::kDashes + l.dash + l.dashN);
        for (double& d : r.d) d *= f;
    }
    return out;
}

std::vector<TDXFEntHatchPatternField> StandardLinesOf(const TDXFEntHatchField& h, bool imperial) {
    if (h.hf != 0 || !h.p.empty()) return {};
    const stdpattern::TPattern* p = FindStandardPattern(h.ps);
    return p != nullptr ? StandardPatternLines(*p, h.pd, h.pa, imperial) : std::vector<TDXFEntHatchPatternField>{};
}

void StandardLinesOutOfPlan(TDXFEntityInfoField& e, bool imperial) {
    for (TDXFEntHatchField& h : e.eHatch) {
        if (h.p.empty() && !IsPlanDirection(h.at.pdir)) h.p = StandardLinesOf(h, imperial);
    }
}

bool ImperialMeasurement(const std::vector<TDXFHeaderInfoField>& header) {
    for (std::size_t i = 0; i + 1 < header.size(); ++i) {
        // Group 9 names a header variable and the record after it holds the value, hence the
        // loop's stop one short of the end.
        if (header[i].grp != 9 || UpperStr(DelBlank(header[i].dat)) != u"$MEASUREMENT") continue;
        // Another name straight after means that the variable has no value, which counts as
        // metric.
        if (header[i + 1].grp == 9) return false;
        const std::optional<int> v = StrToIntOpt(header[i + 1].dat);
        return v && *v == 0;
    }
    return false;
}

}  // namespace LoadUnit
