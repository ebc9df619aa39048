/*
 * Checks how a LEADER is joined to the annotation that its group 340 names. Join puts the pair
 * lists together, so the same entities can be read in either order. The result shows in two
 * places: the leader's rf, and the attributes that a by-block annotation takes over from the
 * leader. One test runs the linking step again on a store changed by hand.
 */
#include <gtest/gtest.h>

#include "dxfread/tests/DxfEntityReadSupport.h"

using enttest::Feed;
using enttest::PairList;

namespace {

// A LEADER with handle 100 naming annotation 200, its attributes set so that
// an annotation "by block" visibly takes them.
const PairList kLeader = {{0, u"LEADER"}, {5, u"100"}, {6, u"DASHED"}, {62, u"3"}, {370, u"25"},
                          {420, u"123"},  {340, u"200"}};

// An MTEXT with the given handle and reactor (owner LEADER), "by block".
PairList MText(const std::u16string& handle, const std::u16string& reactor) {
    return {{0, u"MTEXT"}, {5, handle}, {102, u"{ACAD_REACTORS"}, {330, reactor}, {102, u"}"},
            {6, u"ByBlock"}, {62, u"0"}, {370, u"-2"}};
}

PairList Join(std::initializer_list<PairList> parts) {
    PairList out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(DxfEntityReadLeader, LinksAreResolvedWhereverTheAnnotationLies) {
    struct Case {
        const char* what;
        PairList pairs;
        // False only where an annotation was found whose reactor is not the leader's handle. It is
        // true if none was found, or if the leader has no handle to compare.
        bool rf;
        // The first MTEXT's line type and colour afterwards.
        std::u16string ltp;
        // 3 and 4 are colours taken from the leader, 0 means the MTEXT is still by block, and 256
        // that it was by layer and had nothing to take.
        int col;
    };
    const Case cases[] = {
        {"annotation before, naming the leader", Join({MText(u"200", u"100"), kLeader}), true, u"DASHED", 3},
        {"annotation after, naming the leader", Join({kLeader, MText(u"200", u"100")}), true, u"DASHED", 3},
        {"annotation after, naming another owner", Join({kLeader, MText(u"200", u"101")}), false, u"DASHED",
         3},
        {"annotation not found", Join({kLeader, MText(u"201", u"101")}), true, u"BYBLOCK", 0},
        {"no reactor at all", Join({kLeader, {{0, u"MTEXT"}, {5, u"200"}}}), false, u"BYLAYER", 256},
        {"a LINE with the handle is no annotation",
         Join({{{0, u"LINE"}, {5, u"200"}}, kLeader, MText(u"1", u"1")}), true, u"BYBLOCK", 0},
        {"leader without a handle", Join({MText(u"200", u"7"), {{0, u"LEADER"}, {62, u"4"}, {340, u"200"}}}),
         true, u"BYLAYER", 4},
        {"leader naming handle 0",
         Join({MText(u"0", u"100"), {{0, u"LEADER"}, {5, u"100"}, {62, u"4"}, {340, u"0"}}}), true,
         u"BYBLOCK", 0},
        {"leader without group 340", Join({MText(u"200", u"5"), {{0, u"LEADER"}, {5, u"100"}, {62, u"4"}}}),
         true, u"BYBLOCK", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Feed f;
        f.Read(c.pairs);
        ASSERT_EQ(f.e.eLead.size(), 1u);
        EXPECT_EQ(f.e.eLead[0].rf, c.rf);
        ASSERT_FALSE(f.e.eMText.empty());
        const auto& at = f.e.eMText[0].at;
        EXPECT_EQ(at.ltpnam, c.ltp);
        EXPECT_EQ(at.col, c.col);
        // Rows that expect 3 are those linked to kLeader, where lineweight and true colour must
        // have come across as well.
        if (c.col == 3) {
            EXPECT_EQ(at.wid, 25);
            EXPECT_TRUE(at.fcolf);
            EXPECT_EQ(at.fcol, 123u);
        }
    }
}

TEST(DxfEntityReadLeader, FirstMatchingAnnotationOfAnyAnnotationKind) {
    Feed f;
    // Handle 200 is used twice, by the TOLERANCE and the MTEXT. Both have colour by block and
    // reactor 100, so their order alone decides which one is linked.
    f.Read(Join({{{0, u"TOLERANCE"}, {5, u"200"}, {62, u"0"}, {102, u"{ACAD_REACTORS"}, {330, u"100"}},
                 MText(u"200", u"100"),
                 {{0, u"INSERT"}, {5, u"300"}, {370, u"-2"}, {102, u"{ACAD_REACTORS"}, {330, u"9"}},
                 kLeader,
                 {{0, u"LEADER"}, {5, u"101"}, {370, u"50"}, {340, u"300"}}}));
    // The TOLERANCE comes first in the draw order and is the one linked.
    EXPECT_EQ(f.e.eTole[0].at.col, 3);
    EXPECT_EQ(f.e.eMText[0].at.col, 0);
    EXPECT_TRUE(f.e.eLead[0].rf);
    // The INSERT takes the second leader's lineweight but names another owner.
    EXPECT_EQ(f.e.eInst[0].at.wid, 50);
    EXPECT_FALSE(f.e.eLead[1].rf);
}

TEST(DxfEntityReadLeader, AnnotationsMovedToPaperSpaceAreNotMatched) {
    Feed f;
    f.Read(Join({MText(u"200", u"100"), kLeader}));
    // Read has already linked the two once, which gave the MTEXT colour 3. The store is set back
    // by hand, so that a second link would show in the colour.
    f.e.eLead[0].rf = true;
    // The complement turns the MTEXT's kind 51 into -52, which no longer matches an annotation
    // kind.
    f.e.eNo[0].et = ~f.e.eNo[0].et;  // the MTEXT as moved to the paper-space block
    f.e.eMText[0].at.col = 0;
    LoadUnit::LinkLeaderAnnotations(f.e);
    EXPECT_TRUE(f.e.eLead[0].rf);
    EXPECT_EQ(f.e.eMText[0].at.col, 0);
}

TEST(DxfEntityReadLeader, LineTypeByBlockIsRecognisedWithBlanks) {
    Feed f;
    f.Read(Join({kLeader, {{0, u"MTEXT"}, {5, u"200"}, {6, u"by block"}}}));
    EXPECT_EQ(f.e.eMText[0].at.ltpnam, u"DASHED");
}

}  // namespace
