/*
 * Passes each request to add an entity to a TJwEntityAdder built for that one call, either over
 * the drawing's own lists or over the lists of one block definition. The operations come in pairs:
 * the Ent form takes its adder from TopAdder, the Blk form takes a leading bdn, tests it with
 * IsBlockDefIndex and only then asks BlockAdder. Past that test both forms call the same adder
 * method with the same arguments in the same order, and return its bool unchanged. Both kinds of
 * adder share the document's AddRefused, EntMoj and EntBlockDef. No entity is built or stored in
 * these functions themselves.
 */
#include "jww/AddRules.h"
#include "jww/EntityAdder.h"
#include "jww/JwDocCore.h"

// The document's add operations hand their arguments to the adder of the
// main list or of one block definition.

bool TJwDocCore::IsBlockDefIndex(int32_t bdn) const { return bdn >= 0 && bdn < EntBlockDefN(); }

// Builds an adder over the lists that belong to the document itself. It is returned by value and
// used up within the caller's return statement, so no adder is kept from one add to the next and
// there is no state to reset between calls.
TJwEntityAdder TJwDocCore::TopAdder() {
    // The inner braces are filled by position: number, line, arc, point, text, dimension, solid,
    // insert, then the step and the refusal member. BlockAdder fills the same places, so a change
    // to this order has to be made in both functions.
    return TJwEntityAdder({EntNo, EntLine, EntEnko, EntTen, EntMoji, EntSunpo, EntSolid, EntBlock,
                           JwAdd::kMainListStep, AddRefused},
                          EntMoj, EntBlockDef);
}

// Builds an adder over the lists of definition bdn. The index is not tested again here: the caller
// must have passed it through IsBlockDefIndex first, as the Blk operations do.
TJwEntityAdder TJwDocCore::BlockAdder(int32_t bdn) {
    // The cast relies on that test. A bdn of -1 would turn into the largest std::size_t value and
    // index far past the end. The reference, not a copy, is what makes the lists named below those
    // of the stored definition.
    TEntJwwBlockDef& d = EntBlockDef[static_cast<std::size_t>(bdn)];
    // Only the number, the seven lists and the step constant differ from TopAdder. AddRefused,
    // EntMoj and EntBlockDef are the document's own, so an add into a definition works with the
    // same three members as an add to the main lists.
    return TJwEntityAdder({d.mNo, d.mLine, d.mEnko, d.mTen, d.mMoji, d.mSunpo, d.mSolid, d.mBlock,
                           JwAdd::kBlockListStep, AddRefused},
                          EntMoj, EntBlockDef);
}

// The first seven arguments, cn to fl, open most of the operations in this same order; the
// AddEntSolidA and AddBlkSolidA forms leave out tp. They are all int32_t, so swapping two of them
// in a call still compiles and only shows up as wrong attributes in the drawing.
bool TJwDocCore::AddEntLine(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                            int32_t wd, int32_t fl, double px1, double py1, double px2,
                            double py2) {
    // The temporary adder lives until the end of this full expression, which covers the whole add.
    return TopAdder().AddEntLine(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2);
}

// bdn says which definition receives the line. It is used up in choosing the adder and is not
// among the arguments passed on, so the adder method sees the same eleven values as for a line in
// the main lists.
bool TJwDocCore::AddBlkLine(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                            int32_t tp, int32_t wd, int32_t fl, double px1, double py1,
                            double px2, double py2) {
    // With EntBlockDefN() at 3, bdn 0, 1 and 2 go on, while -1 and 3 return false. The test must
    // come before BlockAdder, which indexes with bdn straight away. On this path no adder is
    // built, so AddRefused stays as it was.
    if (!IsBlockDefIndex(bdn)) return false;
    // A false from here is the adder's own answer. Callers get the same false for a bad bdn, so
    // the return value alone does not tell the two cases apart.
    return BlockAdder(bdn).AddEntLine(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2);
}

// The angles come in the order psa, pda, pka after ph. The solid operations that take the same
// three names put pka first, so an argument list copied from one to the other compiles but gives
// each angle the wrong role.
bool TJwDocCore::AddEntArc(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                           int32_t wd, int32_t fl, double px, double py, double pr, double ph,
                           double psa, double pda, double pka) {
    return TopAdder().AddEntArc(cn, lg, ly, co, tp, wd, fl, px, py, pr, ph, psa, pda, pka);
}

bool TJwDocCore::AddBlkArc(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                           int32_t tp, int32_t wd, int32_t fl, double px, double py, double pr,
                           double ph, double psa, double pda, double pka) {
    // Tested on each call, because the valid range follows the current number of definitions and
    // an index that was refused earlier can become valid once definitions are added.
    if (!IsBlockDefIndex(bdn)) return false;
    return BlockAdder(bdn).AddEntArc(cn, lg, ly, co, tp, wd, fl, px, py, pr, ph, psa, pda, pka);
}

bool TJwDocCore::AddEntTen(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                           int32_t wd, int32_t fl, double px, double py, double pa, double pb) {
    // Four doubles follow the attributes: the position and then pa and pb. Both are handed on as
    // given, with no conversion or range test at this level.
    return TopAdder().AddEntTen(cn, lg, ly, co, tp, wd, fl, px, py, pa, pb);
}

bool TJwDocCore::AddBlkTen(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                           int32_t tp, int32_t wd, int32_t fl, double px, double py, double pa,
                           double pb) {
    if (!IsBlockDefIndex(bdn)) return false;
    return BlockAdder(bdn).AddEntTen(cn, lg, ly, co, tp, wd, fl, px, py, pa, pb);
}

// Text placed by two points, px1, py1 and px2, py2. The overload further down takes one point
// instead, and the two are told apart by the number of arguments alone: 18 here and 16 there.
bool TJwDocCore::AddEntMoji(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                            int32_t wd, int32_t fl, int32_t ms, double px1, double py1,
                            double px2, double py2, double pw, double ph, double pd, double pa,
                            const std::u16string& pf, const std::u16string& ps) {
    // Leaving out two of the doubles by mistake would make 16 arguments with the strings still
    // last, which fits the one-point call and compiles. pf and ps have the same type too, so their
    // order is not checked by the compiler either.
    return TopAdder().AddEntMoji(cn, lg, ly, co, tp, wd, fl, ms, px1, py1, px2, py2, pw, ph, pd,
                                 pa, pf, ps);
}

bool TJwDocCore::AddBlkMoji(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                            int32_t tp, int32_t wd, int32_t fl, int32_t ms, double px1,
                            double py1, double px2, double py2, double pw, double ph, double pd,
                            double pa, const std::u16string& pf, const std::u16string& ps) {
    if (!IsBlockDefIndex(bdn)) return false;
    return BlockAdder(bdn).AddEntMoji(cn, lg, ly, co, tp, wd, fl, ms, px1, py1, px2, py2, pw, ph,
                                      pd, pa, pf, ps);
}

// The one-point form of the text operation: px, py replace the two pairs of coordinates. No second
// point is worked out here; the adder has a matching overload that receives the single point.
bool TJwDocCore::AddEntMoji(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                            int32_t wd, int32_t fl, int32_t ms, double px, double py, double pw,
                            double ph, double pd, double pa, const std::u16string& pf,
                            const std::u16string& ps) {
    return TopAdder().AddEntMoji(cn, lg, ly, co, tp, wd, fl, ms, px, py, pw, ph, pd, pa, pf, ps);
}

bool TJwDocCore::AddBlkMoji(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                            int32_t tp, int32_t wd, int32_t fl, int32_t ms, double px, double py,
                            double pw, double ph, double pd, double pa, const std::u16string& pf,
                            const std::u16string& ps) {
    if (!IsBlockDefIndex(bdn)) return false;
    // Sixteen arguments select the adder's one-point overload, since bdn has already been dropped.
    // Counting bdn in by mistake would give 17, which matches neither of the two text calls used
    // in this file.
    return BlockAdder(bdn).AddEntMoji(cn, lg, ly, co, tp, wd, fl, ms, px, py, pw, ph, pd, pa, pf,
                                      ps);
}

// The shortest dimension form with a two-point text. A dimension carries two attribute sets: cn to
// fl at the front, and co2, tp2, wd2, fl2 before the text values. The second set has no layer
// arguments of its own. pf and ps close the list.
bool TJwDocCore::AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                             int32_t wd, int32_t fl, double px1, double py1, double px2,
                             double py2, int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2,
                             int32_t ms, double px3, double py3, double px4, double py4,
                             double pw, double ph, double pd, double pa,
                             const std::u16string& pf, const std::u16string& ps) {
    // The dimension overloads are chosen by argument count: 26 here, 24 with a one-point text, 72
    // and 70 when the groups 3 to 8 are added, and 64 for the form with d1 and d2.
    return TopAdder().AddEntSunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2, wd2,
                                  fl2, ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps);
}

bool TJwDocCore::AddBlkSunpo(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                             int32_t tp, int32_t wd, int32_t fl, double px1, double py1,
                             double px2, double py2, int32_t co2, int32_t tp2, int32_t wd2,
                             int32_t fl2, int32_t ms, double px3, double py3, double px4,
                             double py4, double pw, double ph, double pd, double pa,
                             const std::u16string& pf, const std::u16string& ps) {
    if (!IsBlockDefIndex(bdn)) return false;
    return BlockAdder(bdn).AddEntSunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2,
                                       wd2, fl2, ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps);
}

// Differs from the form above only in the text position, one point px, py in place of px3, py3 and
// px4, py4, which brings the count from 26 down to 24.
bool TJwDocCore::AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                             int32_t wd, int32_t fl, double px1, double py1, double px2,
                             double py2, int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2,
                             int32_t ms, double px, double py, double pw, double ph, double pd,
                             double pa, const std::u16string& pf, const std::u16string& ps) {
    return TopAdder().AddEntSunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2, wd2,
                                  fl2, ms, px, py, pw, ph, pd, pa, pf, ps);
}

bool TJwDocCore::AddBlkSunpo(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                             int32_t tp, int32_t wd, int32_t fl, double px1, double py1,
                             double px2, double py2, int32_t co2, int32_t tp2, int32_t wd2,
                             int32_t fl2, int32_t ms, double px, double py, double pw, double ph,
                             double pd, double pa, const std::u16string& pf,
                             const std::u16string& ps) {
    if (!IsBlockDefIndex(bdn)) return false;
    return BlockAdder(bdn).AddEntSunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2,
                                       wd2, fl2, ms, px, py, pw, ph, pd, pa, pf, ps);
}

// Adds six groups, numbered 3 to 8, to the two-point form. Each opens with ex, co, tp, wd, fl and
// then has its own doubles: four coordinates for 3 and 4, a single pb for 5 and 6, a point and a
// pb for 7 and 8. That makes 9 + 9 + 6 + 6 + 8 + 8 = 46 further arguments, 72 in all.
bool TJwDocCore::AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                             int32_t wd, int32_t fl, double px1, double py1, double px2,
                             double py2, int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2,
                             int32_t ms, double px3, double py3, double px4, double py4,
                             double pw, double ph, double pd, double pa,
                             const std::u16string& pf, const std::u16string& ps, int32_t ex3,
                             int32_t co3, int32_t tp3, int32_t wd3, int32_t fl3, double px5,
                             double py5, double px6, double py6, int32_t ex4, int32_t co4,
                             int32_t tp4, int32_t wd4, int32_t fl4, double px7, double py7,
                             double px8, double py8, int32_t ex5, int32_t co5, int32_t tp5,
                             int32_t wd5, int32_t fl5, double pb5, int32_t ex6, int32_t co6,
                             int32_t tp6, int32_t wd6, int32_t fl6, double pb6, int32_t ex7,
                             int32_t co7, int32_t tp7, int32_t wd7, int32_t fl7, double px9,
                             double py9, double pb7, int32_t ex8, int32_t co8, int32_t tp8,
                             int32_t wd8, int32_t fl8, double px10, double py10, double pb8) {
    // The point suffixes do not follow the group numbers: px5 to py6 belong to group 3, px7 to py8
    // to group 4, px9, py9 to group 7 and px10, py10 to group 8. Only the pb suffix matches its
    // group.
    return TopAdder().AddEntSunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2, wd2,
                                  fl2, ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps, ex3, co3,
                                  tp3, wd3, fl3, px5, py5, px6, py6, ex4, co4, tp4, wd4, fl4,
                                  px7, py7, px8, py8, ex5, co5, tp5, wd5, fl5, pb5, ex6, co6,
                                  tp6, wd6, fl6, pb6, ex7, co7, tp7, wd7, fl7, px9, py9, pb7,
                                  ex8, co8, tp8, wd8, fl8, px10, py10, pb8);
}

bool TJwDocCore::AddBlkSunpo(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                             int32_t tp, int32_t wd, int32_t fl, double px1, double py1,
                             double px2, double py2, int32_t co2, int32_t tp2, int32_t wd2,
                             int32_t fl2, int32_t ms, double px3, double py3, double px4,
                             double py4, double pw, double ph, double pd, double pa,
                             const std::u16string& pf, const std::u16string& ps, int32_t ex3,
                             int32_t co3, int32_t tp3, int32_t wd3, int32_t fl3, double px5,
                             double py5, double px6, double py6, int32_t ex4, int32_t co4,
                             int32_t tp4, int32_t wd4, int32_t fl4, double px7, double py7,
                             double px8, double py8, int32_t ex5, int32_t co5, int32_t tp5,
                             int32_t wd5, int32_t fl5, double pb5, int32_t ex6, int32_t co6,
                             int32_t tp6, int32_t wd6, int32_t fl6, double pb6, int32_t ex7,
                             int32_t co7, int32_t tp7, int32_t wd7, int32_t fl7, double px9,
                             double py9, double pb7, int32_t ex8, int32_t co8, int32_t tp8,
                             int32_t wd8, int32_t fl8, double px10, double py10, double pb8) {
    if (!IsBlockDefIndex(bdn)) return false;
    // Must stay in step with the call in the Ent form above, value for value. Long runs of int32_t
    // and double convert into each other silently, so a slip inside a group may compile; only the
    // two strings are pinned to their places by type.
    return BlockAdder(bdn).AddEntSunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2,
                                       wd2, fl2, ms, px3, py3, px4, py4, pw, ph, pd, pa, pf, ps,
                                       ex3, co3, tp3, wd3, fl3, px5, py5, px6, py6, ex4, co4,
                                       tp4, wd4, fl4, px7, py7, px8, py8, ex5, co5, tp5, wd5,
                                       fl5, pb5, ex6, co6, tp6, wd6, fl6, pb6, ex7, co7, tp7,
                                       wd7, fl7, px9, py9, pb7, ex8, co8, tp8, wd8, fl8, px10,
                                       py10, pb8);
}

// The six groups again, now after the one-point text: 24 + 46 = 70 arguments. Dropping one
// coordinate pair before the strings in a 72-argument call would land on this overload without an
// error.
bool TJwDocCore::AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                             int32_t wd, int32_t fl, double px1, double py1, double px2,
                             double py2, int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2,
                             int32_t ms, double px, double py, double pw, double ph, double pd,
                             double pa, const std::u16string& pf, const std::u16string& ps,
                             int32_t ex3, int32_t co3, int32_t tp3, int32_t wd3, int32_t fl3,
                             double px5, double py5, double px6, double py6, int32_t ex4,
                             int32_t co4, int32_t tp4, int32_t wd4, int32_t fl4, double px7,
                             double py7, double px8, double py8, int32_t ex5, int32_t co5,
                             int32_t tp5, int32_t wd5, int32_t fl5, double pb5, int32_t ex6,
                             int32_t co6, int32_t tp6, int32_t wd6, int32_t fl6, double pb6,
                             int32_t ex7, int32_t co7, int32_t tp7, int32_t wd7, int32_t fl7,
                             double px9, double py9, double pb7, int32_t ex8, int32_t co8,
                             int32_t tp8, int32_t wd8, int32_t fl8, double px10, double py10,
                             double pb8) {
    return TopAdder().AddEntSunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2, wd2,
                                  fl2, ms, px, py, pw, ph, pd, pa, pf, ps, ex3, co3, tp3, wd3,
                                  fl3, px5, py5, px6, py6, ex4, co4, tp4, wd4, fl4, px7, py7,
                                  px8, py8, ex5, co5, tp5, wd5, fl5, pb5, ex6, co6, tp6, wd6,
                                  fl6, pb6, ex7, co7, tp7, wd7, fl7, px9, py9, pb7, ex8, co8,
                                  tp8, wd8, fl8, px10, py10, pb8);
}

bool TJwDocCore::AddBlkSunpo(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                             int32_t tp, int32_t wd, int32_t fl, double px1, double py1,
                             double px2, double py2, int32_t co2, int32_t tp2, int32_t wd2,
                             int32_t fl2, int32_t ms, double px, double py, double pw, double ph,
                             double pd, double pa, const std::u16string& pf,
                             const std::u16string& ps, int32_t ex3, int32_t co3, int32_t tp3,
                             int32_t wd3, int32_t fl3, double px5, double py5, double px6,
                             double py6, int32_t ex4, int32_t co4, int32_t tp4, int32_t wd4,
                             int32_t fl4, double px7, double py7, double px8, double py8,
                             int32_t ex5, int32_t co5, int32_t tp5, int32_t wd5, int32_t fl5,
                             double pb5, int32_t ex6, int32_t co6, int32_t tp6, int32_t wd6,
                             int32_t fl6, double pb6, int32_t ex7, int32_t co7, int32_t tp7,
                             int32_t wd7, int32_t fl7, double px9, double py9, double pb7,
                             int32_t ex8, int32_t co8, int32_t tp8, int32_t wd8, int32_t fl8,
                             double px10, double py10, double pb8) {
    if (!IsBlockDefIndex(bdn)) return false;
    // The ex values are passed on like the others. Nothing at this level looks at them to decide
    // whether a group is used, so a caller has to supply the values of all six groups in any case.
    return BlockAdder(bdn).AddEntSunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2,
                                       wd2, fl2, ms, px, py, pw, ph, pd, pa, pf, ps, ex3, co3,
                                       tp3, wd3, fl3, px5, py5, px6, py6, ex4, co4, tp4, wd4,
                                       fl4, px7, py7, px8, py8, ex5, co5, tp5, wd5, fl5, pb5,
                                       ex6, co6, tp6, wd6, fl6, pb6, ex7, co7, tp7, wd7, fl7,
                                       px9, py9, pb7, ex8, co8, tp8, wd8, fl8, px10, py10, pb8);
}

// Takes d1 and d2 where the previous form takes the coordinates of groups 3 and 4. Those eight
// doubles go and two come in, so the count is 70 - 8 + 2 = 64. Groups 5 to 8 are the same as
// before.
bool TJwDocCore::AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                             int32_t wd, int32_t fl, double px1, double py1, double px2,
                             double py2, int32_t co2, int32_t tp2, int32_t wd2, int32_t fl2,
                             int32_t ms, double px, double py, double pw, double ph, double pd,
                             double pa, const std::u16string& pf, const std::u16string& ps,
                             double d1, double d2, int32_t ex3, int32_t co3, int32_t tp3,
                             int32_t wd3, int32_t fl3, int32_t ex4, int32_t co4, int32_t tp4,
                             int32_t wd4, int32_t fl4, int32_t ex5, int32_t co5, int32_t tp5,
                             int32_t wd5, int32_t fl5, double pb5, int32_t ex6, int32_t co6,
                             int32_t tp6, int32_t wd6, int32_t fl6, double pb6, int32_t ex7,
                             int32_t co7, int32_t tp7, int32_t wd7, int32_t fl7, double px9,
                             double py9, double pb7, int32_t ex8, int32_t co8, int32_t tp8,
                             int32_t wd8, int32_t fl8, double px10, double py10, double pb8) {
    // d1 and d2 sit directly after the strings and before ex3. No coordinates are derived from
    // them here; the adder gets the two values as they are, along with the one-point text.
    return TopAdder().AddEntSunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2, wd2,
                                  fl2, ms, px, py, pw, ph, pd, pa, pf, ps, d1, d2, ex3, co3, tp3,
                                  wd3, fl3, ex4, co4, tp4, wd4, fl4, ex5, co5, tp5, wd5, fl5,
                                  pb5, ex6, co6, tp6, wd6, fl6, pb6, ex7, co7, tp7, wd7, fl7,
                                  px9, py9, pb7, ex8, co8, tp8, wd8, fl8, px10, py10, pb8);
}

bool TJwDocCore::AddBlkSunpo(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                             int32_t tp, int32_t wd, int32_t fl, double px1, double py1,
                             double px2, double py2, int32_t co2, int32_t tp2, int32_t wd2,
                             int32_t fl2, int32_t ms, double px, double py, double pw, double ph,
                             double pd, double pa, const std::u16string& pf,
                             const std::u16string& ps, double d1, double d2, int32_t ex3,
                             int32_t co3, int32_t tp3, int32_t wd3, int32_t fl3, int32_t ex4,
                             int32_t co4, int32_t tp4, int32_t wd4, int32_t fl4, int32_t ex5,
                             int32_t co5, int32_t tp5, int32_t wd5, int32_t fl5, double pb5,
                             int32_t ex6, int32_t co6, int32_t tp6, int32_t wd6, int32_t fl6,
                             double pb6, int32_t ex7, int32_t co7, int32_t tp7, int32_t wd7,
                             int32_t fl7, double px9, double py9, double pb7, int32_t ex8,
                             int32_t co8, int32_t tp8, int32_t wd8, int32_t fl8, double px10,
                             double py10, double pb8) {
    if (!IsBlockDefIndex(bdn)) return false;
    // Groups 3 and 4 are five integers each here, so ex4 follows fl3 at once. Passing the
    // coordinates of the longer form as well would give a count that none of the dimension calls
    // in this file uses.
    return BlockAdder(bdn).AddEntSunpo(cn, lg, ly, co, tp, wd, fl, px1, py1, px2, py2, co2, tp2,
                                       wd2, fl2, ms, px, py, pw, ph, pd, pa, pf, ps, d1, d2, ex3,
                                       co3, tp3, wd3, fl3, ex4, co4, tp4, wd4, fl4, ex5, co5,
                                       tp5, wd5, fl5, pb5, ex6, co6, tp6, wd6, fl6, pb6, ex7,
                                       co7, tp7, wd7, fl7, px9, py9, pb7, ex8, co8, tp8, wd8,
                                       fl8, px10, py10, pb8);
}

// A solid from four points. fc is an extra integer after the seven usual attributes. The overloads
// for two and three points below share the name and are picked by count: 16, 12 and 14 arguments.
bool TJwDocCore::AddEntSolid(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                             int32_t wd, int32_t fl, int32_t fc, double px1, double py1,
                             double px2, double py2, double px3, double py3, double px4,
                             double py4) {
    // All arguments are plain numbers, with no string to fix their places. Losing one coordinate
    // pair here therefore compiles and adds a three-point solid instead of a four-point one.
    return TopAdder().AddEntSolid(cn, lg, ly, co, tp, wd, fl, fc, px1, py1, px2, py2, px3, py3,
                                  px4, py4);
}

bool TJwDocCore::AddBlkSolid(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                             int32_t tp, int32_t wd, int32_t fl, int32_t fc, double px1,
                             double py1, double px2, double py2, double px3, double py3,
                             double px4, double py4) {
    if (!IsBlockDefIndex(bdn)) return false;
    return BlockAdder(bdn).AddEntSolid(cn, lg, ly, co, tp, wd, fl, fc, px1, py1, px2, py2, px3,
                                       py3, px4, py4);
}

// Two points only. The missing corners are not filled in by repeating a point at this level; the
// adder's own two-point overload receives just these four coordinates.
bool TJwDocCore::AddEntSolid(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                             int32_t wd, int32_t fl, int32_t fc, double px1, double py1,
                             double px2, double py2) {
    return TopAdder().AddEntSolid(cn, lg, ly, co, tp, wd, fl, fc, px1, py1, px2, py2);
}

bool TJwDocCore::AddBlkSolid(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                             int32_t tp, int32_t wd, int32_t fl, int32_t fc, double px1,
                             double py1, double px2, double py2) {
    if (!IsBlockDefIndex(bdn)) return false;
    return BlockAdder(bdn).AddEntSolid(cn, lg, ly, co, tp, wd, fl, fc, px1, py1, px2, py2);
}

// Three points, without a fourth point being made up from them here. The adder's 14-argument
// overload takes them as they are.
bool TJwDocCore::AddEntSolid(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                             int32_t wd, int32_t fl, int32_t fc, double px1, double py1,
                             double px2, double py2, double px3, double py3) {
    return TopAdder().AddEntSolid(cn, lg, ly, co, tp, wd, fl, fc, px1, py1, px2, py2, px3, py3);
}

bool TJwDocCore::AddBlkSolid(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                             int32_t tp, int32_t wd, int32_t fl, int32_t fc, double px1,
                             double py1, double px2, double py2, double px3, double py3) {
    if (!IsBlockDefIndex(bdn)) return false;
    return BlockAdder(bdn).AddEntSolid(cn, lg, ly, co, tp, wd, fl, fc, px1, py1, px2, py2, px3,
                                       py3);
}

// Unlike the other solid operations, this one has no tp: wd follows co directly. A list of
// attributes copied from AddEntSolid would be shifted by one place from there on.
bool TJwDocCore::AddEntSolidA(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd,
                              int32_t fl, int32_t fc, double px, double py, double pr, double ph,
                              double pka) {
    return TopAdder().AddEntSolidA(cn, lg, ly, co, wd, fl, fc, px, py, pr, ph, pka);
}

bool TJwDocCore::AddBlkSolidA(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                              int32_t wd, int32_t fl, int32_t fc, double px, double py,
                              double pr, double ph, double pka) {
    if (!IsBlockDefIndex(bdn)) return false;
    return BlockAdder(bdn).AddEntSolidA(cn, lg, ly, co, wd, fl, fc, px, py, pr, ph, pka);
}

// The longer form adds psa and pda at the end, after pka. It has 14 arguments, as many as the
// three-point AddEntSolid, so it is the separate name, not the count, that keeps the two from
// being mixed up.
bool TJwDocCore::AddEntSolidA(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd,
                              int32_t fl, int32_t fc, double px, double py, double pr, double ph,
                              double pka, double psa, double pda) {
    return TopAdder().AddEntSolidA(cn, lg, ly, co, wd, fl, fc, px, py, pr, ph, pka, psa, pda);
}

bool TJwDocCore::AddBlkSolidA(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                              int32_t wd, int32_t fl, int32_t fc, double px, double py,
                              double pr, double ph, double pka, double psa, double pda) {
    if (!IsBlockDefIndex(bdn)) return false;
    // Calls the adder overload with the two extra angles; the 12-argument call above leaves them
    // out rather than passing a default for them.
    return BlockAdder(bdn).AddEntSolidA(cn, lg, ly, co, wd, fl, fc, px, py, pr, ph, pka, psa,
                                        pda);
}

// Takes the same geometry as the longer AddEntSolidA, in the same order, but includes tp among the
// attributes, which makes 15 arguments instead of 14.
bool TJwDocCore::AddEntSolidC(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                              int32_t wd, int32_t fl, int32_t fc, double px, double py,
                              double pr, double ph, double pka, double psa, double pda) {
    return TopAdder().AddEntSolidC(cn, lg, ly, co, tp, wd, fl, fc, px, py, pr, ph, pka, psa, pda);
}

bool TJwDocCore::AddBlkSolidC(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                              int32_t tp, int32_t wd, int32_t fl, int32_t fc, double px,
                              double py, double pr, double ph, double pka, double psa,
                              double pda) {
    if (!IsBlockDefIndex(bdn)) return false;
    return BlockAdder(bdn).AddEntSolidC(cn, lg, ly, co, tp, wd, fl, fc, px, py, pr, ph, pka, psa,
                                        pda);
}

// Like AddEntSolidC with one more value, pri, placed between pr and ph. No relation between pr and
// pri is tested at this level.
bool TJwDocCore::AddEntSolidD(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                              int32_t wd, int32_t fl, int32_t fc, double px, double py,
                              double pr, double pri, double ph, double pka, double psa,
                              double pda) {
    return TopAdder().AddEntSolidD(cn, lg, ly, co, tp, wd, fl, fc, px, py, pr, pri, ph, pka, psa,
                                   pda);
}

bool TJwDocCore::AddBlkSolidD(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                              int32_t tp, int32_t wd, int32_t fl, int32_t fc, double px,
                              double py, double pr, double pri, double ph, double pka,
                              double psa, double pda) {
    if (!IsBlockDefIndex(bdn)) return false;
    // pri has to stay directly after pr. It is a double among doubles, so if it moved, the values
    // after it would shift unnoticed by the compiler.
    return BlockAdder(bdn).AddEntSolidD(cn, lg, ly, co, tp, wd, fl, fc, px, py, pr, pri, ph, pka,
                                        psa, pda);
}

// Adds an insert that refers to a definition through bn. bn is handed on as given, and the adder
// that receives it has also been given EntBlockDef, the list of definitions.
bool TJwDocCore::AddEntBlock(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp,
                             int32_t wd, int32_t fl, int32_t bn, double px, double py,
                             double pbx, double pby, double pa) {
    return TopAdder().AddEntBlock(cn, lg, ly, co, tp, wd, fl, bn, px, py, pbx, pby, pa);
}

// Two definition arguments with different jobs: bdn names the definition whose list receives the
// insert, bn goes into the insert's own arguments. With bdn 2 and bn 0, the insert is offered to
// the lists of definition 2 and carries the value 0.
bool TJwDocCore::AddBlkBlock(int32_t bdn, int32_t cn, int32_t lg, int32_t ly, int32_t co,
                             int32_t tp, int32_t wd, int32_t fl, int32_t bn, double px,
                             double py, double pbx, double pby, double pa) {
    // Covers bdn only. Whether the add goes ahead with the given bn is left to the adder's return
    // value.
    if (!IsBlockDefIndex(bdn)) return false;
    return BlockAdder(bdn).AddEntBlock(cn, lg, ly, co, tp, wd, fl, bn, px, py, pbx, pby, pa);
}

