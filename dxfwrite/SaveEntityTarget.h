// Where an entity of the output model goes: the lists of the drawing itself
// or of one block definition, behind one interface so that the model-space
// and the block variants of each add share their rules. Internal to the
// output model's add operations.
#pragma once

#include <new>
#include <span>
#include <string>
#include <vector>

#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

struct TDXFTarget {
    std::vector<TDXF_EntNo>& no;
    std::vector<TDXF_Line>& line;
    std::vector<TDXF_Circle>& circ;
    std::vector<TDXF_Arc>& arc;
    std::vector<TDXF_Ellipse>& elli;
    std::vector<TDXF_Ten>& ten;
    std::vector<TDXF_Solid3>& sld3;
    std::vector<TDXF_Solid4>& sld4;
    std::vector<TDXF_Moji>& moji;
    std::vector<TDXF_Image>& imag;
    std::vector<TDXF_PLine>& plin;
    std::vector<TDXF_Dimension>& dim;
    std::vector<TDXF_Block>& block;
    bool inBlock;  // the block variants differ in a few rules
};

TDXFTarget ModelTarget(TDXFmodel& m);
TDXFTarget BlockTarget(TDXF_BlockDef& b);

// Appends the drawing-order entry and the record, or neither.
template <class T>
bool AppendEntity(std::vector<TDXF_EntNo>& no, std::vector<T>& list, int kind, T&& rec) {
    try {
        no.push_back({kind, ListCount(list)});
    } catch (const std::bad_alloc&) {
        return false;
    }
    try {
        list.push_back(std::move(rec));
    } catch (const std::bad_alloc&) {
        no.pop_back();
        return false;
    }
    return true;
}

bool PutLine(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int wd, double px1, double py1, double px2,
             double py2);
bool PutArc(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int wd, double px, double py, double pr,
            double ph, double ps, double pd, double pk);
bool PutTen(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int wd, int cd, double px, double py, double pa,
            double pb);
bool PutSolid3(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, double px1, double py1, double px2, double py2,
               double px3, double py3);
bool PutSolid4(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, double px1, double py1, double px2, double py2,
               double px3, double py3, double px4, double py4);
bool PutMojiA(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1,
              double px2, double py2, double pw, double ph, double pd, double pa, const std::u16string& pf,
              const std::u16string& ps);
// A text with the Jw_cad codes expanded when the model's switches ask for
// it: a text variable becomes its value, a "^"-coded text its pieces and
// lines; any other text is stored as by PutMojiA.
bool PutMoji(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int bs, int fl, double px1, double py1,
             double px2, double py2, double pw, double ph, double pd, double pa, const std::u16string& pf,
             const std::u16string& ps);
bool PutImage(TDXFmodel& m, TDXFTarget t, int sp, int ly, double px, double py, double pix, double piy, double psx,
              double psy, double pa, const std::u16string& pf);
bool PutPLine(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int wd, double w1, double w2, bool cf,
              int n, std::span<const TDXF_PLinePoint> pv);
bool PutDim(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int wd, int n, int st, int ba, bool f3,
            bool f4, bool f5, bool f6, double px0, double py0, double px1, double py1, double px3, double py3,
            double px4, double py4, double px5, double py5, double px6, double py6, double pl, double pa, double pha,
            double psa, const std::u16string& pd, const std::u16string& ps);
bool PutBlock(TDXFmodel& m, TDXFTarget t, int sp, int ly, int co, int tp, int wd, int n, double px, double py,
              double pa, double pbx, double pby);

}  // namespace SaveUnit
