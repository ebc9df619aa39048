// Entity counts of a drawing by layer, pen colour or type, at the top level
// and inside the placed block definitions.
//
// Every node of the block tree counts its definition's entities once more.
// Walking the definition per node would cost nodes x entities, so each
// definition is counted once and its counts are multiplied by the number of
// nodes that place it; the counts then cost nodes + entities.

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "jww/JwDocCore.h"

namespace {

enum Slot : std::size_t { kLine, kArc, kPoint, kTempPoint, kText, kDim, kSolid, kInsert, kSlots };

// Bit of a block tree node's pen style: its definition's entities keep their
// own layers rather than taking the node's.
constexpr uint8_t kOwnLayers = 0x40;

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// Products of many placements and large definitions can pass any counter;
// they stop at the top instead of wrapping.
int64_t AddSat(int64_t a, int64_t b) { return b > kMax64 - a ? kMax64 : a + b; }
int64_t MulSat(int64_t a, int64_t k) { return a != 0 && k > kMax64 / a ? kMax64 : a * k; }

int32_t ToCounter(int64_t v) {
    return v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(v);
}

struct Counts {
    std::array<int64_t, kSlots> n{};
    std::array<int64_t, kSlots> ns{};  // the dimensions' eight parts

    void AddScaled(const Counts& o, int64_t k) {
        for (std::size_t i = 0; i < kSlots; ++i) {
            n[i] = AddSat(n[i], MulSat(o.n[i], k));
            ns[i] = AddSat(ns[i], MulSat(o.ns[i], k));
        }
    }
};

// One owner's entity lists: the main lists or a definition's.  Inserts are
// counted only at the top level; nested ones are tree nodes of their own.
struct Lists {
    const std::vector<TEntJwwLine>& line;
    const std::vector<TEntJwwEnko>& enko;
    const std::vector<TEntJwwTen>& ten;
    const std::vector<TEntJwwMoji>& moji;
    const std::vector<TEntJwwSunpo>& sunpo;
    const std::vector<TEntJwwSolid>& solid;
    const std::vector<TEntJwwBlock>* block;
};

Lists DefLists(const TEntJwwBlockDef& d) {
    return {d.mLine, d.mEnko, d.mTen, d.mMoji, d.mSunpo, d.mSolid, nullptr};
}

// The tests: each says whether an entity counts, from its attributes, or for
// a point or a text from its marker code or text kind.
struct AnyTest {
    bool operator()(const TEntJwwAttr&) const { return true; }
    bool operator()(const TEntJwwTen&) const { return true; }
    bool operator()(const TEntJwwMoji&) const { return true; }
};

struct LayerTest {
    int32_t lay1;
    int32_t lay2;
    bool operator()(const TEntJwwAttr& a) const {
        return (lay1 == -1 || a.nGLayer == lay1) && (lay2 == -1 || a.nLayer == lay2);
    }
    bool operator()(const TEntJwwTen& t) const { return (*this)(t.att); }
    bool operator()(const TEntJwwMoji& m) const { return (*this)(m.att); }
};

struct ColorTest {
    int32_t co1;
    bool operator()(const TEntJwwAttr& a) const { return a.nPenColor == co1; }
    bool operator()(const TEntJwwTen& t) const { return (*this)(t.att); }
    bool operator()(const TEntJwwMoji& m) const { return (*this)(m.att); }
};

struct TypeTest {
    int32_t ty1;
    bool operator()(const TEntJwwAttr& a) const { return a.nPenStyle == ty1; }
    // Marker codes -7..-1 are stored as their two's complement and count as
    // types 13..19.
    bool operator()(const TEntJwwTen& t) const {
        const int32_t code = static_cast<int32_t>(t.nCode);
        return (code < 0 ? code + 20 : code) == ty1;
    }
    // The kind below 100, keeping the sign of a kind read as negative.
    bool operator()(const TEntJwwMoji& m) const {
        return static_cast<int32_t>(m.nMojiShu) % 100 == ty1;
    }
};

template <class Test>
Counts CountLists(const Lists& l, const Test& test, bool parts) {
    Counts c;
    for (const TEntJwwLine& e : l.line) c.n[kLine] += test(e.att);
    for (const TEntJwwEnko& e : l.enko) c.n[kArc] += test(e.att);
    for (const TEntJwwTen& e : l.ten)
        if (test(e)) ++c.n[e.bKariten == 1 ? kTempPoint : kPoint];
    for (const TEntJwwMoji& e : l.moji) c.n[kText] += test(e);
    for (const TEntJwwSunpo& e : l.sunpo) {
        c.n[kDim] += test(e.att);
        if (!parts) continue;
        c.ns[0] += test(e.Moji);
        c.ns[1] += test(e.Sen.att);
        if (e.bSxfMode == 0) continue;
        c.ns[2] += test(e.Ho1.att);
        c.ns[3] += test(e.Ho2.att);
        c.ns[4] += test(e.Te1);
        c.ns[5] += test(e.Te2);
        c.ns[6] += test(e.Kt1);
        c.ns[7] += test(e.Kt2);
    }
    for (const TEntJwwSolid& e : l.solid) c.n[kSolid] += test(e.att);
    if (l.block)
        for (const TEntJwwBlock& e : *l.block) c.n[kInsert] += test(e.att);
    return c;
}

// How many nodes of the tree place each definition; nodes whose definition
// index is out of range place nothing.
template <class Pick>
std::vector<int64_t> Placements(const TJwDocCore& d, Pick pick) {
    std::vector<int64_t> uses(d.EntBlockDef.size(), 0);
    for (const TEntJwwBlockTree& node : d.EntBlockTree)
        if (node.defno >= 0 && static_cast<std::size_t>(node.defno) < uses.size() && pick(node))
            ++uses[static_cast<std::size_t>(node.defno)];
    return uses;
}

template <class Test>
void AddPlaced(const TJwDocCore& d, const std::vector<int64_t>& uses, const Test& test, bool parts,
               Counts& inside) {
    for (std::size_t i = 0; i < uses.size(); ++i)
        if (uses[i] > 0) inside.AddScaled(CountLists(DefLists(d.EntBlockDef[i]), test, parts), uses[i]);
}

Lists TopLists(const TJwDocCore& d) {
    return {d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntSolid, &d.EntBlock};
}

// The colour and type counts test every entity inside a definition by its
// own attributes.
template <class Test>
void CountWithParts(const TJwDocCore& d, const Test& test, Counts& top, Counts& inside) {
    top = CountLists(TopLists(d), test, true);
    AddPlaced(d, Placements(d, [](const TEntJwwBlockTree&) { return true; }), test, true, inside);
}

// Writes the counters in the order n1 ... n8, n1a ... n7a, then, when given,
// ns1 ... ns8, ns1a ... ns8a.
void Store(const Counts& top, const Counts& inside, const std::array<int32_t*, 15>& n,
           const std::array<int32_t*, 16>* ns) {
    for (std::size_t i = 0; i < kSlots; ++i) *n[i] = ToCounter(top.n[i]);
    for (std::size_t i = 0; i < kInsert; ++i) *n[kSlots + i] = ToCounter(inside.n[i]);
    if (!ns) return;
    for (std::size_t i = 0; i < kSlots; ++i) {
        *(*ns)[i] = ToCounter(top.ns[i]);
        *(*ns)[kSlots + i] = ToCounter(inside.ns[i]);
    }
}

}  // namespace

void TJwDocCore::GetElementNum(int32_t lay1, int32_t lay2, int32_t& n1, int32_t& n2, int32_t& n3,
                               int32_t& n4, int32_t& n5, int32_t& n6, int32_t& n7, int32_t& n8,
                               int32_t& n1a, int32_t& n2a, int32_t& n3a, int32_t& n4a,
                               int32_t& n5a, int32_t& n6a, int32_t& n7a) const {
    const LayerTest test{lay1, lay2};
    const Counts top = CountLists(TopLists(*this), test, false);
    Counts inside;
    // A node either lets its definition's entities keep their own layers or
    // puts all of them on its own layer, where they count together or not
    // at all.
    AddPlaced(*this,
              Placements(*this, [](const TEntJwwBlockTree& b) { return (b.att.nPenStyle & kOwnLayers) != 0; }),
              test, false, inside);
    AddPlaced(*this,
              Placements(*this,
                         [&](const TEntJwwBlockTree& b) {
                             return (b.att.nPenStyle & kOwnLayers) == 0 && test(b.att);
                         }),
              AnyTest{}, false, inside);
    Store(top, inside, {&n1, &n2, &n3, &n4, &n5, &n6, &n7, &n8, &n1a, &n2a, &n3a, &n4a, &n5a, &n6a, &n7a},
          nullptr);
}

void TJwDocCore::GetElementCNum(int32_t co1, int32_t& n1, int32_t& n2, int32_t& n3, int32_t& n4,
                                int32_t& n5, int32_t& n6, int32_t& n7, int32_t& n8, int32_t& n1a,
                                int32_t& n2a, int32_t& n3a, int32_t& n4a, int32_t& n5a,
                                int32_t& n6a, int32_t& n7a, int32_t& ns1, int32_t& ns2,
                                int32_t& ns3, int32_t& ns4, int32_t& ns5, int32_t& ns6,
                                int32_t& ns7, int32_t& ns8, int32_t& ns1a, int32_t& ns2a,
                                int32_t& ns3a, int32_t& ns4a, int32_t& ns5a, int32_t& ns6a,
                                int32_t& ns7a, int32_t& ns8a) const {
    Counts top;
    Counts inside;
    CountWithParts(*this, ColorTest{co1}, top, inside);
    const std::array<int32_t*, 16> ns{&ns1,  &ns2,  &ns3,  &ns4,  &ns5,  &ns6,  &ns7,  &ns8,
                                      &ns1a, &ns2a, &ns3a, &ns4a, &ns5a, &ns6a, &ns7a, &ns8a};
    Store(top, inside, {&n1, &n2, &n3, &n4, &n5, &n6, &n7, &n8, &n1a, &n2a, &n3a, &n4a, &n5a, &n6a, &n7a},
          &ns);
}

void TJwDocCore::GetElementTNum(int32_t ty1, int32_t& n1, int32_t& n2, int32_t& n3, int32_t& n4,
                                int32_t& n5, int32_t& n6, int32_t& n7, int32_t& n8, int32_t& n1a,
                                int32_t& n2a, int32_t& n3a, int32_t& n4a, int32_t& n5a,
                                int32_t& n6a, int32_t& n7a, int32_t& ns1, int32_t& ns2,
                                int32_t& ns3, int32_t& ns4, int32_t& ns5, int32_t& ns6,
                                int32_t& ns7, int32_t& ns8, int32_t& ns1a, int32_t& ns2a,
                                int32_t& ns3a, int32_t& ns4a, int32_t& ns5a, int32_t& ns6a,
                                int32_t& ns7a, int32_t& ns8a) const {
    Counts top;
    Counts inside;
    CountWithParts(*this, TypeTest{ty1}, top, inside);
    const std::array<int32_t*, 16> ns{&ns1,  &ns2,  &ns3,  &ns4,  &ns5,  &ns6,  &ns7,  &ns8,
                                      &ns1a, &ns2a, &ns3a, &ns4a, &ns5a, &ns6a, &ns7a, &ns8a};
    Store(top, inside, {&n1, &n2, &n3, &n4, &n5, &n6, &n7, &n8, &n1a, &n2a, &n3a, &n4a, &n5a, &n6a, &n7a},
          &ns);
}
