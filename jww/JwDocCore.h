#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "jww/JwwTypes.h"

// What the Jw_cad drawing document (TJwwData) and the Jw_cad symbol document
// share: the layer groups and text kinds, the draw order and entity lists,
// the block definitions and their tree, the bound images, the writer's option
// word, the font list and the DXF export's work records.  Each document adds
// its own header and tables on top.
//
// Every count is the size of the list it counts: `EntLineN()` is
// `EntLine.size()`, the header counts are `n1()` (draw order) and `n2()`
// (block definitions).  A list may hold spare capacity while a building pass
// is open.
class TJwDocCore {
public:
    std::vector<TEntJwwLayerGroup> EntLgrp;  // 16 layer groups
    std::vector<TEntJwwMojiType> EntMoj;     // 10 text kinds

    std::vector<TEntJwwNo> EntNo;            // draw order of the main list
    std::vector<TEntJwwLine> EntLine;
    std::vector<TEntJwwEnko> EntEnko;
    std::vector<TEntJwwTen> EntTen;
    std::vector<TEntJwwMoji> EntMoji;
    std::vector<TEntJwwSunpo> EntSunpo;
    std::vector<TEntJwwSolid> EntSolid;
    std::vector<TEntJwwBlock> EntBlock;
    std::vector<TEntJwwBlockDef> EntBlockDef;
    std::vector<TEntJwwBlockTree> EntBlockTree;
    int32_t EntBlockNum = 0;                 // definitions reached from an insert

    // Work folder of the bound images; the driver sets it and the two
    // switches once, and emptying the document leaves all three alone.
    std::filesystem::path BindImageFolder;
    std::vector<TBindImageType> BindImage;
    bool BindImageExp = false;
    bool BindImageExr = false;

    int32_t FileOutOpt = 0;                  // writer options 0-63
    std::vector<std::u16string> FontNames;
    bool MojiEncode = false;                 // a file read held UTF-16 strings

    std::vector<TGroupAttrField> ga;
    TGroupAttrDimDia dd;
    TGroupAttrDimCrv dc;
    TGroupAttrDimLin dl;

    double myMinWx = 0;
    double myMinWy = 0;
    double myMaxWx = 0;
    double myMaxWy = 0;

    int32_t n1() const { return ListCount(EntNo); }
    int32_t n2() const { return ListCount(EntBlockDef); }
    int32_t EntLineN() const { return ListCount(EntLine); }
    int32_t EntEnkoN() const { return ListCount(EntEnko); }
    int32_t EntTenN() const { return ListCount(EntTen); }
    int32_t EntMojiN() const { return ListCount(EntMoji); }
    int32_t EntSunpoN() const { return ListCount(EntSunpo); }
    int32_t EntSolidN() const { return ListCount(EntSolid); }
    int32_t EntBlockN() const { return ListCount(EntBlock); }
    int32_t EntBlockDefN() const { return ListCount(EntBlockDef); }
    int32_t EntBlockTreeN() const { return ListCount(EntBlockTree); }
    int32_t BindImageN() const { return ListCount(BindImage); }
    int32_t FontNameN() const { return ListCount(FontNames); }
    int32_t gaN() const { return ListCount(ga); }

protected:
    // Empties everything both documents empty alike: option word, layer
    // groups, text kinds, draw order, entity lists, block definitions (with
    // their own lists), tree, bound images, font list and export groups.
    // The bound-image folder and switches, the export work records and the
    // extents keep their values.
    void ClearCore();
};

// Drops a list's elements and its storage.
template <class T>
void ReleaseList(std::vector<T>& v) {
    std::vector<T>().swap(v);
}
