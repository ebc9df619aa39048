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

    // The text decoded into out, which has room for one unit a byte; the
    // units written, or npos when the converter did something with one of
    // its bytes that the table cannot repeat (the converter then decodes the
    // text itself). *defaulted becomes true when a byte or pair without a
    // character became the default character.
    std::size_t Decode(std::string_view b, char16_t* out, bool& defaulted) {
        if (!exact_) return kFailed;
        const auto* p = reinterpret_cast<const unsigned char*>(b.data());
        const std::size_t n = b.size();
        std::size_t k = 0;
        for (std::size_t i = 0; i < n;) {
            const unsigned char c = p[i];
            if (c == 0) break;
            if (c >= 0x80 && i + 1 < n && p[i + 1] != 0) {
                const TRow& row = Row(c);
                if (!rowExact_[c - 0x80u]) return kFailed;
                const char16_t u = row[p[i + 1]];
                if (u != u'\0') {
                    // The one pair whose character is the default character itself.
                    if (u == kDefaultChar && (c != 0x81 || p[i + 1] != 0x45)) defaulted = true;
                    out[k++] = u;
                    i += 2;
                    continue;
                }
            }
            out[k++] = single_[c];
            if (single_[c] == kDefaultChar) defaulted = true;
            ++i;
        }
        return k;
    }

    static constexpr std::size_t kFailed = static_cast<std::size_t>(-1);
    static constexpr char16_t kDefaultChar = u'\u30FB';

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

// Where the table cannot repeat the converter, the converter decodes; a
// default character it gives is taken as one, unless the bytes hold the
// pair of the character itself.
std::u16string ByConverter(std::string_view b, bool* defaulted) {
    std::u16string out = SjisBytesToStrByConverter(b);
    if (defaulted != nullptr) {
        *defaulted = out.find(u'\u30FB') != std::u16string::npos && b.find("\x81\x45") == std::string_view::npos;
    }
    return out;
}

TSjisTable& Table() {
    static TSjisTable table;
    return table;
}

}  // namespace

std::u16string SjisViewToStr(std::string_view b) { return SjisViewToStr(b, nullptr); }

std::u16string SjisViewToStr(std::string_view b, bool* defaulted) {
    bool d = false;
    // A short text is decoded on the stack and then copied at its length:
    // texts are made by the hundred thousand when a drawing is read, and
    // room for one unit a byte would be twice what most of them need (and
    // would put on the heap many a text that fits in the string itself).
    constexpr std::size_t kOnStack = 256;
    if (b.size() <= kOnStack) {
        char16_t buf[kOnStack];
        const std::size_t k = Table().Decode(b, buf, d);
        if (k == TSjisTable::kFailed) return ByConverter(b, defaulted);
        if (defaulted != nullptr) *defaulted = d;
        return std::u16string(buf, k);
    }
    std::u16string out(b.size(), u'\0');
    const std::size_t k = Table().Decode(b, out.data(), d);
    if (k == TSjisTable::kFailed) return ByConverter(b, defaulted);
    if (defaulted != nullptr) *defaulted = d;
    out.resize(k);
    return out;
}

std::u16string SjisBytesToStr(const std::string& b) { return SjisViewToStr(b); }
