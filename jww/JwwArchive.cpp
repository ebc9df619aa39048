#include "jww/JwwArchive.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "common/Encoding.h"

namespace {

// Pieces of this size go to the file at once.
constexpr std::size_t kFlushSize = 1 << 16;

bool IsSjisLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The longest prefix of CP932 bytes of at most max bytes that ends on a
// character boundary.  The bytes come from the encoder, so every lead byte
// is followed by its second byte and a walk from the start stays in step.
std::size_t SjisCut(const std::string& b, std::size_t max) {
    std::size_t i = 0;
    while (i < b.size()) {
        const std::size_t step = IsSjisLead(static_cast<unsigned char>(b[i])) ? 2 : 1;
        if (i + step > max) break;
        i += step;
    }
    return i;
}

void AppendLength(std::string& out, std::size_t n) {
    if (n < 0xFF) {
        out += static_cast<char>(n);
    } else {
        out += static_cast<char>(0xFF);
        out += static_cast<char>(n & 0xFF);
        out += static_cast<char>((n >> 8) & 0xFF);
    }
}

}  // namespace

std::string_view JwwClassName(int kind) {
    static constexpr std::array<std::string_view, kJwwClassCount> kNames{
        "", "CDataSen", "CDataEnko", "CDataTen", "CDataMoji", "CDataSunpou", "CDataSolid", "CDataBlock", "CDataList"};
    return kind >= 1 && kind < kJwwClassCount ? kNames[static_cast<std::size_t>(kind)] : std::string_view();
}

std::string JwwStringBytes(const std::u16string& s, bool utf16, bool* lost, bool* cut) {
    if (lost) *lost = false;
    if (cut) *cut = false;
    std::string out;
    if (utf16) {
        std::size_t n = std::min(s.size(), kJwwMaxUtf16Units);
        if (n < s.size() && n > 0 && IsHighSurrogate(s[n - 1]) && IsLowSurrogate(s[n])) --n;
        if (cut) *cut = n < s.size();
        out = "\xFF\xFE\xFF";
        AppendLength(out, n);
        out += StrToUtf16Bytes(s.substr(0, n));
        return out;
    }
    // The length comes from the very bytes that follow it, so a text that
    // holds U+0000 (which the decoders stop at) cannot make the two disagree.
    std::string bytes = StrToSjisBytes(s, lost);
    if (bytes.size() > kJwwMaxAnsiBytes) {
        bytes.resize(SjisCut(bytes, kJwwMaxAnsiBytes));
        if (cut) *cut = true;
    }
    AppendLength(out, bytes.size());
    out += bytes;
    return out;
}

TJwwArchiveWriter::TJwwArchiveWriter(bool utf16, int32_t schema)
    : utf16_(utf16), schema_(static_cast<uint16_t>(static_cast<uint32_t>(schema) & 0xFFFF)) {}

void TJwwArchiveWriter::Put(const char* p, std::size_t n) {
    if (failed_) return;
    buf_.append(p, n);
    if (sink_ && buf_.size() >= kFlushSize) Flush();
}

bool TJwwArchiveWriter::Flush() {
    if (failed_) return false;
    if (sink_ && !buf_.empty()) {
        if (!sink_(buf_.data(), buf_.size())) {
            failed_ = true;
            return false;
        }
        flushed_ += buf_.size();
        buf_.clear();
    }
    return true;
}

void TJwwArchiveWriter::ByteOut(uint8_t v) {
    const char c = static_cast<char>(v);
    Put(&c, 1);
}

void TJwwArchiveWriter::WordOut(uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    Put(b, 2);
}

void TJwwArchiveWriter::DWordOut(uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    Put(b, 4);
}

void TJwwArchiveWriter::DoubleOut(double v) {
    // The low DWORD, then the high one: the eight bytes little-endian, in
    // one piece (a drawing writes millions of numbers).
    const auto u = std::bit_cast<uint64_t>(v);
    char b[8];
    for (int k = 0; k < 8; ++k) b[k] = static_cast<char>((u >> (8 * k)) & 0xFF);
    Put(b, 8);
}

void TJwwArchiveWriter::RawOut(std::string_view bytes) { Put(bytes.data(), bytes.size()); }

void TJwwArchiveWriter::StrOut(const std::u16string& s) {
    // Found while encoding: counting costs no second pass over the strings.
    bool lost = false;
    bool cut = false;
    RawOut(JwwStringBytes(s, utf16_, &lost, &cut));
    if (cut && (cutBefore_ == nullptr || !cutBefore_->contains(CutTextKey(s)))) ++cutStrings_;
    // U+FFFD stands for bytes the DXF file's code page has no character for:
    // lost before either form was written, and no UTF-16 file brings them
    // back. Only a string that loses more than those counts as lost here.
    if (s.find(u'\uFFFD') == std::u16string::npos) {
        if (lost) ++lostStrings_;
        return;
    }
    ++replacedStrings_;
    if (lost) {
        std::u16string rest = s;
        std::erase(rest, u'\uFFFD');
        bool restLost = false;
        StrToSjisBytes(rest, &restLost);
        if (restLost) ++lostStrings_;
    }
}

void TJwwArchiveWriter::CountOut(uint32_t n) {
    if (n < 0xFFFF) {
        WordOut(static_cast<uint16_t>(n));
    } else {
        WordOut(0xFFFF);
        DWordOut(n);
    }
}

void TJwwArchiveWriter::ClassRefOut(uint32_t i) {
    if (i < 0x7FFF) {
        WordOut(static_cast<uint16_t>(0x8000 + i));
    } else {
        WordOut(0x7FFF);
        DWordOut(0x80000000u + i);
    }
}

void TJwwArchiveWriter::ClassTagOut(int kind) {
    const std::string_view name = JwwClassName(kind);
    if (name.empty()) {  // not a class of the format: nothing valid can follow
        failed_ = true;
        return;
    }
    uint32_t& no = classNo_[static_cast<std::size_t>(kind)];
    if (no != 0) {
        ClassRefOut(no);
        return;
    }
    WordOut(0xFFFF);
    WordOut(schema_);
    WordOut(static_cast<uint16_t>(name.size()));
    RawOut(name);
    no = counter_++;
}
