// Pen widths of polyline pieces under the width modes 1 and 2: a piece
// without a width of its own takes the pen width of its line weight as a
// LINE does, whatever the drawing scale; a weight that means "by layer" or
// "default" never becomes a width; and no width exceeds what a JWW file
// holds (30000; the writer drops anything above it to 0).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sub/tests/CaseConversion.h"
#include "sub/tests/ConversionTestSupport.h"

namespace {

using namespace casetest;

class PolylinePenWidths : public CaseConversion {
protected:
    // The one width every line (and two-point solid) of a layer has.
    static int WidthOn(const jwwtest::JwwWalk& w, const std::u16string& layer)
    {
        std::vector<int> widths;
        for (const TEntJwwLine& l : OnLayer<TEntJwwLine>(w, layer)) widths.push_back(l.att.nPenWidth);
        for (const TEntJwwSolid& s : OnLayer<TEntJwwSolid>(w, layer)) widths.push_back(s.att.nPenWidth);
        EXPECT_FALSE(widths.empty()) << StrToUtf8Bytes(layer);
        for (int x : widths) EXPECT_EQ(x, widths.front()) << StrToUtf8Bytes(layer);
        return widths.empty() ? -1 : widths.front();
    }
};

TEST_F(PolylinePenWidths, PiecesWithoutAWidthTakeTheirWeightAsALineDoes)
{
    struct Case {
        const char16_t* layer;
        int width;
    };
    // P_DEF: default weight; P_W50 and L_W50: weight 0.50 (a polyline and a
    // LINE); P_WIDE: width 2 (200 hundredths of a unit, 2 at 1:100).
    const Case cases[] = {{u"P_DEF", 0}, {u"P_W50", 50}, {u"L_W50", 50}, {u"P_WIDE", 2}};
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        form.wdpoly = mode;
        form.cb5 = false;
        Convert("pen_widths");
        const jwwtest::JwwWalk model = Walk("pen_widths");
        ASSERT_DOUBLE_EQ(model.doc.EntLgrp[0].adScale, 100);
        for (const Case& c : cases) EXPECT_EQ(WidthOn(model, c.layer), c.width) << StrToUtf8Bytes(c.layer);
        // The sheet is drawn at 1:1: the same polyline keeps its weight.
        EXPECT_EQ(WidthOn(Walk("pen_widths", u"Sheet"), u"P_W50"), 50);
        fs::remove_all(out);
        fs::create_directories(out);
    }
}

TEST_F(PolylinePenWidths, AWidthBeyondWhatTheFileHoldsIsCapped)
{
    form.wdpoly = 1;
    form.cb5 = false;
    // On the sheet: 350 units would be 35000 hundredths, 250 units stay.
    Convert("pen_widths");
    const jwwtest::JwwWalk sheet = Walk("pen_widths", u"Sheet");
    EXPECT_EQ(WidthOn(sheet, u"P_DEF"), 30000);
    EXPECT_EQ(WidthOn(sheet, u"P_WIDE"), 25000);
    // In a model drawn at 10:1: 40 units would be 40000 hundredths.
    Convert("pen_width_cap");
    const jwwtest::JwwWalk model = Walk("pen_width_cap");
    ASSERT_DOUBLE_EQ(model.doc.EntLgrp[0].adScale, 0.1);
    EXPECT_EQ(WidthOn(model, u"P_WIDE"), 30000);
}

TEST_F(PolylinePenWidths, WidthsThatAreNoNumberGiveNoneAndHugeOnesTheMost)
{
    // In the model (drawn at 2:1) and on the paper space of a drawing
    // without layouts, polylines of one segment: widths that are no number
    // or overflow as they are read leave their polyline out (counted), as
    // any value that is no number does, never drawn with a made-up width; a
    // million units are the most a pen holds.
    convtest::Dxf dxf;
    dxf.Header(u"AC1015").Section(u"ENTITIES");
    for (int paper : {0, 1}) {
        for (const char16_t* w : {u"nan", u"1e999", u"inf", u"1e6"}) {
            dxf.P(0, u"LWPOLYLINE").I(67, paper).P(8, u"P").I(90, 2).I(70, 0).P(43, w);
            dxf.R(10, 0).R(20, 0).R(10, 100).R(20, 0);
        }
    }
    dxf.Line(u"F", -100, -100, 200, 100).End().Eof();
    WriteBytes(dir / "odd.dxf", dxf.Cp932());
    form.cb5 = false;
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        form.wdpoly = mode;
        fs::remove_all(out);
        fs::create_directories(out);
        form.Proc(dir / "odd.dxf", out / "odd.jww");
        for (const char16_t* sheet : {u"", u"Paper"}) {
            const jwwtest::JwwWalk w = Walk("odd", sheet);
            EXPECT_TRUE(convtest::AllFinite(w));
            std::vector<int> widths;
            for (const TEntJwwLine& l : OnLayer<TEntJwwLine>(w, u"P")) widths.push_back(l.att.nPenWidth);
            for (const TEntJwwSolid& s : OnLayer<TEntJwwSolid>(w, u"P")) widths.push_back(s.att.nPenWidth);
            std::sort(widths.begin(), widths.end());
            EXPECT_EQ(widths, (std::vector<int>{30000})) << StrToUtf8Bytes(sheet);
            EXPECT_GT(form.LeftOut.nonFiniteEntities, 0);
        }
    }
}

}  // namespace
