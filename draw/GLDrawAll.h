#pragma once

// Painting whole documents: what is drawn, in which order and under which
// transform, for the drawing and symbol (TJwwData, TJwsData) and for the
// older drawing and symbol (TJwcData, TJwkData). The per-entity drawing of
// the first two is GLDraw.h; the older records have their five operations
// here. Everything goes to GraDrawCtx under GraAtt; without either nothing
// is drawn. Documents are only read, and nothing is copied: each pass walks
// the lists and the block tree as they stand.
//
// GLDrawALL draws every entity whose layer is not hidden, auxiliary ones
// (pen colour or line type 9) only while GraAtt shows them.
//
// GLDrawALL1 draws a choice of layers. dsporder 0: one pass in the
// document's own order over group lay1 and layer lay2 (a negative value
// means all); any other value: one pass per layer, groups lay1 (-1 all) and
// layers lay2 (-1 all) ascending, dsporder 2 numbering them from 255 down.
// flg1 leaves hidden layers out (else they are drawn, in the background
// colour); flg2 lets GraAtt hide auxiliary entities; flg3 draws temporary
// points (the older drawing: its virtual points).
//
// GLDrawALL3 is GLDrawALL1 with every entity turned by rot radians about the
// origin (drawing) or the centre of the extents (symbol).
//
// The symbols add their base point as a red circle of 5 pixels when GraAtt
// shows it.

#include <cstdint>

#include "jwother/JwcData.h"
#include "jwother/JwkData.h"
#include "jwother/JwsData.h"
#include "jww/JwwData.h"

void GLDrawALL(const TJwwData& doc);
void GLDrawALL1(const TJwwData& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3);
void GLDrawALL3(const TJwwData& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3,
                double rot);

void GLDrawALL(const TJwsData& doc);
void GLDrawALL1(const TJwsData& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3);
void GLDrawALL3(const TJwsData& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3,
                double rot);

void GLDrawALL(const TJwcData& doc);
void GLDrawALL1(const TJwcData& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3);
void GLDrawALL(const TJwkData& doc);
// flg3 means nothing to a symbol without virtual points.
void GLDrawALL1(const TJwkData& doc, int dsporder, int lay1, int lay2, bool flg1, bool flg2, bool flg3);

// One record of the older documents. The drawing's coordinates are drawn as
// held; the symbol's, radii included, divided by its scale (one that is not
// a usable number counts as 1). dcol: an override colour (ARGB), 0 none.
void GLDrawLine(const TJwcData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcLine& e);
void GLDrawLine(const TJwkData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcLine& e);
// The sweep et - st is brought into 0-360 degrees; a sweep of 0 or 360 is
// the whole figure. Angles that are not finite draw nothing.
void GLDrawArc(const TJwcData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcArc2& e);
void GLDrawArc(const TJwkData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcArc2& e);
// The text kind no gives pen, sizes and spacing (0.1 mm); a kind the
// document does not have draws nothing.
void GLDrawMoji(const TJwcData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcMoji2& e);
void GLDrawMoji(const TJwkData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcMoji2& e);
void GLDrawTen(const TJwcData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcTen& e);
void GLDrawTen(const TJwkData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcTen& e);
// A virtual point: the small circle of a temporary point in pen colour 2.
void GLDrawVten(const TJwcData& doc, bool dispmode, std::uint32_t dcol, const TEntJwcVten& e);
