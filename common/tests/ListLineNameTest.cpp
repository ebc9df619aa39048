// File names in a one-name-a-line list: the line ends a Linux name may hold
// are escaped, and every name reads back as it was.

#include "common/ListLineName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

TEST(ListLineName, EveryNameReadsBackAndHoldsNoLineEnd) {
    const std::string names[] = {"a.jww",      "a\r\nb.jww", "100%.jww", "%0A.jww", "%%25\r\r\n\n",
                                 "\xE5\x9B\xB3.jww", std::string("a\0b", 3), "%", ""};
    for (const std::string& name : names) {
        const std::string line = ListLineName(name);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        EXPECT_EQ(NameFromListLine(line), std::optional<std::string>(name)) << line;
    }
    // A name without "%" or line ends goes as it is.
    EXPECT_EQ(ListLineName("\xE5\x9B\xB3 a_L1.jww"), "\xE5\x9B\xB3 a_L1.jww");
    EXPECT_EQ(ListLineName("a\r\nb%.jww"), "a%0D%0Ab%25.jww");
}

TEST(ListLineName, ALineTheWriterDoesNotWriteIsNoName) {
    // Only the three escapes the writer writes read back: any other, even of
    // two hexadecimal digits, would name bytes (a "/", a NUL, a plain
    // letter) that no name of the list was written with.
    for (const char* line : {"a%", "a%2", "a%G0.jww", "%0", "%-1", "a%2fb", "a%2Fb", "%41.jww", "a%00.jww", "a%0a.jww",
                             "a%0d.jww", "%2E%2E"})
        EXPECT_EQ(NameFromListLine(line), std::nullopt) << line;
    EXPECT_EQ(NameFromListLine("%25%0D%0A"), std::optional<std::string>("%\r\n"));
}
