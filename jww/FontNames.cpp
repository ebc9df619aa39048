// The distinct font names of a drawing's texts, for the DXF export's text
// styles.  A leading "@" marks vertical use of a font, so it is dropped (up to
// three of them) and both uses share one entry.

#include <string_view>
#include <unordered_set>

#include "jww/JwDocCore.h"

namespace {

constexpr int kMaxDroppedAt = 3;

std::u16string_view WithoutAt(std::u16string_view s) {
    for (int i = 0; i < kMaxDroppedAt && !s.empty() && s.front() == u'@'; ++i) s.remove_prefix(1);
    return s;
}

}  // namespace

int32_t TJwDocCore::GetFontNamesIndex(const std::u16string& s) const {
    const std::u16string_view name = WithoutAt(s);
    for (std::size_t i = 0; i < FontNames.size(); ++i)
        if (FontNames[i] == name) return static_cast<int32_t>(i);
    return -1;
}

void TJwDocCore::GetFontNames() {
    ReleaseList(FontNames);
    // A hash of the names so far keeps the walk linear in the number of
    // texts; a lookup through the list would cost texts x names.
    std::unordered_set<std::u16string_view> seen;
    std::vector<std::u16string> names;
    auto visit = [&](const std::u16string& font) {
        const std::u16string_view name = WithoutAt(font);
        // The view points into the text's own string, which outlives the
        // walk; the copies in names may move as the list grows.
        if (seen.insert(name).second) names.emplace_back(name);
    };
    auto visitLists = [&](const std::vector<TEntJwwMoji>& moji,
                          const std::vector<TEntJwwSunpo>& sunpo) {
        for (const TEntJwwMoji& m : moji) visit(m.strFontName);
        for (const TEntJwwSunpo& d : sunpo) visit(d.Moji.strFontName);
    };
    visitLists(EntMoji, EntSunpo);
    for (const TEntJwwBlockDef& def : EntBlockDef) visitLists(def.mMoji, def.mSunpo);
    FontNames = std::move(names);
}
