#include "main/JwwKanren.h"

#include "platform/WineRegistry.h"

std::u16string JwwProgramFromCommand(const std::u16string& command)
{
    std::u16string s;
    if (!command.empty() && command[0] == u'"') {
        // A quoted path may hold blanks ("C:\Program Files\..."): it ends at
        // its closing quote, or with the text when that quote is missing.
        const std::size_t close = command.find(u'"', 1);
        return command.substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1);
    }
    s = command.substr(0, command.find(u' '));
    if (!s.empty() && s.back() == u'"') s.pop_back();
    return s;
}

std::u16string GetJwwKanren(const std::filesystem::path& winePrefix)
{
    const auto type = ReadClassesRootDefault(winePrefix, u".jww");
    if (!type || type->empty()) return {};
    const auto command = ReadClassesRootDefault(winePrefix, *type + u"\\shell\\open\\command");
    if (!command) return {};
    return JwwProgramFromCommand(*command);
}

std::u16string JwwFolder(const std::u16string& program)
{
    const std::u16string p = program.empty() ? u"C:\\JWW\\JW_WIN.EXE" : program;
    const std::size_t last = p.rfind(u'\\');
    return last == std::u16string::npos ? std::u16string() : p.substr(0, last + 1);
}
