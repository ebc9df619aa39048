// The form of an entity type name, judged on the value as read so that
// unknown kinds, rare in a sound file, cost no copy of their names.

#include "dxfread/DxfEntityName.h"

#include <charconv>
#include <string>

namespace LoadUnit {

bool CanBeEntityName(std::u16string_view raw)
{
    std::string name;
    for (const char16_t c : raw) {
        if (c == u' ' || c == u'\u3000') continue;
        if (c >= u'a' && c <= u'z') {
            name += static_cast<char>(c - u'a' + 'A');
        } else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_') {
            name += static_cast<char>(c);
        } else {
            return false;
        }
    }
    const std::size_t digits = name.find_first_not_of("0123456789");
    if (digits == std::string::npos || name[digits] == '_') return false;
    if (digits == 0) return true;
    double number = 0;
    // A number too large for a double is still a number.
    const char* const end = std::from_chars(name.data(), name.data() + name.size(), number).ptr;
    return end != name.data() + name.size();
}

}  // namespace LoadUnit
