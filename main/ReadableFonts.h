#pragma once

// Fonts for the Latin texts that must read exactly. Japanese desktop fonts
// such as IPA Gothic draw Latin letters half as wide as a kanji: at the
// window's size an "m" is six pixels, and "mm" becomes a smudge; and their
// lines are lower than their "_" and "/" reach, so a log line's underscores
// fall onto the line below. The fonts named here take the Latin letters; the
// desktop's own font still draws the Japanese ones.

#include <QFont>

// For the file names of the log: a monospaced Latin font (l and 1, O and 0
// stay apart) whose lines hold its glyphs.
QFont LogFont(const QFont& base);

// For short Latin texts such as a unit: base itself, unless it draws Latin
// letters as cramped as half a kanji, then a proportional font.
QFont UnitFont(const QFont& base);
