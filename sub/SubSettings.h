#pragma once

#include <filesystem>
#include <string>

// The conversion settings as the sub-program takes them from the settings
// file that the main program writes: one value per line, the line's number
// giving its meaning. The sub-program uses only the lines below; the others
// belong to the main program's window.
struct TSubSettings {
    int llgrp = 15;      // line 14: layer group of the paper-space sheet, 0-15
    int psize = 1;       // line 15: paper size 0-11 (A0 ... A4, 2A ... 5A, 10m, 50m, 100m)
    int colsel = 0;      // line 16: colours 0 basic pens, 1 SXF colours, other: the colour table
    int ltpsel = 0;      // line 17: line types 0 basic, 1 SXF, other: the line-type table
    int mtxsel = 1;      // line 20: multi-line text 0 one string per line, 1 one per formatted run
    int crvlin = 7;      // line 21: points per curve span
    int wdpoly = 0;      // line 22: polyline widths 0 none, 1 pen width, 2 solid lines, 3 solid figures
    double phatch = 0.1; // line 23: hatch fill pitch
    int txtwid = 0;      // line 32: text width limit 0 none, 1-4 up to 1, 1.2, 1.5, 2 times the height
    bool cb3 = false;    // line 36: leave out filled areas
    bool cb4 = false;    // line 37: leave out hatches
    bool cb5 = true;     // line 38: model space only
    bool cb6 = false;    // line 39: hide layers by their name
    int HatchMaxN = 1000;        // line 40: most output items per hatch
    bool cb7 = false;            // line 41: leave out tiny lines
    double mlength = 0.000001;   // line 42: below this length a line is tiny
    int cb11 = 0;                // line 43: dimensions 0 blocks, 1 dimension groups, 2 plain entities
    std::u16string scalelist;    // line 46: drawing scales, "a/b" separated by ","
    std::u16string JwwPath;      // line 47: Jw_cad's folder, ending in "\"
    int cb12 = 0;                // line 48: output version 0 JWW 600 (ANSI), 1 JWW 700 (UTF-16)

    // Every field back to its default; then, when the file exists and can
    // be read, the values of the lines it has. A value that would name a
    // choice, a layer group or a paper size that does not exist, and a count
    // or pitch that is 0 or negative, keeps its default. Also sets the
    // run-wide frame size of the DXF export.
    void ReadSettingsFile(const std::filesystem::path& path);
};
