#pragma once

#include "draw/GraContext.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The steps by which GraDrawMoji turns a text entity into what it draws,
// each in a file of its own: the end marks and widened dates that change
// the spacing, the text variables, and the layout of "^" control codes.

// Code units of the character at i: 2 for a surrogate pair, else 1 (0 at or
// past the end).
inline std::size_t GraMojiUnitsAt(const std::u16string& s, std::size_t i) {
    if (i >= s.size()) return 0;
    const char16_t c = s[i];
    return c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF ? 2 : 1;
}

// Width units of every character but the last: 1 half-width, 0 a control
// character, 2 any other (a surrogate pair included).
int GraMojiUnitsButLast(const std::u16string& s);

// The end marks: a last "･" (half a cell), any run of "・" and a closing
// "^1" … "^9" are removed, and the spacing (for "^n" also the width) is set
// so that the text keeps the length the marks stood for.
void GraMojiEndMarks(std::u16string& text, double& w, double& sp);

// A widened date code ("&j3"): when the text is one of the ten date codes
// followed by 1 to 6 characters, it is cut to the code and the number of
// half cells (1 … 9, else 0) is returned; 0 and the text as it was otherwise.
int GraMojiWidenedDate(std::u16string& text);

// Spreads value over n more half cells: the gaps between its characters
// grow. A value of one character has no gaps and keeps sp.
void GraMojiWiden(const std::u16string& value, int n, double w, double& sp);

// What the variable table makes of a text.
enum class TGraMojiCode {
    None,  // no code: the text stays and may hold control codes
    Value, // a code, replaced by its value
    Kept,  // a code whose value cannot be given: the text stays, drawn as it is
};

// Compares text as a whole with the drawing's text variables and gives the
// value of the first that matches, from the opened file's globals, the
// layer group's scale and the context's clock and locale names.
TGraMojiCode GraMojiVariable(const TGraContext& ctx, const std::u16string& text, std::u16string& value);

// Draws a text holding "^" control codes as pieces from (x, y) along angle a
// (radians): superscripts, subscripts, characters set over the previous one,
// style, colour and font changes. fillColour is the canvas fill colour to
// which "^%" goes back. 0 when a piece was drawn, else 1.
int GraDrawMojiPieces(TGraContext* ctx, int style, const std::u16string& font, double x, double y, double a,
                      double h, double w, double sp, const std::u16string& text, std::uint32_t fillColour);
