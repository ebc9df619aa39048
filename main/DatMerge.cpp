#include "main/DatMerge.h"

#include "common/DatFile.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Written from where the windows stand and from the look-up at start, not
// from a setting: another program's values there would only move this
// window's editors, or name a Jw_cad folder this window did not find.
constexpr std::array<std::string_view, 15> kWindowsOwn = {"Fm1x", "Fm1y", "Fm1w", "Fm1h", "Fm2x",
                                                          "Fm2y", "Fm2w", "Fm2h", "Fm3x", "Fm3y",
                                                          "Fm3w", "Fm3h", "Fm4x", "Fm4y", "JwwPath"};

bool WindowsOwn(int i)
{
    return std::ranges::find(kWindowsOwn, kDatLines[static_cast<std::size_t>(i)].key) != kWindowsOwn.end();
}

}  // namespace

std::vector<std::u16string> DatLinesAsWritten(const std::vector<std::u16string>& read,
                                              const std::u16string& programFolder)
{
    TDatValues v = TDatValues::Defaults(programFolder);
    const std::size_t n = std::min(read.size(), static_cast<std::size_t>(kDatLineCount));
    for (std::size_t i = 0; i < n; ++i) ReadDatLine(static_cast<int>(i), read[i], v);
    std::vector<std::u16string> lines = DatLines(v);
    lines.resize(n);
    return lines;
}

std::vector<bool> DatLinesFromDisk(const std::vector<std::u16string>& window, const std::vector<std::u16string>& known,
                                   const std::vector<std::u16string>& disk)
{
    std::vector<bool> take(kDatLineCount, false);
    const std::size_t have = std::min({disk.size(), window.size(), known.size()});
    // Taken line by line, two of the five could be left on.
    const int choiceFirst = DatLineIndex("rb1");
    const int choiceEnd = DatLineIndex("rb5") + 1;
    for (int i = 0; i < kDatLineCount;) {
        const int end = i == choiceFirst ? choiceEnd : i + 1;
        if (static_cast<std::size_t>(end) <= have && !WindowsOwn(i)) {
            bool untouched = true;
            bool changed = false;
            for (auto k = static_cast<std::size_t>(i); k < static_cast<std::size_t>(end); ++k) {
                untouched = untouched && window[k] == known[k];
                changed = changed || disk[k] != known[k];
            }
            if (untouched && changed) std::fill(take.begin() + i, take.begin() + end, true);
        }
        i = end;
    }
    return take;
}
