// The text variables of drawn texts: a text that is, as a whole, one of the
// codes below shows a value of the opened file (name, folder, date, memos,
// drawing time), of its layer group (scale) or of the moment of drawing
// (date, time, era). The table is the drawing's own: several codes read
// differently from the DXF export's (the hour "h" runs 0-11, "$F" + n counts
// back from the file name's piece, an unknown "%%" key stays as it is), while
// the date fields, fills and era ladders are the shared ones.
#include "draw/GraMojiSteps.h"

#include "common/Files.h"
#include "common/NumberText.h"
#include "common/RunState.h"
#include "common/Strings.h"
#include "common/TextVarDates.h"
#include "platform/LocalTime.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// "$F" + n splits the path into at most this many pieces: a deeper path
// keeps its first 80 pieces and the name after its last separator.
constexpr int kPathPieces = 81;

constexpr std::u16string_view kPrefixes = u"_=&%$";

bool IsPrefix(char16_t p) { return kPrefixes.find(p) != std::u16string_view::npos; }
// The file date after "_" and "=", the clock after "&", "%" and "$".
bool FileDatePrefix(char16_t p) { return p == u'_' || p == u'='; }

// The two sources of dates, read only when a code asks for one.
class TDates {
public:
    explicit TDates(const TGraContext& ctx) : ctx_(ctx) {}
    // False when the date does not exist (not finite, or outside the years
    // 1-9999): the code then keeps its text.
    bool Get(bool fileDate, TDateFields& f) const {
        const double dt = fileDate ? JwFileDate : (ctx_.MojiNow ? ctx_.MojiNow() : LocalDateTimeNow());
        return DecodeDateFields(dt, f);
    }
    const TLocaleDateNames& Names() const { return ctx_.MojiDateNames; }

private:
    const TGraContext& ctx_;
};

std::u16string Year4(int y) {
    std::u16string s = IntToStrZ(y);
    s.insert(0, s.size() < 4 ? 4 - s.size() : 0, u'0');
    return s;
}

// A number as the code's letter and prefix ask: plain after "$", a blank in
// front of one digit after "&" and "_", two digits after "%" and "=".
std::u16string Filled(char16_t p, int v) {
    switch (p) {
    case u'&':
    case u'_': return BlankTwo(v);
    case u'%':
    case u'=': return ZeroTwo(v);
    default: return IntToStrZ(v);
    }
}

// The era year as the "E" codes show it: "元" for the first year, any other
// year filled by prefix.
std::u16string EraYear(char16_t p, const TDateFields& f) { return FillByPrefix(p, EraYearText(EraOf(f).year)); }

std::u16string ShortDate(const TDateFields& f, const TLocaleDateNames& nm) {
    return Year4(f.year) + nm.dateSep + BlankTwo(f.month) + u"/" + BlankTwo(f.day);
}

std::u16string EraDate(const TDateFields& f) {
    const TEraValues e = EraOf(f);
    return e.name + EraYearText(e.year) + u"年" + BlankTwo(f.month) + u"月" + BlankTwo(f.day) + u"日";
}

std::u16string TimeOf(const TDateFields& f, const TLocaleDateNames& nm) {
    return ZeroTwo(f.hour) + nm.timeSep + ZeroTwo(f.minute) + nm.timeSep + ZeroTwo(f.second);
}

// "_F" / "_f" (blank-filled) and "=F" / "=f" (two digits).
std::u16string FileStamp(bool zero, bool withTime, const TDateFields& f, const TLocaleDateNames& nm) {
    std::u16string v = zero ? Year4(f.year) + nm.dateSep + ZeroTwo(f.month) + nm.dateSep + ZeroTwo(f.day)
                            : Year4(f.year) + nm.dateSep + BlankTwo(f.month) + u"/" + BlankTwo(f.day);
    if (withTime) v += u" " + TimeOf(f, nm);
    return v;
}

// The era-year codes spelt with mixed letters: each prefix followed by one
// of these shows the era year as "E" does.
bool MixedEraLetters(std::u16string_view l) {
    static constexpr std::array<std::u16string_view, 10> kLetters = {
        u"GＧE", u"GGＥ", u"GGE", u"GＧＥE", u"GＧEＥ", u"GＧEE", u"GGＥＥ", u"GGＥE", u"GGEＥ", u"GGEE"};
    for (std::u16string_view x : kLetters)
        if (l == x) return true;
    return false;
}

// The date codes: prefix p and letters l; nullopt when they name no date
// field; the value, or the text itself when the date does not exist.
std::optional<std::u16string> DateCode(char16_t p, std::u16string_view l, const std::u16string& text,
                                       const TDates& dates, bool& kept) {
    const bool file = FileDatePrefix(p);
    enum class K { Stamp, StampDate, Ymd, Era, Y2, EraShort, EraYear, EraName, EraNameYear, EraNameYearNen,
                   Month, Day, Weekday, MonthName, WeekdayName, AmPm, ZenGo, Hour12, Hour, Minute, Second };
    K k;
    if (l == u"F" && file) k = K::Stamp;
    else if (l == u"f" && file) k = K::StampDate;
    else if (l == u"j") k = K::Ymd;
    else if (l == u"J") k = K::Era;
    else if (l == u"y") k = K::Y2;
    else if (l == u"Y") k = K::EraShort;
    else if (l == u"E" || l == u"G" || MixedEraLetters(l)) k = K::EraYear;
    else if (l == u"GＧ") k = K::EraName;
    else if (l == u"GＧＥ") k = K::EraNameYear;
    else if (l == u"GＧＥＥ") k = K::EraNameYearNen;
    else if (l == u"m") k = K::Month;
    else if (l == u"d") k = K::Day;
    else if (l == u"w" || l == u"W") k = K::Weekday;
    else if (l == u"ma") k = K::MonthName;
    else if (l == u"wa") k = K::WeekdayName;
    else if (l == u"n") k = K::AmPm;
    else if (l == u"N") k = K::ZenGo;
    else if (l == u"h") k = K::Hour12;
    else if (l == u"H") k = K::Hour;
    else if (l == u"M") k = K::Minute;
    else if (l == u"S") k = K::Second;
    else return std::nullopt;

    TDateFields f;
    if (!dates.Get(file, f)) {
        kept = true;
        return text;
    }
    const TLocaleDateNames& nm = dates.Names();
    switch (k) {
    case K::Stamp: return FileStamp(p == u'=', true, f, nm);
    case K::StampDate: return FileStamp(p == u'=', false, f, nm);
    case K::Ymd: return ShortDate(f, nm);
    case K::Era: return EraDate(f);
    case K::Y2: return Filled(p, f.year % 100);
    case K::EraShort: return FillByPrefix(p, EraOf(f).shortYear);
    case K::EraYear: return EraYear(p, f);
    case K::EraName: return EraOf(f).name;
    case K::EraNameYear: return EraOf(f).name + EraYear(p, f);
    case K::EraNameYearNen: return EraOf(f).name + EraYear(p, f) + u"年";
    case K::Month: return Filled(p, f.month);
    case K::Day: return Filled(p, f.day);
    case K::Weekday: return ShortDayName(f, nm);
    case K::MonthName: return MonthAbbrev(f.month);
    case K::WeekdayName: {
        // A locale without the Japanese names shows its own.
        const std::u16string day = ShortDayName(f, nm);
        const std::u16string abbrev = WeekdayAbbrev(day);
        return abbrev.empty() ? day : abbrev;
    }
    case K::AmPm: return f.hour < 12 ? u"AM" : u"PM";
    case K::ZenGo: return f.hour < 12 ? u"前" : u"後";
    case K::Hour12: return Filled(p, f.hour % 12);
    case K::Hour: return Filled(p, f.hour);
    case K::Minute: return Filled(p, f.minute);
    case K::Second: return Filled(p, f.second);
    }
    return std::nullopt;
}

// A scale that is not a finite number above 0 (a group that a file holds
// as 0) counts as 1, as in the export: 1 ÷ 0 would show "INF".
double UsableScale(double s) { return std::isfinite(s) && s > 0 ? s : 1; }

// "%SS", "%ss", "%SP", "%sp"; false when the number would not be finite
// (a scale near the ends of the double range).
bool ScaleCode(const std::u16string& text, std::u16string& v) {
    const double cur = UsableScale(CurScale);
    const double prt = UsableScale(PrtScale);
    const bool print = text == u"%SP" || text == u"%sp";
    const double q = print ? cur / prt : cur;
    double r = 0;
    bool reduce = q >= 1;
    if (reduce) {
        r = q;
    } else {
        r = std::trunc((print ? 10 * prt / cur : 10 / cur) + 0.5) / 10;
    }
    if (!std::isfinite(r)) return false;
    const std::u16string n = RealToStr(r);
    if (text == u"%ss" || text == u"%sp") v = n;
    else v = reduce ? u"1/" + n : n + u"/1";
    return true;
}

std::u16string NameWithoutExt(const std::u16string& path) { return ChangeExt(GetFileNameExt(path), u""); }

// The first n characters (a surrogate pair is one).
std::u16string FirstChars(const std::u16string& s, int n) {
    std::size_t i = 0;
    for (; n > 0 && i < s.size(); --n) i += GraMojiUnitsAt(s, i);
    return s.substr(0, i);
}

int HexDigit(char16_t c) {
    if (c >= u'1' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return 0;
}

// The file-name codes; nullopt when text is none of them.
std::optional<std::u16string> FileCode(const std::u16string& text, bool& kept) {
    const char16_t p = text[0];
    const char16_t l = text[1];
    const std::size_t n = text.size();
    if (l == u'F' && (p == u'$' || p == u'&' || p == u'%')) {
        const std::u16string path = PathText(JwFileName);
        if (n == 2) return path;
        if (n == 3 && text[2] >= u'1' && text[2] <= u'9') {
            std::vector<std::u16string> pieces;
            const int last = SplitBySlash(path, pieces, kPathPieces - 1);
            const int i = last - (text[2] - u'0');
            return pieces[static_cast<std::size_t>(i < 0 ? 0 : i)];
        }
        return std::nullopt;
    }
    if (text == u"%f") return GetFileNameExt(PathText(JwFileName));
    if (p == u'&' && n >= 3 && l == u'f' && text[2] == u's') {
        const int k = StrToIntZ(text.substr(3));
        if (k < 1 || k > 99999) {
            kept = true;
            return text;
        }
        const std::u16string name = NameWithoutExt(PathText(JwFileName));
        return k <= 9 ? GetBlankField(name, k) : name;
    }
    if (text == u"$f" || text == u"&f") return NameWithoutExt(PathText(JwFileName));
    if (p == u'%' && l == u'f' && n == 3 && HexDigit(text[2]) > 0)
        return FirstChars(NameWithoutExt(PathText(JwFileName)), HexDigit(text[2]));
    return std::nullopt;
}

std::optional<std::u16string> UserCode(const std::u16string& text, bool& kept) {
    for (const TStr2List& e : UserMojiList)
        if (e.s1 == text) return e.s2;
    kept = true;
    return text;
}

}  // namespace

TGraMojiCode GraMojiVariable(const TGraContext& ctx, const std::u16string& text, std::u16string& value) {
    if (text.size() < 2 || !IsPrefix(text[0])) return TGraMojiCode::None;
    const char16_t p = text[0];
    bool kept = false;
    std::optional<std::u16string> v = FileCode(text, kept);
    if (!v && (text == u"%SS" || text == u"%ss" || text == u"%SP" || text == u"%sp")) {
        std::u16string s;
        if (ScaleCode(text, s)) {
            v = s;
        } else {
            kept = true;
            v = text;
        }
    }
    if (!v) {
        if (text == u"%mm") v = JwMemo;
        else if (text == u"%m1") v = JwMemo1;
        else if (text == u"%m2") v = JwMemo2;
        else if (text.size() == 2 && text[1] == u'T') v = JwDrawTime;
        else if (p == u'%' && text[1] == u'%') v = UserCode(text, kept);
    }
    if (!v) v = DateCode(p, std::u16string_view(text).substr(1), text, TDates(ctx), kept);
    if (!v) return TGraMojiCode::None;
    if (kept) return TGraMojiCode::Kept;
    value = std::move(*v);
    return TGraMojiCode::Value;
}
