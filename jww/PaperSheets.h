#pragma once

// The paper sheets of Jw_cad drawings by their code: the A sheets 0-4, the
// large A multiples 8-11 and the 10 m, 50 m and 100 m sheets 12-14, width the
// longer side, in millimetres.

struct TJwPaperSheet {
    int code;
    double width;
    double height;
};

inline constexpr TJwPaperSheet kJwPaperSheets[] = {
    {0, 1189, 841},   {1, 841, 594},    {2, 594, 420},    {3, 420, 297},     {4, 297, 210},     {8, 1682, 1189},
    {9, 2378, 1682},  {10, 3364, 2378}, {11, 4756, 3364}, {12, 10000, 7073}, {13, 50000, 35366}, {14, 100000, 70732},
};

// The sheet of a code, or nullptr for a code that names none.
inline const TJwPaperSheet* FindJwPaperSheet(int code)
{
    for (const TJwPaperSheet& s : kJwPaperSheets)
        if (s.code == code) return &s;
    return nullptr;
}

// The sheet of a code; A0 for a code that names none.
inline const TJwPaperSheet& JwPaperSheetOrA0(int code)
{
    const TJwPaperSheet* s = FindJwPaperSheet(code);
    return s ? *s : kJwPaperSheets[0];
}
