#pragma once

#include "common/BlockTransform.h"
#include "jww/JwDocCore.h"

#include <cstdint>
#include <string>

// What the per-entity drawing operations share: the layer number and pens
// of a record, the text style bits, the scale of a layer group and the
// block transform as the engine and the foundation take it.

struct TGraContext;

namespace gl_detail {

// nGLayer * 16 + nLayer; fields beyond 15 give a number past the 256 layers,
// which the drawing attributes show in state 1.
int LayerNo(const TEntJwwAttr& a);
// The pen of a line, arc or point: nPenWidth hundredths, or the pen's own
// width when it is 0.
void SetFigurePen(TGraContext* ctx, const TEntJwwAttr& a, std::uint32_t dcol);
// The 1-pixel pen of texts, image frames and solids of a pen colour other
// than 10.
void SetThinPen(TGraContext* ctx, const TEntJwwAttr& a, std::uint32_t dcol);
// 3 bold and italic from 30000, 1 bold from 20000, 2 italic from 10000.
int MojiStyleBits(std::uint32_t nMojiShu);
// The adScale of layer group g, 1 for a group the document does not have.
double GroupScale(const TJwDocCore& doc, std::uint16_t g);
// "^@BM" with a comma: the picture of an image text.
bool IsImageText(const std::u16string& s);
// The transform of a block-tree node; the divisor is 1 for a node whose
// entities keep their layers.
TBlockTrans NodeTrans(double bx, double by, double b1, double b2, double b3, double b4);
inline double NodeDivisor(bool lf, double sc) { return lf ? 1.0 : sc; }

// A text record's font and sizes as drawn: absolute sizes, and for
// vertical writing height and width exchanged and "@" before the font.
struct TMojiLook {
    std::u16string Font;
    double H = 0;
    double W = 0;
    int Style = 0;
};
TMojiLook MojiLook(const TEntJwwMoji& e);

}  // namespace gl_detail
