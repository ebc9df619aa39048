// The insertions of DIMENSION blocks after the fit (group number 1), by the
// dimension-block setting: kept as blocks whose contents carry the
// dimension flags (0), or exploded in place into numbered dimension groups
// (1) or plain entities (2).

#include <cstdint>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "jww/JwwWriterEntities.h"
#include "sub/Form1.h"

namespace {

// Turns the radian angles held by arcs, points and insertions into the degrees that explode passes
// on: pi/2 comes out as 90.
constexpr double kRadToDeg = 180 / std::numbers::pi;

// Additions into the drawing (d < 0) or into definition d.
struct TPut {
    TJwwData& doc;
    // Any negative value means the drawing. Otherwise it is an index into doc.EntBlockDef, which
    // is not range-checked here.
    int d;

    bool Line(int cn, int lg, int ly, int co, int tp, int wd, int fl, double x1, double y1, double x2, double y2)
    {
        return d < 0 ? doc.AddEntLine(cn, lg, ly, co, tp, wd, fl, x1, y1, x2, y2)
                     : doc.AddBlkLine(d, cn, lg, ly, co, tp, wd, fl, x1, y1, x2, y2);
    }
    // The last four values are the flattening and then three angles, which explode gives in
    // degrees.
    bool Arc(int cn, int lg, int ly, int co, int tp, int wd, int fl, double x, double y, double r, double f,
             double s, double a, double k)
    {
        return d < 0 ? doc.AddEntArc(cn, lg, ly, co, tp, wd, fl, x, y, r, f, s, a, k)
                     : doc.AddBlkArc(d, cn, lg, ly, co, tp, wd, fl, x, y, r, f, s, a, k);
    }
    // A point has no line type to pass, so explode puts its code in tp.
    bool Ten(int cn, int lg, int ly, int co, int tp, int wd, int fl, double x, double y, double a, double b)
    {
        return d < 0 ? doc.AddEntTen(cn, lg, ly, co, tp, wd, fl, x, y, a, b)
                     : doc.AddBlkTen(d, cn, lg, ly, co, tp, wd, fl, x, y, a, b);
    }
    bool Moji(int cn, int lg, int ly, int co, int tp, int wd, int fl, int ms, double x1, double y1, double x2,
              double y2, double w, double h, double sp, double a, const std::u16string& f, const std::u16string& s)
    {
        return d < 0 ? doc.AddEntMoji(cn, lg, ly, co, tp, wd, fl, ms, x1, y1, x2, y2, w, h, sp, a, f, s)
                     : doc.AddBlkMoji(d, cn, lg, ly, co, tp, wd, fl, ms, x1, y1, x2, y2, w, h, sp, a, f, s);
    }
    bool Sunpo(int cn, int lg, int ly, int co, int tp, int wd, int fl, double x1, double y1, double x2, double y2,
               int co2, int tp2, int wd2, int fl2, int ms, double x3, double y3, double x4, double y4, double w,
               double h, double sp, double a, const std::u16string& f, const std::u16string& s)
    {
        return d < 0 ? doc.AddEntSunpo(cn, lg, ly, co, tp, wd, fl, x1, y1, x2, y2, co2, tp2, wd2, fl2, ms, x3, y3,
                                       x4, y4, w, h, sp, a, f, s)
                     : doc.AddBlkSunpo(d, cn, lg, ly, co, tp, wd, fl, x1, y1, x2, y2, co2, tp2, wd2, fl2, ms, x3, y3,
                                       x4, y4, w, h, sp, a, f, s);
    }
    // The eight coordinates are four corners only for styles up to 100. A circular solid sends its
    // radius, angles and other stored values through the same parameters.
    bool Solid(int cn, int lg, int ly, int co, int tp, int wd, int fl, int fc, double x1, double y1, double x2,
               double y2, double x3, double y3, double x4, double y4)
    {
        return d < 0 ? doc.AddEntSolid(cn, lg, ly, co, tp, wd, fl, fc, x1, y1, x2, y2, x3, y3, x4, y4)
                     : doc.AddBlkSolid(d, cn, lg, ly, co, tp, wd, fl, fc, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    // bn is the index of a definition, not the nNumber an insertion stores; explode translates it
    // through defOf first.
    bool Block(int cn, int lg, int ly, int co, int tp, int wd, int fl, int bn, double x, double y, double sx,
               double sy, double a)
    {
        return d < 0 ? doc.AddEntBlock(cn, lg, ly, co, tp, wd, fl, bn, x, y, sx, sy, a)
                     : doc.AddBlkBlock(d, cn, lg, ly, co, tp, wd, fl, bn, x, y, sx, sy, a);
    }
};

// Bits are only added, so a definition that several dimension insertions share can be marked again
// without change. Insertions held in the definition get the flag themselves, but the definitions
// they refer to are not entered.
void SetDimensionFlags(TEntJwwBlockDef& def)
{
    for (auto& e : def.mLine) e.att.sFlg |= 0x2000;
    for (auto& e : def.mEnko) e.att.sFlg |= 0x40;
    for (auto& e : def.mTen) e.att.sFlg |= 0x40;
    for (auto& e : def.mMoji) e.att.sFlg |= 0x4010;
    // A dimension entity carries its own attributes plus a line part and a text part, and each
    // part gets the same bits as a free-standing line or text.
    for (auto& e : def.mSunpo) {
        e.att.sFlg |= 0x2000;
        e.Sen.att.sFlg |= 0x2000;
        e.Moji.att.sFlg |= 0x4010;
    }
    for (auto& e : def.mSolid) e.att.sFlg |= 0x2000;
    for (auto& e : def.mBlock) e.att.sFlg |= 0x2000;
}

}  // namespace

// Treats every insertion whose group number is 1, first in the definitions and then in the
// drawing. In setting 0 it only changes marks. In the other settings it copies the block's
// contents into the container and retires the insertion, while counting the bytes this adds.
void TForm1::Proc1a_DimBlocks()
{
    TJwwData& doc = *JWW1;
    // Numbering starts afresh here and runs on across all containers, so no two insertions
    // exploded in this step share a number.
    CrvNo = 1;
    // Holds indices rather than pointers. Several definitions may bear one number; they are kept
    // in ascending index order.
    std::unordered_map<std::uint32_t, std::vector<int>> byNumber;
    for (int i = 0; i < doc.EntBlockDefN(); ++i) byNumber[doc.EntBlockDef[static_cast<std::size_t>(i)].nNumber].push_back(i);
    // The definition numbered `number`, other than the one holding the insertion.
    auto defOf = [&byNumber](std::uint32_t number, int holder) {
        const auto it = byNumber.find(number);
        if (it == byNumber.end()) return -1;
        // The lowest index other than the holder wins. With definitions 2 and 5 under one number,
        // holder 2 gets 5, and holder -1, which excludes nothing, gets 2.
        for (int i : it->second) {
            if (i != holder) return i;
        }
        return -1;
    };

    // Explodes insertion b (a copy) of container d into it.
    auto explode = [&](const TEntJwwBlock& b, int t, int d) {
        TPut put{doc, d};
        // The reference stays good while entities are added, because treat obtains t through defOf
        // with d as the holder: the block read is never the one being added to.
        const TEntJwwBlockDef& def = doc.EntBlockDef[static_cast<std::size_t>(t)];
        // Setting 1 gives all parts of one insertion the same negative number, -1 for the first
        // exploded, -2 for the next. Setting 2 gives them 0, no group.
        const int cn = cb11 == 1 ? -CrvNo : 0;
        // With this bit set, the contents take the layer group and layer of the insertion instead
        // of their own.
        const bool ownLayer = (b.att.nPenStyle & 0x40) != 0;
        const double bx = b.dBairitsuX;
        const double by = b.dBairitsuY;
        const double ix = b.DPKijunTen_x;
        const double iy = b.DPKijunTen_y;
        // Positions are scaled first and then moved: with bx 2 and ix 10, x 3 lands on 16. Lengths
        // such as radii and text sizes take the scale alone.
        auto X = [&](double x) { return x * bx + ix; };
        auto Y = [&](double y) { return y * by + iy; };
        auto lg = [&](const TEntJwwAttr& a) { return static_cast<int>(ownLayer ? b.att.nGLayer : a.nGLayer); };
        auto ly = [&](const TEntJwwAttr& a) { return static_cast<int>(ownLayer ? b.att.nLayer : a.nLayer); };
        constexpr int fl = 2;
        // mNo gives the order of the entities across kinds, and EntNo is the index within the list
        // of its kind. Following it keeps the block's own order; an index past its list is
        // skipped.
        for (const TEntJwwNo& no : def.mNo) {
            const auto k = static_cast<std::size_t>(no.EntNo);
            switch (no.EntType) {
            case kJwwLine: {
                if (k >= def.mLine.size()) break;
                const TEntJwwLine& e = def.mLine[k];
                put.Line(cn, lg(e.att), ly(e.att), e.att.nPenColor, e.att.nPenStyle, e.att.nPenWidth, fl, X(e.start_x),
                         Y(e.start_y), X(e.end_x), Y(e.end_y));
                break;
            }
            case kJwwEnko: {
                if (k >= def.mEnko.size()) break;
                const TEntJwwEnko& e = def.mEnko[k];
                // A whole circle stays whole.
                put.Arc(cn, lg(e.att), ly(e.att), e.att.nPenColor, e.att.nPenStyle, e.att.nPenWidth,
                        fl | (e.bZenEnFlg != 0 ? 8 : 0), X(e.start_x), Y(e.start_y), e.dHankei * bx, e.dHenpeiRitsu,
                        e.radKaishiKaku * kRadToDeg, e.radEnkoKaku * kRadToDeg, e.radKatamukiKaku * kRadToDeg);
                break;
            }
            case kJwwTen: {
                if (k >= def.mTen.size()) break;
                const TEntJwwTen& e = def.mTen[k];
                put.Ten(cn, lg(e.att), ly(e.att), e.att.nPenColor, static_cast<std::int32_t>(e.nCode), e.att.nPenWidth,
                        fl | (e.bKariten != 0 ? 8 : 0), X(e.start_x), Y(e.start_y), e.radKaitenKaku * kRadToDeg,
                        e.dBairitsu * bx);
                break;
            }
            case kJwwMoji: {
                if (k >= def.mMoji.size()) break;
                const TEntJwwMoji& e = def.mMoji[k];
                // Width and spacing follow the x scale, height the y scale. The text angle goes on
                // without the conversion the radian angles need.
                put.Moji(cn, lg(e.att), ly(e.att), e.att.nPenColor, e.att.nPenStyle, e.att.nPenWidth, fl,
                         static_cast<int>(e.nMojiShu), X(e.start_x), Y(e.start_y), X(e.end_x), Y(e.end_y),
                         e.dSizeX * bx, e.dSizeY * by, e.dKankaku * bx, e.degKakudo, e.strFontName, e.str);
                break;
            }
            case kJwwSunpo: {
                if (k >= def.mSunpo.size()) break;
                const TEntJwwSunpo& e = def.mSunpo[k];
                const TEntJwwMoji& m = e.Moji;
                // The layer comes from the dimension entity itself, the pens from its line and
                // text parts.
                put.Sunpo(cn, lg(e.att), ly(e.att), e.Sen.att.nPenColor, e.Sen.att.nPenStyle, e.Sen.att.nPenWidth, fl,
                          X(e.Sen.start_x), Y(e.Sen.start_y), X(e.Sen.end_x), Y(e.Sen.end_y), m.att.nPenColor,
                          m.att.nPenStyle, m.att.nPenWidth, fl, static_cast<int>(m.nMojiShu), X(m.start_x),
                          Y(m.start_y), X(m.end_x), Y(m.end_y), m.dSizeX * bx, m.dSizeY * by, m.dKankaku * bx,
                          m.degKakudo, m.strFontName, m.str);
                break;
            }
            case kJwwSolid: {
                if (k >= def.mSolid.size()) break;
                const TEntJwwSolid& e = def.mSolid[k];
                const int style = e.att.nPenStyle;
                const int fc = static_cast<int>(e.Color);
                // Above 100 the fields after the centre are not points, so they must not be moved
                // by the insertion point. With bx 2, a radius of 5 becomes 10, and for style 105
                // an inner radius of 3 becomes 6.
                if (style <= 100) {
                    put.Solid(cn, lg(e.att), ly(e.att), e.att.nPenColor, style, e.att.nPenWidth, fl, fc, X(e.start_x),
                              Y(e.start_y), X(e.end_x), Y(e.end_y), X(e.DPoint2_x), Y(e.DPoint2_y), X(e.DPoint3_x),
                              Y(e.DPoint3_y));
                } else {
                    // A circular solid: centre, radius, then its stored values;
                    // the ring's inner radius is the last of them.
                    const double last = style == 105 || style == 106 ? e.DPoint3_y * bx : e.DPoint3_y;
                    put.Solid(cn, lg(e.att), ly(e.att), e.att.nPenColor, style, e.att.nPenWidth, fl, fc, X(e.start_x),
                              Y(e.start_y), e.end_x * bx, e.end_y, e.DPoint2_x, e.DPoint2_y, e.DPoint3_x, last);
                }
                break;
            }
            case kJwwBlock: {
                if (k >= def.mBlock.size()) break;
                const TEntJwwBlock& e = def.mBlock[k];
                const int bn = defOf(e.nNumber, -1);
                // A nested insertion whose number no definition bears is not copied.
                if (bn < 0) break;
                // The mark for the layer of the insertion stays a mark.
                const int style = e.att.nPenStyle & ~0x40;
                // The layer mark leaves the pen style and travels as 16 in the flags instead.
                const int mark = (e.att.nPenStyle & 0x40) != 0 ? 16 : 0;
                put.Block(cn, lg(e.att), ly(e.att), e.att.nPenColor, style, e.att.nPenWidth, fl | mark, bn,
                          X(e.DPKijunTen_x), Y(e.DPKijunTen_y), e.dBairitsuX * bx, e.dBairitsuY * by,
                          e.radKaitenKaku * kRadToDeg);
                break;
            }
            default:
                break;
            }
        }
    };

    // Container d (-1 the drawing), walked only up to its count before the
    // step: what exploding adds to it is not treated again.
    auto treat = [&](int d) {
        // The lists are fetched anew at each use, since exploding appends to the container and may
        // move its vectors.
        auto no = [&]() -> std::vector<TEntJwwNo>& {
            return d < 0 ? doc.EntNo : doc.EntBlockDef[static_cast<std::size_t>(d)].mNo;
        };
        auto blocks = [&]() -> std::vector<TEntJwwBlock>& {
            return d < 0 ? doc.EntBlock : doc.EntBlockDef[static_cast<std::size_t>(d)].mBlock;
        };
        const std::size_t count = no().size();
        // What a definition holds grows with each insertion exploded into it.
        TJwwBytesTally grown;
        auto held = [&] { return d < 0 ? 0 : grown.Count(doc.EntBlockDef[static_cast<std::size_t>(d)]); };
        std::uint64_t before = held();
        for (std::size_t j = 0; j < count; ++j) {
            const TEntJwwNo entry = no()[j];
            if (entry.EntType != kJwwBlock) continue;
            const auto k = static_cast<std::size_t>(entry.EntNo);
            // Group number 1 is what marks an insertion as a dimension's; other insertions stay
            // untouched.
            if (k >= blocks().size() || blocks()[k].att.lGroup != 1) continue;
            // A copy, because explode may add insertions to the very list this one lies in.
            const TEntJwwBlock b = blocks()[k];
            const int t = defOf(b.nNumber, d);
            if (cb11 == 0) {
                // The mark is cleared even when no definition is found, so the insertion stays as
                // an ordinary one.
                blocks()[k].att.lGroup = 0;
                if (t >= 0) SetDimensionFlags(doc.EntBlockDef[static_cast<std::size_t>(t)]);
                continue;
            }
            if (t < 0) continue;
            // Each insertion exploded copies its block's contents: what the
            // drawing holds must still fit the bytes it may write.
            explode(b, t, d);
            // The entry is negated, not erased, so the indices of the other entries still hold. A
            // later explosion of this definition passes over it and copies only the contents that
            // replaced it.
            no()[j].EntType = -kJwwBlock;
            ++CrvNo;
            const std::uint64_t after = held();
            // Only the growth is added: a definition going from 1000 to 1600 bytes adds 600. For
            // the drawing both values are 0, so nothing is added here.
            modelBytes_.defs += after - before;
            before = after;
            if (Proc1a_OverBytes(-1)) return;
        }
    };

    const int defs = doc.EntBlockDefN();
    // Definitions go before the drawing, so a block the drawing explodes already has its own
    // dimension insertions replaced. Once the bytes are over, the remaining containers are left as
    // they are.
    for (int d = 0; d < defs && !modelBytes_.over; ++d) treat(d);
    if (!modelBytes_.over) treat(-1);
    // Exploding changes which blocks each container refers to, so the tree is made again, also
    // after an early stop. Setting 0 changes only marks and needs no new tree.
    if (cb11 > 0) doc.MakeBlockTree();
}
