/*
 * Checks that the entity reader keeps its nested lists in bounds when announced counts are false,
 * negative or scrambled, and that true counts are kept. Each test builds a list of group code and
 * value pairs, feeds it through a Feed and inspects the records that come out. NestedEntries adds
 * up the nested lists, and several tests hold that sum to twice the number of pairs fed.
 * ListValues flattens such lists to plain numbers, so that two reads can be compared whole.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "dxfread/tests/DxfEntityReadSupport.h"

using enttest::Feed;
using enttest::PairList;

namespace {

// Every entry of every list nested in the store's records: what announced
// counts could make the reader allocate.
std::int64_t NestedEntries(const LoadUnit::TDXFEntityInfoField& e) {
    // Sums size() and not capacity(), so room that is reserved but still empty does not show here;
    // tests that care about it look at capacity themselves.
    std::int64_t n = 0;
    for (const auto& r : e.ePLine) n += r.vp.size();
    for (const auto& r : e.eLPoly) n += r.vp.size();
    for (const auto& r : e.eSLine) n += r.nt.size() + r.wt.size() + r.cp.size() + r.vp.size();
    // Two counts multiply in an MLINE, vertices by elements: 1000 of each would already be a
    // million entries, so both levels have to be added up.
    for (const auto& r : e.eMLine) {
        n += r.vp.size();
        for (const auto& v : r.vp) {
            n += v.e.size();
            for (const auto& x : v.e) n += x.e.size() + x.p.size();
        }
    }
    for (const auto& r : e.eImage) n += r.vp.size();
    for (const auto& r : e.eLead) n += r.vp.size() + r.param.size();
    for (const auto& r : e.eTole) n += r.param.size();
    for (const auto& r : e.eView) n += r.hl.size() + r.ehl.size();
    for (const auto& r : e.eHatch) {
        n += r.bd.size() + r.p.size() + r.sd.size();
        for (const auto& b : r.bd) {
            n += b.et.size() + b.el.size() + b.ea.size() + b.ee.size() + b.pv.size() + b.es.size();
            for (const auto& s : b.es) n += s.nt.size() + s.wt.size() + s.cp.size();
        }
        for (const auto& l : r.p) n += l.d.size();
    }
    return n;
}

// A count of 2147483647 is the largest 32-bit int, and a reader that took it at its word would ask
// for billions of entries. The sizes expected below follow instead from how many pairs are left
// after each count.
TEST(DxfEntityReadHostile, HugeCountsSizeListsOnlyAsFarAsTheSectionCanFill) {
    const std::u16string huge = u"2147483647";
    struct Case {
        const char* what;
        PairList pairs;
        // An ASSERT inside a check returns from the lambda alone, so the general bound after the
        // call is still tested and the later cases still run.
        std::function<void(const LoadUnit::TDXFEntityInfoField&)> check;
    };
    const Case cases[] = {
        {"LWPOLYLINE 90", {{0, u"LWPOLYLINE"}, {90, huge}, {10, u"1"}, {20, u"2"}},
         [](const auto& e) {
             // Room for the two pairs after the count at most; the list
             // holds the one vertex given.
             EXPECT_LE(e.eLPoly[0].vp.capacity(), 2u);
             ASSERT_EQ(e.eLPoly[0].vp.size(), 1u);
             EXPECT_EQ(e.eLPoly[0].vp[0].pv.y, 2.0);
         }},
        {"SPLINE 72, 73, 74", {{0, u"SPLINE"}, {72, huge}, {73, huge}, {74, huge}, {40, u"1"}},
         [](const auto& e) {
             const auto& s = e.eSLine[0];
             // Three pairs follow group 72, and all three counts draw on the same room, so even
             // their sum has to stay this small.
             EXPECT_LE(s.nn + s.cn + s.vn, 4);
             EXPECT_EQ(s.nt.size(), static_cast<std::size_t>(s.nn) + 1);
             EXPECT_EQ(s.nt[0], 1.0);
         }},
        {"MLINE 72 and 73", {{0, u"MLINE"}, {72, huge}, {73, huge}, {11, u"1"}, {74, huge}, {41, u"3"}},
         [](const auto& e) {
             // The vertices claimed the section; the element that arrived
             // is kept with its parameter.
             const auto& m = e.eMLine[0];
             // Group 72 has four pairs after it (73, 11, 74, 41), hence four vertices although a
             // single group 11 arrives.
             EXPECT_EQ(m.vp.size(), 4u);
             EXPECT_EQ(m.en, 3);  // the pairs after group 73
             ASSERT_EQ(m.vp[0].e.size(), 1u);
             EXPECT_EQ(m.vp[0].e[0].e, std::vector<double>{3});
             // en is a ceiling for the elements of each vertex and need not be reached: the first
             // vertex holds one where three were allowed.
             for (const auto& v : m.vp) EXPECT_LE(v.e.size(), static_cast<std::size_t>(m.en));
         }},
        {"LEADER 76", {{0, u"LEADER"}, {76, huge}, {10, u"1"}},
         [](const auto& e) { EXPECT_EQ(e.eLead[0].vp.size(), 1u); }},
        {"IMAGE 91", {{0, u"IMAGE"}, {91, huge}, {14, u"1"}, {24, u"2"}},
         [](const auto& e) { EXPECT_EQ(e.eImage[0].vp.size(), 2u); }},
        // The boundary count claims the whole section, so the lists after it
        // start empty and take their entries as they arrive.
        {"HATCH 91, 93, 78, 79, 98",
         {{0, u"HATCH"}, {91, huge}, {92, u"2"}, {93, huge}, {10, u"1"}, {78, huge}, {53, u"1"},
          {79, huge}, {49, u"1"}, {98, huge}, {10, u"1"}},
         [](const auto& e) {
             // Group 91 is the second of eleven pairs, which leaves nine for the boundaries. With
             // that room spent, the counts 93, 78, 79 and 98 get none, and each of their lists
             // ends with the one entry that was really given.
             const auto& h = e.eHatch[0];
             EXPECT_EQ(h.bd.size(), 9u);  // the pairs after the count
             ASSERT_EQ(h.bd[0].pv.size(), 1u);
             EXPECT_EQ(h.bd[0].pv[0].pt.x, 1.0);
             ASSERT_EQ(h.p.size(), 1u);
             EXPECT_EQ(h.p[0].an, 1.0);
             EXPECT_EQ(h.p[0].d, std::vector<double>{1});
             ASSERT_EQ(h.sd.size(), 1u);
             EXPECT_EQ(h.sd[0].x, 1.0);
         }},
        {"HATCH spline 95, 96",
         {{0, u"HATCH"}, {91, u"1"}, {92, u"0"}, {93, u"1"}, {72, u"4"}, {94, u"3"}, {95, huge},
          {96, huge}, {40, u"1"}},
         [](const auto& e) { EXPECT_LE(NestedEntries(e), 11); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Feed f;
        f.Read(c.pairs);
        c.check(f.e);
        // Twice the pairs leaves one share for the room granted to counts and one for entries that
        // arrive after it is spent. For the HATCH of eleven pairs that is 22.
        EXPECT_LE(NestedEntries(f.e), 2 * static_cast<std::int64_t>(c.pairs.size()));
    }
}

TEST(DxfEntityReadHostile, NegativeCountsAreZero) {
    Feed f;
    // No entry follows any of these counts. A negative int turned into a size_t unchecked would be
    // a huge size, -4 becoming 18446744073709551612 in 64 bits, so the counts must be brought to 0
    // before they size a list.
    f.Read({{0, u"LWPOLYLINE"}, {90, u"-4"}, {0, u"SPLINE"}, {72, u"-1"}, {73, u"-2"}, {74, u"-3"},
            {0, u"MLINE"}, {72, u"-1"}, {73, u"-1"}, {0, u"LEADER"}, {76, u"-9"}, {0, u"IMAGE"},
            {91, u"-1"}, {0, u"HATCH"}, {91, u"-1"}, {78, u"-1"}, {97, u"-5"}, {0, u"LINE"},
            {0, u"LINE"}, {0, u"LINE"}});
    const auto& e = f.e;
    EXPECT_TRUE(e.eLPoly[0].vp.empty());
    EXPECT_EQ(e.eSLine[0].nn, 0);
    EXPECT_EQ(e.eSLine[0].cn, 0);
    EXPECT_EQ(e.eSLine[0].vn, 0);
    EXPECT_EQ(e.eSLine[0].nt.size(), 1u);  // the spare entry
    EXPECT_TRUE(e.eMLine[0].vp.empty());
    EXPECT_EQ(e.eMLine[0].en, 0);
    EXPECT_TRUE(e.eLead[0].vp.empty());
    EXPECT_TRUE(e.eImage[0].vp.empty());
    EXPECT_TRUE(e.eHatch[0].bd.empty());
    EXPECT_TRUE(e.eHatch[0].p.empty());
    EXPECT_EQ(e.eHatch[0].bon, 0);
    // Nothing was skipped and the three LINEs at the end all arrived: a negative count must not
    // cost the entities after it.
    EXPECT_EQ(f.skipped, 0);
    EXPECT_EQ(e.eLine.size(), 3u);
}

// Counts that claim more than the section holds cannot add up: however many
// entities announce huge lists, together they are given no more entries than
// the section has pairs, and the lists grow only by the entries that arrive,
// so reading stays linear in the file's size.
TEST(DxfEntityReadHostile, ManyFalseCountsTogetherStayWithinTheSection) {
    PairList pairs;
    // Six pairs a round make 3000 pairs, so the bound is 6000 entries for 500 HATCH and 500
    // LWPOLYLINE records, while each round claims 300000000.
    for (int i = 0; i < 500; ++i) {
        pairs.push_back({0, u"HATCH"});
        pairs.push_back({91, u"100000000"});
        pairs.push_back({92, u"2"});
        pairs.push_back({93, u"100000000"});
        pairs.push_back({0, u"LWPOLYLINE"});
        pairs.push_back({90, u"100000000"});
    }
    Feed f;
    f.Read(pairs);
    EXPECT_EQ(f.e.eHatch.size(), 500u);
    // Limiting each count by itself would not be enough: the early counts would each get close to
    // 3000 entries, and all of them together well over a million.
    EXPECT_LE(NestedEntries(f.e), 2 * static_cast<std::int64_t>(pairs.size()));
    // The first count took the section; every later HATCH still has the path
    // that its group 92 brought.
    for (const auto& h : f.e.eHatch) EXPECT_GE(h.bd.size(), 1u);
}

// A valid drawing never meets the bound: its counts are kept as announced.
TEST(DxfEntityReadHostile, TrueCountsAreNeverCut) {
    // The announced counts add up to 3 x 3 polyline vertices, 2 MLINE vertices and 2 x 2 elements,
    // 15 entries against 37 pairs, so the room is never used up.
    PairList pairs;
    for (int i = 0; i < 3; ++i) {
        pairs.insert(pairs.end(), {{0, u"LWPOLYLINE"}, {90, u"3"}, {10, u"0"}, {20, u"0"}, {10, u"1"},
                                   {20, u"0"}, {10, u"1"}, {20, u"1"}});
    }
    pairs.insert(pairs.end(), {{0, u"MLINE"}, {72, u"2"}, {73, u"2"}, {11, u"0"}, {74, u"1"}, {41, u"0"},
                               {74, u"1"}, {41, u"1"}, {11, u"1"}, {74, u"1"}, {41, u"0"}, {74, u"1"},
                               {41, u"1"}});
    Feed f;
    f.Read(pairs);
    for (const auto& r : f.e.eLPoly) EXPECT_EQ(r.vp.size(), 3u);
    EXPECT_EQ(f.e.eMLine[0].en, 2);
    // The last pair of the section, a 41 of 1, must land in the second element of the second
    // vertex, where a count cut by one would show.
    EXPECT_EQ(f.e.eMLine[0].vp[1].e[1].e, std::vector<double>{1});
}

// Every value of every list nested in the store's records, in order, with
// the counts kept beside the lists; LWPOLYLINE aside.
std::vector<double> ListValues(const LoadUnit::TDXFEntityInfoField& e) {
    // Sizes go in front of many of the values, so that the same numbers split differently do not
    // look equal: through reals, {1, 2} and {3} give 2 1 2 1 3, but {1} and {2, 3} give 1 1 2 2 3.
    std::vector<double> r;
    // An int or size_t variable in a braced list of double is a narrowing conversion and does not
    // compile, hence the casts at the calls.
    const auto add = [&r](std::initializer_list<double> v) { r.insert(r.end(), v); };
    const auto pt2 = [&](const T2DPoint& p) { add({p.x, p.y}); };
    const auto pt3 = [&](const T3DPoint& p) { add({p.x, p.y, p.z}); };
    const auto reals = [&](const std::vector<double>& v) {
        add({static_cast<double>(v.size())});
        r.insert(r.end(), v.begin(), v.end());
    };
    for (const auto& im : e.eImage) {
        add({static_cast<double>(im.vp.size())});
        for (const auto& p : im.vp) pt2(p);
    }
    for (const auto& l : e.eLead) {
        add({static_cast<double>(l.vp.size())});
        for (const auto& p : l.vp) pt3(p);
    }
    for (const auto& s : e.eSLine) {
        add({static_cast<double>(s.nn), static_cast<double>(s.cn), static_cast<double>(s.vn)});
        reals(s.nt);
        reals(s.wt);
        for (const auto& p : s.cp) pt3(p);
        for (const auto& p : s.vp) pt3(p);
    }
    for (const auto& m : e.eMLine) {
        add({static_cast<double>(m.vp.size()), static_cast<double>(m.en)});
        for (const auto& v : m.vp) {
            pt3(v.pv);
            pt3(v.pd);
            pt3(v.pc);
            add({static_cast<double>(v.e.size())});
            for (const auto& x : v.e) {
                reals(x.e);
                reals(x.p);
            }
        }
    }
    for (const auto& h : e.eHatch) {
        add({static_cast<double>(h.bd.size())});
        for (const auto& b : h.bd) {
            add({static_cast<double>(b.tp), static_cast<double>(b.et.size())});
            for (const int t : b.et) add({static_cast<double>(t)});
            for (const auto& l : b.el) {
                pt2(l.p1);
                pt2(l.p2);
            }
            for (const auto& a : b.ea) {
                pt2(a.pt);
                add({a.ra, a.sa, a.ea, a.df ? 1.0 : 0.0});
            }
            for (const auto& a : b.ee) {
                pt2(a.pt);
                pt2(a.pa);
                add({a.he, a.sa, a.ea, a.df ? 1.0 : 0.0});
            }
            for (const auto& s : b.es) {
                add({static_cast<double>(s.dm), static_cast<double>(s.nn), static_cast<double>(s.cn)});
                reals(s.nt);
                reals(s.wt);
                for (const auto& p : s.cp) pt2(p);
            }
            add({static_cast<double>(b.pv.size())});
            for (const auto& v : b.pv) {
                pt2(v.pt);
                add({v.ta});
            }
        }
        add({static_cast<double>(h.p.size())});
        for (const auto& l : h.p) {
            add({l.an});
            pt2(l.op);
            pt2(l.dp);
            reals(l.d);
        }
        add({static_cast<double>(h.sd.size())});
        for (const auto& p : h.sd) pt2(p);
    }
    return r;
}

// A false count early in a section claims the room that the counts after it
// would have been given: their lists still take every entry that arrives.
TEST(DxfEntityReadHostile, AFalseCountCostsTheEntitiesAfterItNothing) {
    // Every count in this list is true and every announced entry is given, such as 8 knots, 4
    // weights and 4 control points for the SPLINE, so its reading can serve as the reference.
    PairList valid = {
        {0, u"IMAGE"}, {91, u"4"}, {14, u"0"}, {24, u"0"}, {14, u"2"}, {24, u"0"}, {14, u"2"}, {24, u"1"},
        {14, u"0"}, {24, u"1"},
        {0, u"LEADER"}, {76, u"3"}, {10, u"1"}, {20, u"2"}, {30, u"0"}, {10, u"3"}, {20, u"4"}, {30, u"0"},
        {10, u"5"}, {20, u"4"}, {30, u"0"},
        // The weights come before the control points they belong to.
        {0, u"SPLINE"}, {71, u"3"}, {72, u"8"}, {73, u"4"}, {74, u"0"},
        {40, u"0"}, {40, u"0"}, {40, u"0"}, {40, u"0"}, {40, u"1"}, {40, u"1"}, {40, u"1"}, {40, u"1"},
        {41, u"1"}, {41, u"0.5"}, {41, u"0.5"}, {41, u"1"},
        {10, u"0"}, {20, u"0"}, {30, u"0"}, {10, u"1"}, {20, u"2"}, {30, u"0"}, {10, u"3"}, {20, u"2"},
        {30, u"0"}, {10, u"4"}, {20, u"0"}, {30, u"0"},
        {0, u"MLINE"}, {72, u"2"}, {73, u"2"},
        {11, u"0"}, {21, u"0"}, {31, u"0"}, {12, u"1"}, {22, u"0"}, {32, u"0"}, {13, u"0"}, {23, u"1"}, {33, u"0"},
        {74, u"2"}, {41, u"0.5"}, {41, u"0"}, {75, u"1"}, {42, u"7"},
        {74, u"2"}, {41, u"-0.5"}, {41, u"0"}, {75, u"0"},
        {11, u"10"}, {21, u"0"}, {31, u"0"}, {12, u"1"}, {22, u"0"}, {32, u"0"}, {13, u"0"}, {23, u"1"},
        {33, u"0"},
        {74, u"1"}, {41, u"0.5"}, {75, u"0"}, {74, u"1"}, {41, u"-0.5"}, {75, u"0"},
    };
    valid.insert(valid.end(), enttest::kFullHatch.begin(), enttest::kFullHatch.end());
    // Group 90 stands directly before the valid pairs, so exactly valid.size() pairs follow it,
    // and that is all the room the polyline can claim.
    PairList afterFalse = {{0, u"LWPOLYLINE"}, {90, u"2147483647"}};
    afterFalse.insert(afterFalse.end(), valid.begin(), valid.end());

    Feed alone;
    alone.Read(valid);
    Feed after;
    after.Read(afterFalse);
    // The false count took the whole section as room, and no vertex came.
    EXPECT_EQ(after.e.eLPoly.at(0).vp.capacity(), valid.size());
    EXPECT_TRUE(after.e.eLPoly.at(0).vp.empty());
    // Two reads that lost the same entries would also compare equal, which is why fixed values of
    // the first read are checked further down.
    const std::vector<double> want = ListValues(alone.e);
    EXPECT_EQ(ListValues(after.e), want);
    // The valid entities were read whole to begin with.
    EXPECT_EQ(alone.e.eImage.at(0).vp.size(), 4u);
    // Four weights and the spare 0 at the end. They arrive before any control point, so they must
    // be kept without one to go with.
    EXPECT_EQ(alone.e.eSLine.at(0).wt, (std::vector<double>{1, 0.5, 0.5, 1, 0}));
    EXPECT_EQ(alone.e.eMLine.at(0).vp.at(0).e.at(0).p, std::vector<double>{7});
    EXPECT_EQ(alone.e.eHatch.at(0).bd.size(), 2u);
}

// Every kind fed a long run of pairs in no sensible order, with values that
// are missing, huge, negative or no numbers at all: the records stay sane and
// nothing the sanitizers watch goes wrong.
TEST(DxfEntityReadHostile, ScrambledPairsForEveryKind) {
    // Code 0 is left out of the pool: it would start another entity, and the single draw-order
    // entry asserted below needs every random pair to go to the kind under test.
    std::vector<int> codes;
    for (int c = 1; c <= 100; ++c) codes.push_back(c);
    for (int c : {105, 110, 111, 112, 120, 121, 122, 130, 131, 132, 146, 210, 211, 212, 213, 220, 221,
                  222, 223, 230, 231, 232, 233, 280, 281, 282, 283, 310, 330, 340, 341, 345, 346, 360,
                  370, 420, 421, 450, 451, 452, 453, 460, 461, 462, 463, 470}) {
        codes.push_back(c);
    }
    for (int c = 1000; c <= 1071; ++c) codes.push_back(c);
    // The values reach the limits of a 32-bit int and pass them, come near the largest double, and
    // include braces that open or close a group 102 block, often without a partner.
    const std::u16string values[] = {u"",          u"-1",  u"0",      u"1",           u"2",
                                     u"3",         u"4",   u"7",      u"2147483647",  u"-2147483648",
                                     u"99999999999", u"1e308", u"-1e308", u"nan",     u"x",
                                     u"{",         u"}",   u"ACAD",   u"DSTYLE",      u"{ACAD_REACTORS",
                                     u"FFFFFFFF",  u"0.5"};
    const char16_t* names[] = {u"LINE",   u"POINT",   u"CIRCLE",    u"ARC",     u"ELLIPSE", u"XLINE",
                               u"RAY",    u"POLYLINE", u"LWPOLYLINE", u"SPLINE", u"MLINE",   u"TRACE",
                               u"SOLID",  u"3DFACE",  u"3DSOLID",   u"BODY",    u"HATCH",   u"REGION",
                               u"IMAGE",  u"TEXT",    u"MTEXT",     u"ATTDEF",  u"ATTRIB",  u"DIMENSION",
                               u"TOLERANCE", u"LEADER", u"VIEWPORT", u"INSERT"};
    // A fixed seed and plain modulo give the same numbers everywhere, since the standard lays down
    // the output of mt19937 but not that of the distributions. The generator runs on from kind to
    // kind, so a name added or moved changes the input of those after it.
    std::mt19937 rng(20240611);
    for (const char16_t* name : names) {
        std::string label;
        for (const char16_t* c = name; *c != 0; ++c) label.push_back(static_cast<char>(*c));
        SCOPED_TRACE(label);
        PairList pairs{{0, name}};
        // Three rounds give 4500 random pairs. For POLYLINE each round ends in a VERTEX, so the
        // second and third round follow a vertex and not the polyline's own start.
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 1500; ++i) {
                const int code = codes[rng() % codes.size()];
                pairs.push_back({code, values[rng() % std::size(values)]});
            }
            if (std::u16string(name) == u"POLYLINE") pairs.push_back({0, u"VERTEX"});
        }
        pairs.push_back({0, u"SEQEND"});
        Feed f;
        f.Read(pairs);
        // VERTEX and SEQEND must add no draw-order entry of their own. A failure here leaves the
        // whole test, not just this kind.
        ASSERT_EQ(f.e.eNo.size(), 1u);
        EXPECT_LE(NestedEntries(f.e), 2 * static_cast<std::int64_t>(pairs.size()));
        for (const auto& m : f.e.eMLine) {
            EXPECT_GE(m.en, 0);
            for (const auto& v : m.vp) EXPECT_LE(v.e.size(), static_cast<std::size_t>(m.en));
        }
        for (const auto& s : f.e.eSLine) {
            // The lists may be longer than their counts but not shorter, or code that loops up to
            // nn, cn or vn would read past the end. The weights are measured by cn, as the control
            // points are.
            EXPECT_GE(s.nt.size(), static_cast<std::size_t>(s.nn));
            EXPECT_GE(s.cp.size(), static_cast<std::size_t>(s.cn));
            EXPECT_GE(s.wt.size(), static_cast<std::size_t>(s.cn));
            EXPECT_GE(s.vp.size(), static_cast<std::size_t>(s.vn));
        }
    }
}

}  // namespace
