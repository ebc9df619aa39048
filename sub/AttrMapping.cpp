/*
 * Turns the colour, line type and width of a DXF entity into the numbers the document uses.
 * Proc1_GetAttr first settles what the entity takes from its layer, then hands colour and line
 * type to Proc1_ColorTrans and Proc1_LtypeTrans, which follow the modes colsel and ltpsel. The
 * translation is not free of side effects: colours may be added to the document JWW1 and counted
 * in usercol, and unknown line types are noted in LtypeOut. LtpTable2making has to run for the
 * loaded model beforehand, as the line type fallback reads its table.
 */
#include "sub/Form1.h"

#include "common/Strings.h"
#include "dxfread/DxfColorTable.h"
#include "dxfread/DxfModel.h"
#include "sub/LtypeName.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace {

struct TRgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// DXF true colours and the palette are 0x..RRGGBB.
TRgb FromDxf(std::uint32_t c) { return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)}; }
// The document keeps r + g*256 + b*65536.
TRgb FromDoc(std::int32_t c)
{
    // Unsigned, so that the shifts are well defined for a negative value too; the top byte is
    // ignored.
    const auto u = static_cast<std::uint32_t>(c);
    return {int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF)};
}
// For example (1, 2, 3) gives 1 + 512 + 196608 = 197121, the reverse byte order of a DXF colour.
std::int32_t ToDoc(TRgb c) { return c.r + c.g * 256 + c.b * 65536; }

bool Near(TRgb a, TRgb b) { return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2; }

// The first SXF colour 1..last of the document within 2 of c in every
// channel; 0 when there is none.
int FindSxfColor(const TJwwData* doc, TRgb c, int last)
{
    if (!doc) return 0;
    // An empty table gives n = -1 and the loop does not run. Entry 0 is never a match, which
    // leaves 0 free to mean none.
    const int n = std::min(last, static_cast<int>(doc->EntColS.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        if (Near(FromDoc(doc->EntColS[static_cast<std::size_t>(i)].aPenColor), c)) return i;
    }
    return 0;
}

int BasicPen(int col)
{
    switch (col) {
    case 1: return 8;
    case 2: return 4;
    case 3: return 3;
    case 4: return 1;
    case 5: return 6;
    case 6: return 5;
    default: return 2;
    }
}

// The lists do not own their names, so a rule is good only during the call it is written in.
struct TNameRule {
    std::initializer_list<const char16_t*> names;
    int no;
};

// Names must match exactly, case included, and the first rule wins. 0 means no match, so no rule
// may use it as its number.
int FindNameRule(const std::u16string& ls, std::initializer_list<TNameRule> rules)
{
    for (const TNameRule& rule : rules) {
        for (const char16_t* name : rule.names) {
            if (ls == name) return rule.no;
        }
    }
    return 0;
}

int BasicLtype(const std::u16string& ls)
{
    return FindNameRule(ls, {
        {{u"CONTINUOUS"}, 1},
        {{u"DOT", u"DOT2", u"DOTX2", u"ACAD_ISO07W100"}, 2},
        {{u"DASHED2", u"HIDDEN2", u"ACAD_ISO02W100"}, 3},
        {{u"DASHED", u"HIDDEN", u"ACAD_ISO03W100"}, 4},
        {{u"BORDER2", u"CENTER2", u"DASHDOT2", u"ACAD_ISO10W100"}, 5},
        {{u"BORDER", u"CENTER", u"DASHDOT", u"ACAD_ISO08W100"}, 6},
        {{u"DIVIDE2", u"PHANTOM2", u"ACAD_ISO11W100"}, 7},
        {{u"DIVIDE", u"PHANTOM", u"ACAD_ISO09W100"}, 8},
        {{u"BORDERX2", u"CENTERX2", u"DASHDOTX2", u"ACAD_ISO04W100"}, 16},
        {{u"DIVIDEX2", u"PHANTOMX2", u"ACAD_ISO05W100", u"ACAD_ISO06W100"}, 17},
        {{u"HIDDENX2", u"ACAD_ISO12W100", u"ACAD_ISO13W100"}, 18},
        {{u"DASHEDX2", u"ACAD_ISO14W100", u"ACAD_ISO15W100"}, 19},
    });
}

// The same name can be grouped differently than in BasicLtype: DASHED and DASHED2 are 4 and 3
// there but both 32 here.
int SxfLtype(const std::u16string& ls)
{
    return FindNameRule(ls, {
        {{u"CONTINUOUS"}, 31},
        {{u"DASHED", u"DASHED2", u"HIDDEN", u"HIDDEN2", u"ACAD_ISO02W100"}, 32},
        {{u"DASHEDX2", u"HIDDENX2", u"ACAD_ISO03W100"}, 33},
        {{u"CENTER", u"CENTER2", u"ACAD_ISO04W100"}, 34},
        {{u"PHANTOM", u"PHANTOM2", u"ACAD_ISO05W100"}, 35},
        {{u"ACAD_ISO06W100"}, 36},
        {{u"DOT", u"DOT2", u"DOTX2", u"ACAD_ISO07W100"}, 37},
        {{u"CENTERX2", u"DASHDOTX2", u"ACAD_ISO08W100"}, 38},
        {{u"DIVIDEX2", u"PHANTOMX2", u"ACAD_ISO09W100"}, 39},
        {{u"DASHDOT", u"DASHDOT2", u"ACAD_ISO10W100"}, 40},
        {{u"BORDER", u"BORDER2", u"BORDERX2", u"ACAD_ISO11W100"}, 41},
        {{u"DIVIDE", u"DIVIDE2", u"ACAD_ISO12W100"}, 42},
        {{u"ACAD_ISO13W100"}, 43},
        {{u"ACAD_ISO14W100"}, 44},
        {{u"ACAD_ISO15W100"}, 45},
    });
}

// The result points into the table and is lost when LtpTable2making replaces it.
const TLtypeTable2* FindLtpTable2(const std::vector<TLtypeTable2>& table, const std::u16string& ls)
{
    for (const TLtypeTable2& e : table) {
        if (e.transL == ls) return &e;
    }
    return nullptr;
}

}  // namespace

void TForm1::Proc1_GetAttr(const LoadUnit::TDXFEntAttributeField& at, int& co, int& tp, int& wd)
{
    const LoadUnit::TDXFmodel* model = LoadUnit::DXFmodel.get();
    const int a = model ? model->GetLayerIdx(at.laynam) : -1;
    const LoadUnit::TDXFTableLayerField* layer =
        a >= 0 ? &model->TableInfo.Layer[static_cast<std::size_t>(a)] : nullptr;

    int col = at.col == 0 ? 1 : at.col;
    bool fcolf = at.fcolf;
    std::uint32_t fcol = at.fcol;
    // 256 means by layer, and the layer's true colour then replaces the entity's as well. Without
    // a layer 256 goes on as it is and matches no palette entry.
    if (col == 256 && layer) {
        // A layer that is off carries its colour negated; the entity is drawn
        // in the colour itself.
        col = std::abs(layer->col);
        fcolf = layer->fcolf;
        fcol = layer->fcol;
    }
    co = Proc1_ColorTrans(col, fcolf, fcol);

    std::u16string name = LtypeName(at.ltpnam);
    if (name == u"BYBLOCK") name = u"BYLAYER";
    // An empty name counts as by layer. If the layer is not found, "BYLAYER" itself goes to the
    // translation and ends at its default.
    if (layer && (name.empty() || name == u"BYLAYER")) name = LtypeName(layer->ltn);
    tp = Proc1_LtypeTrans(name);

    wd = at.wid;
    if (wd == -2) wd = 0;
    // By block (-2) became 0 above, so it takes the layer's width just as -1 and 0 do. Only -3
    // gives 0 in spite of a layer. Without a layer, -1 is returned unchanged.
    if (layer && (wd == 0 || wd == -1)) {
        wd = layer->wid;
    } else if (wd == -3) {
        wd = 0;
    }
}

// Pens come back as plain numbers, SXF colours as 100 plus their index. With colsel 1 a call can
// change the document.
int TForm1::Proc1_ColorTrans(int col, bool fcolf, std::uint32_t fcol)
{
    if (colsel == 0) {
        return fcolf ? 2 : BasicPen(col);
    }
    if (colsel == 1) {
        TRgb c;
        if (fcolf) {
            c = FromDxf(fcol);
        } else if (col >= 1 && col <= 255) {
            c = FromDxf(LoadUnit::DXFColorTable[static_cast<std::size_t>(col)]);
        }
        // Only the first 16 colours and those added so far are searched, so unused slots cannot
        // match.
        if (const int n = FindSxfColor(JWW1.get(), c, 16 + usercol)) return 100 + n;
        const int next = 16 + usercol + 1;
        // usercol 240 means slot 256 is taken. When no slot is left the result is 101, the first
        // SXF colour.
        if (usercol >= 240 || !JWW1 || next >= static_cast<int>(JWW1->EntColS.size())) return 101;
        // Counting the slot lets the next search find it: from usercol 0 the colour goes to slot
        // 17, the result is 117, and a later colour within 2 of it shares the slot.
        ++usercol;
        TEntJwwColorExNo& slot = JWW1->EntColS[static_cast<std::size_t>(next)];
        slot.aPenColor = ToDoc(c);
        slot.aPrtPenColor = ToDoc(c);
        return 100 + next;
    }
    if (fcolf) {
        // In this mode all 256 entries are searched but none is added; a miss falls back to pen 2.
        const int n = FindSxfColor(JWW1.get(), FromDxf(fcol), 256);
        return n ? 100 + n : 2;
    }
    if (col >= 1 && col <= 255) return SelectedColPattern()[static_cast<std::size_t>(kColIndexBase + col)];
    return 2;
}

// Each mode asks its own table first. A name missing there is recorded even if LtpTable2 then
// supplies a number, and the default comes last: 31 for SXF, otherwise 1.
int TForm1::Proc1_LtypeTrans(const std::u16string& ls)
{
    if (ltpsel == 0) {
        if (const int n = BasicLtype(ls)) return n;
        RecordUnknownLtype(ls);
        const TLtypeTable2* e = FindLtpTable2(LtpTable2, ls);
        return e ? e->transA : 1;
    }
    if (ltpsel == 1) {
        if (const int n = SxfLtype(ls)) return n;
        RecordUnknownLtype(ls);
        const TLtypeTable2* e = FindLtpTable2(LtpTable2, ls);
        return e ? e->transS : 31;
    }
    const TLtypeTable& t = SelectedLtpPattern();
    const std::vector<std::u16string>& keys = SelectedLtpKeys();
    // Keys and numbers are parallel lists, so only the length they share can be read.
    const std::size_t n = std::min(keys.size(), t.dxftransA.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (keys[i] == ls) return t.dxftransA[i];
    }
    RecordUnknownLtype(ls);
    const TLtypeTable2* e = FindLtpTable2(LtpTable2, ls);
    return e ? e->transS : 1;
}

void TForm1::RecordUnknownLtype(const std::u16string& ls)
{
    // Whole names are compared: a search of the log text would take "DASH"
    // as recorded once "XDASH、" is there. The names recorded so far belong
    // to the log text, so they go when it is emptied. "BYLAYER" and
    // "BYBLOCK" name no line type: they come here from a layer the LAYER
    // table lacks.
    if (ls == u"BYLAYER" || ls == u"BYBLOCK") return;
    // This has to come before the insert: otherwise a name from before the text was emptied would
    // still count as recorded and never be listed again.
    if (LtypeOut.empty()) ltypeOutNames_.clear();
    if (!ltypeOutNames_.insert(ls).second) return;
    LtypeOut += ls + u"、";
}

void TForm1::LtpTable2making()
{
    const LoadUnit::TDXFmodel* model = LoadUnit::DXFmodel.get();
    // Without a model the table is emptied, so no entries of an earlier drawing remain.
    LtpTable2 = model ? MakeLtpTable2(model->TableInfo.Ltype) : std::vector<TLtypeTable2>{};
}
