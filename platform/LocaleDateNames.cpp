#include "platform/LocaleDateNames.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string>

namespace {

// A text in the locale's own code set as UTF-16; empty when it does not
// convert. The names are a few bytes long, so one buffer holds them.
std::u16string FromCodeset(const char* text, const char* codeset)
{
    iconv_t cd = iconv_open("UTF-16LE", codeset);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    std::string in(text);
    char out[256];
    char* ip = in.data();
    std::size_t il = in.size();
    char* op = out;
    std::size_t ol = sizeof out;
    const std::size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1) || il != 0) {
        return {};
    }
    std::u16string s;
    for (const char* p = out; p + 1 < op; p += 2) {
        s.push_back(static_cast<char16_t>(static_cast<unsigned char>(p[0]) |
                                          (static_cast<unsigned char>(p[1]) << 8)));
    }
    return s;
}

} // namespace

TLocaleDateNames LocaleDateNamesOf(const char* name)
{
    // The names are written in the code set of the locale's LC_CTYPE, so
    // both are taken from the same place.
    locale_t loc = newlocale(LC_CTYPE_MASK | LC_TIME_MASK, name, static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) {
        loc = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
    }
    if (loc == static_cast<locale_t>(0)) {
        loc = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    }
    TLocaleDateNames names;
    if (loc == static_cast<locale_t>(0)) {
        return names;
    }
    const char* codeset = nl_langinfo_l(CODESET, loc);
    static constexpr nl_item kDays[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};
    for (int i = 0; i < 7; ++i) {
        names.shortDays[static_cast<std::size_t>(i)] =
            FromCodeset(nl_langinfo_l(kDays[i], loc), codeset && *codeset ? codeset : "ASCII");
    }
    freelocale(loc);
    return names;
}

const TLocaleDateNames& EnvironmentDateNames()
{
    static const TLocaleDateNames names = LocaleDateNamesOf("");
    return names;
}
