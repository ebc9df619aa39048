/*
 * Converts the settings between lines of text and a plain struct. A line has no key in the file:
 * its position picks both the row of kDatLines, which says how to parse it, and the entry of
 * DatRefs, which says where the value goes. Defaults, reading and writing all go through these two
 * parallel lists. Reading overlays the struct, so a caller fills it with defaults first if lines
 * may be missing.
 */
#include "common/DatFile.h"

#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLines.h"
#include "common/TextTrim.h"

#include <algorithm>

TDatValues TDatValues::Defaults(const std::u16string& programFolder)
{
    TDatValues v;
    for (int i = 0; i < kDatLineCount; ++i)
        ReadDatLine(i, std::u16string(kDatLines[static_cast<std::size_t>(i)].def), v);
    v.lb2 = programFolder;
    return v;
}

std::array<TDatRef, kDatLineCount> DatRefs(TDatValues& v)
{
    // The order must match kDatLines row by row, and so must the types: Integer and ListIndex need
    // an int, Switch a bool, the text kinds a string. ReadDatLine picks the pointer by kind, and
    // std::get throws when the field has another type.
    return {&v.Fm1x, &v.Fm1y, &v.Fm1w, &v.Fm1h, &v.rb1, &v.rb2, &v.rb3, &v.rb4, &v.rb5, &v.ed1,
            &v.lb1, &v.lb2, &v.Fidx, &v.gstyle, &v.llgrp, &v.psize, &v.colsel, &v.ltpsel, &v.dwgconv, &v.odapath,
            &v.mtxsel, &v.crvlin, &v.wdpoly, &v.phatch, &v.Fm2x, &v.Fm2y, &v.Fm2w, &v.Fm2h, &v.Fm3x, &v.Fm3y,
            &v.Fm3w, &v.Fm3h, &v.txtwid, &v.dwgver, &v.dxfconv, &v.dxfver, &v.cb3, &v.cb4, &v.cb5, &v.cb6,
            &v.HatchMaxN, &v.cb7, &v.mlength, &v.cb11, &v.Fm4x, &v.Fm4y, &v.scalelist, &v.JwwPath, &v.cb12};
}

bool ReadDatLines(const std::filesystem::path& path, std::vector<std::u16string>& lines, std::uintmax_t maxBytes)
{
    lines.clear();
    std::string bytes;
    if (!ReadFileBytes(path, maxBytes, bytes)) return false;
    // NUL bytes belong to UTF-16 text only; elsewhere the file is binary.
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (!utf16 && bytes.find('\0') != std::string::npos) return false;
    lines = DecodeTextLines(bytes);
    for (const std::u16string& l : lines)
        if (l.find(u'\0') != std::u16string::npos) {
            // Clears what was decoded, so that a refused file hands no lines to the caller.
            lines.clear();
            return false;
        }
    if (lines.size() > static_cast<std::size_t>(kDatLineCount)) lines.resize(kDatLineCount);
    return true;
}

void ReadDatLine(int i, const std::u16string& text, TDatValues& v)
{
    if (i < 0 || i >= kDatLineCount) return;
    const TDatLine& line = kDatLines[static_cast<std::size_t>(i)];
    const TDatRef ref = DatRefs(v)[static_cast<std::size_t>(i)];
    switch (line.kind) {
    case TDatKind::Integer:
        *std::get<int*>(ref) = StrToIntZ(TrimBlankCtrl(text));
        break;
    case TDatKind::Switch:
        *std::get<bool*>(ref) = IsTrueStr(TrimBlankCtrl(text));
        break;
    // For dwgver, with 7 items and default 4, "6" is kept while "7" and "-1" become 4. The default
    // itself is not checked again, so the table must hold a valid item.
    case TDatKind::ListIndex: {
        // The main program keeps its lists in range: a number that names no
        // item would reach the sub-program as a choice nobody made.
        const int n = StrToIntZ(TrimBlankCtrl(text));
        *std::get<int*>(ref) = n >= 0 && n < line.items ? n : StrToIntZ(std::u16string(line.def));
        break;
    }
    case TDatKind::Text:
        *std::get<std::u16string*>(ref) = text;
        break;
    case TDatKind::IntegerText:
        *std::get<std::u16string*>(ref) = IntToStrZ(StrToIntZ(TrimBlankCtrl(text)));
        break;
    case TDatKind::RealText:
        *std::get<std::u16string*>(ref) = RealToStr(StrToRealZ(TrimBlankCtrl(text)));
        break;
    }
}

int ReadDatFile(const std::filesystem::path& path, TDatValues& v)
{
    std::vector<std::u16string> lines;
    if (!ReadDatLines(path, lines)) return 0;
    // A line the file lacks leaves its field alone, but a blank line is still a line: it sets a
    // number to 0 and a text to empty.
    for (std::size_t i = 0; i < lines.size(); ++i) ReadDatLine(static_cast<int>(i), lines[i], v);
    return static_cast<int>(lines.size());
}

std::vector<std::u16string> DatLines(const TDatValues& values)
{
    // DatRefs hands out pointers to fields it may change, so a const struct has to be copied
    // first.
    TDatValues v = values;
    std::vector<std::u16string> lines;
    lines.reserve(kDatLineCount);
    for (const TDatRef& ref : DatRefs(v)) {
        if (const auto* n = std::get_if<int*>(&ref)) {
            lines.push_back(IntToStrZ(**n));
        } else if (const auto* b = std::get_if<bool*>(&ref)) {
            lines.push_back(BoolToStr01(**b));
        } else {
            std::u16string t = *std::get<std::u16string*>(ref);
            // A line break inside a text would push every later value to the wrong line.
            std::erase_if(t, [](char16_t c) { return c == u'\r' || c == u'\n'; });
            lines.push_back(std::move(t));
        }
    }
    return lines;
}

bool WriteDatFile(const std::filesystem::path& path, const TDatValues& v)
{
    TTextLines memo;
    memo.Lines = DatLines(v);
    return memo.SaveToFileUtf8(path);
}
