#pragma once

// Fonts for the Latin texts that must read exactly. Japanese desktop fonts
// such as IPA Gothic draw Latin letters half as wide as a kanji, and their
// lines are lower than their "_" and "/" reach, so a log line's underscores
// fall onto the line below. The fonts named here take the Latin letters; the
// desktop's own font still draws the Japanese ones.

#include <QFont>

// For the file names of the log: a monospaced Latin font (l and 1, O and 0
// stay apart) whose lines hold its glyphs.
QFont LogFont(const QFont& base);
