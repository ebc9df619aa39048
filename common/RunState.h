#pragma once

#include "common/FloatShapes.h"
#include "common/GraAttribute.h"
#include "common/SharedRecords.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Run-wide values of the sub-program: one instance per process, read by every
// part without being handed them. They start empty, zero or false; the
// conversion's start-up puts the values below in place before anything else
// runs (the helpers at the end of this file), and ResetRunState puts the
// process-start state back for tests.

// Program, file and text values.
inline std::filesystem::path ExeFolder;   // the program's folder, ending in a separator
inline std::u16string AppTitle;
inline std::filesystem::path WorkFolder;  // nothing assigns it
inline std::filesystem::path JwFileName;  // the Jw_cad file last read
inline std::u16string JwMemo;             // JwMemo1 + U+3000 + JwMemo2, or JwMemo1 alone
inline std::u16string JwMemo1;
inline std::u16string JwMemo2;
inline std::u16string JwDrawTime;         // hours + " : " + two-digit minutes
inline std::filesystem::path RefFileName; // the "%%" reference file
inline std::filesystem::path DatFileName; // the main program's settings file

// Scales, view and date.
inline double CurScale = 0;
inline double PrtScale = 0;
inline double JwFileDate = 0; // local date-time, days since 1899-12-30
inline double ViewOrgX = 0;
inline double ViewOrgY = 0;
inline double ViewScale = 0;
inline double ScreenWidth = 0;
inline double ScreenHeight = 0;
inline double ViewWidth = 0;
inline double ViewHeight = 0;

// Extents, paper and frame (millimetres).
inline double ZahyoMinX = 0;
inline double ZahyoMinY = 0;
inline double ZahyoMaxX = 0;
inline double ZahyoMaxY = 0;
inline double PaperWidth = 0;
inline double PaperHeight = 0;
inline double WakuWidth = 0;
inline double WakuHeight = 0;

// Options of the DXF export; nothing sets them.
inline int DxfLayerNameType = 0;
inline int DxfSpaceMode = 0;
inline int DxfBaseGroup = 0;
inline int DxfMaxGroup = 0;
inline int DxfTenType = 0;
inline double DxfTenRadius = 0;
inline bool DxfMojiExp1 = false;
inline bool DxfMojiExp2 = false;
inline bool DxfPolyJoin = false;
inline int DxfMojiStyle = 0;
inline bool DxfDimGroup = false;

// Drawing set-up.
inline int BackColorNo = 0;   // 0 white, 1 black
inline int ColorSetMode = 0;  // 1 screen, 2 print, else none
inline int LtypeSetMode = 0;  // 1 screen, 2 print, else none
inline int PenWidthMode = 0;
inline double LtypeDotUnit = 0;
inline int JwcColorDef = 0;
inline int JwsColorDef = 0;
inline int JwcLtypeDef = 0;
inline int JwsLtypeDef = 0;

// The one drawing-attribute object.
inline std::unique_ptr<TgraAttribute> GraAtt;

// "%%" text substitutions: s1 a key beginning "%%", s2 its replacement.
inline std::vector<TStr2List> UserMojiList;
// The number of substitutions is the list's size, so emptying the list can
// leave no stale count behind.
inline int UserMojiN() { return static_cast<int>(UserMojiList.size()); }

// The drawing engine's buffers.
inline std::vector<TDPoint> PolyLineBuf;
inline std::vector<TPointF> PolygonBuf;

// Start-up values of the drawing unit. The two defaults hold 1 from the
// start, not only after GraInit, so that a check can never put an invalid
// number in place of an invalid one.
inline int DefPenNo = 1;    // read as its low 16 bits
inline int DefPenLtype = 1; // read as its low 8 bits
inline int UserMojiSw = 0;  // only 1 turns UserMojiReplace on

// DefPenNo 1, DefPenLtype 1, UserMojiSw 0, and no substitutions.
void GraInit();

// Keeps pens 1-10 and 101-356 (10: a solid with its own colour; 101-356:
// SXF colours 1-256); any other pen becomes DefPenNo.
void CheckPenNo(std::uint16_t& pen);
// Checks pen as CheckPenNo does, then keeps line types 1-9, 11-19 and 31-62;
// any other becomes DefPenLtype.
void CheckPenLtype(std::uint16_t& pen, std::uint8_t& ltype);

// With UserMojiSw 1, a text that begins "%%" and equals a key exactly is
// replaced by the first such key's replacement.
void UserMojiReplace(std::u16string& s);

// Put the default colours and widths (under JwcColorDef / JwsColorDef) or
// the default line types (under JwcLtypeDef / JwsLtypeDef) back into GraAtt
// after a JWC, JWK or JWS file has been opened. Nothing happens without GraAtt.
void JwcDefaultColorSet();
void JwsDefaultColorSet();
void JwcDefaultLtypeSet();
void JwsDefaultLtypeSet();

// The start-up, in the order the conversion's start-up calls these (the
// settings reader, the documents and the reference file come in between):
// AppTitle and ExeFolder.
void SetStartupProgramValues();
// BackColorNo 0, ColorSetMode 2, LtypeSetMode 2, LtypeDotUnit 0.035,
// PenWidthMode 0, the four default flags 1.
void SetStartupDrawingValues();
// Creates GraAtt and sets it up for display with BackColorNo.
void CreateGraAtt();
// The file values and RefFileName emptied, the scales 1.0, the file date now.
void SetStartupFileValues();
// View, extents (0, 0)-(400, 400), paper 400 x 400, and the file values
// once more.
void SetStartupViewValues();
// The end of the run: no substitutions and no GraAtt.
void ReleaseRunState();
// Every value back to its process-start state (the pen defaults 1).
void ResetRunState();

// The title the sub-program gives itself.
inline constexpr char16_t kAppTitle[] = u"[Brevanton]ＤＸＦファイルをＪＷＷファイルに変換 by Quorva Co.";
