#pragma once

#include "jww/JwDocCore.h"

#include <cstdint>
#include <string>

// Drawing one entity record of a Jw_cad drawing or symbol: the record's
// attributes choose the pen, its kind the engine operation, with or without
// line-type dashes, directly or under a block transform. Written once over
// the document core, so the drawing and the symbol share every line; the
// document supplies only its layer groups (the scale that texts show) and
// its bound-image folder. Everything is drawn through GraDrawCtx; nothing
// is drawn without it.
//
// dispmode: lines and arcs in their line types and images as pictures, else
// continuous lines and image frames. dcol: an override colour (ARGB), 0 for
// none. The layer handed to the engine is nGLayer * 16 + nLayer.
//
// The operations ending in 2 (and GLDrawMoji3) draw under a block transform:
// (x, y) -> ((b1 x + b2 y + bx) / sc, (b3 x + b4 y + by) / sc). lf: the
// block's entities keep their own layers; the divisor is then 1 whatever sc
// says, and texts show their own layer group's scale.

void GLDrawLine(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwLine& e);
void GLDrawEnko(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwEnko& e);
void GLDrawTen(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwTen& e);
// An image text ("^@BM" name "," numbers) is not drawn here: see GLDrawImage.
void GLDrawMoji(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwMoji& e);
// hojof leaves out the auxiliary parts: lines of line type or pen colour 9,
// points and the text of pen colour 9. The reference points are never drawn.
void GLDrawSunpo(const TJwDocCore& doc, bool dispmode, bool hojof, std::uint32_t dcol, const TEntJwwSunpo& e);
// Pen colour 10 paints the solid's own colour, which single-colour mode
// replaces even over an override colour.
void GLDrawSolid(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwSolid& e);
// The picture of an image text; "%temp%" at the start of its file name
// stands for the document's bound-image folder.
void GLDrawImage(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwMoji& e);

void GLDrawLine2(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwLine& e, bool lf,
                 double sc, double bx, double by, double b1, double b2, double b3, double b4);
void GLDrawEnko2(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwEnko& e, bool lf,
                 double sc, double bx, double by, double b1, double b2, double b3, double b4);
void GLDrawTen2(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwTen& e, bool lf,
                double sc, double bx, double by, double b1, double b2, double b3, double b4);
void GLDrawMoji2(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwMoji& e, bool lf,
                 double sc, double bx, double by, double b1, double b2, double b3, double b4);
// A dimension's value text e drawn as sm, centred anew on sm's width.
void GLDrawMoji3(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const std::u16string& sm,
                 const TEntJwwMoji& e, bool lf, double sc, double bx, double by, double b1, double b2,
                 double b3, double b4);
// A transform that turns or scales gives a text that shows the measured
// value (flag 2 of its pen width) the value of the transformed line.
void GLDrawSunpo2(const TJwDocCore& doc, bool dispmode, bool hojof, std::uint32_t dcol, const TEntJwwSunpo& e,
                  bool lf, double sc, double bx, double by, double b1, double b2, double b3, double b4);
void GLDrawSolid2(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwSolid& e, bool lf,
                  double sc, double bx, double by, double b1, double b2, double b3, double b4);
void GLDrawImage2(const TJwDocCore& doc, bool dispmode, std::uint32_t dcol, const TEntJwwMoji& e, bool lf,
                  double sc, double bx, double by, double b1, double b2, double b3, double b4);
