#include "sub/LtypeLog.h"

#include <cstddef>
#include <unordered_set>

#include "common/Encoding.h"
#include "common/Strings.h"
#include "sub/LtypeName.h"

namespace {

// A line's bytes in the saved file: UTF-8 and CR LF.
std::uintmax_t SavedBytes(const std::u16string& line) { return StrToUtf8Bytes(line).size() + 2; }

// The byte-order mark that opens the saved file.
constexpr std::uintmax_t kBomBytes = 3;

}  // namespace

std::u16string LtypeLogName(const std::u16string& line)
{
    std::u16string name = line.substr(0, line.find(u';'));
    const std::size_t first = name.find_first_not_of(u' ');
    if (first == std::u16string::npos) return {};
    const std::size_t last = name.find_last_not_of(u' ');
    return name.substr(first, last - first + 1);
}

bool AddLtypeLogLines(std::vector<std::u16string>& lines, const std::vector<LoadUnit::TDXFTableLtypeField>& ltypes)
{
    std::unordered_set<std::u16string> names;
    for (const std::u16string& l : lines) names.insert(LtypeLogName(l));
    std::uintmax_t total = kBomBytes;
    for (const std::u16string& l : lines) total += SavedBytes(l);
    int added = 0;
    for (const LoadUnit::TDXFTableLtypeField& t : ltypes) {
        if (added >= kLtypeLogLinesPerRun) break;
        const std::u16string name = LtypeName(t.nam);
        // A record without a name has nothing to offer the editor.
        if (name.empty()) continue;
        if (name == u"BYLAYER" || name == u"BYBLOCK" || name == u"CONTINUOUS") continue;
        if (names.count(name) != 0) continue;
        // The description is read as the name is: escapes decoded.
        std::u16string line = t.ex.empty() ? name : name + u"   ;" + LoadUnit::TDXFmodel::UnicodeToStr(t.ex);
        // A full log takes no more; a shorter line may still fit.
        const std::uintmax_t bytes = SavedBytes(line);
        if (total + bytes > kLtypeLogFileBytes) continue;
        names.insert(name);
        total += bytes;
        lines.push_back(std::move(line));
        ++added;
    }
    return added > 0;
}
