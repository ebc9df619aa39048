// The characters that vertical writing turns, mirrors or moves: brackets and
// dashes run along the line, the long-vowel mark and the small punctuation
// marks keep the places they have in printed vertical text.
#include "draw/GraText.h"

#include <string_view>

namespace {

constexpr std::u16string_view kTurned =
    u"【＜≪〈《（｛〔［「『｜―－‐＝＿￣』」］〕｝）》〉≫＞】";
constexpr std::u16string_view kMirrored = u"。、ー～≠≒";
constexpr std::u16string_view kShifted = u"．，°′″’”´゛゜";

}  // namespace

TGraTateClass GraTateClass(char16_t c) {
    if (kTurned.find(c) != std::u16string_view::npos) return TGraTateClass::Turned;
    if (kMirrored.find(c) != std::u16string_view::npos) return TGraTateClass::Mirrored;
    if (kShifted.find(c) != std::u16string_view::npos) return TGraTateClass::Shifted;
    return TGraTateClass::Upright;
}
