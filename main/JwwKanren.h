#pragma once

// Where Jw_cad lives: the program registered for ".jww" files, looked up in
// the Wine prefix's registry, since the sub-program wants Jw_cad's folder to
// find its settings file "Jw_win.jwf".

#include <filesystem>
#include <string>

// The program path at the start of a registered open command: a quoted path
// up to its closing quote, an unquoted one up to its first blank; a quote at
// either end of what is left goes. Empty when nothing stands before the
// first blank.
std::u16string JwwProgramFromCommand(const std::u16string& command);

// The program that opens ".jww" files in the prefix (empty path: none), or
// "" when no program is registered.
std::u16string GetJwwKanren(const std::filesystem::path& winePrefix);

// Jw_cad's folder for the settings file: the folder part (up to and with the
// last "\") of the registered program, or of "C:\JWW\JW_WIN.EXE" when there
// is none; "" when the program path has no "\".
std::u16string JwwFolder(const std::u16string& program);
