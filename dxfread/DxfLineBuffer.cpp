#include "dxfread/DxfLineBuffer.h"

#include <cstring>
#include <limits>

#include "common/Encoding.h"
#include "common/Strings.h"

namespace LoadUnit {

namespace {

// Position of the first occurrence of term in [from, size), or npos.
std::size_t FindTerm(const std::string& s, std::size_t from, const std::string& term) {
    const char first = term[0];
    const std::size_t n = term.size();
    const char* base = s.data();
    const std::size_t size = s.size();
    while (from + n <= size) {
        const void* hit = std::memchr(base + from, first, size - from - n + 1);
        if (hit == nullptr) return std::string::npos;
        const std::size_t pos = static_cast<const char*>(hit) - base;
        if (n == 1 || std::memcmp(base + pos + 1, term.data() + 1, n - 1) == 0) return pos;
        from = pos + 1;
    }
    return std::string::npos;
}

}  // namespace

bool TDXFLineBuffer::Assign(std::string&& bytes, const std::string& term) {
    Clear();
    if (term.empty()) return true;
    if (bytes.size() >= std::numeric_limits<std::uint32_t>::max()) return false;

    // Count first, so that the index is allocated once at its final size.
    std::size_t count = 0;
    for (std::size_t pos = FindTerm(bytes, 0, term); pos != std::string::npos;
         pos = FindTerm(bytes, pos + term.size(), term)) {
        ++count;
    }
    starts_.reserve(count + 1);
    std::size_t lineStart = 0;
    starts_.push_back(0);
    for (std::size_t pos = FindTerm(bytes, 0, term); pos != std::string::npos;
         pos = FindTerm(bytes, pos + term.size(), term)) {
        lineStart = pos + term.size();
        starts_.push_back(static_cast<std::uint32_t>(lineStart));
    }
    // The unterminated tail is no line, so its bytes need not be kept.
    bytes.resize(lineStart);
    block_ = std::move(bytes);
    termLen_ = static_cast<std::uint32_t>(term.size());
    return true;
}

void TDXFLineBuffer::Clear() {
    std::string().swap(block_);
    std::vector<std::uint32_t>().swap(starts_);
    termLen_ = 0;
}

std::string_view TDXFLineBuffer::Bytes(int i) const {
    const std::uint32_t b = starts_[i];
    const std::uint32_t e = starts_[i + 1] - termLen_;
    return std::string_view(block_.data() + b, e - b);
}

std::u16string TDXFLineBuffer::Decode(std::string_view bytes, bool utf8) const {
    // Nearly every line of a drawing is ASCII, which both decoders map to
    // itself; only the others go through the converters.
    bool ascii = true;
    for (unsigned char c : bytes) {
        if (c >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        std::u16string out;
        out.reserve(bytes.size());
        for (unsigned char c : bytes) {
            if (c >= 0x20) out.push_back(c);
        }
        return out;
    }
    const std::string b(bytes);
    return DelCtrlChar(utf8 ? Utf8BytesToStr(b) : SjisBytesToStr(b));
}

std::u16string TDXFLineBuffer::Line(int i) const { return Decode(Bytes(i), utf8_); }

std::u16string TDXFLineBuffer::AnsiLine(int i) const { return Decode(Bytes(i), false); }

}  // namespace LoadUnit
