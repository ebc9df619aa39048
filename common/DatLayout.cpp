/*
 * Holds the one table that gives each line of the settings file its key, kind, default and list
 * size, and finds a line by its key. The row number is the line number, so rows cannot be
 * reordered without changing what existing files mean.
 */
#include "common/DatLayout.h"

namespace {
using K = TDatKind;
}

// A row added here needs a larger kDatLineCount and a matching entry in DatRefs at the same
// position. A ListIndex default must be below its item count, as ReadDatLine falls back on it
// unchecked. The pieces of the scalelist default join into one text of 25 scales parted by commas,
// on one line of the file.
const std::array<TDatLine, kDatLineCount> kDatLines = {{
    {"Fm1x", K::Integer, u"50", 0},
    {"Fm1y", K::Integer, u"50", 0},
    {"Fm1w", K::Integer, u"490", 0},
    {"Fm1h", K::Integer, u"510", 0},
    {"rb1", K::Switch, u"1", 0},
    {"rb2", K::Switch, u"0", 0},
    {"rb3", K::Switch, u"0", 0},
    {"rb4", K::Switch, u"0", 0},
    {"rb5", K::Switch, u"0", 0},
    {"ed1", K::Text, u"", 0},
    {"lb1", K::Text, u"", 0},
    {"lb2", K::Text, u"", 0},
    {"Fidx", K::Integer, u"1", 0},
    {"gstyle", K::Text, u"Windows", 0},
    {"llgrp", K::Integer, u"15", 0},
    {"psize", K::Integer, u"1", 0},
    {"colsel", K::ListIndex, u"0", 3},
    {"ltpsel", K::ListIndex, u"0", 3},
    {"dwgconv", K::Switch, u"0", 0},
    {"odapath", K::Text, u"(ODA FileConverterを指定して下さい)", 0},
    {"mtxsel", K::ListIndex, u"1", 2},
    {"crvlin", K::IntegerText, u"7", 0},
    {"wdpoly", K::ListIndex, u"0", 4},
    {"phatch", K::RealText, u"0.5", 0},
    {"Fm2x", K::Integer, u"80", 0},
    {"Fm2y", K::Integer, u"80", 0},
    {"Fm2w", K::Integer, u"550", 0},
    {"Fm2h", K::Integer, u"500", 0},
    {"Fm3x", K::Integer, u"80", 0},
    {"Fm3y", K::Integer, u"80", 0},
    {"Fm3w", K::Integer, u"570", 0},
    {"Fm3h", K::Integer, u"500", 0},
    {"txtwid", K::ListIndex, u"0", 5},
    {"dwgver", K::ListIndex, u"4", 7},
    {"dxfconv", K::Switch, u"0", 0},
    {"dxfver", K::ListIndex, u"4", 7},
    {"cb3", K::Switch, u"0", 0},
    {"cb4", K::Switch, u"0", 0},
    {"cb5", K::Switch, u"1", 0},
    {"cb6", K::Switch, u"0", 0},
    {"HatchMaxN", K::IntegerText, u"1000", 0},
    {"cb7", K::Switch, u"0", 0},
    {"mlength", K::Text, u"0.000001", 0},
    {"cb11", K::ListIndex, u"0", 3},
    {"Fm4x", K::Integer, u"80", 0},
    {"Fm4y", K::Integer, u"80", 0},
    {"scalelist", K::Text,
     u"10000/1,5000/1,2000/1,1000/1,500/1,200/1,100/1,50/1,20/1,10/1,5/1,2/1,1/1,1/2,1/5,1/10,1/20,1/50,1/100,"
     u"1/200,1/500,1/1000,1/2000,1/5000,1/10000",
     0},
    {"JwwPath", K::Text, u"C:\\JWW\\", 0},
    {"cb12", K::ListIndex, u"0", 2},
}};

int DatLineIndex(std::string_view key)
{
    // The match is exact, case included: "lb2" gives 11 and "cb12" gives 48.
    for (int i = 0; i < kDatLineCount; ++i)
        if (kDatLines[static_cast<std::size_t>(i)].key == key) return i;
    // ReadDatLine ignores a negative line number, so this answer can be passed on to it without
    // effect.
    return -1;
}
