/*
 * Feeds a TJwDocCore a fixed sequence of additions, through one function for the top level and one
 * for a definition b. AddEveryForm checks each result in a small lambda, notes the entity's kind
 * and hands the list back, so a caller can compare it with what the document holds.
 * AddEveryBlockForm checks its results too but returns nothing: its order has to be known from the
 * calls. Definition 0 must be in the document before either runs, as both insert it. A refused
 * addition is a non-fatal failure, so the remaining calls still run.
 */
#pragma once

// One addition by every form of the shared core's building operations, at
// the top level and into a block definition, for the tests that check the
// order, the records and the files they give.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "jww/JwDocCore.h"

namespace jwdoctest {

// One entity by every AddEnt form: lines, an arc, a point, texts by two
// points and by base point, the five dimension forms, an insert of
// definition 0 (which must exist) and every solid form.  Returns the kinds
// in call order.
inline std::vector<int32_t> AddEveryForm(TJwDocCore& d) {
    const std::u16string f = u"ＭＳ ゴシック";
    std::vector<int32_t> kinds;
    // The addition has already run when the lambda is entered, since it is the argument. The kind
    // is noted even after a failure, so positions in the list keep matching the calls, and the
    // number in the message is the zero-based position of the call.
    auto add = [&](bool ok, int32_t kind) {
        EXPECT_TRUE(ok) << "add #" << kinds.size();
        kinds.push_back(kind);
    };
    add(d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0), 1);
    add(d.AddEntArc(0, 0, 0, 1, 1, 0, 0, 0, 0, 5, 1, 0, 90, 0), 2);
    // A solid between two lines keeps the kinds from being grouped: the list starts 1, 2, 6, 1, 3.
    // A test can so tell call order from an order sorted by kind. Moving a call changes the
    // returned list.
    add(d.AddEntSolid(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1), 6);
    add(d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 1, 1, 2, 2), 1);
    add(d.AddEntTen(0, 0, 0, 1, 0, 0, 0, 3, 3, 0, 1), 3);
    // The two text forms share a name and are told apart by the number of arguments: 18 here with
    // two points, 16 in the next call with a base point alone.
    add(d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 6, 0, 3, 3, 0, 0, f, u"ab"), 4);
    add(d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 3, 3, 0, 0, f, u"cd"), 4);
    add(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 4, 1, 6, 1, 3, 3, 0, 0, f,
                      u"10"),
        5);
    add(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 5, 1, 3, 3, 0, 0, f, u"10"),
        5);
    add(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 4, 1, 6, 1, 3, 3, 0, 0, f,
                      u"10", 1, 1, 1, 0, 0, 0, -4, 0, 2, 1, 1, 1, 0, 0, 10, -4, 10, 2, 1, 1, 0, 0,
                      0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, -5, 1, 1, 1, 0, 0, 0, 10, -5, 1),
        5);
    // The insert stands between dimension forms, so kind 7 is not last in the list, unlike in
    // AddEveryBlockForm.
    add(d.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 5, 5, 1, 1, 0), 7);
    add(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 5, 1, 3, 3, 0, 0, f, u"10",
                      1, 1, 1, 0, 0, 0, -4, 0, 2, 1, 1, 1, 0, 0, 10, -4, 10, 2, 1, 1, 0, 0, 0, 1,
                      1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, -5, 1, 1, 1, 0, 0, 0, 10, -5, 1),
        5);
    add(d.AddEntSunpo(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 5, 1, 3, 3, 0, 0, f, u"10",
                      1, 2, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1,
                      0, 0, 0, 0, -5, 1, 1, 1, 0, 0, 0, 10, -5, 1),
        5);
    // Together with the solid near the top this covers the three AddEntSolid overloads: 12, 14 and
    // 16 numbers, one more coordinate pair each time.
    add(d.AddEntSolid(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0), 6);
    add(d.AddEntSolid(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1), 6);
    add(d.AddEntSolidA(0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0), 6);
    add(d.AddEntSolidA(0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 90), 6);
    add(d.AddEntSolidC(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 90), 6);
    add(d.AddEntSolidD(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 2, 1, 1, 0, 0, 90), 6);
    // A last text after the solids, with an empty font name, makes kind 4 come back at the end of
    // the list.
    add(d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 3, 3, 0, 0, u"", u"ef"), 4);

    return kinds;
}

// One member by every AddBlk form into definition b, in the kinds 1, 2, 3,
// 4, 4, 5 (five forms), 6 (seven forms), 7 (an insert of definition 0).
inline void AddEveryBlockForm(TJwDocCore& d, int32_t b) {
    // Here the calls are grouped by kind, in rising order. A caller that checks the members of b
    // relies on this order, so a new form belongs beside the others of its kind.
    EXPECT_TRUE(d.AddBlkLine(b, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1));
    EXPECT_TRUE(d.AddBlkArc(b, 0, 0, 0, 1, 1, 0, 8, 0, 0, 1, 1, 0, 0, 0));
    EXPECT_TRUE(d.AddBlkTen(b, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0, 1));
    // Every text and dimension in the definition has an empty font name, whereas most of those at
    // the top level name a font.
    EXPECT_TRUE(d.AddBlkMoji(b, 0, 0, 0, 1, 1, 0, 0, 3, 0, 0, 1, 0, 9, 9, 9, 0, u"", u"a"));
    EXPECT_TRUE(d.AddBlkMoji(b, 0, 0, 0, 1, 5, 0, 0, 0, 10, 10, 3, 3, 0, 0, u"", u"あいう"));
    EXPECT_TRUE(d.AddBlkSunpo(b, 0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 4, 1, 6, 1, 3, 3,
                              0, 0, u"", u"10"));
    EXPECT_TRUE(d.AddBlkSunpo(b, 0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 2, 0, 0, 0, 5, 0, 3, 3, 0, 0,
                              u"", u"10"));
    EXPECT_TRUE(d.AddBlkSunpo(b, 0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 4, 1, 6, 1, 3, 3,
                              0, 0, u"", u"10", 1, 1, 1, 0, 0, 0, -4, 0, 2, 0, 1, 1, 0, 0, 0, 0, 0,
                              0, 1, 1, 3, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1,
                              0, 0, 0, 0, 0, 1));
    EXPECT_TRUE(d.AddBlkSunpo(b, 0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 2, 0, 0, 0, 5, 0, 3, 3, 0, 0,
                              u"", u"10", 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0,
                              1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0,
                              0, 0, 1));
    EXPECT_TRUE(d.AddBlkSunpo(b, 0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 0, 1, 2, 0, 0, 0, 5, 0, 3, 3, 0, 0,
                              u"", u"10", 1, 2, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                              1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, -5, 1, 1, 1, 0, 0, 0, 10, -5, 1));
    EXPECT_TRUE(d.AddBlkSolid(b, 0, 0, 0, 10, 1, 0, 0, 0xFF, 0, 0, 1, 0, 1, 1, 0, 1));
    EXPECT_TRUE(d.AddBlkSolid(b, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0));
    EXPECT_TRUE(d.AddBlkSolid(b, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 1));
    EXPECT_TRUE(d.AddBlkSolidA(b, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0));
    EXPECT_TRUE(d.AddBlkSolidA(b, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 90));
    EXPECT_TRUE(d.AddBlkSolidC(b, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 90));
    EXPECT_TRUE(d.AddBlkSolidD(b, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 2, 1, 1, 0, 0, 90));
    // With b equal to 0 this would ask for an insert of the definition into itself, so b has to be
    // another definition.
    EXPECT_TRUE(d.AddBlkBlock(b, 0, 0, 0, 1, 1, 0, 0, 0, 3, 4, 2, 2, 0));
}

}  // namespace jwdoctest
