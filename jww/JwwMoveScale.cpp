#include "jww/JwwMoveScale.h"

namespace {

// Solid styles from this value on hold a circular solid: centre in the first
// point, radius and flatness in the second, tilt, start, sweep and a kind
// value in the rest.
constexpr uint8_t kFirstCircularStyle = 101;
// Ring solids keep their inner radius in the kind value.
constexpr uint8_t kRingStyle = 105;
constexpr uint8_t kRingStyle2 = 106;

// Walks every position and every length of the main lists and of the block
// tree.  `pos` gets each stored (x, y) pair, `len` each stored length.
template <class Pos, class Len>
void TransformEntities(TJwDocCore& doc, Pos pos, Len len) {
    for (TEntJwwLine& e : doc.EntLine) {
        pos(e.start_x, e.start_y);
        pos(e.end_x, e.end_y);
    }
    for (TEntJwwEnko& e : doc.EntEnko) {
        pos(e.start_x, e.start_y);
        len(e.dHankei);
    }
    for (TEntJwwTen& e : doc.EntTen) {
        pos(e.start_x, e.start_y);
        len(e.dBairitsu);
    }
    for (TEntJwwMoji& e : doc.EntMoji) {
        pos(e.start_x, e.start_y);
        pos(e.end_x, e.end_y);
    }
    for (TEntJwwSunpo& e : doc.EntSunpo) {
        pos(e.Sen.start_x, e.Sen.start_y);
        pos(e.Sen.end_x, e.Sen.end_y);
        pos(e.Moji.start_x, e.Moji.start_y);
        pos(e.Moji.end_x, e.Moji.end_y);
        // A plain dimension keeps its unused parts zeroed.
        if (e.bSxfMode == 0) continue;
        for (TEntJwwLine* h : {&e.Ho1, &e.Ho2}) {
            pos(h->start_x, h->start_y);
            pos(h->end_x, h->end_y);
        }
        for (TEntJwwTen* t : {&e.Te1, &e.Te2, &e.Kt1, &e.Kt2}) {
            pos(t->start_x, t->start_y);
            len(t->dBairitsu);
        }
    }
    for (TEntJwwSolid& e : doc.EntSolid) {
        const uint8_t style = e.att.nPenStyle;
        if (style < kFirstCircularStyle) {
            pos(e.start_x, e.start_y);
            pos(e.end_x, e.end_y);
            pos(e.DPoint2_x, e.DPoint2_y);
            pos(e.DPoint3_x, e.DPoint3_y);
            continue;
        }
        pos(e.start_x, e.start_y);
        len(e.end_x);
        // The inner radius of a ring has to shrink and grow with the outer
        // one, or a scaled ring changes its proportions.
        if (style == kRingStyle || style == kRingStyle2) len(e.DPoint3_y);
    }
    for (TEntJwwBlock& e : doc.EntBlock) {
        pos(e.DPKijunTen_x, e.DPKijunTen_y);
        len(e.dBairitsuX);
        len(e.dBairitsuY);
    }
    // Every node's matrix is its top-level insert's matrix times the nested
    // ones, so scaling the inserts' factors scales each node's matrix alike.
    for (TEntJwwBlockTree& n : doc.EntBlockTree) {
        pos(n.x, n.y);
        len(n.r1);
        len(n.r2);
        len(n.r3);
        len(n.r4);
    }
}

}  // namespace

void MoveDocEntities(TJwDocCore& doc, double dx, double dy) {
    TransformEntities(
        doc,
        [dx, dy](double& x, double& y) {
            x += dx;
            y += dy;
        },
        [](double&) {});
}

void ScaleDocEntities(TJwDocCore& doc, double cx, double cy, double sc) {
    TransformEntities(
        doc,
        [cx, cy, sc](double& x, double& y) {
            x = (x - cx) * sc + cx;
            y = (y - cy) * sc + cy;
        },
        [sc](double& v) { v *= sc; });
}

void TJwDocCore::MoveEntALL(double dx, double dy) { MoveDocEntities(*this, dx, dy); }

void TJwDocCore::ScaleEntALL(double cx, double cy, double sc) { ScaleDocEntities(*this, cx, cy, sc); }
