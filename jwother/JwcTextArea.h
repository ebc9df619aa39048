#pragma once

// The text areas of the old files: every text as CP932 bytes ended by 0x00,
// in text order, each text record pointing at its first byte.

#include <cstdint>
#include <string>

// The form in which a text is written: without control characters, and an
// image text "^@BM%temp%..." without its "%temp%".
std::u16string JwcFileText(const std::u16string& s);

// Reads texts out of an area read from a file. An address outside the area
// is refused, and so is a set of texts whose strings together come to more
// bytes than the area holds (overlapping addresses): what the texts cost
// stays within the file's own size.
class TJwcTextArea {
public:
    explicit TJwcTextArea(std::string bytes);
    // The text at offset (from the area's first byte) up to its 0x00 or the
    // end of the area, decoded and without control characters.
    bool TextAt(std::int64_t offset, std::u16string& s);

private:
    std::string bytes_;
    std::uint64_t used_ = 0;
};
