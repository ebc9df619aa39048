#pragma once

// "ltype.tbl", the user's line-type conversion tables, as both programs hold
// them: the main program's editor reads and saves the file, the sub-program
// reads it and maps DXF line-type names through the selected pattern.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// One SXF user line type of the user's table.
struct TLtypeItem {
    int udot = 32;                 // dot unit: 8, 16 or 32
    int seg = 2;                   // segments in use: 2, 4, 6 or 8
    std::array<double, 8> pitch{}; // segment lengths, 0.01-1000
};

// One pattern of the user's line-type table: the 16 user line types (item i
// is Jw_cad line type 46 + i) and the list that maps DXF line-type names to
// Jw_cad line-type numbers. A name entry is held as the file has it,
// upper-cased, with any ";" comment after the name, so that the editor saves
// it back whole; LtpTableName gives the name it stands for.
struct TLtypeTable {
    std::array<TLtypeItem, 16> JwwSLtype{};
    std::vector<std::u16string> dxftransL;
    std::vector<int> dxftransA;

    int dxftransN() const { return static_cast<int>(dxftransL.size()); }
};

inline constexpr int kLtpPatternCount = 5;

// Real tables stay far below this; a larger file is not read at all.
inline constexpr std::uintmax_t kLtpTblFileMaxBytes = 16u << 20;

// A pattern as it stands before the user changes anything: every item 32,
// 2, pitches 5, 1 and six times 0.01; 69 names, some of them in lower case
// until a save upper-cases them.
const TLtypeTable& DefaultLtpPattern();

// The number a name entry of the table may carry: 1-9, 11-19, 31-45 and
// 47-62 stay, any other becomes 1.
int CheckLtpTableNumber(int n);

// The DXF line-type name of a name entry: the text before its first ";",
// without blanks at its ends, upper-cased.
std::u16string LtpTableName(const std::u16string& line);

struct TLtypeTables {
    std::array<TLtypeTable, kLtpPatternCount> LtpTable;
    int LtpTableN = 0; // the selected pattern, always 0-4
    // LtpTableName of every name entry, pattern by pattern: made once per
    // load rather than for every entity that is looked up.
    std::array<std::vector<std::u16string>, kLtpPatternCount> LtpTableKeys;

    TLtypeTables();

    // The defaults with pattern 0 selected; then, when the file exists and
    // can be read, its values (line 0 the pattern, kept at 0 when it names
    // none; then per pattern 16 items of ten lines, the name count and the
    // name/number pairs), each corrected into its valid values. Reading stops
    // quietly at the end of a short file: an item keeps its defaults for
    // what it lacks, a name list holds the pairs read whole, and a negative
    // count is an empty list. A file of more than maxBytes is not read.
    void OpenTblFile(const std::filesystem::path& fn, std::uintmax_t maxBytes = kLtpTblFileMaxBytes);

    // The selected pattern and the five patterns as UTF-8 with a byte-order
    // mark, CR LF after every line; pitches with two decimals and "." in any
    // locale, names upper-cased. Written under a temporary name and renamed
    // into place: false when that failed, and the file that was there stays
    // as it was.
    bool SaveTblFile(const std::filesystem::path& fn) const;

    // LtpTableKeys anew from the name entries.
    void MakeLtpTableKeys();

    const TLtypeTable& SelectedLtpPattern() const { return LtpTable[static_cast<std::size_t>(LtpTableN)]; }
    const std::vector<std::u16string>& SelectedLtpKeys() const
    {
        return LtpTableKeys[static_cast<std::size_t>(LtpTableN)];
    }
};
