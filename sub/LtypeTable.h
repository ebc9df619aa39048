#pragma once

#include <array>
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
// is Jw_cad line type 46 + i) and the list that maps DXF line-type names,
// held upper-cased, to Jw_cad line-type numbers.
struct TLtypeTable {
    std::array<TLtypeItem, 16> JwwSLtype{};
    std::vector<std::u16string> dxftransL;
    std::vector<int> dxftransA;

    int dxftransN() const { return static_cast<int>(dxftransL.size()); }
};

inline constexpr int kLtpPatternCount = 5;

// A pattern as it stands before the user changes anything: every item 32,
// 2, pitches 5, 1 and six times 0.01; 69 names.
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

    TLtypeTables();

    // The defaults with pattern 0 selected; then, when the file exists and
    // can be read, its values (line 0 the pattern, kept at 0 when it names
    // none; then per pattern 16 items of ten lines, the name count and the
    // name/number pairs), each corrected into its valid values. Reading stops
    // quietly at the end of a short file: an item keeps its defaults for
    // what it lacks, and a name list holds the pairs read whole.
    void OpenLtypeTblFile(const std::filesystem::path& path);

    const TLtypeTable& SelectedLtpPattern() const { return LtpTable[static_cast<std::size_t>(LtpTableN)]; }
};
