#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A list of text lines read from and written to a file; the sub-program's
// settings, tables, logs and Jw_cad's files all pass through it.
//
// Loading: a byte-order mark selects UTF-8, UTF-16LE or UTF-16BE; a file
// without one is CP932. CR LF, LF and CR each end a line; a line end at the
// very end of the file opens no further line. A line that is not valid in
// its encoding still counts as one line (its text is what the decoder makes
// of it), so the lines after it keep their numbers.
//
// Saving: UTF-8 with a byte-order mark, every line (the last one too) ended
// by CR LF, written under a temporary name and renamed into place.
class TTextLines {
public:
    std::vector<std::u16string> Lines;

    int Count() const { return static_cast<int>(Lines.size()); }
    // The line at i, or an empty text when i lies outside the list.
    std::u16string At(int i) const;

    // Replaces the lines by the file's. False, with the list emptied, when
    // the file cannot be read.
    bool LoadFromFile(const std::filesystem::path& path);
    // As above, but a file of more than maxBytes bytes cannot be read.
    bool LoadFromFile(const std::filesystem::path& path, std::uintmax_t maxBytes);
    // False when the file could not be written whole; an earlier file of
    // that name then stays as it was.
    bool SaveToFileUtf8(const std::filesystem::path& path) const;
};

// The whole file into bytes; false when it cannot be read or holds more than
// maxBytes bytes (reading stops there).
bool ReadFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes, std::string& bytes);

// The file's bytes as lines, by the loading rules above.
std::vector<std::u16string> DecodeTextLines(const std::string& bytes);
