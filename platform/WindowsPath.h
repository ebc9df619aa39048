#pragma once

#include <filesystem>
#include <string_view>

// Paths that arrive inside drawings, JWW files and settings texts are Windows
// paths ("C:\JWW\x.png", ".\img\a.png"); paths of this machine use "/". These
// functions are the one place where the first kind becomes the second.

// True for "\" and "/": both separate folders in a Windows path text.
constexpr bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

// True when the text starts with a drive letter and a colon ("C:", "d:\x").
bool HasWindowsDrive(std::string_view utf8);

// The Wine prefix that holds the Windows programs of this user: $WINEPREFIX
// when it is set, else ~/.wine; empty when that folder does not exist.
std::filesystem::path WinePrefixFolder();

// A path text as a path of this machine. Both separators split folders. A
// text that starts with a drive letter is looked up in the Wine prefix (the
// prefix's dosdevices link for that drive, else its drive_<letter> folder),
// matching each name without regard to ASCII case as Windows would; without
// such a drive the drive letter is dropped and the rest is taken from "/".
// Any other text keeps its place (absolute or relative) with "\" read as "/".
std::filesystem::path LocalPathFromText(std::string_view utf8);
