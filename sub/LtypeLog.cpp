#include "sub/LtypeLog.h"

#include <unordered_set>

#include "common/Strings.h"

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
    bool appended = false;
    for (const LoadUnit::TDXFTableLtypeField& t : ltypes) {
        const std::u16string name = UpperStr(t.nam);
        // A record without a name has nothing to offer the editor.
        if (name.empty()) continue;
        if (name == u"BYLAYER" || name == u"BYBLOCK" || name == u"CONTINUOUS") continue;
        if (!names.insert(name).second) continue;
        lines.push_back(t.ex.empty() ? name : name + u"   ;" + t.ex);
        appended = true;
    }
    return appended;
}
