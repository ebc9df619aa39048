// The words of the sub-program's progress lines, and their Japanese.

#include "main/ProgressText.h"

#include <string_view>

namespace {

struct TWords {
    std::u16string_view english;
    std::u16string_view japanese;
};

// The steps of a conversion that stand alone on the line.
constexpr TWords kSteps[] = {
    {u"[DXF FILE READING -> Buffer]", u"[DXFファイル読込中]"},
    {u"[DXF LTYPE TABLE Setting]", u"[DXF線種テーブル設定中]"},
    {u"[IMAGE FILE Copy]", u"[画像ファイルコピー中]"},
};

// The drawing being made, before its stage.
constexpr TWords kSpaces[] = {
    {u"[MODEL SPACE] ", u"[モデル空間] "},
    {u"[PAPER SPACE] ", u"[ペーパー空間] "},
};
constexpr std::u16string_view kLayoutOpen = u"[LAYOUT SPACE(";
constexpr std::u16string_view kLayoutClose = u")] ";
constexpr std::u16string_view kLayoutJapanese = u"[レイアウト(";

// The stages of one drawing; each may be followed by its count.
constexpr TWords kStages[] = {
    {u"Reading", u"読込中"},
    {u"BLOCK LIST MAKING", u"ブロック一覧作成中"},
    {u"BLOCK MAKING", u"ブロック作成中"},
    {u"BLOCK CHECKING", u"ブロック確認中"},
    {u"BLOCK READING", u"ブロック読込中"},
    {u"DATA MAKING", u"データ作成中"},
    {u"BL-DATA MAKING", u"ブロックデータ作成中"},
    {u"JWW DATA SAVING", u"JWWデータ保存中"},
};
constexpr std::u16string_view kViewportOpen = u" VP(";
constexpr std::u16string_view kViewportJapanese = u" ビューポート(";

bool Take(std::u16string_view& s, std::u16string_view prefix)
{
    if (!s.starts_with(prefix)) return false;
    s.remove_prefix(prefix.size());
    return true;
}

// "N/M" at the start of s, taken off it.
bool TakeCount(std::u16string_view& s, std::u16string& out)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ++i;
        return i > from;
    };
    if (!digits() || i >= s.size() || s[i++] != u'/' || !digits()) return false;
    out += s.substr(0, i);
    s.remove_prefix(i);
    return true;
}

}  // namespace

std::u16string ProgressTextShown(const std::u16string& line)
{
    for (const TWords& w : kSteps)
        if (line == w.english) return std::u16string(w.japanese);

    std::u16string out;
    std::u16string_view s = line;
    bool space = false;
    for (const TWords& w : kSpaces)
        if (!space && Take(s, w.english)) {
            out += w.japanese;
            space = true;
        }
    if (!space) {
        if (!Take(s, kLayoutOpen)) return line;
        out += kLayoutJapanese;
        if (!TakeCount(s, out) || !Take(s, kLayoutClose)) return line;
        out += kLayoutClose;
    }

    // The stage in whole words: the line goes on with its count or ends.
    const TWords* stage = nullptr;
    for (const TWords& w : kStages) {
        if (!s.starts_with(w.english)) continue;
        const std::u16string_view rest = s.substr(w.english.size());
        if (rest.empty() || rest.starts_with(u" (")) stage = &w;
    }
    if (!stage) return line;
    s.remove_prefix(stage->english.size());
    out += stage->japanese;
    if (s.empty()) return out;

    // " (N/M)", then on a sheet's viewports " VP(N/M)".
    out += u" (";
    if (!Take(s, u" (") || !TakeCount(s, out) || !Take(s, u")")) return line;
    out += u")";
    if (s.empty()) return out;
    out += kViewportJapanese;
    if (!Take(s, kViewportOpen) || !TakeCount(s, out) || !Take(s, u")") || !s.empty()) return line;
    out += u")";
    return out;
}
