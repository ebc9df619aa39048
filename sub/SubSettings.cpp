#include "sub/SubSettings.h"

#include "common/DatFile.h"
#include "common/NumberText.h"
#include "common/RunState.h"
#include "common/Strings.h"
#include "common/TextTrim.h"

namespace {

// The value of a line that holds a choice or a number in a fixed range;
// anything else leaves the field as it was (its default).
void TakeInRange(int& field, const std::u16string& text, int lo, int hi)
{
    const int v = StrToIntZ(text);
    if (v >= lo && v <= hi) field = v;
}

void TakePositive(int& field, const std::u16string& text)
{
    const int v = StrToIntZ(text);
    if (v > 0) field = v;
}

void TakePositive(double& field, const std::u16string& text)
{
    const double v = StrToRealZ(text);
    if (v > 0) field = v;
}

}  // namespace

void TSubSettings::ReadSettingsFile(const std::filesystem::path& path)
{
    *this = TSubSettings{};
    WakuWidth = 420;
    WakuHeight = 297;

    std::vector<std::u16string> lines;
    if (!ReadDatLines(path, lines)) return;
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i) {
        // The main program writes no blanks around a value; a hand-edited
        // file may, and its values must not fall back to 0 or false for it.
        const std::u16string v = TrimBlankCtrl(lines[static_cast<std::size_t>(i)]);
        switch (i) {
        case 14: TakeInRange(llgrp, v, 0, 15); break;
        case 15: TakeInRange(psize, v, 0, 11); break;
        // Any number other than 0 and 1 selects the user's table.
        case 16: colsel = StrToIntZ(v); break;
        case 17: ltpsel = StrToIntZ(v); break;
        case 20: TakeInRange(mtxsel, v, 0, 1); break;
        case 21: TakePositive(crvlin, v); break;
        case 22: TakeInRange(wdpoly, v, 0, 3); break;
        case 23: TakePositive(phatch, v); break;
        case 32: TakeInRange(txtwid, v, 0, 4); break;
        case 36: cb3 = IsTrueStr(v); break;
        case 37: cb4 = IsTrueStr(v); break;
        case 38: cb5 = IsTrueStr(v); break;
        case 39: cb6 = IsTrueStr(v); break;
        case 40: TakePositive(HatchMaxN, v); break;
        case 41: cb7 = IsTrueStr(v); break;
        case 42: mlength = StrToRealZ(v); break;
        case 43: TakeInRange(cb11, v, 0, 2); break;
        case 46: scalelist = v; break;
        case 47: JwwPath = v; break;
        case 48: TakeInRange(cb12, v, 0, 1); break;
        default: break;
        }
    }
}
