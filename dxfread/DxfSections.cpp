#include <algorithm>

#include "dxfread/DxfModel.h"

namespace LoadUnit {

// A section runs from the line after its name pair to the line of the pair
// that closes it: the next SECTION, ENDSEC or EOF. A section still open at the
// end of the file (a truncated file) ends after its last whole pair, so that
// what came before the cut is read.

void TDXFmodel::GetHeaderInfo() {
    HeaderInfo = {};
    HeaderInfoStart = HeaderInfoEnd = -1;
    bool open = false;
    bool inside = false;
    for (int i = 0; i + 1 < buffer.size(); i += 2) {
        const int code = GroupCode(i);
        if (code == 0) {
            const std::u16string v = CleanValue(i + 1);
            if (v == u"SECTION") {
                if (inside) HeaderInfoEnd = i;
                open = true;
                inside = false;
            } else if (v == u"ENDSEC" || v == u"EOF") {
                if (inside) HeaderInfoEnd = i;
                open = inside = false;
            }
        } else if (code == 2 && open && !inside && CleanValue(i + 1) == u"HEADER") {
            HeaderInfoStart = i + 2;
            inside = true;
        } else if (inside) {
            HeaderInfo.push_back({code, RawValue(i + 1)});
        }
        if (HeaderInfoEnd >= 0 && !inside) break;
    }
    if (inside && HeaderInfoEnd < 0) HeaderInfoEnd = PairsEnd();
    HeaderInfo.shrink_to_fit();
}

void TDXFmodel::FindSection(const std::u16string& name, int from, int& start, int& end) const {
    start = end = -1;
    bool open = false;
    bool inside = false;
    for (int i = from; i + 1 < buffer.size(); i += 2) {
        const int code = GroupCode(i);
        if (code == 0) {
            const std::u16string v = CleanValue(i + 1);
            if (v == u"SECTION") {
                if (inside) end = i;
                open = true;
                inside = false;
            } else if (v == u"ENDSEC" || v == u"EOF") {
                if (inside) end = i;
                open = inside = false;
            }
        } else if (code == 2 && open && !inside && CleanValue(i + 1) == name) {
            // The first name pair starts the section; a later pair with the
            // same value inside it (a layer or block of that name) does not.
            start = i + 2;
            inside = true;
        }
        if (end >= 0 && !inside) break;
    }
    if (inside && end < 0) end = PairsEnd();
}

// The sections are expected in the order HEADER, CLASSES, TABLES, BLOCKS,
// ENTITIES, OBJECTS: each is looked for only after the bounds of those before
// it that were found.

void TDXFmodel::FindClassSection() {
    const int from = std::max({0, HeaderInfoStart, HeaderInfoEnd});
    FindSection(u"CLASSES", from, ClassInfoStart, ClassInfoEnd);
}

void TDXFmodel::FindTableSection() {
    const int from = std::max({0, HeaderInfoStart, HeaderInfoEnd, ClassInfoStart, ClassInfoEnd});
    FindSection(u"TABLES", from, TableInfoStart, TableInfoEnd);
}

void TDXFmodel::FindBlockSection() {
    const int from = std::max({0, HeaderInfoStart, HeaderInfoEnd, ClassInfoStart, ClassInfoEnd,
                               TableInfoStart, TableInfoEnd});
    FindSection(u"BLOCKS", from, BlockInfoStart, BlockInfoEnd);
}

void TDXFmodel::FindEntitySection() {
    const int from = std::max({0, HeaderInfoStart, HeaderInfoEnd, ClassInfoStart, ClassInfoEnd,
                               TableInfoStart, TableInfoEnd, BlockInfoStart, BlockInfoEnd});
    FindSection(u"ENTITIES", from, EntityInfoStart, EntityInfoEnd);
}

void TDXFmodel::FindObjectSection() {
    const int from = std::max({0, HeaderInfoStart, HeaderInfoEnd, ClassInfoStart, ClassInfoEnd,
                               TableInfoStart, TableInfoEnd, BlockInfoStart, BlockInfoEnd,
                               EntityInfoStart, EntityInfoEnd});
    FindSection(u"OBJECTS", from, ObjectInfoStart, ObjectInfoEnd);
}

}  // namespace LoadUnit
