#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "jww/AddRules.h"
#include "jww/JwwTypes.h"

// Where an add puts its record: the draw order and the seven kind lists of
// the main list or of one block definition, the step by which a full
// list grows, and the document's mark of a record refused for want of memory.
struct TJwAddTarget {
    std::vector<TEntJwwNo>& No;
    std::vector<TEntJwwLine>& Line;
    std::vector<TEntJwwEnko>& Enko;
    std::vector<TEntJwwTen>& Ten;
    std::vector<TEntJwwMoji>& Moji;
    std::vector<TEntJwwSunpo>& Sunpo;
    std::vector<TEntJwwSolid>& Solid;
    std::vector<TEntJwwBlock>& Block;
    std::size_t step;
    bool& refused;
};

// One part of an SXF dimension; ex = 0 leaves the part out.
struct TJwSxfLinePart {
    int32_t ex, co, tp, wd, fl;
    double x1, y1, x2, y2;
};
struct TJwSxfTenPart {
    int32_t ex, co, tp, wd, fl;
    double x, y, pb;
};
struct TJwSxfParts {
    TJwSxfLinePart ho1, ho2;
    TJwSxfTenPart te1, te2, kt1, kt2;
};

// The add operations over one target.  The document's AddEnt and AddBlk
// operations hand their arguments to the operation of the same shape here;
// the rules are those documented with them in TJwDocCore.
class TJwEntityAdder {
public:
    TJwEntityAdder(TJwAddTarget target, const std::vector<TEntJwwMojiType>& kinds,
                   const std::vector<TEntJwwBlockDef>& defs)
        : t_(target), kinds_(kinds), defs_(defs) {}

    bool AddEntLine(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                    int32_t fl, double px1, double py1, double px2, double py2);
    bool AddEntArc(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                   int32_t fl, double px, double py, double pr, double ph, double psa,
                   double pda, double pka);
    bool AddEntTen(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                   int32_t fl, double px, double py, double pa, double pb);
    bool AddEntMoji(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                    int32_t fl, int32_t ms, double px1, double py1, double px2, double py2,
                    double pw, double ph, double pd, double pa, const std::u16string& pf,
                    const std::u16string& ps);
    bool AddEntMoji(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                    int32_t fl, int32_t ms, double px, double py, double pw, double ph,
                    double pd, double pa, const std::u16string& pf, const std::u16string& ps);
    bool AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, double px1, double py1, double px2, double py2, int32_t co2,
                     int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px3, double py3,
                     double px4, double py4, double pw, double ph, double pd, double pa,
                     const std::u16string& pf, const std::u16string& ps);
    bool AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, double px1, double py1, double px2, double py2, int32_t co2,
                     int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px, double py,
                     double pw, double ph, double pd, double pa, const std::u16string& pf,
                     const std::u16string& ps);
    bool AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, double px1, double py1, double px2, double py2, int32_t co2,
                     int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px3, double py3,
                     double px4, double py4, double pw, double ph, double pd, double pa,
                     const std::u16string& pf, const std::u16string& ps, int32_t ex3,
                     int32_t co3, int32_t tp3, int32_t wd3, int32_t fl3, double px5, double py5,
                     double px6, double py6, int32_t ex4, int32_t co4, int32_t tp4, int32_t wd4,
                     int32_t fl4, double px7, double py7, double px8, double py8, int32_t ex5,
                     int32_t co5, int32_t tp5, int32_t wd5, int32_t fl5, double pb5, int32_t ex6,
                     int32_t co6, int32_t tp6, int32_t wd6, int32_t fl6, double pb6, int32_t ex7,
                     int32_t co7, int32_t tp7, int32_t wd7, int32_t fl7, double px9, double py9,
                     double pb7, int32_t ex8, int32_t co8, int32_t tp8, int32_t wd8, int32_t fl8,
                     double px10, double py10, double pb8);
    bool AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, double px1, double py1, double px2, double py2, int32_t co2,
                     int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px, double py,
                     double pw, double ph, double pd, double pa, const std::u16string& pf,
                     const std::u16string& ps, int32_t ex3, int32_t co3, int32_t tp3,
                     int32_t wd3, int32_t fl3, double px5, double py5, double px6, double py6,
                     int32_t ex4, int32_t co4, int32_t tp4, int32_t wd4, int32_t fl4, double px7,
                     double py7, double px8, double py8, int32_t ex5, int32_t co5, int32_t tp5,
                     int32_t wd5, int32_t fl5, double pb5, int32_t ex6, int32_t co6, int32_t tp6,
                     int32_t wd6, int32_t fl6, double pb6, int32_t ex7, int32_t co7, int32_t tp7,
                     int32_t wd7, int32_t fl7, double px9, double py9, double pb7, int32_t ex8,
                     int32_t co8, int32_t tp8, int32_t wd8, int32_t fl8, double px10,
                     double py10, double pb8);
    bool AddEntSunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, double px1, double py1, double px2, double py2, int32_t co2,
                     int32_t tp2, int32_t wd2, int32_t fl2, int32_t ms, double px, double py,
                     double pw, double ph, double pd, double pa, const std::u16string& pf,
                     const std::u16string& ps, double d1, double d2, int32_t ex3, int32_t co3,
                     int32_t tp3, int32_t wd3, int32_t fl3, int32_t ex4, int32_t co4,
                     int32_t tp4, int32_t wd4, int32_t fl4, int32_t ex5, int32_t co5,
                     int32_t tp5, int32_t wd5, int32_t fl5, double pb5, int32_t ex6, int32_t co6,
                     int32_t tp6, int32_t wd6, int32_t fl6, double pb6, int32_t ex7, int32_t co7,
                     int32_t tp7, int32_t wd7, int32_t fl7, double px9, double py9, double pb7,
                     int32_t ex8, int32_t co8, int32_t tp8, int32_t wd8, int32_t fl8,
                     double px10, double py10, double pb8);
    bool AddEntSolid(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, int32_t fc, double px1, double py1, double px2, double py2,
                     double px3, double py3, double px4, double py4);
    bool AddEntSolid(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, int32_t fc, double px1, double py1, double px2, double py2);
    bool AddEntSolid(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, int32_t fc, double px1, double py1, double px2, double py2,
                     double px3, double py3);
    bool AddEntSolidA(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd, int32_t fl,
                      int32_t fc, double px, double py, double pr, double ph, double pka);
    bool AddEntSolidA(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t wd, int32_t fl,
                      int32_t fc, double px, double py, double pr, double ph, double pka,
                      double psa, double pda);
    bool AddEntSolidC(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                      int32_t fl, int32_t fc, double px, double py, double pr, double ph,
                      double pka, double psa, double pda);
    bool AddEntSolidD(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                      int32_t fl, int32_t fc, double px, double py, double pr, double pri,
                      double ph, double pka, double psa, double pda);
    bool AddEntBlock(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd,
                     int32_t fl, int32_t bn, double px, double py, double pbx, double pby,
                     double pa);

private:
    // The dimension record all five dimension forms end in; sxf is null for
    // a plain dimension.
    bool Sunpo(int32_t cn, int32_t lg, int32_t ly, int32_t co, int32_t tp, int32_t wd, int32_t fl,
               double px1, double py1, double px2, double py2, int32_t co2, int32_t tp2,
               int32_t wd2, int32_t fl2, int32_t ms, double px3, double py3, double px4,
               double py4, double pw, double ph, double pd, double pa, const std::u16string& pf,
               const std::u16string& ps, const TJwSxfParts* sxf);
    // The corners of a text box placed by base point kind tp (1-9) at
    // (px, py), its sizes, spacing and colour taken from text kind ms.
    void TextCorners(int32_t tp, int32_t fl, int32_t ms, double px, double py, double& pw,
                     double& ph, double& pd, int32_t& co, double pa, const std::u16string& ps,
                     double& x1, double& y1, double& x2, double& y2) const;
    template <class T>
    bool Append(std::vector<T>& list, int32_t kind, T&& record);

    TJwAddTarget t_;
    const std::vector<TEntJwwMojiType>& kinds_;
    const std::vector<TEntJwwBlockDef>& defs_;
};

// The record goes in first, then its draw-order entry; a failure of either
// leaves both lists as they were (a stop seen while a list moved excepted:
// see GrowFor). Once an add was refused the document lacks what it was
// given and is not to be written (AddRefused); asking again for the block
// just refused would only cost the refusal's time over again for every
// later record, so every later add is refused at once.
template <class T>
bool TJwEntityAdder::Append(std::vector<T>& list, int32_t kind, T&& record) {
    if (t_.refused) return false;
    try {
        JwAdd::GrowFor(list, t_.step);
        list.push_back(std::move(record));
    } catch (const std::exception&) {
        t_.refused = true;
        return false;
    }
    try {
        JwAdd::GrowFor(t_.No, t_.step);
        t_.No.push_back({kind, ListCount(list) - 1});
    } catch (const std::exception&) {
        list.pop_back();
        t_.refused = true;
        return false;
    }
    return true;
}
