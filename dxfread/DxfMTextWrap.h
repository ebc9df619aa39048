#pragma once

// Where the lines of an MTEXT break: one rule for the plain and the
// formatted layout, the one AutoCAD follows. A line may break at a blank,
// which is then dropped, and before or after a full-width character or a
// stack. The other characters make words, which are never cut: a word that
// does not fit moves to the next line whole, and one wider than the box
// stands whole on a line of its own. Japanese text therefore breaks between
// any two characters. A non-breaking space (U+0009) belongs to its word.

#include <algorithm>
#include <cstddef>
#include <string>

#include "common/TextWidth.h"
#include "dxfread/DxfWorkRecords.h"

namespace LoadUnit {

// A character that may stand alone at either end of a line: one that is
// neither half-width nor a control character (a surrogate is one).
inline bool IsFullWidthChar(char16_t c) { return c >= 0x20 && !IsHankaku(c); }

// What a character asks of the line before it is placed, when the line
// already holds something.
enum class TWrapAsk {
    kNone,       // it goes on a word: placed as it comes
    kBlank,      // it and the word after it must fit, else the line ends and the blank is dropped
    kWord,       // it starts a word after a full-width character or a stack: the word must fit
    kFullWidth,  // it must fit
};

// The layouts pass every character of the text through one TMTextWrap, in
// order, and tell it of stacks and line breaks.
class TMTextWrap {
public:
    TWrapAsk Ask(char16_t c) {
        const bool after = breakable_;
        breakable_ = IsFullWidthChar(c);
        if (c == u' ') return TWrapAsk::kBlank;
        if (breakable_) return TWrapAsk::kFullWidth;
        return after ? TWrapAsk::kWord : TWrapAsk::kNone;
    }
    void Stack() { breakable_ = true; }
    void LineBreak() { breakable_ = false; }

private:
    bool breakable_ = false;  // a word may start a new line after what came last
};

// Calls each(segment, position) for every character of the word that
// starts at character nj of segment ni, in order: it runs on through the
// following segments and ends at a blank, a line break, a full-width
// character, a stack or the end of the text.
template <typename Each>
void ForEachWordChar(const TDxfMTextStrField& str, std::size_t ni, std::size_t nj, Each&& each) {
    const std::size_t n = std::min({str.fm.size(), str.st.size(), str.stack.size()});
    for (std::size_t seg = ni; seg < n; ++seg) {
        if (str.stack[seg]) return;
        const std::u16string& t = str.st[seg];
        for (std::size_t p = seg == ni ? nj : 0; p < t.size(); ++p) {
            const char16_t c = t[p];
            if (c == u'\n' || c == u' ' || IsFullWidthChar(c)) return;
            each(seg, p);
        }
    }
}

}  // namespace LoadUnit
