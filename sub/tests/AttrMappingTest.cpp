/*
 * Checks how a DXF entity's colour, line type and line weight become the drawing's numbers. Some
 * tests call Proc1_ColorTrans or Proc1_LtypeTrans directly to check the translation alone; others
 * go through Map and Proc1_GetAttr, where the entity's layer in the global DXFmodel comes into
 * play. The modes form.colsel and form.ltpsel decide which numbers are expected, so each test sets
 * the mode it needs before translating. User colours and the log of unknown line types build up in
 * the form from call to call, so the order of calls within a test matters.
 */
#include "sub/Form1.h"

#include "common/Encoding.h"
#include "dxfread/DxfColorTable.h"
#include "dxfread/DxfModel.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using LoadUnit::TDXFEntAttributeField;
using LoadUnit::TDXFTableLayerField;

// A form with a defaulted drawing and a DXF model holding the given layers,
// as the conversion has them when it maps an entity.
class AttrMapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        LoadUnit::InitDXFColorTable();
        form.JWW1 = std::make_unique<TJwwData>();
        form.JWW1->DataDefaultSet();
        LoadUnit::CreateDXFmodel();
    }
    // The model is global and would carry its layers into the next test if it were not freed here.
    void TearDown() override { LoadUnit::FreeDXFmodel(); }

    static void AddLayer(const std::u16string& name, int col, const std::u16string& ltn, int wid)
    {
        TDXFTableLayerField l;
        l.nam = name;
        l.col = col;
        l.ltn = ltn;
        l.wid = wid;
        LoadUnit::DXFmodel->TableInfo.Layer.push_back(l);
    }

    static TDXFEntAttributeField Entity(const std::u16string& layer, int col, const std::u16string& ltype, int wid)
    {
        TDXFEntAttributeField at;
        at.laynam = layer;
        at.col = col;
        at.ltpnam = ltype;
        at.wid = wid;
        return at;
    }

    struct Attr {
        int co = 0;
        int tp = 0;
        int wd = 0;
    };
    Attr Map(const TDXFEntAttributeField& at)
    {
        Attr r;
        form.Proc1_GetAttr(at, r.co, r.tp, r.wd);
        return r;
    }

    // GoogleTest builds a new fixture for each test, so modes, tables, usercol and LtypeOut start
    // from their defaults every time.
    TForm1 form;
};

// Red goes in the high byte, the reverse of the drawing's own order: Rgb(10, 20, 30) is 0x0A141E,
// while the drawing keeps 10 + 20 * 256 + 30 * 65536 = 1971210.
constexpr std::uint32_t Rgb(int r, int g, int b) { return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b); }

TEST_F(AttrMapping, BasicPens) {
    form.colsel = 0;
    // Indexed by the DXF colour number; the leading 0 only fills the place of colour 0, which the
    // loop skips.
    const int want[] = {0, 8, 4, 3, 1, 6, 5, 2, 2, 2, 2};
    for (int col = 1; col <= 10; ++col) EXPECT_EQ(form.Proc1_ColorTrans(col, false, 0), want[col]) << col;
    EXPECT_EQ(form.Proc1_ColorTrans(256, false, 0), 2);
    EXPECT_EQ(form.Proc1_ColorTrans(-1, false, 0), 2);
    EXPECT_EQ(form.Proc1_ColorTrans(1, true, Rgb(255, 0, 0)), 2);  // any true colour
}

TEST_F(AttrMapping, SxfColoursMatchWithinTwoAndMakeUserColours) {
    form.colsel = 1;
    EXPECT_EQ(form.Proc1_ColorTrans(1, false, 0), 102);                // palette red
    EXPECT_EQ(form.Proc1_ColorTrans(7, true, Rgb(254, 2, 1)), 102);    // within 2
    EXPECT_EQ(form.Proc1_ColorTrans(256, false, 0), 101);              // no palette colour: black
    EXPECT_EQ(form.usercol, 0);

    // Red 250 is 5 away from the palette's 255, past the tolerance of 2, so a slot is taken. The
    // result is 100 plus the slot in EntColS: 117 is slot 17.
    EXPECT_EQ(form.Proc1_ColorTrans(1, true, Rgb(250, 0, 0)), 117);    // a new user colour
    EXPECT_EQ(form.usercol, 1);
    const TEntJwwColorExNo& slot = form.JWW1->EntColS[17];
    EXPECT_EQ(slot.aPenColor, 250);  // the document keeps r + g*256 + b*65536
    EXPECT_EQ(slot.aPrtPenColor, 250);
    // The channels differ from (250, 0, 0) by 1, 1 and 2, so slot 17 serves again; the 118 for the
    // next colour shows that no slot was used up here.
    EXPECT_EQ(form.Proc1_ColorTrans(1, true, Rgb(251, 1, 2)), 117);    // and is found again
    EXPECT_EQ(form.Proc1_ColorTrans(1, true, Rgb(10, 20, 30)), 118);
    EXPECT_EQ(form.JWW1->EntColS[18].aPenColor, 10 + 20 * 256 + 30 * 65536);

    // Channels are compared red with red: blue (0,0,255) is SXF 4, not red.
    EXPECT_EQ(form.Proc1_ColorTrans(5, false, 0), 104);
}

TEST_F(AttrMapping, SxfUserColoursStopAt240) {
    form.colsel = 1;
    // Blue runs through 0, 3 ... 237 and green through 50, 53, 56, which makes 80 * 3 = 240
    // colours: i = 81 is (100, 53, 3) and must give 198. Blue never overflows into green.
    for (int i = 0; i < 240; ++i) {
        // Colours 3 apart in blue never match one another.
        ASSERT_EQ(form.Proc1_ColorTrans(1, true, Rgb(100, 50, 0) + std::uint32_t(i % 80) * 3 + std::uint32_t(i / 80) * 0x000300),
                  117 + i);
    }
    EXPECT_EQ(form.usercol, 240);
    // With all 240 slots taken, a colour that matches none falls back to 101 and the count stays.
    EXPECT_EQ(form.Proc1_ColorTrans(1, true, Rgb(1, 200, 100)), 101);
    EXPECT_EQ(form.usercol, 240);
}

TEST_F(AttrMapping, ColourTable) {
    form.colsel = 2;
    EXPECT_EQ(form.Proc1_ColorTrans(10, false, 0), 2);
    EXPECT_EQ(form.Proc1_ColorTrans(8, false, 0), 116);
    EXPECT_EQ(form.Proc1_ColorTrans(0, false, 0), 2);
    EXPECT_EQ(form.Proc1_ColorTrans(256, false, 0), 2);
    // Table 3 takes effect only once ColTableN selects it. The columns are offset by
    // kColIndexBase, so colour 10 is not simply column 10.
    form.ColTable[3][kColIndexBase + 10] = 105;
    form.ColTableN = 3;
    EXPECT_EQ(form.Proc1_ColorTrans(10, false, 0), 105);
    // True colours search all 256 SXF colours of the drawing.
    EXPECT_EQ(form.Proc1_ColorTrans(1, true, Rgb(0, 255, 1)), 103);
    // Unlike mode 1, a true colour that is not found gets pen 2, not a new slot; once slot 200
    // holds it, the answer is 100 + 200.
    EXPECT_EQ(form.Proc1_ColorTrans(1, true, Rgb(10, 20, 30)), 2);
    form.JWW1->EntColS[200].aPenColor = 10 + 20 * 256 + 30 * 65536;
    EXPECT_EQ(form.Proc1_ColorTrans(1, true, Rgb(10, 20, 30)), 300);
    // Any mode other than 0 and 1 is the table.
    form.colsel = -1;
    EXPECT_EQ(form.Proc1_ColorTrans(8, false, 0), 116);
}

TEST_F(AttrMapping, ColourByLayer) {
    form.colsel = 0;
    AddLayer(u"ON", 3, u"CONTINUOUS", -3);
    AddLayer(u"OFF", -1, u"CONTINUOUS", -3);
    // AddLayer takes no true colour, so this layer is built by hand.
    TDXFTableLayerField trueColour;
    trueColour.nam = u"TRUE";
    trueColour.fcolf = true;
    trueColour.fcol = Rgb(1, 2, 3);
    LoadUnit::DXFmodel->TableInfo.Layer.push_back(trueColour);

    EXPECT_EQ(Map(Entity(u"ON", 256, u"BYLAYER", -1)).co, 3);
    // A layer that is off gives its colour, not the negative mark of "off".
    EXPECT_EQ(Map(Entity(u"OFF", 256, u"BYLAYER", -1)).co, 8);
    EXPECT_EQ(Map(Entity(u"TRUE", 256, u"BYLAYER", -1)).co, 2);
    EXPECT_EQ(Map(Entity(u"ON", 0, u"BYLAYER", -1)).co, 8);      // unresolved BYBLOCK is colour 1
    EXPECT_EQ(Map(Entity(u"ON", 5, u"BYLAYER", -1)).co, 6);      // own colour
    EXPECT_EQ(Map(Entity(u"NONE", 256, u"BYLAYER", -1)).co, 2);  // no such layer: 256 passes on

    form.colsel = 1;
    EXPECT_EQ(Map(Entity(u"OFF", 256, u"BYLAYER", -1)).co, 102);
}

TEST_F(AttrMapping, LineWeights) {
    AddLayer(u"W35", 7, u"CONTINUOUS", 35);
    AddLayer(u"WDEF", 7, u"CONTINUOUS", -3);
    struct Case {
        const char16_t* layer;
        int wid;
        int want;
    };
    // A positive weight of the entity's own wins (18 on W35). With -2, -1 or 0 the layer's weight
    // is taken as it stands, even -3. An entity's own -3 gives 0 with or without a layer; without
    // one, -1 passes through and -2 becomes 0.
    const Case cases[] = {
        {u"W35", -3, 0},    {u"W35", -2, 35},  {u"W35", -1, 35},  {u"W35", 0, 35},   {u"W35", 18, 18},
        {u"WDEF", 0, -3},   {u"WDEF", -1, -3}, {u"NONE", -1, -1}, {u"NONE", 0, 0},   {u"NONE", -2, 0},
        {u"NONE", -3, 0},   {u"NONE", 50, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Map(Entity(c.layer, 7, u"CONTINUOUS", c.wid)).wd, c.want) << c.wid;
    }
}

TEST_F(AttrMapping, LineTypeNamesAndLayers) {
    form.ltpsel = 0;
    // The lower-case name shows that case is ignored. BYLAYER, BYBLOCK and an empty name all lead
    // to this layer's type, 4; a name of the entity's own goes before it.
    AddLayer(u"L", 7, u"hidden", -3);
    EXPECT_EQ(Map(Entity(u"L", 7, u"ByLayer", -1)).tp, 4);
    EXPECT_EQ(Map(Entity(u"L", 7, u"BYBLOCK", -1)).tp, 4);
    EXPECT_EQ(Map(Entity(u"L", 7, u"", -1)).tp, 4);
    EXPECT_EQ(Map(Entity(u"L", 7, u"center", -1)).tp, 6);
    EXPECT_EQ(form.LtypeOut, u"");
    // Without the layer, "BYLAYER" takes the fallback of an unknown name,
    // but is no line type to log.
    EXPECT_EQ(Map(Entity(u"NONE", 7, u"BYLAYER", -1)).tp, 1);
    EXPECT_EQ(form.LtypeOut, u"");
}

TEST_F(AttrMapping, LineTypesPerMode) {
    // Each entry carries two numbers: mode 0 takes the first (MYDOTS gives 2), modes 1 and 2 the
    // second (37).
    form.LtpTable2 = {{u"ACAD_ISO01W100", 3, 32}, {u"MYDOTS", 2, 37}};
    struct Case {
        int mode;
        const char16_t* name;
        int want;
    };
    const Case cases[] = {
        {0, u"CONTINUOUS", 1},     {0, u"HIDDEN", 4},         {0, u"ACAD_ISO07W100", 2},  {0, u"BORDERX2", 16},
        {0, u"ACAD_ISO06W100", 17},{0, u"ACAD_ISO15W100", 19},{0, u"ACAD_ISO01W100", 3},  {0, u"MYDOTS", 2},
        {0, u"UNKNOWN", 1},
        {1, u"CONTINUOUS", 31},    {1, u"HIDDEN2", 32},       {1, u"ACAD_ISO06W100", 36}, {1, u"BORDERX2", 41},
        {1, u"DIVIDE2", 42},       {1, u"ACAD_ISO01W100", 32},{1, u"MYDOTS", 37},         {1, u"UNKNOWN", 31},
        {2, u"DASHED_SPACED", 33}, {2, u"RAND3", 13},         {2, u"UNDEFINED", 31},      {2, u"MYDOTS", 37},
        {2, u"UNKNOWN", 1},        {7, u"DASHED", 4},
    };
    for (const Case& c : cases) {
        form.ltpsel = c.mode;
        EXPECT_EQ(form.Proc1_LtypeTrans(c.name), c.want) << c.mode << " " << StrToUtf8Bytes(c.name);
    }

    // The user's selected pattern decides in table mode.
    form.ltpsel = 2;
    // An entry applies by the name before its comment.
    form.LtpTable[2].dxftransL = {u"MINE ;first", u"MINE", u" DASHED   ;a note"};
    // The numbers pair with the names by position. Both first entries come down to MINE and the
    // earlier one wins, so 50 and not 9; the blanks around DASHED do not count. MakeLtpTableKeys
    // is called once the entries are in place, before the first lookup.
    form.LtpTable[2].dxftransA = {50, 9, 33};
    form.LtpTableN = 2;
    form.MakeLtpTableKeys();
    EXPECT_EQ(form.Proc1_LtypeTrans(u"MINE"), 50);
    EXPECT_EQ(form.Proc1_LtypeTrans(u"DASHED"), 33);
    EXPECT_EQ(form.Proc1_LtypeTrans(u"HIDDEN"), 1);
}

TEST_F(AttrMapping, UnknownLineTypeLogHoldsWholeNamesOnce) {
    form.ltpsel = 0;
    // DASH and ASH are parts of the logged XDASH, so a plain substring search of the log would
    // drop them; the repeated ZIGZAG and XDASH must appear once.
    for (const char16_t* name : {u"ZIGZAG", u"ZIGZAG", u"WAVE", u"XDASH", u"DASH", u"ASH", u"XDASH"}) {
        form.Proc1_LtypeTrans(name);
    }
    EXPECT_EQ(form.LtypeOut, u"ZIGZAG、WAVE、XDASH、DASH、ASH、");
    // A log emptied between drawings starts afresh.
    form.LtypeOut.clear();
    form.Proc1_LtypeTrans(u"WAVE");
    EXPECT_EQ(form.LtypeOut, u"WAVE、");
    // Names that hold the separator are still compared whole.
    form.Proc1_LtypeTrans(u"A、B");
    // Splitting the log at its separator would find a B already there; it must still be logged as
    // a name of its own.
    form.Proc1_LtypeTrans(u"B");
    EXPECT_EQ(form.LtypeOut, u"WAVE、A、B、B、");
}

TEST_F(AttrMapping, LtpTable2FromTheModel) {
    // This reference dies with the model at FreeDXFmodel below and must not be used after it.
    auto& ltypes = LoadUnit::DXFmodel->TableInfo.Ltype;
    LoadUnit::TDXFTableLtypeField dashed;
    dashed.nam = u"Dashed";
    dashed.param.resize(2);
    dashed.param[0].l = 0.5;
    dashed.param[1].l = -0.25;
    ltypes.push_back(dashed);
    form.LtpTable2making();
    ASSERT_EQ(form.LtpTable2N(), 1);
    EXPECT_EQ(form.LtpTable2[0].transL, u"DASHED");
    EXPECT_EQ(form.LtpTable2[0].transA, 2);
    EXPECT_EQ(form.LtpTable2[0].transS, 37);

    // Without a model the table must come out empty, not keep the earlier entry. TearDown then
    // frees once more, so FreeDXFmodel has to bear a second call.
    LoadUnit::FreeDXFmodel();
    form.LtpTable2making();
    EXPECT_EQ(form.LtpTable2N(), 0);
}

}  // namespace
