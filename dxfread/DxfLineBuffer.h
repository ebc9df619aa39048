#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dxfread/DxfLargeAllocator.h"
#include "dxfread/DxfLineDecoding.h"

namespace LoadUnit {

// The group codes DXF has run from 0 to this (the last of extended data);
// a line of a larger number is no group code. (The negative codes of
// AutoCAD's programming interfaces are never saved in a file.)
inline constexpr int kLastGroupCode = 1071;

// The lines of a DXF file, held compactly: the file's bytes in one block and
// the start of every line, instead of one decoded heap string per line (a
// 100 MB drawing has some fourteen million lines). A line is decoded when it
// is asked for.
class TDXFLineBuffer {
public:
    using TBlock = std::vector<char, TLargeAllocator<char>>;

    // Takes the file's bytes and cuts them into lines at every occurrence of
    // term, left to right; the bytes after the last terminator are not a
    // line. An empty term gives no line. False (and an empty buffer) when the
    // bytes are too many to index.
    bool Assign(TBlock&& bytes, const std::string& term);

    // Empties the buffer and returns its memory.
    void Clear();

    // The lines before `line` will not be asked for again: the whole pages
    // of file bytes that only they use go back to the system, so that a
    // large drawing's model can grow while the lines it was read from shrink.
    // A released line is still safe to ask for, but the bytes given back read
    // as NUL, which decoding drops: it reads as empty, or as the tail of its
    // text where a page boundary cuts it.
    void Release(int line);

    int size() const { return starts_.empty() ? 0 : static_cast<int>(starts_.size()) - 1; }

    // Almost every group-code line is leading blanks and one to four digits
    // of a code DXF has (kLastGroupCode at most): that code, else -1. Every
    // section reader walks the codes again, so the codes of the lines that
    // open pairs (the even ones) are read once, with the lines, and kept.
    int PlainCode(int i) const {
        if ((i & 1) == 0) {
            const std::size_t pair = static_cast<std::size_t>(i) >> 1;
            if (pair < codes_.size()) return codes_[pair];
        }
        return PlainCodeOf(Bytes(i));
    }
    static int PlainCodeOf(std::string_view b) {
        std::size_t k = 0;
        while (k < b.size() && b[k] == ' ') ++k;
        const std::size_t digits = b.size() - k;
        if (digits < 1 || digits > 9) return -1;
        int v = 0;
        for (; k < b.size(); ++k) {
            const unsigned d = static_cast<unsigned char>(b[k]) - unsigned{'0'};
            if (d > 9) return -1;
            v = v * 10 + static_cast<int>(d);
        }
        return v <= kLastGroupCode ? v : -1;
    }
    bool empty() const { return size() == 0; }

    // The bytes after the last terminator, which are no line: a last line
    // the file does not end, or what a cut left of one.
    std::string_view Tail() const {
        if (starts_.empty()) return {};
        return std::string_view(block_.data() + starts_.back(), block_.size() - starts_.back());
    }

    // The bytes of line i as the file holds them (control bytes included).
    std::string_view Bytes(int i) const {
        const std::uint32_t b = starts_[i];
        return std::string_view(block_.data() + b, starts_[i + 1] - termLen_ - b);
    }

    // Line i decoded as the decoding set says (DxfLineDecoding.h), with
    // every character below U+0020 removed: UTF-8 with U+FFFD for each
    // ill-formed part, its lines that are no UTF-8 in the code page set where
    // the decoding says so; else in that code page.
    std::u16string Line(int i) const {
        TDecoded how;
        std::u16string s = Decode(Bytes(i), decoding_, &how);
        if (how.defaulted) defaultedLines_.insert(i);
        if (how.inCodePage) codePageLines_.insert(i);
        return s;
    }
    std::u16string operator[](int i) const { return Line(i); }

    // Line i decoded in CP932 whatever the settings.
    std::u16string AnsiLine(int i) const { return Decode(Bytes(i), TLineDecoding{}, nullptr); }

    // The first line from i on that holds a byte outside ASCII; size() when
    // none does. A walk over such lines reads the bytes of the others once,
    // eight at a time.
    int NextNonAscii(int i) const;

    void SetDecoding(const TLineDecoding& d) { decoding_ = d; }
    void SetUtf8(bool utf8) { decoding_.utf8 = utf8; }
    bool Utf8() const { return decoding_.utf8; }

    // The code page of the lines not read as UTF-8, as people read its name.
    const char* CodePageName() const { return decoding_.codePage != nullptr ? decoding_.codePage : "CP932"; }

    // How many of the lines asked for so far held CP932 bytes or pairs
    // without a character, each read as "・" as Windows reads them.
    long long DefaultedLines() const { return static_cast<long long>(defaultedLines_.size()); }
    // How many of the lines of a UTF-8 file asked for so far were no UTF-8
    // and were read in the code page set.
    long long CodePageLines() const { return static_cast<long long>(codePageLines_.size()); }

private:
    struct TDecoded {
        bool defaulted = false;   // CP932 bytes without a character read as "・"
        bool inCodePage = false;  // a line of a UTF-8 file read in the code page
    };
    static std::u16string Decode(std::string_view bytes, const TLineDecoding& d, TDecoded* how);

    TBlock block_;
    // starts_[i] is where line i begins; one more entry marks where the line
    // after the last one would begin, so line i ends termLen_ bytes before
    // starts_[i + 1].
    std::vector<std::uint32_t, TLargeAllocator<std::uint32_t>> starts_;
    // The plain code of each pair's code line (PlainCode).
    std::vector<std::int16_t, TLargeAllocator<std::int16_t>> codes_;
    std::uint32_t termLen_ = 0;
    std::size_t released_ = 0;  // bytes of block_ given back, from its first whole page
    TLineDecoding decoding_;
    // Few lines of a drawing, if any: only lines outside ASCII get here.
    mutable std::set<int> defaultedLines_;
    mutable std::set<int> codePageLines_;
};

}  // namespace LoadUnit
