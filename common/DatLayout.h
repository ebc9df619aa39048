#pragma once

// The layout of the settings file "Brevanton.dat": 49 lines whose position is
// their meaning. The main program writes every line; the sub-program reads
// the lines it needs. One table serves both, the build's default file and the
// tests, so the layout is written down once.

#include <array>
#include <string_view>

// How a line's text is read into the main program's window.
enum class TDatKind {
    Integer,      // decimal whole number; empty or invalid text reads as 0
    Switch,       // "1" or "0"; read with IsTrueStr
    ListIndex,    // 0-based item of a drop-down list; a number naming no item reads as the default
    Text,         // taken as it stands
    IntegerText,  // an edit holding a whole number: "07" shows as "7", "x" as "0"
    RealText,     // an edit holding a real number, written with "." whatever the locale
};

struct TDatLine {
    std::string_view key;       // the field that holds the value in the programs
    TDatKind kind;
    std::u16string_view def;    // the main program's default
    int items;                  // ListIndex: the number of items of the list; else 0
};

inline constexpr int kDatLineCount = 49;

// The lines in file order. Line 11 ("lb2") defaults to the programs' folder
// and line 47 ("JwwPath") to the folder found at start; their entries hold
// what stands there when neither is known.
extern const std::array<TDatLine, kDatLineCount> kDatLines;

// The line number of key; -1 when the file has no such line.
int DatLineIndex(std::string_view key);
