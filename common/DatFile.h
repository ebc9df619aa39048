#pragma once

// The settings file "Brevanton.dat" as the main program holds it: one value
// per line of the table in DatLayout.h, read into and written from a plain
// struct. The sub-program reads the same lines through ReadDatLines and
// takes what it needs with its own defaults.

#include "common/DatLayout.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

// A larger file is no settings file: it reads as missing.
inline constexpr std::uintmax_t kDatFileMaxBytes = 1u << 20;

// Every value of the file, named by its key. Switches are bools, whole
// numbers and list indexes ints, and the edits' contents texts as the edits
// hold them.
struct TDatValues {
    int Fm1x = 0, Fm1y = 0, Fm1w = 0, Fm1h = 0;
    bool rb1 = false, rb2 = false, rb3 = false, rb4 = false, rb5 = false;
    std::u16string ed1, lb1, lb2;
    int Fidx = 0;
    std::u16string gstyle;
    int llgrp = 0, psize = 0, colsel = 0, ltpsel = 0;
    bool dwgconv = false;
    std::u16string odapath;
    int mtxsel = 0;
    std::u16string crvlin;
    int wdpoly = 0;
    std::u16string phatch;
    int Fm2x = 0, Fm2y = 0, Fm2w = 0, Fm2h = 0;
    int Fm3x = 0, Fm3y = 0, Fm3w = 0, Fm3h = 0;
    int txtwid = 0, dwgver = 0;
    bool dxfconv = false;
    int dxfver = 0;
    bool cb3 = false, cb4 = false, cb5 = false, cb6 = false;
    std::u16string HatchMaxN;
    bool cb7 = false;
    std::u16string mlength;
    int cb11 = 0;
    int Fm4x = 0, Fm4y = 0;
    std::u16string scalelist, JwwPath;
    int cb12 = 0;

    // The table's defaults, with programFolder (ending in a separator) as
    // the folder last chosen when asked (line 11).
    static TDatValues Defaults(const std::u16string& programFolder);

    bool operator==(const TDatValues&) const = default;
};

using TDatRef = std::variant<int*, bool*, std::u16string*>;
// The field of each line, in file order.
std::array<TDatRef, kDatLineCount> DatRefs(TDatValues& v);

// The file's lines, at most kDatLineCount of them (the rest is ignored).
// False, with no lines, when the file is missing, cannot be read, is larger
// than maxBytes, or holds NUL characters (a binary file).
bool ReadDatLines(const std::filesystem::path& path, std::vector<std::u16string>& lines,
                  std::uintmax_t maxBytes = kDatFileMaxBytes);

// Line i's text into its field by the line's kind (blanks and control
// characters around a number or switch do not count).
void ReadDatLine(int i, const std::u16string& text, TDatValues& v);

// Reads the lines the file has over the values v holds; answers the number
// of lines taken (0 when the file is missing or unreadable).
int ReadDatFile(const std::filesystem::path& path, TDatValues& v);

// The 49 lines of v. A text loses any CR and LF, so the file keeps its 49
// lines; numbers are written with "." whatever the locale.
std::vector<std::u16string> DatLines(const TDatValues& v);

// Writes the 49 lines as UTF-8 with a byte-order mark and CR LF after every
// line, under a temporary name renamed into place. False when the file could
// not be written whole; an earlier file then stays as it was.
bool WriteDatFile(const std::filesystem::path& path, const TDatValues& v);
