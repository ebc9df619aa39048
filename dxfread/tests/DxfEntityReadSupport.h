#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/Strings.h"
#include "dxfread/DxfEntityRead.h"

namespace enttest {

using LoadUnit::TDXFEntityInfoField;
using LoadUnit::TDXFEntityReader;
using LoadUnit::TDXFPair;

using PairList = std::vector<std::pair<int, std::u16string>>;

// A store fed with pairs as a section reader would feed it: a group-0 pair
// starts an entity (or a vertex, or ends a POLYLINE), every other pair goes
// to the entity being read, and the pairs after a HATCH's group 97 are passed
// over. The pairs lie at lines 0, 2, 4, ... of a section that closes after
// the last one. Leader links are resolved at the end.
struct Feed {
    int insertNo = -1;
    std::map<std::u16string, int> layerUses;
    TDXFEntityReader rd{insertNo, [this](const std::u16string& n) { ++layerUses[n]; }};
    TDXFEntityInfoField e;
    int skipped = 0;  // pairs passed over after group 97

    static TDXFPair Pair(int code, const std::u16string& raw, int line, int end) {
        return TDXFPair{code, raw, UpperStr(DelBlank(raw)), line, end};
    }

    Feed& Read(const PairList& pairs) {
        const int end = static_cast<int>(pairs.size()) * 2;
        int state = -1;
        int skip = 0;
        for (int k = 0; k < static_cast<int>(pairs.size()); ++k) {
            const auto& [code, raw] = pairs[k];
            const TDXFPair p = Pair(code, raw, 2 * k, end);
            if (skip > 0) {
                --skip;
                ++skipped;
                continue;
            }
            if (code != 0) {
                if (state >= 0) skip = rd.SetEnt(state, p, e);
                continue;
            }
            const int kind = LoadUnit::EntKindOfName(p.clean);
            if (kind == LoadUnit::ekVertex) {
                if (state == 7 || state == 8) state = rd.NewEntVertex(e) ? 8 : -2;
            } else if (kind == LoadUnit::ekSeqEnd) {
                if (state == 7 || state == 8) {
                    state = TDXFEntityReader::EndEntVertex(e) ? 9 : -2;
                } else if (state == LoadUnit::ekAttrib) {
                    insertNo = -1;
                    state = -2;
                }
            } else if (kind >= 0) {
                state = rd.NewEnt(kind, e) ? kind : -2;
            } else {
                TDXFEntityReader::NewEntElse(raw, e);
                state = -2;
            }
        }
        LoadUnit::LinkLeaderAnnotations(e);
        return *this;
    }
};

// A HATCH as a drawing program writes it: an edge path with one edge of each
// type, a polyline path with bulges, two pattern lines, a seed point and a
// two-colour gradient.
inline const PairList kFullHatch = {
    {0, u"HATCH"}, {5, u"2C"}, {8, u"HATCHES"},
    {10, u"0"}, {20, u"0"}, {30, u"5"},  // elevation point, before the boundary data
    {210, u"0"}, {220, u"0"}, {230, u"1"},
    {2, u"ANSI31"}, {70, u"0"}, {71, u"1"},
    {91, u"2"},
    {92, u"1"}, {93, u"4"},
    {72, u"1"}, {10, u"0"}, {20, u"0"}, {11, u"10"}, {21, u"0"},
    {72, u"2"}, {10, u"10"}, {20, u"5"}, {40, u"5"}, {50, u"-90"}, {51, u"360"}, {73, u"1"},
    {72, u"3"}, {10, u"5"}, {20, u"10"}, {11, u"5"}, {21, u"0"}, {40, u"0.5"}, {50, u"0"},
    {51, u"180"}, {73, u"0"},
    {72, u"4"}, {94, u"3"}, {73, u"1"}, {74, u"0"}, {95, u"8"}, {96, u"4"},
    {40, u"0"}, {40, u"0"}, {40, u"0"}, {40, u"0"}, {40, u"1"}, {40, u"1"}, {40, u"1"}, {40, u"1"},
    {10, u"0"}, {20, u"10"}, {42, u"1"}, {10, u"-3"}, {20, u"8"}, {42, u"0.5"},
    {10, u"-3"}, {20, u"2"}, {42, u"0.5"}, {10, u"0"}, {20, u"0"}, {42, u"1"},
    {97, u"2"}, {11, u"0"}, {21, u"10"}, {11, u"0"}, {21, u"0"},  // fit data: 97 skips two pairs
    {97, u"1"}, {330, u"1A"},  // the source object: skipped, not the owner
    {92, u"2"}, {72, u"1"}, {73, u"1"}, {93, u"3"},
    {10, u"20"}, {20, u"0"}, {42, u"0"}, {10, u"24"}, {20, u"0"}, {42, u"1"}, {10, u"24"},
    {20, u"4"}, {42, u"0"},
    {97, u"0"},
    {75, u"1"}, {76, u"1"}, {52, u"45"}, {41, u"2"}, {77, u"0"},
    {78, u"2"},
    {53, u"45"}, {43, u"0"}, {44, u"0"}, {45, u"-2.24"}, {46, u"2.24"}, {79, u"0"},
    {53, u"135"}, {43, u"1"}, {44, u"2"}, {45, u"-2.24"}, {46, u"2.24"}, {79, u"2"},
    {49, u"3"}, {49, u"-1.5"}, {49, u"9"},  // a third dash: beyond the count
    {47, u"0.1"},
    {98, u"1"}, {10, u"2"}, {20, u"3"}, {10, u"9"}, {20, u"9"},  // a second seed point: dropped
    {450, u"1"}, {451, u"0"}, {452, u"1"}, {453, u"2"}, {460, u"0.5"}, {461, u"0.25"},
    {462, u"0.1"}, {463, u"0"}, {63, u"5"}, {421, u"255"}, {463, u"1"}, {63, u"2"},
    {421, u"65280"}, {470, u"LINEAR"},
};

inline std::tuple<double, double, double> Pt(const T3DPoint& p) { return {p.x, p.y, p.z}; }
inline std::tuple<double, double> Pt(const T2DPoint& p) { return {p.x, p.y}; }
inline std::tuple<double, double, double> Pt(double x, double y, double z) { return {x, y, z}; }
inline std::tuple<double, double> Pt(double x, double y) { return {x, y}; }

}  // namespace enttest
