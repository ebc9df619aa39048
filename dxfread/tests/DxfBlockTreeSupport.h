// Drawings for the block reference tree tests: the same references placed in
// model space, in paper space or in a layout's block, so that one case runs
// over all three variants of the tree.
#pragma once

#include <charconv>
#include <string>
#include <vector>

#include "dxfread/tests/DxfTestSupport.h"

namespace dxftree {

using dxftest::Pairs;

inline std::string Num(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

inline std::string Section(const std::string& name, const std::string& body) {
    return Pairs({{"0", "SECTION"}, {"2", name}}) + body + Pairs({{"0", "ENDSEC"}});
}

struct Insert {
    std::string name;
    double x = 0, y = 0, z = 0;
    double sx = 1, sy = 1, sz = 1;
    double rot = 0;
    int cols = 1, rows = 1;
    double colStep = 0, rowStep = 0;
    std::string layer = "0";
    std::string ltype = "BYLAYER";
    int col = 256;
    int wid = -1;

    // `extra` goes right after the kind: the paper-space flag.
    std::string Pairs(const std::string& extra = {}) const {
        return dxftest::Pairs({{"0", "INSERT"}}) + extra +
               dxftest::Pairs({{"8", layer}, {"6", ltype}, {"62", std::to_string(col)}, {"370", std::to_string(wid)},
                               {"2", name}, {"10", Num(x)}, {"20", Num(y)}, {"30", Num(z)}, {"41", Num(sx)},
                               {"42", Num(sy)}, {"43", Num(sz)}, {"50", Num(rot)}, {"70", std::to_string(cols)},
                               {"71", std::to_string(rows)}, {"44", Num(colStep)}, {"45", Num(rowStep)}});
    }
};

inline std::string Block(const std::string& name, double bx, double by, const std::string& body) {
    return Pairs({{"0", "BLOCK"}, {"8", "0"}, {"2", name}, {"70", "0"}, {"10", Num(bx)}, {"20", Num(by)},
                  {"30", "0"}, {"3", name}}) +
           body + Pairs({{"0", "ENDBLK"}});
}

enum class Variant { Model, Paper, Layout };

inline const char* Name(Variant v) {
    return v == Variant::Model ? "model" : v == Variant::Paper ? "paper" : "layout";
}

// A drawing whose source (as the variant says) holds the given entities,
// each written by `entity(extra)`; `tables` and `blocks` are section bodies
// added to those the layout needs.
template <typename Entities>
std::string Drawing(Variant v, Entities entities, const std::string& blocks, const std::string& tables = {}) {
    std::string out;
    const std::string flag = v == Variant::Paper ? Pairs({{"67", "1"}}) : std::string();
    std::string source = entities(flag);
    std::string recs = Pairs({{"0", "TABLE"}, {"2", "BLOCK_RECORD"}, {"0", "BLOCK_RECORD"}, {"5", "1F"},
                              {"340", "30"}, {"2", "*Paper_Space"}, {"0", "ENDTAB"}});
    out += Section("TABLES", tables + recs);
    std::string b = blocks;
    if (v == Variant::Layout) b += Block("*Paper_Space", 0, 0, source);
    out += Section("BLOCKS", b);
    out += Section("ENTITIES", v == Variant::Layout ? std::string() : source);
    out += Section("OBJECTS", Pairs({{"0", "LAYOUT"}, {"5", "30"}, {"100", "AcDbLayout"}, {"1", "Layout1"}}));
    return out + Pairs({{"0", "EOF"}});
}

// Builds the variant's tree of a loaded drawing.
inline void Build(LoadUnit::TDXFmodel& m, Variant v, std::size_t cap = LoadUnit::TDXFmodel::kBlockTreeNodeCap) {
    switch (v) {
        case Variant::Model: m.MakeBlockTree(cap); break;
        case Variant::Paper: m.MakeBlockTreeP(cap); break;
        case Variant::Layout: m.MakeBlockTreeL(0, cap); break;
    }
}

inline const std::vector<Variant> kVariants = {Variant::Model, Variant::Paper, Variant::Layout};

// The index of the block named nam (as stored), or -1.
inline int BlockIndex(const LoadUnit::TDXFmodel& m, const std::u16string& nam) {
    const auto& b = m.BlockInfo.Block;
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (b[i].nam == nam) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace dxftree
