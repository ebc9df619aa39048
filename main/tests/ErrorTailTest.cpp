// The end of a program's error output as the log page shows it.

#include "main/ErrorTail.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::u16string>;

TEST(ErrorTail, TheLastLinesThatHoldText) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        Lines lines;
    };
    const std::string flood(3 * kErrorTailBytes, 'x');
    const Case cases[] = {
        {"plain", {"a\nb\n"}, {u"a", u"b"}},
        {"no end of line", {"a\nb"}, {u"a", u"b"}},
        {"the last five", {"1\n2\n3\n4\n5\n6\n7\n"}, {u"3", u"4", u"5", u"6", u"7"}},
        {"blank and control lines", {"a\r\n\n  \n\x1b\x07\n\tb \x7f\xc2\x85\r\n"}, {u"a", u"b"}},
        {"UTF-8 split between reads", {"\xe3\x82", "\xa8\xe3\x83\xa9\xe3\x83\xbc\n"}, {u"エラー"}},
        {"invalid bytes", {"a\xff" "b\n"}, {u"a\uFFFDb"}},
        {"a flood, then words", {flood, "\nlast\n"}, {u"last"}},
        {"a line cut by the limit", {flood}, {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        TErrorTail tail;
        for (const std::string& p : c.pieces) tail.Append(QByteArray::fromStdString(p));
        EXPECT_EQ(tail.Lines(), c.lines) << c.name;
    }
}

// The sub-program's lines end with its source: taken off as they come, in
// whatever pieces, before the bytes kept are counted, so that a long source
// keeps the same lines as a short one; a line that does not end so (or
// holds it elsewhere) stays as it is.
TEST(ErrorTail, TheSourceTheLinesEndWithIsTakenOff) {
    const std::string source = "/in/" + std::string(1500, 's') + ".dxf";
    const std::string end = ": " + source;
    const std::u16string kept(end.begin(), end.end());
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        Lines lines;
    };
    const Case cases[] = {
        {"each line", {"a: 1" + end + "\nb" + end + "\n"}, {u"a: 1", u"b"}},
        {"split inside the end", {"a" + end.substr(0, 700), end.substr(700) + "\nb" + end}, {u"a", u"b"}},
        {"five long lines, all kept", {"1" + end + "\n2" + end + "\n3" + end + "\n4" + end + "\n5" + end + "\n"},
         {u"1", u"2", u"3", u"4", u"5"}},
        {"not at the end", {"x" + end + " y\nz\n"}, {std::u16string(u"x") + kept + u" y", u"z"}},
        {"no end", {"plain\n"}, {u"plain"}},
    };
    for (const Case& c : cases) {
        TErrorTail tail;
        tail.ClearForSource(source);
        for (const std::string& p : c.pieces) tail.Append(QByteArray::fromStdString(p));
        EXPECT_EQ(tail.Lines(), c.lines) << c.name;
    }
}

// The sub-program shows each character of its source that would break or
// reorder the line, and each byte that is no UTF-8, as "?": the end taken off
// is the one it wrote.
TEST(ErrorTail, TheSourceEndAsTheSubProgramShowsIt) {
    const std::string source = "/in/a\nb\xC2\x85\xE2\x80\xAEtxt\x90.dxf";
    TErrorTail tail;
    tail.ClearForSource(source);
    tail.Append("first: /in/a?b??txt?.dxf\nsecond: /in/a?b??txt?.dxf\n");
    EXPECT_EQ(tail.Lines(), (Lines{u"first", u"second"}));
}

TEST(ErrorTail, ClearStartsAnew) {
    TErrorTail tail;
    tail.Append(QByteArray(2 * kErrorTailBytes, 'x'));
    tail.Clear();
    tail.Append("first\n");
    EXPECT_EQ(tail.Lines(), Lines{u"first"});
}

}  // namespace
