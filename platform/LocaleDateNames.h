#pragma once

#include <array>
#include <string>

// The parts of a date text that come from the user's locale: the short
// weekday names of LC_TIME, and the date and time separators. POSIX locales
// carry no separators of their own, so they are those of the Japanese
// system, "/" and ":", whatever the locale.
struct TLocaleDateNames {
    std::array<std::u16string, 7> shortDays; // Sunday first
    std::u16string dateSep = u"/";
    std::u16string timeSep = u":";
};

// The names of the LC_TIME category of the locale called name ("" the
// environment's, "C", "ja_JP.UTF-8", ...); those of "C" when that locale
// cannot be loaded.
TLocaleDateNames LocaleDateNamesOf(const char* name);

// The environment's names, read once for the process.
const TLocaleDateNames& EnvironmentDateNames();
