// Which bound-image names may name a file in the work folder.

#include <gtest/gtest.h>

#include "jww/BindImageName.h"

TEST(BindImageName, OnlyPlainNamesInTheWorkFolder) {
    struct Case {
        std::u16string name;
        bool plain;
    };
    const Case cases[] = {
        {u"a.bmp", true},
        {u"画像.jpg", true},
        {u"..gz", true},  // a name of dots is still a file name in the folder
        {u".gz", true},
        {u"x\U0001F600.png", true},
        {u"", false},
        {u".", false},
        {u"..", false},
        {u"../x", false},
        {u"..\\x", false},
        {u"/abs/x", false},
        {u"C:x", false},
        {u"a\tb", false},
        {std::u16string(u"a\0b", 3), false},
        {u"a\u007Fb", false},
        {std::u16string{u'a', char16_t(0xD800)}, false},
        {std::u16string{char16_t(0xDC00), u'a'}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainName(c.name), c.plain) << std::string(c.name.begin(), c.name.end());
}
