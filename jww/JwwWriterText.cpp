/*
 * Builds the written string on a copy, each step working on the result of the one before, so a
 * substituted text can still be shortened as an image text.
 */
#include "jww/JwwWriterText.h"

#include "common/Files.h"
#include "common/RunState.h"
#include "common/Strings.h"

namespace {

constexpr std::u16string_view kBm = u"^@BM";
constexpr std::u16string_view kBmTemp = u"^@BM%temp%";

bool StartsWith(const std::u16string& s, std::u16string_view p) { return s.compare(0, p.size(), p) == 0; }

}  // namespace

std::u16string JwwMojiStrOut(const std::u16string& s, int32_t opt, bool dimensionText) {
    std::u16string t = DelCrLfMark(s);
    if (opt & 0x10) UserMojiReplace(t);
    if (dimensionText) return t;
    // Runs before the 0x01 step, which then finds the name directly after "^@BM"; without a comma
    // that step changes nothing.
    if ((opt & 0x08) && StartsWith(t, kBmTemp)) t = std::u16string(kBm) + t.substr(kBmTemp.size());
    if ((opt & 0x01) && StartsWith(t, kBm)) {
        const std::size_t comma = t.find(u',');
        if (comma != std::u16string::npos)
            t = std::u16string(kBm) + GetFileNameExt(t.substr(kBm.size(), comma - kBm.size())) + t.substr(comma);
    }
    return t;
}
