// Counts, for each of the 256 Jw_cad layers, which translated colour and line
// type its entities use, so that each DXF layer can take its most frequent
// ones, and which layer group holds the most entities.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace SaveUnit {

struct TJwLayerCount_Work {
    std::vector<int> col;  // col[c - 1] counts colour index c
    int colmax = 0;
    int colman = -1;       // colour index - 1 of the most used colour; -1 none
    std::vector<int> ltp;  // ltp[t - 1] counts line-type number t
    int ltpmax = 0;
    int ltpman = -1;
    int coln() const { return static_cast<int>(col.size()); }
    int ltpn() const { return static_cast<int>(ltp.size()); }
};

class TJwLayerCount {
public:
    std::array<TJwLayerCount_Work, 256> cn;  // group * 16 + layer
    std::array<int, 16> gn{};                // counted entities per group
    int gnmax = -1;                          // the fullest group, set by CaluMax
    int gnmaxr = -1;                         // a group CaluMax must not choose

    // Counters for a JWW or JWS drawing: 265 colours, 49 line types a layer.
    void JWW_Init();
    // Counters for a JWC or JWK drawing: 7 colours, 17 line types a layer.
    void JWC_Init();
    // lg, ly 0..15; co an ARGB pen colour; lt < 0 for no line type. Counts
    // nothing unless the counters were set up by JWW_Init.
    void JWW_CountUp(int lg, int ly, std::uint32_t co, int lt);
    // ly 0..255 (group * 16 + layer); co a JWC pen colour; lt < 0 for none.
    // Counts nothing unless the counters were set up by JWC_Init.
    void JWC_CountUp(int ly, int co, int lt);
    void CaluMax();

private:
    enum class Kind { None, Jww, Jwc };
    void Init(Kind k, int colours, int ltypes);
    void Count(int layer, int colour, int ltype);
    Kind kind_ = Kind::None;
    // The colour index of each ARGB colour met: the nearest-colour search
    // would otherwise run once per entity of the drawing.
    std::unordered_map<std::uint32_t, int> dxfColour_;
};

}  // namespace SaveUnit
