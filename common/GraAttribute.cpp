/*
 * Keeps the tables for the look of layers, pens and line types, fills them with defaults and
 * answers lookups. An operation that takes a Jw_cad number turns it into a slot and hands over to
 * its namesake ending in "_", which reaches the table through PenAt or LtypeAt; a null from there
 * makes a setter do nothing and a getter answer a fallback. Pen colours are stored as given, and
 * the print thresholds change them only on reading, in GetAttrColcol_. The pitch of a line type is
 * stored too, so after edits to its count or pattern SetAttrTypPit has to run. SetDefaultColor
 * reads the current background, so SetBackColor has to come before it.
 */
#include "common/GraAttribute.h"

#include "common/Numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Good for 0 to 15 only: 9 gives "9" and 10 gives "A".
char16_t HexDigit(int v) { return static_cast<char16_t>(v < 10 ? u'0' + v : u'A' + (v - 10)); }

// Needs n within 0-255 so that n / 16 stays one hex digit. Layer 165 is 10 * 16 + 5, so its labels
// begin with "[A] " and "(5) ".
std::u16string GroupPrefix(int n) { return std::u16string(u"[") + HexDigit(n / 16) + u"] "; }
std::u16string LayerPrefix(int n) { return std::u16string(u"(") + HexDigit(n % 16) + u") "; }

int ValidState(int st) { return (st >= 1 && st <= 3) ? st : 1; }
// The test is written as "above 0" so that a NaN, which fails every comparison, also ends up as
// 1.0.
double ValidScale(double sc) { return sc > 0 ? sc : 1.0; }

// The entries in use, never more than the pattern holds (the fields are
// public, so seg may have been written directly).
int UsedEntries(const TjwvLtype& t) { return std::clamp(t.seg, 0, kLtypePatternSize); }

// Gaps are stored as negative lengths, so absolute values are summed: 0.36, -0.72, 0.36 gives
// 1.44, where a plain sum would give 0. A solid line has pitch 0, so check before dividing by it.
void ComputePitch(TjwvLtype& t)
{
    double pit = 0;
    for (int j = 0; j < UsedEntries(t); ++j) {
        pit += std::fabs(t.pa[static_cast<std::size_t>(j)]);
    }
    t.pit = pit;
}

// Copies no more than seg entries, so the count has to be set first; with seg 0 the pattern just
// becomes empty. Clearing the array beforehand leaves zeros behind a short list, and it also means
// that pat must not be a view of this same array. The pitch is left as it was.
void CopyPattern(TjwvLtype& t, std::span<const double> pat)
{
    t.pa.fill(0.0);
    std::size_t count = std::min(static_cast<std::size_t>(UsedEntries(t)), pat.size());
    std::copy_n(pat.begin(), count, t.pa.begin());
}

// The answer is the number of entries in use, not the number written. With 8 in use and room for 4
// it writes 4 and answers 8, so a caller must not read pat up to the answer without comparing it
// with its own size.
int CopyPatternOut(const TjwvLtype& t, std::span<double> pat)
{
    std::size_t count = std::min(static_cast<std::size_t>(UsedEntries(t)), pat.size());
    std::copy_n(t.pa.begin(), count, pat.begin());
    return UsedEntries(t);
}

// Whether every channel of c, raised by sikii, passes 254; in 64 bits so that
// no threshold can overflow.
bool AllChannelsAbove(std::uint32_t c, int sikii, std::int64_t limit)
{
    // The alpha byte is left out. With limit 254 a channel of 192 passes from sikii 63 on (255)
    // and fails at 62 (254); one failing channel settles the answer.
    for (int shift : {16, 8, 0}) {
        std::int64_t channel = (c >> shift) & 0xFF;
        if (channel + sikii <= limit) {
            return false;
        }
    }
    return true;
}

} // namespace

int GraPenSlot(int jn)
{
    if (jn >= 1 && jn <= 9) {
        return jn - 1;
    }
    // 101 gives 9 and 356 gives 264, the last slot of kGraPenCount, so this range and the table
    // size have to change together.
    if (jn >= 101 && jn <= 356) {
        return jn - 101 + 9;
    }
    return -1;
}

int GraLtypeSlot(int jn)
{
    if (jn >= 1 && jn <= 9) {
        return jn - 1;
    }
    if (jn >= 11 && jn <= 19) {
        return jn - 11 + 9;
    }
    // 31 gives 18 and 62 gives 49, the last slot of kGraLtypeCount.
    if (jn >= 31 && jn <= 62) {
        return jn - 31 + 18;
    }
    return -1;
}

TgraAttribute::TgraAttribute()
    : jwvLay(kGraLayerCount), jwvCol(kGraPenCount), jwvTyp(kGraLtypeCount)
{
    // The tables must have their size by now, because the SetDefault functions fill the entries
    // they find and never add any.
    DataInit();
}

// BkColor and ForeColor are assigned before SetDefaultColor runs, since it takes the palette from
// the one and the colour of the remaining pens from the other. DispHojo and DispKijun keep their
// values.
void TgraAttribute::DataInit()
{
    DispMode = false;
    PrintMode = false;
    Sikii0 = -1;
    Sikii1 = -1;
    Sikii2 = -1;
    BkColor = 0;
    BackColor = 0xFFFFFFFF;
    ForeColor = 0xFF000000;
    GrayColor = 0xFF808080;
    All1ColorFlag = false;
    All1Color = 0xFFFFFFFF;
    SetDefaultLayer();
    SetDefaultColor();
    SetDefaultWidth();
    SetDefaultTenR();
    SetDefaultLtype();
}

void TgraAttribute::SetDefaultLayer()
{
    for (int n = 0; n < static_cast<int>(jwvLay.size()); ++n) {
        TjwvLayer& l = jwvLay[static_cast<std::size_t>(n)];
        l.sta = 1;
        l.sca = 1.0;
        // Without names the labels are the bare prefixes, the same ones SetAttrLayer later puts in
        // front of a name.
        l.gna = GroupPrefix(n);
        l.nam = LayerPrefix(n);
    }
}

void TgraAttribute::SetDefaultColor()
{
    struct Rgb {
        int r, g, b;
    };
    // Pens 1-9 and SXF colours 1-16 on a white and on a black background.
    static constexpr Rgb onWhite[25] = {
        {0, 192, 192}, {0, 0, 0},       {0, 192, 0},     {192, 192, 0},   {192, 0, 192},
        {0, 0, 255},   {0, 128, 128},   {255, 0, 128},   {255, 128, 255}, {0, 0, 0},
        {255, 0, 0},   {0, 255, 0},     {0, 0, 255},     {255, 255, 0},   {255, 0, 255},
        {0, 255, 255}, {0, 0, 0},       {192, 0, 128},   {192, 128, 64},  {255, 128, 0},
        {128, 192, 128}, {0, 128, 255}, {128, 64, 255},  {192, 192, 192}, {128, 128, 128},
    };
    static constexpr Rgb onBlack[25] = {
        {0, 255, 255},   {255, 255, 255}, {0, 255, 0},     {255, 255, 0},   {192, 0, 192},
        {32, 32, 255},   {0, 128, 128},   {160, 0, 0},     {192, 128, 128}, {255, 255, 255},
        {255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {255, 255, 0},   {255, 0, 255},
        {0, 255, 255},   {255, 255, 255}, {192, 0, 128},   {192, 128, 64},  {255, 128, 0},
        {128, 192, 128}, {0, 128, 255},   {128, 64, 255},  {192, 192, 192}, {128, 128, 128},
    };
    // Slots from 25 on, SXF numbers 117 to 356, have no row in the palettes and stay at this
    // colour.
    for (TjwvColor& c : jwvCol) {
        c.color = ForeColor;
    }
    // SetBackColor stores only 0 or 1, so another number comes from a direct write to the field;
    // then all pens stay at ForeColor.
    if (BkColor != 0 && BkColor != 1) {
        return;
    }
    const Rgb* table = BkColor == 0 ? onWhite : onBlack;
    // The size is tested because jwvCol is public and its length may have been changed.
    for (std::size_t i = 0; i < 25 && i < jwvCol.size(); ++i) {
        jwvCol[i].color = RGBToAlphaColor(table[i].r, table[i].g, table[i].b);
    }
}

void TgraAttribute::SetDefaultWidth()
{
    static constexpr double widths[9] = {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.01};
    // All pens get the value meant for the SXF slots, then the nine standard pens are overwritten.
    // SetDefaultTenR works the same way.
    for (TjwvColor& c : jwvCol) {
        c.width = 0.18;
    }
    for (std::size_t i = 0; i < 9 && i < jwvCol.size(); ++i) {
        jwvCol[i].width = widths[i];
    }
}

void TgraAttribute::SetDefaultTenR()
{
    static constexpr double radii[9] = {0.2, 0.3, 0.4, 0.5, 0.5, 0.5, 0.5, 0.5, 0.2};
    for (TjwvColor& c : jwvCol) {
        c.ten_r = 0.2;
    }
    for (std::size_t i = 0; i < 9 && i < jwvCol.size(); ++i) {
        jwvCol[i].ten_r = radii[i];
    }
}

void TgraAttribute::SetDefaultLtype()
{
    for (TjwvLtype& t : jwvTyp) {
        // Clears old patterns and amplitudes. Slots that get no pattern below (0, 18 and 33 to 49)
        // therefore stay solid, with seg 0 and pitch 0.
        t = TjwvLtype{};
    }
    // The copy does not check the length, so a list must not exceed kLtypePatternSize entries.
    auto set = [this](int slot, std::initializer_list<double> pattern) {
        if (slot >= static_cast<int>(jwvTyp.size())) {
            return;
        }
        TjwvLtype& t = jwvTyp[static_cast<std::size_t>(slot)];
        t.seg = static_cast<int>(pattern.size());
        std::copy(pattern.begin(), pattern.end(), t.pa.begin());
    };

    // Common factor for slots 1 to 8: changing it stretches their dashes and gaps together. Slot 1
    // becomes 0.36, -0.72, 0.36. The slots from 14 on do not use it.
    constexpr double u = 0.36;
    set(1, {u, -2 * u, u});
    set(2, {2 * u, -4 * u, 2 * u});
    set(3, {3 * u, -2 * u, 3 * u});
    set(4, {5 * u, -2 * u, 2 * u, -2 * u, 5 * u});
    set(5, {13 * u, -2 * u, 2 * u, -2 * u, 13 * u});
    set(6, {4 * u, -2 * u, u, -2 * u, u, -2 * u, 4 * u});
    set(7, {12 * u, -2 * u, u, -2 * u, u, -2 * u, 12 * u});
    set(8, {0.5 * u, -3 * u, 0.5 * u});

    // Random lines: a fixed sequence of unit steps up ("2") and down ("0").
    static constexpr char16_t randomSteps[] = u"22002200202200202022002200202020";
    static constexpr double factors[5] = {0.6, 1.2, 1.8, 2.4, 3.0};
    static constexpr double amplitudes[5] = {0.3, 0.3, 0.6, 0.6, 0.6};
    for (int k = 0; k < 5; ++k) {
        // Slots 9 to 13 are line types 11 to 15.
        std::size_t slot = static_cast<std::size_t>(9 + k);
        if (slot >= jwvTyp.size()) {
            break;
        }
        TjwvLtype& t = jwvTyp[slot];
        t.seg = kLtypePatternSize;
        t.amp = amplitudes[k];
        for (int j = 0; j < kLtypePatternSize; ++j) {
            // "2" becomes +1 and "0" becomes -1 before scaling, so slot 9 holds steps of 0.6 and
            // -0.6 and its pitch is 32 * 0.6 = 19.2. The string must have at least
            // kLtypePatternSize characters.
            t.pa[static_cast<std::size_t>(j)] = (randomSteps[j] - u'0' - 1) * factors[k];
        }
    }

    set(14, {8.4, -1.2, 1.6, -1.2, 8.4});
    set(15, {10.6, -1.6, 1.2, -1.6, 1.2, -1.6, 10.6});
    set(16, {13.6, -1.6, 13.6});
    set(17, {22.0, -3.0, 22.0});
    set(19, {6.0, -1.5});
    set(20, {6.0, -6.0});
    set(21, {12.0, -1.5, 0.25, -1.5});
    set(22, {12.0, -1.5, 0.25, -1.5, 0.25, -1.5});
    set(23, {12.0, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5});
    set(24, {0.25, -1.5});
    set(25, {12.0, -1.5, 3.5, -1.5});
    set(26, {12.0, -1.5, 3.5, -1.5, 3.5, -1.5});
    set(27, {6.0, -1.5, 0.25, -1.5});
    set(28, {6.0, -1.5, 6.0, -1.5, 0.25, -1.5});
    set(29, {6.0, -1.5, 0.25, -1.5, 0.25, -1.5});
    set(30, {6.0, -1.5, 6.0, -1.5, 0.25, -1.5, 0.25, -1.5});
    set(31, {6.0, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5});
    set(32, {6.0, -1.5, 6.0, -1.5, 0.25, -1.5, 0.25, -1.5, 0.25, -1.5});

    // Runs last, when every pattern is final.
    for (TjwvLtype& t : jwvTyp) {
        ComputePitch(t);
    }
}

void TgraAttribute::SetDisplayMode(bool m) { DispMode = m; }
bool TgraAttribute::GetDisplayMode() const { return DispMode; }

// The thresholds act only while m is true, and any negative one is off. Zero is active: with sk1
// at 0, a standard pen of pure white still turns black.
void TgraAttribute::SetPrintMode(bool m, int sk0, int sk1, int sk2)
{
    PrintMode = m;
    Sikii0 = sk0;
    Sikii1 = sk1;
    Sikii2 = sk2;
}

bool TgraAttribute::GetPrintMode(int& sk0, int& sk1, int& sk2) const
{
    sk0 = Sikii0;
    sk1 = Sikii1;
    sk2 = Sikii2;
    return PrintMode;
}

void TgraAttribute::SetBackColor(int n)
{
    if (n == 0) {
        BkColor = 0;
        BackColor = 0xFFFFFFFF;
        ForeColor = 0xFF000000;
    } else if (n == 1) {
        BkColor = 1;
        BackColor = 0xFF000000;
        ForeColor = 0xFFFFFFFF;
    } else {
        // BkColor is left alone here, so after 1 and then 5 GetBackColorNo still answers 1
        // although the background is grey.
        BackColor = 0xFF808080;
        ForeColor = 0xFF000000;
    }
}

int TgraAttribute::GetBackColorNo() const { return BkColor; }
std::uint32_t TgraAttribute::GetBackColor() const { return BackColor; }
std::uint32_t TgraAttribute::GetForeColor() const { return ForeColor; }
void TgraAttribute::SetGrayColor(std::uint32_t n) { GrayColor = n; }
std::uint32_t TgraAttribute::GetGrayColor() const { return GrayColor; }
// Any non-zero number counts as on, and the getter then answers 1, not the number given.
void TgraAttribute::SetDispHojo(int n) { DispHojo = n != 0; }
void TgraAttribute::SetDispKijun(int n) { DispKijun = n != 0; }
int TgraAttribute::GetDispHojo() const { return DispHojo ? 1 : 0; }
int TgraAttribute::GetDispKijun() const { return DispKijun ? 1 : 0; }

// Only stores the setting. GetAttrColcol_ does not look at the flag, so a caller that wants the
// single colour has to ask for it.
void TgraAttribute::SetAll1Color(bool f, std::uint32_t c)
{
    All1ColorFlag = f;
    All1Color = c;
}

// Leaves the stored colour, so the mode can be switched off and on again without naming it.
void TgraAttribute::SetAll1Color(bool f) { All1ColorFlag = f; }
bool TgraAttribute::GetAll1ColorState() const { return All1ColorFlag; }
std::uint32_t TgraAttribute::GetAll1Color() const { return All1Color; }

// The pointer leads into the vector and is good only until jwvLay is resized; the same holds for
// PenAt and LtypeAt.
TjwvLayer* TgraAttribute::LayerAt(int n)
{
    return (n >= 0 && n < static_cast<int>(jwvLay.size())) ? &jwvLay[static_cast<std::size_t>(n)] : nullptr;
}

const TjwvLayer* TgraAttribute::LayerAt(int n) const
{
    return (n >= 0 && n < static_cast<int>(jwvLay.size())) ? &jwvLay[static_cast<std::size_t>(n)] : nullptr;
}

void TgraAttribute::SetAttrLayer(int n, int st, double sc, const std::u16string& glayname,
                                 const std::u16string& layname)
{
    if (TjwvLayer* l = LayerAt(n)) {
        l->sta = ValidState(st);
        l->sca = ValidScale(sc);
        // The names come in without prefix but are read back with it. Passing a label from
        // GetAttrLayer in again would double it, as in "[A] [A] ...".
        l->gna = GroupPrefix(n) + glayname;
        l->nam = LayerPrefix(n) + layname;
    }
}

void TgraAttribute::SetAttrLayer(int n, int st, double sc)
{
    if (TjwvLayer* l = LayerAt(n)) {
        l->sta = ValidState(st);
        l->sca = ValidScale(sc);
    }
}

void TgraAttribute::SetAttrLayer(int n, int st)
{
    if (TjwvLayer* l = LayerAt(n)) {
        l->sta = ValidState(st);
    }
}

bool TgraAttribute::GetAttrLayer(int n, int& st, double& sc, std::u16string& glayname,
                                 std::u16string& layname) const
{
    const TjwvLayer* l = LayerAt(n);
    // The output arguments are left untouched in this case.
    if (l == nullptr) {
        return false;
    }
    st = l->sta;
    sc = l->sca;
    glayname = l->gna;
    layname = l->nam;
    return true;
}

int TgraAttribute::GetAttrLayerState(int n) const
{
    const TjwvLayer* l = LayerAt(n);
    return l ? l->sta : 1;
}

double TgraAttribute::GetAttrLayerScale(int n) const
{
    const TjwvLayer* l = LayerAt(n);
    return l ? l->sca : 1.0;
}

std::u16string TgraAttribute::GetAttrLayerGName(int n) const
{
    const TjwvLayer* l = LayerAt(n);
    return l ? l->gna : std::u16string();
}

std::u16string TgraAttribute::GetAttrLayerName(int n) const
{
    const TjwvLayer* l = LayerAt(n);
    return l ? l->nam : std::u16string();
}

TjwvColor* TgraAttribute::PenAt(int n)
{
    return (n >= 0 && n < static_cast<int>(jwvCol.size())) ? &jwvCol[static_cast<std::size_t>(n)] : nullptr;
}

const TjwvColor* TgraAttribute::PenAt(int n) const
{
    return (n >= 0 && n < static_cast<int>(jwvCol.size())) ? &jwvCol[static_cast<std::size_t>(n)] : nullptr;
}

void TgraAttribute::SetAttrCol(int jn, std::uint32_t col, double wid, double ten)
{
    SetAttrCol_(GraPenSlot(jn), col, wid, ten);
}
void TgraAttribute::SetAttrCol(int jn, std::uint32_t col, double wid) { SetAttrCol_(GraPenSlot(jn), col, wid); }
// Colour and width overloads differ only in type: SetAttrCol(3, 0.5) sets the width, while a plain
// int as second argument is ambiguous and does not compile, so colours have to be passed as
// unsigned.
void TgraAttribute::SetAttrCol(int jn, std::uint32_t col) { SetAttrCol_(GraPenSlot(jn), col); }
void TgraAttribute::SetAttrCol(int jn, double wid, double ten) { SetAttrCol_(GraPenSlot(jn), wid, ten); }
void TgraAttribute::SetAttrCol(int jn, double wid) { SetAttrCol_(GraPenSlot(jn), wid); }

void TgraAttribute::SetAttrCol_(int n, std::uint32_t col, double wid, double ten)
{
    if (TjwvColor* c = PenAt(n)) {
        c->color = col;
        c->width = wid;
        c->ten_r = ten;
    }
}

void TgraAttribute::SetAttrCol_(int n, std::uint32_t col, double wid)
{
    if (TjwvColor* c = PenAt(n)) {
        c->color = col;
        c->width = wid;
    }
}

void TgraAttribute::SetAttrCol_(int n, std::uint32_t col)
{
    if (TjwvColor* c = PenAt(n)) {
        c->color = col;
    }
}

void TgraAttribute::SetAttrCol_(int n, double wid, double ten)
{
    if (TjwvColor* c = PenAt(n)) {
        c->width = wid;
        c->ten_r = ten;
    }
}

void TgraAttribute::SetAttrCol_(int n, double wid)
{
    if (TjwvColor* c = PenAt(n)) {
        c->width = wid;
    }
}

std::uint32_t TgraAttribute::GetAttrColcol(int jn) const { return GetAttrColcol_(GraPenSlot(jn)); }
double TgraAttribute::GetAttrColwid(int jn) const { return GetAttrColwid_(GraPenSlot(jn)); }
double TgraAttribute::GetAttrColten(int jn) const { return GetAttrColten_(GraPenSlot(jn)); }

// Slots 0 to 8 answer to Sikii1 and the later ones to Sikii2, while Sikii0 applies to both. The
// steps build on each other, and the stored colour is never changed.
std::uint32_t TgraAttribute::GetAttrColcol_(int n) const
{
    const TjwvColor* pen = PenAt(n);
    if (pen == nullptr) {
        return BackColor;
    }
    std::uint32_t c = pen->color;
    bool standard = n <= 8;
    bool sxf = !standard;
    // Outside print mode, or when no threshold applies to this kind of pen, the stored colour goes
    // out as it is.
    if (!PrintMode || !(Sikii0 >= 0 || (standard && Sikii1 >= 0) || (sxf && Sikii2 >= 0))) {
        return c;
    }
    if (Sikii0 >= 0) {
        bool white = true;
        for (int shift : {16, 8, 0}) {
            std::int64_t channel = (c >> shift) & 0xFF;
            // With Sikii0 at 100, 0xFFC0C0C0 turns white (192 + 100 = 292), but 0xFF00C0C0 turns
            // black because its red reaches only 100. The test for 255 matters at threshold 0,
            // where the sum cannot pass 255.
            if (!(channel + Sikii0 > 255 || channel == 255)) {
                white = false;
            }
        }
        c = white ? 0xFFFFFFFF : 0xFF000000;
    }
    // Works on the result of the step above, so a pen just made white turns black here when Sikii1
    // is on too. On its own, Sikii1 at 63 blackens 0xFFC0C0C0 (192 + 63 = 255) and leaves darker
    // channels alone.
    if (standard && Sikii1 >= 0 && AllChannelsAbove(c, Sikii1, 254)) {
        c = 0xFF000000;
    }
    if (sxf && Sikii2 >= 0 && AllChannelsAbove(c, Sikii2, 254)) {
        c = 0xFF000000;
    }
    return c;
}

double TgraAttribute::GetAttrColwid_(int n) const
{
    const TjwvColor* pen = PenAt(n);
    return pen ? pen->width : 0.0;
}

double TgraAttribute::GetAttrColten_(int n) const
{
    const TjwvColor* pen = PenAt(n);
    return pen ? pen->ten_r : 0.1;
}

TjwvLtype* TgraAttribute::LtypeAt(int n)
{
    return (n >= 0 && n < static_cast<int>(jwvTyp.size())) ? &jwvTyp[static_cast<std::size_t>(n)] : nullptr;
}

const TjwvLtype* TgraAttribute::LtypeAt(int n) const
{
    return (n >= 0 && n < static_cast<int>(jwvTyp.size())) ? &jwvTyp[static_cast<std::size_t>(n)] : nullptr;
}

void TgraAttribute::SetAttrTypseg(int jn, int sn) { SetAttrTypseg_(GraLtypeSlot(jn), sn); }
void TgraAttribute::SetAttrTypamp(int jn, double am) { SetAttrTypamp_(GraLtypeSlot(jn), am); }
void TgraAttribute::SetAttrTyppat(int jn, std::span<const double> pat) { SetAttrTyppat_(GraLtypeSlot(jn), pat); }
void TgraAttribute::SetAttrTyppa1(int jn, int pn, double pa) { SetAttrTyppa1_(GraLtypeSlot(jn), pn, pa); }
void TgraAttribute::SetAttrTypPit(int jn) { SetAttrTypPit_(GraLtypeSlot(jn)); }
int TgraAttribute::GetAttrTypseg(int jn) const { return GetAttrTypseg_(GraLtypeSlot(jn)); }
double TgraAttribute::GetAttrTypamp(int jn) const { return GetAttrTypamp_(GraLtypeSlot(jn)); }
int TgraAttribute::GetAttrTyppat(int jn, std::span<double> pat) const { return GetAttrTyppat_(GraLtypeSlot(jn), pat); }
double TgraAttribute::GetAttrTyppa1(int jn, int pn) const { return GetAttrTyppa1_(GraLtypeSlot(jn), pn); }
double TgraAttribute::GetAttrTyppit(int jn) const { return GetAttrTyppit_(GraLtypeSlot(jn)); }

// Changes the count alone; the entries and the pitch stay. To define a line type, set the count,
// then the pattern, then call SetAttrTypPit.
void TgraAttribute::SetAttrTypseg_(int n, int sn)
{
    if (TjwvLtype* t = LtypeAt(n)) {
        // Every later copy and sum runs over seg entries of a 32-entry pattern.
        t->seg = std::clamp(sn, 0, kLtypePatternSize);
    }
}

void TgraAttribute::SetAttrTypamp_(int n, double am)
{
    if (TjwvLtype* t = LtypeAt(n)) {
        t->amp = am;
    }
}

void TgraAttribute::SetAttrTyppat_(int n, std::span<const double> pat)
{
    if (TjwvLtype* t = LtypeAt(n)) {
        CopyPattern(*t, pat);
    }
}

void TgraAttribute::SetAttrTyppa1_(int n, int pn, double pa)
{
    TjwvLtype* t = LtypeAt(n);
    // Entries beyond the count are ignored, so raise seg before writing them.
    if (t != nullptr && pn >= 0 && pn < UsedEntries(*t)) {
        t->pa[static_cast<std::size_t>(pn)] = pa;
    }
}

void TgraAttribute::SetAttrTypPit_(int n)
{
    if (TjwvLtype* t = LtypeAt(n)) {
        ComputePitch(*t);
    }
}

int TgraAttribute::GetAttrTypseg_(int n) const
{
    const TjwvLtype* t = LtypeAt(n);
    // Answers seg as stored, while GetAttrTyppat_ answers it clamped to 0-32; they differ only if
    // seg was written directly.
    return t ? t->seg : 0;
}

double TgraAttribute::GetAttrTypamp_(int n) const
{
    const TjwvLtype* t = LtypeAt(n);
    return t ? t->amp : 0.0;
}

int TgraAttribute::GetAttrTyppat_(int n, std::span<double> pat) const
{
    const TjwvLtype* t = LtypeAt(n);
    return t ? CopyPatternOut(*t, pat) : 0;
}

double TgraAttribute::GetAttrTyppa1_(int n, int pn) const
{
    const TjwvLtype* t = LtypeAt(n);
    return (t != nullptr && pn >= 0 && pn < UsedEntries(*t)) ? t->pa[static_cast<std::size_t>(pn)] : 0.0;
}

double TgraAttribute::GetAttrTyppit_(int n) const
{
    const TjwvLtype* t = LtypeAt(n);
    return t ? t->pit : 0.0;
}

// Calls add up: 2 and then 3 scales by 6, and 0 wipes the lengths until the defaults or new
// patterns are set. The scale should be positive, as a negative one would swap dashes with gaps
// and make the pitch negative. The amplitude is not scaled.
void TgraAttribute::SetAttrTypScale(double scale)
{
    for (TjwvLtype& t : jwvTyp) {
        // Scaling the stored pitch keeps it in step with the entries only if it was up to date
        // before the call. Slot 1 at scale 2 goes from 1.44 to 2.88.
        t.pit *= scale;
        for (int j = 0; j < UsedEntries(t); ++j) {
            t.pa[static_cast<std::size_t>(j)] *= scale;
        }
    }
}
