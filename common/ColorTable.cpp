/*
 * Builds the built-in colour pattern and moves the user's five patterns between memory and the
 * file. Construction and loading both start from the same shared default pattern, so the tables
 * are complete before any line is read. Loading then lays the file's values over them, and saving
 * writes in the same order: the selected pattern's number first, then pattern after pattern.
 */
#include "common/ColorTable.h"

#include "common/Encoding.h"
#include "common/NumberText.h"
#include "common/TextLines.h"
#include "common/TextTrim.h"
#include "platform/AtomicFileWriter.h"

#include <string>

namespace {

constexpr int Rgb(int r, int g, int b) { return r + g * 256 + b * 65536; }

TColPattern MakeDefaultPattern()
{
    TColPattern p{};
    const int screen[9] = {Rgb(0, 192, 192), Rgb(0, 0, 0),     Rgb(0, 192, 0),   Rgb(192, 192, 0), Rgb(192, 0, 192),
                           Rgb(0, 0, 255),   Rgb(0, 128, 128), Rgb(255, 0, 128), Rgb(192, 192, 192)};
    const int printer[9] = {Rgb(0, 255, 255), Rgb(0, 0, 0),     Rgb(0, 255, 0), Rgb(255, 255, 0), Rgb(255, 0, 255),
                            Rgb(0, 0, 255),   Rgb(0, 128, 128), Rgb(255, 0, 0), Rgb(128, 128, 128)};
    const int sxf[16] = {Rgb(0, 0, 0),       Rgb(255, 0, 0),     Rgb(0, 255, 0),     Rgb(0, 0, 255),
                         Rgb(255, 255, 0),   Rgb(255, 0, 255),   Rgb(0, 255, 255),   Rgb(255, 255, 255),
                         Rgb(192, 0, 128),   Rgb(192, 128, 64),  Rgb(255, 128, 0),   Rgb(128, 192, 128),
                         Rgb(0, 128, 255),   Rgb(128, 64, 255),  Rgb(192, 192, 192), Rgb(128, 128, 128)};
    // Pen numbers for colour indexes 1 to 9; the last loop gives pen 2 to the other indexes. Index
    // 1 sits at entry 274 + 1 = 275 and gets pen 8, index 8 at entry 282 gets pen 116.
    const int firstPens[9] = {8, 4, 3, 1, 6, 5, 2, 116, 115};
    for (int i = 0; i < 9; ++i) {
        p[static_cast<std::size_t>(i)] = screen[i];
        p[static_cast<std::size_t>(9 + i)] = printer[i];
    }
    p[18] = Rgb(255, 255, 255);
    for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(19 + i)] = i < 16 ? sxf[i] : Rgb(192, 192, 192);
    for (int aci = 1; aci <= 255; ++aci) {
        p[static_cast<std::size_t>(kColIndexBase + aci)] = aci <= 9 ? firstPens[aci - 1] : 2;
    }
    return p;
}

}  // namespace

const TColPattern& DefaultColPattern()
{
    static const TColPattern pattern = MakeDefaultPattern();
    return pattern;
}

TColorTables::TColorTables()
{
    ColTable.fill(DefaultColPattern());
}

void TColorTables::OpenTblFile(const std::filesystem::path& fn, std::uintmax_t maxBytes)
{
    ColTable.fill(DefaultColPattern());
    ColTableN = 0;

    TTextLines file;
    if (!file.LoadFromFile(fn, maxBytes)) return;
    if (file.Count() > 0) {
        const int n = StrToIntZ(TrimBlankCtrl(file.Lines[0]));
        // SelectedColPattern indexes ColTable with this number unchecked, so a value outside 0 to
        // 4 must not get in.
        if (n >= 0 && n < kColPatternCount) ColTableN = n;
    }
    int line = 1;
    for (TColPattern& pattern : ColTable) {
        for (int& entry : pattern) {
            if (line >= file.Count()) return;
            entry = StrToIntZ(TrimBlankCtrl(file.Lines[static_cast<std::size_t>(line)]));
            ++line;
        }
    }
}

bool TColorTables::SaveTblFile(const std::filesystem::path& fn) const
{
    // Digits and "-" only, so the bytes are the same in every code page.
    std::string bytes;
    // Ten bytes hold the largest colour, 16777215, with its CR LF; a longer number only makes the
    // string grow.
    bytes.reserve(static_cast<std::size_t>(1 + kColPatternCount * kColTableSize) * 10);
    auto line = [&bytes](int n) {
        bytes += StrToUtf8Bytes(IntToStrZ(n));
        bytes += "\r\n";
    };
    line(ColTableN);
    for (const TColPattern& pattern : ColTable)
        for (int entry : pattern) line(entry);
    AtomicFileWriter writer(fn);
    return writer.Open() && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}
