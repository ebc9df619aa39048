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

inline std::tuple<double, double, double> Pt(const T3DPoint& p) { return {p.x, p.y, p.z}; }
inline std::tuple<double, double> Pt(const T2DPoint& p) { return {p.x, p.y}; }
inline std::tuple<double, double, double> Pt(double x, double y, double z) { return {x, y, z}; }
inline std::tuple<double, double> Pt(double x, double y) { return {x, y}; }

}  // namespace enttest
