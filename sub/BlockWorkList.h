#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The blocks that model space uses, each with the sets of attributes it is
// referenced with: BYBLOCK parts inside a block take those attributes, so
// each set gets a JWW block definition of its own.

struct TWorkBlockAttrField {
    std::u16string lay;   // layer name (upper case, as the DXF model holds it)
    std::u16string ltp;   // line-type name
    int col = 0;          // colour index: 0 by block, 256 by layer
    int wid = 0;          // line weight: -1 by layer, -2 by block, -3 default
    bool fcolf = false;   // a true colour is given
    std::uint32_t fcol = 0;
    int bl_no = -1;       // index of the JWW block definition made for the set
};

struct TWorkBlockNameField {
    std::u16string nam;   // the block's name as the DXF model holds it
    int id = 0;           // index in the DXF model's block list
    std::vector<TWorkBlockAttrField> at;

    int n() const { return static_cast<int>(at.size()); }
};
