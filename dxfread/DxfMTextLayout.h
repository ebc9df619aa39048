#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "dxfread/DxfWorkRecords.h"

namespace LoadUnit {

// Layout of a decoded MTEXT (DecodeMTextStr) into single-line text runs and
// decoration strokes, since Jw_cad has only single-line texts. Coordinates
// are the MTEXT's own: x to the right from the left edge of the box, y
// upwards from its top. The model's MTextToDText1 and MTextToDText2 run these
// on its MTextStr, wText and wTxLine.

// The length of a laid-out line text with character width w and spacing d:
// as GetMojiLen, except that a raised or lowered character ("^u" or "^d"
// and the character) measures w / 2 as one half-width character.
double MojiLen2(double w, double d, const std::u16string& s);

// The plain layout: one run per line, every character of height h, format
// codes ignored, lines broken where the next word or full-width character
// would pass the box width w (DxfMTextWrap.h), line pitch h * l * 5 / 3,
// stacked fractions written inline with "^u" and "^d". wText is replaced.
// rw = w; rh = the laid-out height.
void MTextToDText1(const TDxfMTextStrField& str, std::vector<TDXFMTextWorkField>& wText, double w, double h,
                   double l, int co, const std::u16string& fo, double& rw, double& rh);

// Longest font name of a "\f" or "\F" code that the formatted layout
// keeps; Windows' own limit is 31 characters.
inline constexpr std::size_t kMTextMaxFontName = 255;

// The format in force at a segment of the formatted layout: read from its
// codes in the order met, starting from the caller's colour and font, the
// height h as height and width, no spacing, bold, italic or stack
// alignment.
struct TMTextFormatState {
    int co = 0;
    std::size_t font = 0;  // in the layout's list of fonts; 0 the caller's
    double ht = 0;         // character height
    double wd = 0;         // character width
    double sp = 0;         // extra spacing between characters
    int sa = 0;            // stack alignment: 0 bottom, 1 centre, 2 top

    int Bold() const;
    int Italic() const;
    // The state after one more code; a font code adds its font to fonts.
    TMTextFormatState After(const std::u16string& code, std::vector<std::u16string>& fonts) const;

private:
    bool fontMet = false;
    bool b0 = false, b1 = false, i0 = false, i1 = false, q = false;  // found since the last font code
    int boBefore = 0, itBefore = 0;                                   // bold and italic before it
};

// The formatted layout: each segment's colour, font, bold and italic flags,
// height, width, tracking, obliquing and stack alignment apply; lines break
// by the rule of the plain layout (DxfMTextWrap.h); lines are aligned left,
// centred or right; overline, strike-through and underline become strokes.
class TMTextLayout {
public:
    TMTextLayout(const TDxfMTextStrField& str, std::vector<TDXFMTextWorkField>& wText,
                 std::vector<TDXFMTextLineField>& wTxLine)
        : str_(str), wText_(wText), wTxLine_(wTxLine) {}

    // ls 1: line spacing at least the tallest character (else exact);
    // al: 0 left, 1 centre, 2 right. wText and wTxLine are replaced.
    void MTextToDText2(double w, double h, double l, int ls, int al, int co, const std::u16string& fo, double& rw,
                       double& rh);

    // The width of the word that starts at character nj of segment ni (from
    // 0), read with each segment's own width and tracking; it ends at a
    // blank, a line break, a full-width character or a stack (ForEachWordChar).
    // 0 past the last segment.
    double CheckMTextWordrap(int ni, int nj, double h) const;

    // Places the character ts at (tx, ty) with the given colour, bold,
    // italic, height, width, spacing and font; mn is its position for the
    // decoration ranges, wTxLnStart the first stroke of the current line.
    void MTextToDText2sub1(int wTxLnStart, int mn, int tc, int tb, int ti, double tx, double ty, double th,
                           double tw, double td, const std::u16string& tf, const std::u16string& ts);
    // Finishes the line whose runs and strokes start at wTextStart and
    // wTxLnStart: moves it down by its advance, which it returns, and aligns
    // it; both starts then move past the line.
    double MTextToDText2sub2(int& wTextStart, int& wTxLnStart, double w, double h, double l, int ls, int al);
    // Places a stacked fraction of kind ta (0 tolerance, 1 horizontal bar,
    // 2 diagonal slash) with upper part ts1 and lower part ts2, aligned by ts
    // (0 bottom, 1 centre, 2 top) against characters of height tp.
    void MTextToDText2sub3(int mn, int tc, int tb, int ti, int ts, int ta, double tx, double ty, double tp, double th,
                           double tw, double td, const std::u16string& tf, const std::u16string& ts1,
                           const std::u16string& ts2);

private:
    // The states of all codes (ReadFormats in the source) for the height h.
    void ReadFormats(double h, int co, const std::u16string& fo);
    const TMTextFormatState& FormatOf(std::size_t ni) const;
    // from plus the advances of the word at character nj of segment ni,
    // added one by one as placing them would: a line that a width was
    // measured for holds it to the last bit.
    double WordEnd(std::size_t ni, std::size_t nj, double from) const;

    const TDxfMTextStrField& str_;
    std::vector<TDXFMTextWorkField>& wText_;
    std::vector<TDXFMTextLineField>& wTxLine_;
    std::vector<TMTextFormatState> states_;  // empty until read
    std::vector<std::u16string> fonts_;
    double statesH_ = 0;
    // The strokes that the last placed character drew or extended: the only
    // ones the next character can extend, since each one advances the pen.
    std::vector<std::size_t> lastStrokes_;
    // The run that the next character may extend; -1 after a line end or a
    // stack, whose runs sit elsewhere.
    int openRun_ = -1;
    // Lines finished so far: the first one is placed by its tallest
    // character, the others at the line pitch.
    int linesDone_ = 0;
};

}  // namespace LoadUnit
