#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <string_view>

#include "common/CutTexts.h"

// The object archive a JWW file is made of: little-endian values without
// alignment, length-prefixed strings, element counts with a 32-bit escape,
// and objects introduced by class tags, with one running number shared by
// classes and objects.
//
// The writer collects the bytes in memory; when it is given a sink it hands
// them on in large pieces, so that a drawing of any size passes through
// a bounded buffer.  A failed write is remembered and every later call does
// nothing, so that the caller checks once, at the end.

// Classes of the archive.  The entity kinds 1-7 are their codes in the
// documents' draw orders; 8 is a block definition.
enum : int {
    kJwwClassList = 8,
    kJwwClassCount = 9,  // index 0 is unused
};

// "CDataSen" ... "CDataBlock" for kinds 1-7, "CDataList" for 8; empty for
// any other value.
std::string_view JwwClassName(int kind);

// The longest strings the two string forms can hold.  An ANSI length of
// 0xFFFE would read as the mark of the UTF-16 form, and a length of 0xFFFF
// is the archive's escape to a 32-bit length, which the format's readers do
// not take.
inline constexpr std::size_t kJwwMaxAnsiBytes = 0xFFFD;
inline constexpr std::size_t kJwwMaxUtf16Units = 0xFFFE;

// The bytes of one STRING, length prefix included.  A text that does not fit
// is cut at a character boundary: never inside a double-byte character, never
// between the halves of a surrogate pair.  With lost given, *lost says
// whether the ANSI form lost characters CP932 cannot hold (never in UTF-16);
// with cut given, *cut says whether the text was cut to fit.
std::string JwwStringBytes(const std::u16string& s, bool utf16, bool* lost = nullptr, bool* cut = nullptr);

class TJwwArchiveWriter {
public:
    // utf16: every string in the UTF-16 form.  schema: the file version,
    // written (its low 16 bits) into every class introduction.
    TJwwArchiveWriter(bool utf16, int32_t schema);
    TJwwArchiveWriter(const TJwwArchiveWriter&) = delete;
    TJwwArchiveWriter& operator=(const TJwwArchiveWriter&) = delete;

    // Takes a piece of the output; false when it could not be stored.
    using Sink = std::function<bool(const char* data, std::size_t size)>;

    // From now on full pieces of the buffer go to sink.  Without a sink
    // everything stays in Buffer().
    void AttachSink(Sink sink) { sink_ = std::move(sink); }
    // Hands everything still buffered to the sink; false when any write so
    // far failed.
    bool Flush();
    bool Failed() const { return failed_; }
    // Marks the output as unusable: what the caller was about to write
    // cannot be expressed in the format.
    void Fail() { failed_ = true; }
    // Bytes written so far (flushed ones included).
    std::uint64_t Size() const { return flushed_ + buf_.size(); }
    // The bytes not yet handed to the sink (all of them without one).
    const std::string& Buffer() const { return buf_; }

    void ByteOut(uint8_t v);
    void WordOut(uint16_t v);
    void DWordOut(uint32_t v);
    // A signed value as its two's complement.
    void IntOut(int32_t v) { DWordOut(static_cast<uint32_t>(v)); }
    void DoubleOut(double v);
    void RawOut(std::string_view bytes);

    // One STRING in the writer's form.
    void StrOut(const std::u16string& s);
    // The strings StrOut wrote with characters the ANSI form cannot hold
    // (each "?" in the file), U+FFFD aside.
    std::uint64_t LostStrings() const { return lostStrings_; }
    // The strings StrOut wrote, in either form, that hold U+FFFD.
    std::uint64_t ReplacedStrings() const { return replacedStrings_; }
    // The strings StrOut cut to the longest its form holds, but for those
    // of the keys given here (none when null): cut before, their loss is
    // said there.
    std::uint64_t CutStrings() const { return cutStrings_; }
    void CutBefore(const TCutTextKeys* keys) { cutBefore_ = keys; }
    // WORD n below 0xFFFF, else WORD 0xFFFF and DWORD n.
    void CountOut(uint32_t n);
    // A reference to the class numbered i.
    void ClassRefOut(uint32_t i);

    // The class tag of the next object of kind (1-8): the class's
    // introduction the first time, a reference to it afterwards.  The object
    // is not numbered yet: see ObjectOut.
    void ClassTagOut(int kind);
    // Gives the next number to the object whose tag was written last.
    uint32_t ObjectOut() { return counter_++; }
    // The number the next class or object receives.
    uint32_t Counter() const { return counter_; }

private:
    void Put(const char* p, std::size_t n);

    bool utf16_;
    uint16_t schema_;
    Sink sink_;
    std::string buf_;
    std::uint64_t flushed_ = 0;
    bool failed_ = false;
    std::uint64_t lostStrings_ = 0;
    std::uint64_t replacedStrings_ = 0;
    std::uint64_t cutStrings_ = 0;
    const TCutTextKeys* cutBefore_ = nullptr;
    uint32_t counter_ = 1;
    std::array<uint32_t, kJwwClassCount> classNo_{};  // 0: not introduced yet
};
