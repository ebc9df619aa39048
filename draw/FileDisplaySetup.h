#pragma once

// Brings the drawing attributes (GraAtt) into line with a Jw_cad file just
// read, so that a whole-document drawing shows it with its own pens, line
// types and layer states.  The opening operations call these once after a
// read; nothing in the conversion does.  Without GraAtt each does nothing.

class TJwwData;
class TJwsData;
class TJwcData;
class TJwkData;

// Pens 1-8 and 101-356 (colour, width, point radius) from the drawing's
// screen or print pens under ColorSetMode 1 or 2, and the background
// (BackColorNo) judged from pen 0 under any positive mode.  Nothing happens
// when the drawing has no pens.
void FileColorSet(const TJwwData& d);

// Line-type slots 0-49 (elements, amplitude, pitch) from the drawing's line
// types under LtypeSetMode 1 (screen pitches) or 2 (print pitches).
void FileLtypeSet(const TJwwData& d);

// The 256 layers: state, display scale 1 / group scale, and (drawing and old
// drawing only) the group and layer names.  A scale that is not finite, not
// above 0 or has no finite inverse shows at display scale 1.
void SetGAttLayer(const TJwwData& d);
void SetGAttLayer(const TJwsData& d);
void SetGAttLayer(const TJwcData& d);
void SetGAttLayer(const TJwkData& d);

// 1 / scale, or 1 where that is no usable display scale.
double DisplayScaleOf(double scale);
