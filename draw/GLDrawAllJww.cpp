// The whole drawing or symbol on the canvas: per pass, images and solids
// first, then the other entities in draw order, then the block tree node by
// node with the same two steps over each definition. One walk serves both
// documents and all three operations; turning (GLDrawALL3) puts every
// top-level entity through the block-transform operations and composes the
// turn after each node's own transform.
#include "draw/GLDrawAll.h"

#include "common/Numeric.h"
#include "common/RunState.h"
#include "draw/GLDraw.h"
#include "draw/GLDrawParts.h"
#include "draw/GLDrawPasses.h"
#include "draw/GraContext.h"

#include <cmath>
#include <new>
#include <vector>
#include <span>

using namespace gl_detail;

namespace {

constexpr std::uint16_t kAuxiliary = 9;
constexpr std::uint8_t kOwnLayers = 0x40;

// A block transform: (x, y) -> (b1 x + b2 y + bx, b3 x + b4 y + by).
struct TXf {
    double bx = 0, by = 0, b1 = 1, b2 = 0, b3 = 0, b4 = 1;
};

// The turn by rot about (cx, cy): p -> C + R (p - C).
TXf Turn(double rot, double cx, double cy) {
    TXf t;
    t.b1 = std::cos(rot);
    t.b2 = -std::sin(rot);
    t.b3 = std::sin(rot);
    t.b4 = std::cos(rot);
    t.bx = cx - t.b1 * cx - t.b2 * cy;
    t.by = cy - t.b3 * cx - t.b4 * cy;
    return t;
}

// t after the node's own transform.
TXf Compose(const TXf& t, const TEntJwwBlockTree& n) {
    return {t.b1 * n.x + t.b2 * n.y + t.bx, t.b3 * n.x + t.b4 * n.y + t.by, t.b1 * n.r1 + t.b2 * n.r3,
            t.b1 * n.r2 + t.b2 * n.r4,      t.b3 * n.r1 + t.b4 * n.r3,      t.b3 * n.r2 + t.b4 * n.r4};
}

TXf NodeXf(const TEntJwwBlockTree& n) { return {n.x, n.y, n.r1, n.r2, n.r3, n.r4}; }

bool LineAux(const TEntJwwAttr& a) { return a.nPenStyle == kAuxiliary || a.nPenColor == kAuxiliary; }
bool PenAux(const TEntJwwAttr& a) { return a.nPenColor == kAuxiliary; }

// The first four characters: the picture of an image text, drawn with the
// solids and never again as text.
bool ImageStr(const std::u16string& s) { return s.starts_with(u"^@BM"); }

// Texts never drawn as text: empty base lines and the placeholder line from
// (0, 0) to (0.01, 0.01).
bool NoText(const TEntJwwMoji& m) {
    return SamePoint(m.start_x, m.start_y, m.end_x, m.end_y) ||
           (SamePoint(m.start_x, m.start_y, 0, 0) && SamePoint(m.end_x, m.end_y, 0.01, 0.01));
}

template <class T>
const T* At(const std::vector<T>& v, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

template <class T>
const TEntJwwAttr* AttAt(const std::vector<T>& v, std::int32_t i) {
    const T* e = At(v, i);
    return e != nullptr ? &e->att : nullptr;
}

// The lists one step walks: the document's main lists or a definition's.
struct TLists {
    std::span<const TEntJwwNo> No;
    const std::vector<TEntJwwLine>& Line;
    const std::vector<TEntJwwEnko>& Enko;
    const std::vector<TEntJwwTen>& Ten;
    const std::vector<TEntJwwMoji>& Moji;
    const std::vector<TEntJwwSunpo>& Sunpo;
    const std::vector<TEntJwwSolid>& Solid;
};

class TJwWalk {
public:
    // turn: the turn of every entity, or null. layerOf: for a pass of one
    // layer, the layer number of each top-level entry (see TopLayers), or null.
    TJwWalk(const TJwDocCore& doc, const TDrawSwitches& sw, const TLayerPass& pass, const TXf* turn,
            const std::vector<std::int32_t>* layerOf = nullptr)
        : doc_(doc), sw_(sw), pass_(pass), turned_(turn != nullptr), turn_(turn != nullptr ? *turn : TXf{}),
          layerOf_(layerOf != nullptr && layerOf->size() == doc.EntNo.size() &&
                           pass.Mode == TLayerPass::TMode::OneLayer
                       ? layerOf
                       : nullptr) {}

    void Run() {
        const TLists top{doc_.EntNo, doc_.EntLine, doc_.EntEnko, doc_.EntTen, doc_.EntMoji, doc_.EntSunpo,
                         doc_.EntSolid};
        // Top level: every entity's own layer is tested; a turn draws it
        // through the transform operations with lf clear.
        Walk(top, true, false, turned_ ? &turn_ : nullptr, true);
        for (const TEntJwwBlockTree& n : doc_.EntBlockTree) Node(n);
    }

private:
    void Node(const TEntJwwBlockTree& n) {
        CurScale = GroupScale(doc_, n.att.nGLayer);
        const bool lf = (n.att.nPenStyle & kOwnLayers) != 0;
        if (!sw_.Whole && !lf && !pass_.Selects(LayerNo(n.att))) return;
        const TEntJwwBlockDef* d = At(doc_.EntBlockDef, n.defno);
        if (d == nullptr) return;
        const TXf t = turned_ ? Compose(turn_, n) : NodeXf(n);
        const TLists lists{d->mNo, d->mLine, d->mEnko, d->mTen, d->mMoji, d->mSunpo, d->mSolid};
        Walk(lists, sw_.Whole || lf, lf, &t, false);
    }

    // Whether an entity passes: not auxiliary while those are hidden, and,
    // when layers, its own layer selected.
    bool Shown(const TEntJwwAttr& a, bool layers, bool aux) const {
        if (sw_.Hide && aux) return false;
        return !layers || pass_.Selects(LayerNo(a));
    }

    void Walk(const TLists& l, bool layers, bool lf, const TXf* t, bool top) {
        const bool dm = sw_.DispMode;
        // Layer by layer, the top-level entries of other layers are passed
        // over by their cached numbers, without touching their records.
        const std::int32_t* cached = top && layerOf_ != nullptr ? layerOf_->data() : nullptr;
        const auto other = [&](std::size_t i) { return cached != nullptr && cached[i] != pass_.F; };
        // Images and solids first.
        for (std::size_t i = 0; i < l.No.size(); ++i) {
            const TEntJwwNo& no = l.No[i];
            if (other(i)) continue;
            if (no.EntType == kJwwMoji) {
                const TEntJwwMoji* e = At(l.Moji, no.EntNo);
                if (e == nullptr || !ImageStr(e->str) || !Shown(e->att, layers, PenAux(e->att))) continue;
                if (t == nullptr)
                    GLDrawImage(doc_, dm, 0, *e);
                else
                    GLDrawImage2(doc_, dm, 0, *e, lf, 1.0, t->bx, t->by, t->b1, t->b2, t->b3, t->b4);
            } else if (no.EntType == kJwwSolid) {
                const TEntJwwSolid* e = At(l.Solid, no.EntNo);
                if (e == nullptr || !Shown(e->att, layers, PenAux(e->att))) continue;
                if (t == nullptr)
                    GLDrawSolid(doc_, dm, 0, *e);
                else
                    GLDrawSolid2(doc_, dm, 0, *e, lf, 1.0, t->bx, t->by, t->b1, t->b2, t->b3, t->b4);
            }
        }
        for (std::size_t i = 0; i < l.No.size(); ++i) {
            const TEntJwwNo& no = l.No[i];
            if (other(i)) continue;
            switch (no.EntType) {
            case kJwwLine:
                if (const TEntJwwLine* e = At(l.Line, no.EntNo); e != nullptr && Shown(e->att, layers, LineAux(e->att))) {
                    if (t == nullptr)
                        GLDrawLine(doc_, dm, 0, *e);
                    else
                        GLDrawLine2(doc_, dm, 0, *e, lf, 1.0, t->bx, t->by, t->b1, t->b2, t->b3, t->b4);
                }
                break;
            case kJwwEnko:
                if (const TEntJwwEnko* e = At(l.Enko, no.EntNo); e != nullptr && Shown(e->att, layers, LineAux(e->att))) {
                    if (t == nullptr)
                        GLDrawEnko(doc_, dm, 0, *e);
                    else
                        GLDrawEnko2(doc_, dm, 0, *e, lf, 1.0, t->bx, t->by, t->b1, t->b2, t->b3, t->b4);
                }
                break;
            case kJwwTen:
                if (const TEntJwwTen* e = At(l.Ten, no.EntNo);
                    e != nullptr && (sw_.Kariten || e->bKariten != 1) && Shown(e->att, layers, PenAux(e->att))) {
                    if (t == nullptr)
                        GLDrawTen(doc_, dm, 0, *e);
                    else
                        GLDrawTen2(doc_, dm, 0, *e, lf, 1.0, t->bx, t->by, t->b1, t->b2, t->b3, t->b4);
                }
                break;
            case kJwwMoji:
                if (const TEntJwwMoji* e = At(l.Moji, no.EntNo); e != nullptr && !ImageStr(e->str) && !NoText(*e) &&
                                                                 Shown(e->att, layers, PenAux(e->att))) {
                    if (t == nullptr) {
                        GLDrawMoji(doc_, dm, 0, *e);
                    } else {
                        // A turned top-level text shows its own group's
                        // scale, as it does unturned.
                        if (top) CurScale = GroupScale(doc_, e->att.nGLayer);
                        GLDrawMoji2(doc_, dm, 0, *e, lf, 1.0, t->bx, t->by, t->b1, t->b2, t->b3, t->b4);
                    }
                }
                break;
            case kJwwSunpo:
                if (const TEntJwwSunpo* e = At(l.Sunpo, no.EntNo); e != nullptr && Shown(e->att, layers, false)) {
                    if (t == nullptr) {
                        GLDrawSunpo(doc_, dm, sw_.Hide, 0, *e);
                    } else {
                        if (top) CurScale = GroupScale(doc_, e->Moji.att.nGLayer);
                        GLDrawSunpo2(doc_, dm, sw_.Hide, 0, *e, lf, 1.0, t->bx, t->by, t->b1, t->b2, t->b3, t->b4);
                    }
                }
                break;
            default: break;  // deleted entries, inserts (nodes of their own), unknown kinds
            }
        }
    }

    const TJwDocCore& doc_;
    const TDrawSwitches& sw_;
    const TLayerPass& pass_;
    const bool turned_;
    const TXf turn_;
    const std::vector<std::int32_t>* layerOf_;
};

void DrawAll(const TJwDocCore& doc) {
    TDrawSwitches sw;
    if (!StartDrawing(true, true, true, sw)) return;
    const TLayerPass pass = VisiblePass();
    TJwWalk(doc, sw, pass, nullptr).Run();
}

// The layer number of each top-level entry's record, -1 for entries that
// draw nothing (deleted, inserts, unknown kinds, indexes outside their
// lists), so that the 256 passes of a layer-by-layer drawing walk a compact
// list instead of every record. Empty when memory runs out: the passes then
// read the records.
std::vector<std::int32_t> TopLayers(const TJwDocCore& doc) {
    std::vector<std::int32_t> out;
    try {
        out.reserve(doc.EntNo.size());
    } catch (const std::bad_alloc&) {
        return out;
    }
    for (const TEntJwwNo& no : doc.EntNo) {
        const TEntJwwAttr* a = nullptr;
        switch (no.EntType) {
        case kJwwLine: a = AttAt(doc.EntLine, no.EntNo); break;
        case kJwwEnko: a = AttAt(doc.EntEnko, no.EntNo); break;
        case kJwwTen: a = AttAt(doc.EntTen, no.EntNo); break;
        case kJwwMoji: a = AttAt(doc.EntMoji, no.EntNo); break;
        case kJwwSunpo: a = AttAt(doc.EntSunpo, no.EntNo); break;
        case kJwwSolid: a = AttAt(doc.EntSolid, no.EntNo); break;
        default: break;
        }
        out.push_back(a != nullptr ? LayerNo(*a) : -1);
    }
    return out;
}

void DrawAll1(const TJwDocCore& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3,
              const TXf* turn) {
    TDrawSwitches sw;
    if (!StartDrawing(false, flg2, flg3, sw)) return;
    const std::vector<std::int32_t> layers = dsporder != 0 ? TopLayers(doc) : std::vector<std::int32_t>();
    ForEachLayerPass(dsporder, lay1, lay2, flg1,
                     [&](const TLayerPass& p) { TJwWalk(doc, sw, p, turn, &layers).Run(); });
}

// The symbol's base point, turned with the figure.
void SymbolBasePoint(const TJwsData& doc, const double* rot) {
    double x = doc.Enthd.BasePoint_x;
    double y = doc.Enthd.BasePoint_y;
    if (rot != nullptr) {
        RotatePoint(x, y, (doc.myMinWx + doc.myMaxWx) / 2, (doc.myMinWy + doc.myMaxWy) / 2, *rot, x, y);
    }
    DrawBasePoint(x, y);
}

bool Ready() { return GraDrawCtx != nullptr && GraAtt != nullptr; }

}  // namespace

void GLDrawALL(const TJwwData& doc) { DrawAll(doc); }

void GLDrawALL1(const TJwwData& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3) {
    DrawAll1(doc, dsporder, lay1, lay2, flg1, flg2, flg3, nullptr);
}

void GLDrawALL3(const TJwwData& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3,
                double rot) {
    const TXf turn = Turn(rot, 0, 0);
    DrawAll1(doc, dsporder, lay1, lay2, flg1, flg2, flg3, &turn);
}

void GLDrawALL(const TJwsData& doc) {
    if (!Ready()) return;
    DrawAll(doc);
    SymbolBasePoint(doc, nullptr);
}

void GLDrawALL1(const TJwsData& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3) {
    if (!Ready()) return;
    DrawAll1(doc, dsporder, lay1, lay2, flg1, flg2, flg3, nullptr);
    SymbolBasePoint(doc, nullptr);
}

void GLDrawALL3(const TJwsData& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3,
                double rot) {
    if (!Ready()) return;
    const double cx = (doc.myMinWx + doc.myMaxWx) / 2;
    const double cy = (doc.myMinWy + doc.myMaxWy) / 2;
    const TXf turn = Turn(rot, cx, cy);
    DrawAll1(doc, dsporder, lay1, lay2, flg1, flg2, flg3, &turn);
    SymbolBasePoint(doc, &rot);
}
