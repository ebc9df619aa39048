#pragma once

// Pen widths as a JWW file holds them: hundredths of a millimetre on paper,
// at most kMaxPenWidth (the writer drops anything wider to 0).

inline constexpr int kMaxPenWidth = 30000;

// The pen width of a line weight that the attribute mapping gives: a weight
// of 0 or more is the width itself; -1 "by layer", -2 "by block" and -3
// "default", left where no layer resolves them, give no width of their own.
inline int PenWidthOfWeight(int wd) { return wd > 0 ? wd : 0; }
