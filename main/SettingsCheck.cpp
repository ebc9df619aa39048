// Range checks of the edited numbers at the start of a batch.

#include "main/SettingsCheck.h"

#include "common/NumberText.h"

#include <algorithm>
#include <cmath>

std::u16string CheckCurveSegments(const std::u16string& text)
{
    return IntToStrZ(std::clamp(StrToIntZ(text), 2, 2000));
}

std::u16string CheckHatchSpacing(const std::u16string& text)
{
    double v = StrToRealZ(text);
    // 0.01 as typed must survive its binary rounding.
    if (std::fabs(v - 0.01) <= 1e-12)
        v = 0.01;
    else if (v < 0.01)
        v = 0;
    if (v > 10000) v = 10000;
    return RealToStr(v);
}

std::u16string CheckHatchMaxLines(const std::u16string& text)
{
    return IntToStrZ(std::clamp(StrToIntZ(text), 10, 20000));
}

std::u16string CheckTinyLineLength(const std::u16string& text)
{
    const double v = std::clamp(StrToRealZ(text), 1e-8, 100000.0);
    return TrimZeroStr(RealToStrF(8, v));
}
