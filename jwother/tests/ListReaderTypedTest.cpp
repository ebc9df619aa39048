// The entity-list reader both documents share, run through each document's
// own FileIn: broken lists fail cleanly, keep what was read, and never size
// a list by a count the file's bytes cannot hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "jwother/JwsHeaderCodec.h"
#include "jwother/tests/JwsTestSupport.h"
#include "platform/tests/CpuSeconds.h"

using namespace jwwtest;
using jwstest::Le16;
using jwstest::Le32;

namespace {

namespace fs = std::filesystem;

// What the tests need of each document: a defaulted empty one, and its file
// written at 600.
struct DrawingDoc {
    using Doc = TJwwData;
    static Doc Default() { return DefaultDoc(); }
    static std::string Write(Doc& d) { return WriteJww(d, 600, 0).bytes; }
};
struct SymbolDoc {
    using Doc = TJwsData;
    static Doc Default() { return jwstest::DefaultSymbol(); }
    static std::string Write(Doc& d) { return jwstest::WriteJws(d, 600, 0).bytes; }
};

template <class T>
class ListReader : public ::testing::Test {
protected:
    using Doc = typename T::Doc;

    // The header of an empty document at 600, up to its entity list: the
    // file of an empty document without its two WORD 0 counts.
    static std::string Head() {
        Doc d = T::Default();
        const std::string b = T::Write(d);
        return b.substr(0, b.size() - 4);
    }
    bool Read(const std::string& bytes) {
        std::ofstream(dir / "in", std::ios::binary) << bytes;
        const double t0 = ThreadCpuSeconds();
        const bool ok = r.FileIn(dir / "in");
        seconds = ThreadCpuSeconds() - t0;
        return ok;
    }

    TempFolder dir{"listreader"};
    Doc r;
    double seconds = 0;
};

using Documents = ::testing::Types<DrawingDoc, SymbolDoc>;
TYPED_TEST_SUITE(ListReader, Documents);

// The sanitizers slow the same work by several times. The time is the
// thread's processor time, so other tests running beside it do not count.
constexpr double kSecond = kSanitizedBuild ? 6.0 : 1.0;

TYPED_TEST(ListReader, UnknownClassNameEndsTheWalkKeepingWhatWasRead) {
    auto d = TypeParam::Default();
    Put(d.EntNo, d.EntLine, kJwwLine, MakeLine(0, 0, 1, 1));
    Put(d.EntNo, d.EntEnko, kJwwEnko, TEntJwwEnko{});
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0));
    d.EntBlockDef = {MakeDef(0, u"B", true, 0)};
    std::string b = TypeParam::Write(d);
    b.replace(b.find("CDataEnko"), 9, "CDataEnkO");
    EXPECT_FALSE(this->Read(b));
    EXPECT_EQ(this->r.EntLineN(), 1);
    EXPECT_EQ(this->r.EntEnkoN(), 0);
    EXPECT_EQ(this->r.n1(), 3);
    EXPECT_EQ(this->r.EntNo[1].EntType, 0);
    EXPECT_EQ(this->r.EntBlockDefN(), 0);

    // A class name longer than any the reader takes.
    EXPECT_FALSE(this->Read(this->Head() + Le16(1) + Le16(0xFFFF) + Le16(600) + Le16(3000) + std::string(3000, 'C')));
}

TYPED_TEST(ListReader, TagsOfNoClassEndTheWalk) {
    const std::string head = this->Head();
    auto one = TypeParam::Default();
    Put(one.EntNo, one.EntLine, kJwwLine, MakeLine(1.5, -2, 3, 0));
    const std::string line = TypeParam::Write(one).substr(head.size() + 2);  // tag and line, then 00 00
    const std::string lineObject = line.substr(0, line.size() - 2);
    const std::string cases[] = {
        // A tag for an undefined class at the end of the stream.
        head + Le16(5) + Le16(0x8001),
        head + Le16(0xFFFF) + Le32(3) + Le16(0x8001),
        // The same in the middle of a list.
        head + Le16(3) + lineObject + Le16(0x8002) + std::string(100, '\0'),
        // A reference to an object (the line is object 2).
        head + Le16(3) + lineObject + Le16(0x0002) + std::string(100, '\0'),
        // The long form without its top bit.
        head + Le16(3) + lineObject + Le16(0x7FFF) + Le32(1) + std::string(100, '\0'),
        // A definition object inside the entity list.
        head + Le16(2) + Le16(0xFFFF) + Le16(600) + Le16(9) + "CDataList" + std::string(100, '\0'),
    };
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(this->Read(bytes));
        EXPECT_LT(this->seconds, kSecond);
        EXPECT_LE(this->r.EntLineN(), 1);
    }
    // The long form of a reference is taken.
    EXPECT_TRUE(this->Read(head + Le16(2) + lineObject + Le16(0x7FFF) + Le32(0x80000001u) +
                           lineObject.substr(2 + 2 + 2 + 8) + Le16(0)));
    EXPECT_EQ(this->r.EntLineN(), 2);
}

TYPED_TEST(ListReader, HugeCountsAreBoundedByTheBytesLeft) {
    const std::string head = this->Head();
    EXPECT_FALSE(this->Read(head + Le16(0xFFFF) + Le32(0xFFFFFFFFu) + std::string(100, '\0')));
    EXPECT_LE(this->r.n1(), 100 / 35);
    EXPECT_LT(this->seconds, kSecond);

    // In a preview the empty entries follow the bounded count.
    std::ofstream(this->dir / "in", std::ios::binary) << head + Le16(0xFFFF) + Le32(0xFFFFFFFFu) + std::string(100, '\0');
    typename TypeParam::Doc g;
    EXPECT_TRUE(g.FilePrevIn(this->dir / "in", 0));
    EXPECT_EQ(g.n1(), 2);

    // A definition count and a definition's object count.
    auto empty = TypeParam::Default();
    const std::string e = TypeParam::Write(empty);
    EXPECT_FALSE(this->Read(e.substr(0, e.size() - 2) + Le16(0xFFFF) + Le32(0xFFFFFFFFu) + std::string(100, '\0')));
    EXPECT_LE(this->r.EntBlockDefN(), 100 / 30);
    EXPECT_LT(this->seconds, kSecond);
}

TYPED_TEST(ListReader, StringRunningPastTheEnd) {
    auto d = TypeParam::Default();
    Put(d.EntNo, d.EntLine, kJwwLine, MakeLine(0, 0, 1, 1));
    Put(d.EntNo, d.EntMoji, kJwwMoji, MakeMoji(u"abcdefgh"));
    const std::string b = TypeParam::Write(d);
    const std::size_t at = b.find("abcdefgh");
    for (const std::string& cut : {b.substr(0, at - 1) + "\xC8" + b.substr(at, 8),  // 200 bytes announced
                                   b.substr(0, at - 1) + "\xFF" + Le16(0xFFFE) + "\xFF" + Le16(60000)}) {
        EXPECT_FALSE(this->Read(cut));
        EXPECT_EQ(this->r.EntLineN(), 1);
        EXPECT_EQ(this->r.EntMojiN(), 0);  // dropped
        ASSERT_EQ(this->r.n1(), 2);
        EXPECT_EQ(this->r.EntNo[1].EntType, 0);
    }
}

// A file that ends inside the lists fails, wherever it ends: between
// objects, inside the last member of the last definition, or right after a
// definition's object count, where nothing follows that would notice.
TYPED_TEST(ListReader, EveryCutInsideTheListsFails) {
    auto d = TypeParam::Default();
    Put(d.EntNo, d.EntLine, kJwwLine, MakeLine(0, 0, 1, 1));
    Put(d.EntNo, d.EntBlock, kJwwBlock, MakeInsert(0));
    TEntJwwBlockDef def = MakeDef(0, u"B", true, 0);
    Put(def.mNo, def.mLine, kJwwLine, MakeLine(0, 0, 2, 2));
    Put(def.mNo, def.mMoji, kJwwMoji, MakeMoji(u"中"));
    d.EntBlockDef = {def};
    d.MakeBlockTree();
    const std::string b = TypeParam::Write(d);
    const std::size_t listAt = this->Head().size();
    for (std::size_t cut = listAt; cut < b.size(); ++cut) ASSERT_FALSE(this->Read(b.substr(0, cut))) << cut;
    EXPECT_TRUE(this->Read(b));
    EXPECT_EQ(this->r.EntBlockDef.at(0).mMoji.at(0).str, u"中");
}

}  // namespace
