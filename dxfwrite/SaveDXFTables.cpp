// The TABLES section: viewport, line types, layers, text styles, views, UCS,
// application ids, dimension styles and (R2000+) block records, whose table
// handle is the base of every owner handle of blocks and entities.
#include "common/Files.h"
#include "dxfwrite/SaveDXFWriter.h"

namespace SaveUnit {

namespace {

// Each char becomes one UTF-16 unit unchanged, which is right only for ASCII text such as the
// application names below.
std::u16string Widen(const char* s) {
    std::u16string r;
    for (; *s; ++s) r.push_back(static_cast<char16_t>(*s));
    return r;
}

}  // namespace

// Must run before OutObjects, which derives the owners of its LAYOUT objects from the hn_blk set
// here. Both also count on the same Ltn, so that number must not change in between.
void TDXFFileWriter::OutTables() {
    const bool newer = !R12();
    const double s = DrawScale();
    // Handle of the table opened last. begin sets it and record writes it as the owner (330), so
    // records must follow their own begin. It stays 0 in R12.
    int table = 0;
    const auto begin = [&](const char* name, int count) {
        Pair(0, "TABLE");
        Pair(2, name);
        if (newer) {
            table = OutHandle();
            Pair(330, "0");
            Pair(100, "AcDbSymbolTable");
        }
        PairInt(70, count);
    };
    // The record's handle (0 in R12, whose tables carry none).
    const auto record = [&](const char* name, const char* cls, int handleCode = 5) {
        Pair(0, name);
        int h = 0;
        if (newer) {
            h = OutHandle(handleCode);
            PairHex(330, table);
            Pair(100, "AcDbSymbolTableRecord");
            Pair(100, cls);
        }
        return h;
    };
    const auto end = [&] { Pair(0, "ENDTAB"); };

    Pair(0, "SECTION");
    Pair(2, "TABLES");

    // VPORT
    begin("VPORT", 1);
    record("VPORT", "AcDbViewportTableRecord");
    PairStr(2, u"*Active");
    PairInt(70, 0);
    OutReal(10, 0.0);
    OutReal(20, 0.0);
    OutReal(11, 1.0);
    OutReal(21, 1.0);
    // The view is centred on the sheet and 40 below makes it one sheet high, both in drawing
    // units: papy 297 at a scale of 100 gives a centre Y of 14850 and a height of 29700.
    OutReal(12, m_.papx / 2 * s);
    OutReal(22, m_.papy / 2 * s);
    OutReal(13, 0.0);
    OutReal(23, 0.0);
    OutReal(14, 10.0);
    OutReal(24, 10.0);
    OutReal(15, 10.0);
    OutReal(25, 10.0);
    OutReal(16, 0.0);
    OutReal(26, 0.0);
    OutReal(36, 1.0);
    OutReal(17, 0.0);
    OutReal(27, 0.0);
    OutReal(37, 0.0);
    OutReal(40, m_.papy * s);
    // Width over height, 420 by 297 giving about 1.414; papy must not be zero.
    OutReal(41, m_.papx / m_.papy);
    OutReal(42, 50.0);
    OutReal(43, 0.0);
    OutReal(44, 0.0);
    OutReal(50, 0.0);
    OutReal(51, 0.0);
    PairInt(71, 0);
    PairInt(72, 1000);
    PairInt(73, 1);
    PairInt(74, 3);
    PairInt(75, 0);
    PairInt(76, 0);
    PairInt(77, 0);
    PairInt(78, 0);
    if (newer) {
        PairInt(281, 0);
        PairInt(65, 1);
        OutPointN(100, 0, 0, 0);
        OutPointN(101, 1, 0, 0);
        OutPointN(102, 0, 1, 0);
        PairInt(79, 0);
        OutReal(146, 0.0);
    }
    if (R2007()) {
        // No 348: the file holds no visual style for it to name.
        PairInt(60, 2);
        PairInt(61, 5);
        PairInt(292, 1);
        PairInt(282, 1);
        OutReal(141, 0.0);
        OutReal(142, 0.0);
        PairInt(63, 250);
        Pair(421, "  3355443");
    }
    end();

    // LTYPE
    begin("LTYPE", m_.ltpn());
    // The two reserved line types are records of their own from R2000 on. They have no dashes,
    // hence a dash count (73) and a pattern length (40) of 0.
    if (newer) {
        for (const char* n : {"ByBlock", "ByLayer"}) {
            record("LTYPE", "AcDbLinetypeTableRecord");
            Pair(2, n);
            PairInt(70, 0);
            Pair(3, "");
            PairInt(72, 65);
            PairInt(73, 0);
            OutReal(40, 0.0);
        }
    }
    for (const TDXF_Ltype& t : m_.ltps) {
        record("LTYPE", "AcDbLinetypeTableRecord");
        PairName(2, t.nam);
        PairInt(70, 0);
        PairStr(3, t.exp);
        PairInt(72, 65);
        // Readers take 73 as the number of 49 groups that follow, so n() and the entries of pt
        // must agree.
        PairInt(73, t.n());
        OutReal(40, t.pl);
        for (const double d : t.pt) {
            OutReal(49, d);
            // From R2000 on each dash carries its own type; 0 means a plain dash with no embedded
            // shape or text.
            if (newer) PairInt(74, 0);
        }
    }
    end();

    // LAYER
    begin("LAYER", m_.layn());
    for (const TDXF_Layer& l : m_.lays) {
        record("LAYER", "AcDbLayerTableRecord");
        PairStr(2, l.nam);
        PairInt(70, 0);
        // A negative colour switches the layer off: colour 7 is written as -7 when hidden. Colour
        // 0 could not carry that sign.
        PairInt(62, l.dsp ? l.col : -l.col);
        // ltp counts from 1, so 3 picks ltps[2]; 0 or a number past the end falls back to
        // CONTINUOUS instead of reading outside the list.
        const bool haveLt = l.ltp >= 1 && l.ltp <= m_.ltpn();
        PairName(6, haveLt ? m_.ltps[static_cast<std::size_t>(l.ltp - 1)].nam : u"CONTINUOUS");
        // R12 defines no plot flag, lineweight or plot style on a layer.
        if (newer) {
            // Written only for layers that are not plotted, as a missing 290 means the layer
            // plots.
            if (!l.prn) PairInt(290, 0);
            // -3 stands for the default lineweight, so a width of 0 does not come out as the
            // thinnest line.
            PairInt(370, l.wid == 0 ? -3 : l.wid);
            // Handle 1 is the plot-style placeholder that OutObjects writes; the two must stay the
            // same.
            Pair(390, "1");
        }
    }
    end();

    // STYLE; the dimension styles' text style is the first record.
    int dimTextStyle = 0;
    begin("STYLE", m_.mstn());
    for (int k = 0; k < m_.mstn(); ++k) {
        const TDXF_Style& st = m_.msts[static_cast<std::size_t>(k)];
        const int h = record("STYLE", "AcDbTextStyleTableRecord");
        // Stays 0 in R12 or when there are no styles, and newTail then leaves out the 340
        // reference.
        if (k == 0) dimTextStyle = h;
        PairName(2, st.nam);
        // Bit 4 marks a style for vertical text.
        PairInt(70, st.fla ? 4 : 0);
        OutReal(40, st.mh);
        OutReal(41, st.mw);
        OutReal(50, st.ang);
        PairInt(71, 0);
        OutReal(42, st.mhl);
        PairName(3, st.fo1);
        PairName(4, st.fo2);
        // A TrueType font is also named in extended data, without its extension: arial.ttf gives
        // "arial".
        if (GetFileExtLower(st.fo1) == u".ttf") {
            Pair(1001, "ACAD");
            PairStr(1000, ChangeExt(st.fo1, u""));
            PairInt9(1071, 32817);
        }
        // Only the second style is tagged annotative, so the order of msts matters.
        if (k == 1 && newer) {
            Pair(1001, "AcadAnnotative");
            Pair(1000, "AnnotativeData");
            Pair(1002, "{");
            PairInt(1070, 1);
            PairInt(1070, 1);
            Pair(1002, "}");
        }
    }
    end();

    begin("VIEW", 0);
    end();
    begin("UCS", 0);
    end();

    // The count must match the list. An application name used with 1001 in this section has to be
    // registered here, so a new one needs an entry and a higher count.
    begin("APPID", 7);
    for (const char* n : {"ACAD", "ACAD_PSEXT", "AcadAnnoPO", "AcadAnnotative", "ACAD_DSTYLE_DIMJAG",
                          "ACAD_DSTYLE_DIMTALN", "ACAD_MLEADERVER"}) {
        record("APPID", "AcDbRegAppTableRecord");
        PairName(2, Widen(n));
        PairInt(70, 0);
    }
    end();

    // DIMSTYLE
    begin("DIMSTYLE", 2);
    if (newer) {
        Pair(100, "AcDbDimStyleTable");
        PairInt(71, 2);
        // These name the two records written below before they exist. The table has just taken its
        // handle, so DXFHnd is the next one to be given out; taking another handle before the loop
        // would make both references point to the wrong objects.
        PairHex(340, m_.DXFHnd);
        PairHex(340, m_.DXFHnd + 1);
    }
    const auto r12Tail = [&] {
        for (const int c : {71, 72, 73, 74, 75, 76}) PairInt(c, 0);
        PairInt(77, 1);
        PairInt(78, 8);
        PairInt(170, 0);
        PairInt(171, 3);
        PairInt(172, 1);
        for (const int c : {173, 174, 175, 176, 177, 178}) PairInt(c, 0);
    };
    // 73, 74, 77 and 78 are missing here because the loop has already written them for the newer
    // formats; in R12 they come from r12Tail instead.
    const auto newTail = [&] {
        PairInt(171, 3);
        PairInt(172, 1);
        PairInt(271, 2);
        PairInt(272, 2);
        PairInt(274, 3);
        PairInt(278, 44);
        PairInt(283, 0);
        PairInt(284, 8);
        if (dimTextStyle != 0) PairHex(340, dimTextStyle);
    };
    for (int d = 0; d < 2; ++d) {
        const bool annotative = d == 1;
        // Dimension styles carry their handle in 105, since 5 is a dimension variable in this
        // table, the one R12 gets as an empty text below.
        record("DIMSTYLE", "AcDbDimStyleTableRecord", 105);
        if (annotative) {
            PairName(2, u"Annotative");
        } else {
            Pair(2, "ISO-25");
        }
        PairInt(70, 0);
        if (!newer) {
            for (const int c : {3, 4, 5, 6, 7}) Pair(c, "");
            // 40 is the overall dimension scale. Newer files leave it out for ISO-25, where the
            // default of 1 applies, while the annotative style writes 0 in each format.
            if (!annotative) Pair(40, "1.0");
        }
        if (annotative) Pair(40, "0.0");
        Pair(41, "2.5");
        Pair(42, "0.625");
        Pair(43, "3.75");
        Pair(44, "1.25");
        if (newer) {
            PairInt(73, 0);
            PairInt(74, 0);
            PairInt(77, 1);
            PairInt(78, 8);
        } else {
            for (const int c : {45, 46, 47, 48}) Pair(c, "0.0");
        }
        Pair(140, "2.5");
        Pair(141, "2.5");
        if (!newer) Pair(142, annotative ? "2.5" : "0.0");
        Pair(143, "0.03937007874016");
        if (!newer) {
            Pair(144, "1.0");
            Pair(145, "0.0");
            Pair(146, "1.0");
        }
        Pair(147, "0.625");
        if (!newer) {
            r12Tail();
            // R12 records end here, without the text style reference and the annotative extended
            // data.
            continue;
        }
        newTail();
        if (annotative) {
            Pair(1001, "AcadAnnotative");
            Pair(1000, "AnnotativeData");
            Pair(1002, "{");
            PairInt(1070, 1);
            PairInt(1070, 1);
            Pair(1002, "}");
            Pair(1001, "ACAD_DSTYLE_DIMJAG");
            PairInt(1070, 388);
            Pair(1040, "1.5");
            Pair(1001, "ACAD_DSTYLE_DIMTALN");
            PairInt(1070, 392);
            PairInt(1070, 0);
        }
    }
    end();

    // BLOCK_RECORD
    if (newer) {
        begin("BLOCK_RECORD", 2);
        // Taken right after begin, while table still holds this table's handle. The records that
        // follow take the next handles in turn, and OutObjects relies on that: model space is
        // hn_blk + 1 and layout i is hn_blk + i + 1.
        m_.hn_blk = table;
        // layout is the handle of the LAYOUT object that belongs to the block, or 0 for an
        // ordinary block definition. nameRule sends the drawing's own block names through
        // PairName, while the reserved names starting with * are written by PairStr.
        const auto blockRecord = [&](const std::u16string& name, bool nameRule, int layout) {
            record("BLOCK_RECORD", "AcDbBlockTableRecord");
            if (nameRule) {
                PairName(2, name);
            } else {
                PairStr(2, name);
            }
            PairHex(340, layout);
            if (R2007()) {
                PairInt(70, 0);
                PairInt(280, 1);
                PairInt(281, 0);
            }
        };
        // OutObjects gives the model layout handle 2 and layout i handle i + 2, hence the fixed 2
        // and 3.
        blockRecord(u"*Model_Space", false, 2);
        blockRecord(u"*Paper_Space", false, 3);
        // The first paper space has no number and the second starts at 0. With Ltn = 3 this adds
        // *Paper_Space0 for layout 4 and *Paper_Space1 for layout 5, at hn_blk + 3 and hn_blk + 4.
        for (int u = 2; u <= m_.Ltn; ++u) {
            std::u16string n = u"*Paper_Space";
            for (const char c : std::to_string(u - 2)) n.push_back(static_cast<char16_t>(c));
            blockRecord(n, false, u + 2);
        }
        // Block definitions must come after all the spaces; a record put in earlier would shift
        // the handles that OutObjects works out for the layouts.
        for (const TDXF_BlockDef& b : m_.deBlockDef) blockRecord(b.nam, true, 0);
        end();
    }
    Pair(0, "ENDSEC");
}

}  // namespace SaveUnit
