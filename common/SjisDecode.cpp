// CP932 decoding by table.  Converting every text through iconv cost more
// than reading the rest of a drawing; the code page is stateless and each
// character is one byte or a lead byte and one more, so a table of what the
// converter makes of every such sequence decodes any text as the converter
// does.  The table is filled from the converter itself: single bytes at
// once, the pairs of one lead byte the first time that byte is met.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "common/Encoding.h"
#include "common/SjisConverter.h"

namespace {

class TSjisTable {
public:
    TSjisTable() {
        for (int b = 1; b < 256; ++b) {
            const char c = static_cast<char>(b);
            const std::u16string u = SjisBytesToStrByConverter(std::string_view(&c, 1));
            if (u.size() != 1) exact_ = false;
            single_[static_cast<std::size_t>(b)] = u.empty() ? u'\0' : u[0];
        }
        rowExact_.fill(true);
    }

    // The text decoded; false when the converter did something with one of
    // its bytes that the table cannot repeat (the converter then decodes the
    // text itself).
    bool Decode(std::string_view b, std::u16string& out) {
        if (!exact_) return false;
        out.clear();
        out.reserve(b.size());
        const auto* p = reinterpret_cast<const unsigned char*>(b.data());
        const std::size_t n = b.size();
        for (std::size_t i = 0; i < n;) {
            const unsigned char c = p[i];
            if (c == 0) break;
            if (c >= 0x80 && i + 1 < n && p[i + 1] != 0) {
                const TRow& row = Row(c);
                if (!rowExact_[c - 0x80u]) return false;
                const char16_t u = row[p[i + 1]];
                if (u != u'\0') {
                    out.push_back(u);
                    i += 2;
                    continue;
                }
            }
            out.push_back(single_[c]);
            ++i;
        }
        return true;
    }

private:
    // What the converter makes of lead byte c followed by each byte: the
    // one unit of a pair, or 0 where the two bytes decode one by one.  Bytes
    // below 0x80 never begin a pair in CP932 (the tests check all pairs).
    using TRow = std::array<char16_t, 256>;

    const TRow& Row(unsigned char c) {
        const std::size_t k = c - 0x80u;
        std::call_once(rowOnce_[k], [&] {
            auto row = std::make_unique<TRow>();
            (*row)[0] = u'\0';
            for (int t = 1; t < 256; ++t) {
                const char two[2] = {static_cast<char>(c), static_cast<char>(t)};
                const std::u16string u = SjisBytesToStrByConverter(std::string_view(two, 2));
                char16_t& cell = (*row)[static_cast<std::size_t>(t)];
                cell = u.size() == 1 ? u[0] : u'\0';
                const bool apart = u.size() == 2 && u[0] == single_[c] && u[1] == single_[static_cast<std::size_t>(t)];
                if (cell == u'\0' && !apart) rowExact_[k] = false;
            }
            rows_[k] = std::move(row);
        });
        return *rows_[k];
    }

    bool exact_ = true;
    std::array<char16_t, 256> single_{};
    std::array<std::once_flag, 128> rowOnce_;
    std::array<std::unique_ptr<TRow>, 128> rows_;
    std::array<bool, 128> rowExact_{};
};

TSjisTable& Table() {
    static TSjisTable table;
    return table;
}

}  // namespace

std::u16string SjisViewToStr(std::string_view b) {
    std::u16string out;
    if (!Table().Decode(b, out)) return SjisBytesToStrByConverter(b);
    return out;
}

std::u16string SjisBytesToStr(const std::string& b) { return SjisViewToStr(b); }
