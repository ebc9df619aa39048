/*
 * Reads files into lists of lines and writes them back. Loading runs from LoadFromFile through
 * ReadFileBytes, which fetches the bytes, to DecodeTextLines, which picks the encoding by the
 * byte-order mark. UTF-8 and CP932 are cut into lines as bytes and decoded line by line, while
 * UTF-16 is first joined into code units and then cut. Saving builds the whole file in memory
 * before the writer is opened.
 */
#include "common/TextLines.h"

#include "common/Encoding.h"
#include "platform/AtomicFileWriter.h"
#include "platform/RegularFile.h"

#include <cstdio>
#include <cstdint>

namespace {

// Cuts bytes of a single-byte-based encoding (UTF-8, CP932) into lines. The
// bytes 0x0A and 0x0D never occur inside a character of either encoding.
template <class Decode>
std::vector<std::u16string> SplitBytes(const std::string& bytes, std::size_t from, Decode decode)
{
    std::vector<std::u16string> lines;
    // start is the first byte of the current line and i the byte looked at; from skips the
    // byte-order mark.
    std::size_t start = from;
    std::size_t i = from;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(decode(bytes.substr(start, i - start)));
            // CR LF is stepped over as one line end; otherwise it would add an empty line after
            // each line.
            i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Only a last line without a line end is left here. "a\nb" gives two lines, and "a\n" gives
    // one.
    if (start < bytes.size()) lines.push_back(decode(bytes.substr(start)));
    return lines;
}

std::vector<std::u16string> SplitUtf16(const std::string& bytes, bool bigEndian)
{
    std::u16string text;
    text.reserve(bytes.size() / 2);
    // Begins behind the two-byte mark. An odd last byte has no partner and is left out.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        // The bytes 0x41 0x30 give U+3041 in little-endian order and U+4130 in big-endian order.
        text += static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : b0 | (b1 << 8));
    }
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.push_back(text.substr(start, i - start));
            i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool StartsWith(const std::string& bytes, const char* mark, std::size_t n)
{
    return bytes.size() >= n && bytes.compare(0, n, mark, n) == 0;
}

}  // namespace

std::vector<std::u16string> DecodeTextLines(const std::string& bytes)
{
    if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) return SplitBytes(bytes, 3, Utf8BytesToStr);
    if (StartsWith(bytes, "\xFF\xFE", 2)) return SplitUtf16(bytes, false);
    if (StartsWith(bytes, "\xFE\xFF", 2)) return SplitUtf16(bytes, true);
    return SplitBytes(bytes, 0, SjisBytesToStr);
}

std::u16string TTextLines::At(int i) const
{
    if (i < 0 || i >= Count()) return {};
    return Lines[static_cast<std::size_t>(i)];
}

bool TTextLines::LoadFromFile(const std::filesystem::path& path)
{
    return LoadFromFile(path, UINTMAX_MAX);
}

bool TTextLines::LoadFromFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    // Emptied before the read, so a failed load leaves no lines of an earlier file.
    Lines.clear();
    std::string bytes;
    if (!ReadFileBytes(path, maxBytes, bytes)) return false;
    Lines = DecodeTextLines(bytes);
    return true;
}

bool ReadFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& bytes)
{
    bytes.clear();
    TFileKind kind = TFileKind::Missing;
    std::uint64_t size = 0;
    const TRegularFile in = OpenRegularFile(path, kind, size);
    if (!in) return false;
    // Read in pieces so that a file that grows past the bound while it is
    // read is refused without taking all of it into memory.
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, in.get());
        bytes.append(buffer, n);
        // Tested after each piece, so bytes passes the bound by at most one buffer. After a
        // refusal it still holds what was read; callers must go by the return value.
        if (bytes.size() > maxBytes) return false;
        // A short piece means end of file or a read error, and ferror tells them apart. A file of
        // exactly 65536 bytes takes a second pass that reads nothing.
        if (n < sizeof buffer) return std::ferror(in.get()) == 0;
    }
}

bool TTextLines::SaveToFileUtf8(const std::filesystem::path& path) const
{
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::u16string& line : Lines) {
        bytes += StrToUtf8Bytes(line);
        bytes += "\r\n";
    }
    AtomicFileWriter writer(path);
    // The && chain keeps Commit from running after a failed Open or Write.
    return writer.Open() && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}
