#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// How Jw_cad data is shown: per layer, per pen and per line type, with the
// background, foreground and grey colours, the print thresholds and the
// single-colour mode. Colours are opaque ARGB values (0xAARRGGBB).
//
// Pens and line types are addressed by their Jw_cad numbers, or by slot index
// in the operations whose names end in "_".

struct TjwvLayer {
    int sta = 1;      // 1 normal, 2 shown in GrayColor, 3 shown in BackColor
    double sca = 1.0; // the layer's scale
    std::u16string gna; // group label, "[g] ..."
    std::u16string nam; // layer label, "(l) ..."
};

struct TjwvColor {
    std::uint32_t color = 0;
    double width = 0;
    double ten_r = 0; // point radius
};

inline constexpr int kLtypePatternSize = 32;

struct TjwvLtype {
    int seg = 0;    // pattern entries in use; 0 for a solid line
    double amp = 0; // wave amplitude of a random line
    std::array<double, kLtypePatternSize> pa{}; // dashes positive, gaps negative
    double pit = 0; // sum of |pa[j]| over the entries in use
};

inline constexpr int kGraLayerCount = 256;
inline constexpr int kGraPenCount = 265;
inline constexpr int kGraLtypeCount = 50;

// Pen numbers 1-9 take slots 0-8 and SXF colours 101-356 slots 9-264; line
// types 1-9, 11-19 and 31-62 take slots 0-8, 9-17 and 18-49. -1: no slot.
int GraPenSlot(int jn);
int GraLtypeSlot(int jn);

class TgraAttribute {
public:
    // Sizes the tables and sets every default (DataInit).
    TgraAttribute();

    bool DispMode = false;
    bool PrintMode = false;
    int Sikii0 = -1; // turns every pen black or white; -1 off
    int Sikii1 = -1; // turns near-white standard pens black; -1 off
    int Sikii2 = -1; // the same for the SXF pens; -1 off
    int BkColor = 0; // 0 white background, 1 black
    std::uint32_t BackColor = 0xFFFFFFFF;
    std::uint32_t ForeColor = 0xFF000000;
    std::uint32_t GrayColor = 0xFF808080;
    bool DispHojo = false;
    bool DispKijun = false;
    bool All1ColorFlag = false;
    std::uint32_t All1Color = 0xFFFFFFFF;
    std::vector<TjwvLayer> jwvLay; // 256: layer n is layer n mod 16 of group n div 16
    std::vector<TjwvColor> jwvCol; // 265
    std::vector<TjwvLtype> jwvTyp; // 50

    void DataInit();
    void SetDefaultLayer();
    void SetDefaultColor();
    void SetDefaultWidth();
    void SetDefaultTenR();
    void SetDefaultLtype();

    void SetDisplayMode(bool m);
    bool GetDisplayMode() const;
    void SetPrintMode(bool m, int sk0, int sk1, int sk2);
    bool GetPrintMode(int& sk0, int& sk1, int& sk2) const;
    // 0 white, 1 black, anything else grey with the number kept. The pens
    // keep their colours: SetDefaultColor gives the matching palette.
    void SetBackColor(int n);
    int GetBackColorNo() const;
    std::uint32_t GetBackColor() const;
    std::uint32_t GetForeColor() const;
    void SetGrayColor(std::uint32_t n);
    std::uint32_t GetGrayColor() const;
    void SetDispHojo(int n);
    void SetDispKijun(int n);
    int GetDispHojo() const;
    int GetDispKijun() const;
    void SetAll1Color(bool f, std::uint32_t c);
    void SetAll1Color(bool f);
    bool GetAll1ColorState() const;
    std::uint32_t GetAll1Color() const;

    // Layers 0-255; setters ignore other numbers. A state outside 1-3 becomes
    // 1 and a scale not above 0 becomes 1.0.
    void SetAttrLayer(int n, int st, double sc, const std::u16string& glayname, const std::u16string& layname);
    void SetAttrLayer(int n, int st, double sc);
    void SetAttrLayer(int n, int st);
    bool GetAttrLayer(int n, int& st, double& sc, std::u16string& glayname, std::u16string& layname) const;
    int GetAttrLayerState(int n) const;
    double GetAttrLayerScale(int n) const;
    std::u16string GetAttrLayerGName(int n) const;
    std::u16string GetAttrLayerName(int n) const;

    // Pens by Jw_cad number (ignored without a slot); each sets exactly the
    // fields it names.
    void SetAttrCol(int jn, std::uint32_t col, double wid, double ten);
    void SetAttrCol(int jn, std::uint32_t col, double wid);
    void SetAttrCol(int jn, std::uint32_t col);
    void SetAttrCol(int jn, double wid, double ten);
    void SetAttrCol(int jn, double wid);
    // The same by slot 0-264.
    void SetAttrCol_(int n, std::uint32_t col, double wid, double ten);
    void SetAttrCol_(int n, std::uint32_t col, double wid);
    void SetAttrCol_(int n, std::uint32_t col);
    void SetAttrCol_(int n, double wid, double ten);
    void SetAttrCol_(int n, double wid);
    // The colour through the print thresholds (BackColor without a slot), the
    // width (0) and the point radius (0.1).
    std::uint32_t GetAttrColcol(int jn) const;
    double GetAttrColwid(int jn) const;
    double GetAttrColten(int jn) const;
    std::uint32_t GetAttrColcol_(int n) const;
    double GetAttrColwid_(int n) const;
    double GetAttrColten_(int n) const;

    // Line types by Jw_cad number (ignored without a slot). The segment count
    // is kept within 0-32. Patterns are copied up to the segment count or the
    // length of the list, whichever is shorter; the other entries are zero.
    void SetAttrTypseg(int jn, int sn);
    void SetAttrTypamp(int jn, double am);
    void SetAttrTyppat(int jn, std::span<const double> pat);
    void SetAttrTyppa1(int jn, int pn, double pa);
    void SetAttrTypPit(int jn);
    int GetAttrTypseg(int jn) const;
    double GetAttrTypamp(int jn) const;
    // Copies the entries in use (as many as pat holds) and answers their count.
    int GetAttrTyppat(int jn, std::span<double> pat) const;
    double GetAttrTyppa1(int jn, int pn) const;
    double GetAttrTyppit(int jn) const;
    // The same by slot 0-49.
    void SetAttrTypseg_(int n, int sn);
    void SetAttrTypamp_(int n, double am);
    void SetAttrTyppat_(int n, std::span<const double> pat);
    void SetAttrTyppa1_(int n, int pn, double pa);
    void SetAttrTypPit_(int n);
    int GetAttrTypseg_(int n) const;
    double GetAttrTypamp_(int n) const;
    int GetAttrTyppat_(int n, std::span<double> pat) const;
    double GetAttrTyppa1_(int n, int pn) const;
    double GetAttrTyppit_(int n) const;
    // Scales the pitch and the used entries of every line type.
    void SetAttrTypScale(double scale);

private:
    TjwvLtype* LtypeAt(int n);
    const TjwvLtype* LtypeAt(int n) const;
    TjwvColor* PenAt(int n);
    const TjwvColor* PenAt(int n) const;
    const TjwvLayer* LayerAt(int n) const;
    TjwvLayer* LayerAt(int n);
};
