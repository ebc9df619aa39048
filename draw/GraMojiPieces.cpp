// The "^" control codes of drawn texts, laid out into pieces: a pen point
// walks along the text; plain characters gather into a run that is drawn
// when a code ends it, and a code changes what the following pieces look
// like (style, colour, font) or where the next character goes (raised,
// lowered, set over the previous one). A code that is not complete, or not
// known, is drawn as its characters.
#include "draw/GraMojiSteps.h"

#include "common/Encoding.h"
#include "common/NumberText.h"
#include "common/RunState.h"
#include "common/TextWidth.h"
#include "draw/GraText.h"

#include <cmath>
#include <numbers>

namespace {

// Walks a text once, character by character, and draws it in pieces. Run sends each "^" to Caret
// and other characters to Half or Full by their width. Caret notes what a code asks for, then
// Flush draws the run gathered so far with the old looks, moves the pen past it and only then
// applies the change. Half and Full add a plain character to the run, or place one by itself when
// a mode is set and then clear the mode. Pen, looks and piece count live in the object, so it
// serves one text.
constexpr char16_t kFixedFont[] = u"ＭＳ ゴシック";

// The values are the code letters themselves, because Caret casts the letter straight to a mode.
enum class TMode : char16_t { None = 0, Up = u'u', Down = u'd', Over = u'o', Centre = u'c', Back = u'n',
                              Bold = u'b', Heavy = u'B', Small = u'w' };

enum class TFontChange { None, ColourBack, Fixed, Own };

class TLayout {
public:
    // (dx_, dy_) is the unit vector along the text and (nx_, ny_) the one a quarter turn on, so
    // every offset follows the text's angle. font_ is a reference, so the caller's string must
    // outlive the layout.
    TLayout(TGraContext* ctx, int style, const std::u16string& font, double x, double y, double a, double h,
            double w, double sp, std::uint32_t fillColour)
        : ctx_(ctx), style_(style), font_(font), h_(h), w_(w), sp_(sp), fill_(fillColour), px_(x), py_(y),
          dx_(std::cos(a)), dy_(std::sin(a)), nx_(std::cos(a + kHalfPi)), ny_(std::sin(a + kHalfPi)), a_(a),
          s_(style), next_(style), fn_(font) {}

    int Run(const std::u16string& t) {
        std::size_t i = 0;
        while (i < t.size()) {
            const std::size_t n = GraMojiUnitsAt(t, i);
            if (n == 1 && t[i] == u'^') {
                i = Caret(t, i);
                continue;
            }
            const std::u16string c = t.substr(i, n);
            i += n;
            if (n == 1 && IsHankaku(c[0])) {
                i = Half(t, i, c);
            } else {
                Full(c);
            }
        }
        // The pen need not move after the last run, as nothing follows it.
        if (!run_.empty()) Piece(px_, py_, h_, w_, sp_, run_);
        return pieces_ > 0 ? 0 : 1;
    }

private:
    static constexpr double kHalfPi = std::numbers::pi / 2;

    void Piece(double x, double y, double h, double w, double sp, const std::u16string& s) {
        // Only a piece that was really drawn counts towards Run's result.
        if (GraDrawMojiLine(ctx_, s_, fn_, x, y, a_, h, w, sp, s) == 0) ++pieces_;
    }
    void Move(double along) {
        px_ += along * dx_;
        py_ += along * dy_;
    }
    // P + back × d + up × n.
    void At(double back, double up, double& x, double& y) const {
        x = px_ - back * dx_ + up * nx_;
        y = py_ - back * dy_ + up * ny_;
    }
    // The distance back to the previous character's cell.
    double D() const { return u_ * sp_ / 2 + u_ * w_ / 4; }

    // Fill and stroke change together, and the context's stroke is kept equal to the canvas's; its
    // other settings stay.
    void SetColour(std::uint32_t colour) {
        ctx_->Canvas->SetFill({colour});
        TGraStroke s = ctx_->Stroke;
        s.Color = colour;
        ctx_->Canvas->SetStroke(s);
        ctx_->Stroke = s;
    }

    // Draws the run in the style, colour and font so far, then lets the
    // changes that the code asked for take effect.
    void Flush() {
        if (!run_.empty()) {
            Piece(px_, py_, h_, w_, sp_, run_);
            // One byte is half a cell: with w 4 and sp 1, two half-width characters or one
            // full-width one move the pen by 5.
            Move(SjisByteLen(run_) * (w_ + sp_) / 2);
            run_.clear();
        }
        // This must come after the run is drawn, or the text before a code would take on the look
        // meant for the text after it.
        s_ = next_;
        if (colour_ != 0) {
            // Without GraAtt the colour stays as it is, but the request is still used up.
            if (GraAtt) SetColour(GraAtt->GetAttrColcol(colour_));
            colour_ = 0;
        }
        switch (change_) {
        case TFontChange::ColourBack: SetColour(fill_); break;
        case TFontChange::Fixed: fn_ = kFixedFont; break;
        case TFontChange::Own: fn_ = font_; break;
        case TFontChange::None: break;
        }
        change_ = TFontChange::None;
    }

    void Full(const std::u16string& c) {
        // The height's sign goes on to the drawing call, while the raise uses its size, so a
        // negative height does not turn a superscript downwards.
        const double H = std::fabs(h_);
        double x = 0, y = 0;
        switch (mode_) {
        case TMode::None: run_ += c; break;
        case TMode::Small:
            // The small pair is for half-width characters only; before a full-width one the code
            // is drawn as it was typed.
            run_ += u"^w";
            run_ += c;
            break;
        case TMode::Up:
            At(0, H / 2, x, y);
            Piece(x, y, h_ / 2, w_ / 2, sp_, c);
            Move((w_ + sp_) / 2);
            break;
        case TMode::Down:
            Piece(px_, py_, h_ / 2, w_ / 2, sp_, c);
            Move((w_ + sp_) / 2);
            break;
        case TMode::Centre:
            At(0, H / 4, x, y);
            Piece(x, y, h_ / 2, w_ / 2, sp_, c);
            Move((w_ + sp_) / 2);
            break;
        case TMode::Over:
            // From here on the character is set over the previous one and the pen stays, so the
            // text after it goes on as if it were not there.
            At(D() + w_ / 4, H / 4, x, y);
            Piece(x, y, h_ / 2, w_ / 2, sp_, c);
            break;
        case TMode::Back:
            At(D() + w_ / 2, 0, x, y);
            Piece(x, y, h_, w_, sp_, c);
            break;
        case TMode::Bold:
            // Stops w / 4 short of the previous full-width character's start, so the two overlap
            // slightly shifted; "^B" stops w / 5 short.
            At(D() + 0.25 * w_, 0, x, y);
            Piece(x, y, h_, w_, sp_, c);
            break;
        case TMode::Heavy:
            At(D() + 0.3 * w_, 0, x, y);
            Piece(x, y, h_, w_, sp_, c);
            break;
        }
        mode_ = TMode::None;
        u_ = 2;
    }

    // A half-width character other than "^"; i is the position after it.
    std::size_t Half(const std::u16string& t, std::size_t i, std::u16string c) {
        const double H = std::fabs(h_);
        double x = 0, y = 0;
        switch (mode_) {
        case TMode::None: run_ += c; break;
        case TMode::Up:
            At(0, H / 2, x, y);
            // Only the height is halved: at width w a half-width character already fills w / 2,
            // the room that Full gives its half-size one.
            Piece(x, y, h_ / 2, w_, sp_, c);
            Move((w_ + sp_) / 2);
            break;
        case TMode::Down:
            Piece(px_, py_, h_ / 2, w_, sp_, c);
            Move((w_ + sp_) / 2);
            break;
        case TMode::Centre:
            At(0, H / 4, x, y);
            Piece(x, y, h_ / 2, w_, sp_, c);
            Move((w_ + sp_) / 2);
            break;
        case TMode::Over:
            At(D() + w_ / 8, H / 4, x, y);
            Piece(x, y, h_ / 2, w_ / 2, sp_, c);
            break;
        case TMode::Back:
            At(D() + w_ / 4, 0, x, y);
            Piece(x, y, h_, w_, sp_, c);
            break;
        case TMode::Bold:
            At(D() + 0.125 * w_, 0, x, y);
            Piece(x, y, h_, w_, sp_, c);
            break;
        case TMode::Heavy:
            At(D() + 0.15 * w_, 0, x, y);
            Piece(x, y, h_, w_, sp_, c);
            break;
        case TMode::Small: {
            // Two half-width characters share one small cell.
            if (GraMojiUnitsAt(t, i) == 1 && IsHankaku(t[i])) c += t[i++];
            const double k = static_cast<double>(c.size());
            At(D() + k * w_ / 8, H / 4, x, y);
            Piece(x, y, h_ / 2, w_ / 2, 0, c);
            break;
        }
        }
        mode_ = TMode::None;
        u_ = 1;
        return i;
    }

    // "^" at i; the position after what it took.
    std::size_t Caret(const std::u16string& t, std::size_t i) {
        const std::size_t xi = i + 1;
        if (xi >= t.size()) {
            run_ += u'^';
            return xi;
        }
        const std::size_t xn = GraMojiUnitsAt(t, xi);
        const std::u16string x = t.substr(xi, xn);
        std::size_t next = xi + xn;
        // Adds to the run without a flush, so characters drawn as typed stay in one piece with
        // their neighbours.
        const auto literal = [&] {
            run_ += u'^';
            run_ += x;
            u_ = 1;
        };
        // After "^*" codes are off and only "^^" turns them on again; while they are on, "^^" is
        // drawn as typed.
        if (!active_) {
            if (x == u"^") {
                Flush();
                active_ = true;
            } else {
                literal();
            }
            return next;
        }
        // A surrogate pair becomes 0, which matches no code and so is drawn as its characters.
        const char16_t c = xn == 1 ? x[0] : 0;
        switch (c) {
        // Styles add up bit by bit until "^#" or "^%" returns to the style the text came with.
        case u'!': next_ |= 1; break;
        case u'/': next_ |= 2; break;
        case u'_': next_ |= 4; break;
        case u'-': next_ |= 8; break;
        case u'#': next_ = style_; break;
        case u'&': change_ = TFontChange::Own; break;
        case u'%':
            next_ = style_;
            change_ = TFontChange::ColourBack;
            break;
        case u'*': active_ = false; break;
        case u'\\':
            if (next < t.size()) {
                if (t[next] == u'"') change_ = TFontChange::Fixed;
                // The character after the backslash is taken whatever it is; only a quote mark
                // changes the font.
                next += GraMojiUnitsAt(t, next);
            }
            break;
        case u'$': {
            if (next >= t.size()) {
                run_ += u"^$";
                return next;
            }
            const std::size_t dn = GraMojiUnitsAt(t, next);
            const std::u16string d = t.substr(next, dn);
            next += dn;
            const int pen = StrToIntZ(d);
            // "^$3" asks for pen 3; a value outside 1 to 9 puts the code and its character back
            // into the run.
            if (pen < 1 || pen > 9) {
                run_ += u"^$";
                run_ += d;
                u_ = 1;
                return next;
            }
            colour_ = pen;
            break;
        }
        case u'u':
        case u'd':
        case u'o':
        case u'n':
        case u'b':
        case u'B':
        case u'c':
        case u'w':
            // A mode needs a character to act on. With none left, or another code next, the
            // letters are drawn and that "^" is read by itself.
            if (next >= t.size() || t[next] == u'^') {
                literal();
                return next;
            }
            mode_ = static_cast<TMode>(c);
            break;
        default:
            literal();
            return next;
        }
        // Even a mode flushes first: the pen must stand after the previous character before an
        // offset is measured back from it.
        Flush();
        return next;
    }

    TGraContext* ctx_;
    const int style_;
    const std::u16string& font_;
    const double h_, w_, sp_;
    const std::uint32_t fill_;
    double px_, py_;  // the pen point P
    const double dx_, dy_, nx_, ny_, a_;
    std::u16string run_;  // R
    int s_;               // the style of the pieces drawn now
    int next_;            // the style from the next flush on
    int colour_ = 0;      // the pen colour from the next flush on (0: none)
    TFontChange change_ = TFontChange::None;
    std::u16string fn_;   // the font of the pieces drawn now
    TMode mode_ = TMode::None;
    int u_ = 0;           // width units of the last character placed
    bool active_ = true;
    int pieces_ = 0;
};

}  // namespace

int GraDrawMojiPieces(TGraContext* ctx, int style, const std::u16string& font, double x, double y, double a,
                      double h, double w, double sp, const std::u16string& text, std::uint32_t fillColour) {
    // A new layout for each call, so no style, mode or pen position carries over from one text to
    // the next.
    TLayout layout(ctx, style, font, x, y, a, h, w, sp, fillColour);
    return layout.Run(text);
}
