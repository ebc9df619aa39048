// Jw_cad text variables in exported texts: a text that is, as a whole, one
// of the codes below stands for a value known only when the drawing is put
// out (file name and folder, file date, current date, era, layer-group
// scale, memos, drawing time, user texts). A code among other characters is
// no code. The values come from the model's expansion record mexp.
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/Files.h"
#include "common/NumberText.h"
#include "common/Numeric.h"
#include "common/RunState.h"
#include "common/TextVarDates.h"
#include "common/TextWidth.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

namespace {

// The layer table starts with the four default layers; the Jw_cad layers
// follow in the order group × 16 + layer.
constexpr int kDefaultLayers = 4;
constexpr int kLayerGroups = 16;
// "&j" + n adds n dots; the tail may name billions. The text is cut to 255
// columns anyway, so more dots than this only widen its computed length.
constexpr int kMaxFillerDots = 10000;

// The steps of the test, in their order; kNone when no step applies.
enum class Code {
    kNone,
    kUser,       // "%%…"
    kPath,       // "&F", "%F", "$F" (+ n)
    kName,       // "&f" (+ "s1" … "s9")
    kNameExt,    // "%f" (+ h)
    kFileZero,   // "=" + table B letters
    kFileBlank,  // "_" + table B letters
    kFileNamed,  // "=" or "_" + table C letters
    kMemo,       // "%mm", "%m1", "%m2"
    kScale,      // "%SS", "%ss", "%SP", "%sp"
    kDrawTime,   // "&T", "%T", "=T", "_T", "$T"
    kNowNumber,  // "&", "%", "$" + table E letters
    kNowNamed,   // "&", "%", "$" + table C letters
    kFiller,     // "&", "%", "$" + "j" or "J" + n
};

bool OneOf(const std::u16string& s, std::initializer_list<const char16_t*> list) {
    for (const char16_t* x : list)
        if (s == x) return true;
    return false;
}

// The tail compared as a string: not below "1" and not above "9".
bool DigitTail(const std::u16string& t) { return t >= u"1" && t <= u"9"; }

bool DateLetters(const std::u16string& l) {
    return OneOf(l, {u"F", u"f", u"y", u"Y", u"m", u"d", u"h", u"H", u"M", u"S"});
}
bool NamedLetters(const std::u16string& l) {
    return OneOf(l, {u"ma", u"w", u"W", u"wa", u"n", u"N", u"j", u"J", u"E", u"G", u"GＧ", u"GＧＥ", u"GＧＥＥ"});
}
bool NowLetters(const std::u16string& l) { return OneOf(l, {u"y", u"Y", u"m", u"d", u"h", u"H", u"M", u"S"}); }

Code Classify(const std::u16string& s) {
    if (s.size() < 2) return Code::kNone;
    const char16_t p = s[0];
    if (p != u'&' && p != u'%' && p != u'=' && p != u'_' && p != u'$') return Code::kNone;
    const std::u16string key = s.substr(0, 2);
    const std::u16string letters = s.substr(1);
    const std::u16string tail = s.substr(2);
    if (key == u"%%") return Code::kUser;
    if (OneOf(key, {u"&F", u"%F", u"$F"}) && (tail.empty() || DigitTail(tail))) return Code::kPath;
    if (key == u"&f" && (tail.empty() || (tail.size() == 2 && tail[0] == u's' && tail[1] >= u'1' && tail[1] <= u'9')))
        return Code::kName;
    if (key == u"%f" && (tail.empty() || DigitTail(tail) || (tail >= u"a" && tail <= u"f"))) return Code::kNameExt;
    if (p == u'=' && DateLetters(letters)) return Code::kFileZero;
    if (p == u'_' && DateLetters(letters)) return Code::kFileBlank;
    if ((p == u'=' || p == u'_') && NamedLetters(letters)) return Code::kFileNamed;
    if (OneOf(s, {u"%mm", u"%m1", u"%m2"})) return Code::kMemo;
    if (OneOf(s, {u"%SS", u"%ss", u"%SP", u"%sp"})) return Code::kScale;
    if (OneOf(s, {u"&T", u"%T", u"=T", u"_T", u"$T"})) return Code::kDrawTime;
    const bool nowPrefix = p == u'&' || p == u'%' || p == u'$';
    if (nowPrefix && NowLetters(letters)) return Code::kNowNumber;
    if (nowPrefix && NamedLetters(letters)) return Code::kNowNamed;
    if (nowPrefix && (s[1] == u'j' || s[1] == u'J') && DigitTail(tail)) return Code::kFiller;
    return Code::kNone;
}

// The file's path without its name; empty for a bare name, which names no
// folder.
std::u16string FolderOf(const std::u16string& filename) {
    const std::u16string name = GetFileNameExt(filename);
    if (name.size() >= filename.size()) return {};
    return GetFileDir(filename);
}

std::u16string FolderPiece(const std::u16string& filename, int n) {
    std::vector<std::u16string> parts;
    const int count = SplitPath(FolderOf(filename), parts);
    // n = 1 is the folder that holds the file, however deep it lies.
    const std::int64_t i = static_cast<std::int64_t>(count) - n;
    if (count == 0 || i >= count) return {};
    return parts[static_cast<std::size_t>(i < 0 ? 0 : i)];
}

std::u16string Time(const TDateFields& f, const TLocaleDateNames& nm) {
    return ZeroTwo(f.hour) + nm.timeSep + ZeroTwo(f.minute) + nm.timeSep + ZeroTwo(f.second);
}

// Table B: the file date after "=" (zero-padded) or "_" (blank-padded).
std::u16string FileDateValue(const std::u16string& l, bool zero, const TDateFields& f, const TLocaleDateNames& nm) {
    const auto two = [zero](int v) { return zero ? ZeroTwo(v) : BlankTwo(v); };
    std::u16string year = IntToStrZ(f.year);
    year.insert(0, year.size() < 4 ? 4 - year.size() : 0, u'0');
    const std::u16string date = zero ? year + nm.dateSep + ZeroTwo(f.month) + nm.dateSep + ZeroTwo(f.day)
                                     : year + u"/" + BlankTwo(f.month) + u"/" + BlankTwo(f.day);
    if (l == u"F") return date + u" " + Time(f, nm);
    if (l == u"f") return date;
    if (l == u"y") return two(f.year % 100);
    if (l == u"Y") {
        const std::u16string y = EraOf(f).shortYear;
        return y.size() == 1 ? (zero ? u"0" : u" ") + y : y;
    }
    if (l == u"m") return two(f.month);
    if (l == u"d") return two(f.day);
    if (l == u"h") return two(Hour12(f.hour));
    if (l == u"H") return two(f.hour);
    if (l == u"M") return two(f.minute);
    return two(f.second);  // "S"
}

// Table C: named fields; false when the value cannot be given (a weekday
// name that is not Japanese for "wa").
bool NamedValue(char16_t prefix, const std::u16string& l, const TDateFields& f, const TLocaleDateNames& nm,
                std::u16string& v) {
    if (l == u"ma") {
        v = MonthAbbrev(f.month);
    } else if (l == u"w" || l == u"W") {
        v = ShortDayName(f, nm);
    } else if (l == u"wa") {
        v = WeekdayAbbrev(ShortDayName(f, nm));
        if (v.empty()) return false;
    } else if (l == u"n") {
        v = f.hour < 12 ? u"AM" : u"PM";
    } else if (l == u"N") {
        v = f.hour < 12 ? u"前" : u"後";
    } else if (l == u"j") {
        std::u16string year = IntToStrZ(f.year);
        year.insert(0, year.size() < 4 ? 4 - year.size() : 0, u'0');
        v = year + nm.dateSep + BlankTwo(f.month) + u"/" + BlankTwo(f.day);
    } else if (l == u"J") {
        const TEraValues e = EraOf(f);
        v = e.name + EraYearText(e.year) + u"年" + BlankTwo(f.month) + u"月" + BlankTwo(f.day) + u"日";
    } else {
        const TEraValues e = EraOf(f);
        const std::u16string year = FillByPrefix(prefix, EraYearText(e.year));
        if (l == u"E" || l == u"G") v = year;
        else if (l == u"GＧ") v = e.name;
        else if (l == u"GＧＥ") v = e.name + year;
        else v = e.name + year + u"年";  // "GＧＥＥ"
    }
    return true;
}

// Table E: the current date as a plain number, filled by prefix.
std::u16string NowNumberValue(char16_t prefix, const std::u16string& l, const TDateFields& f) {
    std::u16string v;
    if (l == u"y") v = IntToStrZ(f.year % 100);
    else if (l == u"Y") v = EraOf(f).shortYear;
    else if (l == u"m") v = IntToStrZ(f.month);
    else if (l == u"d") v = IntToStrZ(f.day);
    else if (l == u"h") v = IntToStrZ(Hour12(f.hour));
    else if (l == u"H") v = IntToStrZ(f.hour);
    else if (l == u"M") v = IntToStrZ(f.minute);
    else v = IntToStrZ(f.second);  // "S"
    return FillByPrefix(prefix, v);
}

// A scale that is not a finite number above 0 counts as 1: 1 ÷ 0 would put
// "INF" into the drawing.
double ValidScale(double s) { return std::isfinite(s) && s > 0 ? s : 1; }

// Table D's scale codes; false when a value would not be a finite number.
bool ScaleValue(const std::u16string& s, int ly, const TDXF_Moji_Exp_Info& x, std::u16string& v) {
    double S = 1;
    bool enlarge = false;
    // An index beyond the 16 groups is taken as a default layer.
    if (ly >= kDefaultLayers && (ly - kDefaultLayers) / 16 < kLayerGroups) {
        S = ValidScale(x.scale[static_cast<std::size_t>((ly - kDefaultLayers) / 16)]);
        if (S < 0.9999999999) {
            S = 1 / S;
            enlarge = true;
        }
        S = RoundKeta(3, 2, S);
    }
    const double prt = ValidScale(x.prtscale);
    const double sp = enlarge ? S * prt : S / prt;
    if (!std::isfinite(S) || !std::isfinite(sp)) return false;
    if (s == u"%SS") v = enlarge ? RealToStr(S) + u"/1" : u"1/" + RealToStr(S);
    else if (s == u"%ss") v = RealToStr(S);
    else if (s == u"%SP") v = enlarge ? RealToStr(sp) + u"/1" : u"1/" + RealToStr(sp);
    else v = RealToStr(sp);  // "%sp"
    return true;
}

std::u16string MemoValue(const std::u16string& s, const TDXF_Moji_Exp_Info& x) {
    if (s == u"%m1") return x.memo1.empty() ? s : x.memo1;
    if (s == u"%m2") return x.memo2.empty() ? s : x.memo2;
    if (x.memo1.empty() && x.memo2.empty()) return s;
    if (x.memo1.empty()) return x.memo2;
    if (x.memo2.empty()) return x.memo1;
    return x.memo1 + u"　" + x.memo2;
}

std::u16string UserValue(const std::u16string& s) {
    std::u16string v = s.substr(2);
    for (const TStr2List& e : UserMojiList) {
        if (e.s1 == s) {
            v = e.s2;
            break;
        }
    }
    return v.empty() ? u"＿" : v;
}

std::u16string DrawTimeValue(int drawtime) {
    // In 64 bits: a drawing time near the top of the range must not wrap.
    const std::int64_t t = static_cast<std::int64_t>(drawtime) + 30;
    return IntToStrZ(static_cast<int>(t / 3600)) + u" : " + IntToStrZ(static_cast<int>(t / 60 % 60));
}

}  // namespace

bool TDXFmodel::CheckMojiExp1(const std::u16string& s) const { return Classify(s) != Code::kNone; }

std::u16string TDXFmodel::GetMojiExp1(int ly, const std::u16string& s) const {
    const Code code = Classify(s);
    if (code == Code::kNone) return s;
    const char16_t p = s[0];
    const std::u16string letters = s.substr(1);
    const std::u16string tail = s.substr(2);
    TDateFields f;
    switch (code) {
    case Code::kUser:
        return UserValue(s);
    case Code::kPath:
        return tail.empty() ? mexp.filename : FolderPiece(mexp.filename, StrToIntZ(tail));
    case Code::kName: {
        const std::u16string name = ChangeExt(GetFileNameExt(mexp.filename), u"");
        return tail.empty() ? name : GetStrNSpace(name, tail[1] - u'0');
    }
    case Code::kNameExt: {
        const std::u16string name = GetFileNameExt(mexp.filename);
        return tail.empty() ? name : MidStrByWidth(name, 1, StrToIntZ(u"$" + tail));
    }
    case Code::kFileZero:
    case Code::kFileBlank:
        if (!DecodeDateFields(mexp.filedate, f)) return s;
        return FileDateValue(letters, code == Code::kFileZero, f, dateNames);
    case Code::kFileNamed:
    case Code::kNowNamed: {
        if (!DecodeDateFields(code == Code::kFileNamed ? mexp.filedate : mexp.nowdate, f)) return s;
        std::u16string v;
        return NamedValue(p, letters, f, dateNames, v) ? v : s;
    }
    case Code::kMemo:
        return MemoValue(s, mexp);
    case Code::kScale: {
        std::u16string v;
        return ScaleValue(s, ly, mexp, v) ? v : s;
    }
    case Code::kDrawTime:
        return DrawTimeValue(mexp.drawtime);
    case Code::kNowNumber:
        if (!DecodeDateFields(mexp.nowdate, f)) return s;
        return NowNumberValue(p, letters, f);
    case Code::kFiller: {
        std::u16string v;
        if (!DecodeDateFields(mexp.nowdate, f) || !NamedValue(p, s.substr(1, 1), f, dateNames, v)) return s;
        const int n = StrToIntZ(tail);
        if (n > 0) v.append(static_cast<std::size_t>(n < kMaxFillerDots ? n : kMaxFillerDots), u'･');
        return v;
    }
    case Code::kNone:
        break;
    }
    return s;
}

std::u16string TDXFmodel::GetStrNSpace(const std::u16string& f, int n) {
    int blanks = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != u' ') continue;
        if (++blanks == n) {
            // An empty word (two blanks, or one at the start) gives the rest
            // from that blank on.
            return i == start ? f.substr(i) : f.substr(start, i - start);
        }
        start = i + 1;
    }
    return f.substr(start);
}

}  // namespace SaveUnit
