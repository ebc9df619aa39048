#include "platform/LocaleDateNames.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale.h>

namespace {

bool HasLocale(const char* name)
{
    locale_t l = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
    if (l == static_cast<locale_t>(0)) {
        return false;
    }
    freelocale(l);
    return true;
}

} // namespace

TEST(LocaleDateNames, ShortWeekdaysComeFromTheNamedLocale)
{
    const TLocaleDateNames c = LocaleDateNamesOf("C");
    EXPECT_EQ(c.shortDays[0], u"Sun");
    EXPECT_EQ(c.shortDays[6], u"Sat");
    // POSIX locales name no separators; the Japanese system's are used.
    EXPECT_EQ(c.dateSep, u"/");
    EXPECT_EQ(c.timeSep, u":");
    // A locale that cannot be loaded gives the "C" names.
    EXPECT_EQ(LocaleDateNamesOf("xx_NOWHERE.UTF-8").shortDays[3], u"Wed");
}

TEST(LocaleDateNames, JapaneseNamesInEveryCodeSet)
{
    // The names are stored in the locale's own code set: UTF-8 and EUC-JP
    // must both come out as the same characters.
    int tried = 0;
    for (const char* name : {"ja_JP.UTF-8", "ja_JP.eucjp"}) {
        if (!HasLocale(name)) {
            continue;
        }
        ++tried;
        const TLocaleDateNames ja = LocaleDateNamesOf(name);
        const char16_t* expected[7] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(ja.shortDays[static_cast<std::size_t>(i)], expected[i]) << name << " " << i;
        }
    }
    if (tried == 0) {
        GTEST_SKIP() << "no Japanese locale installed";
    }
}
