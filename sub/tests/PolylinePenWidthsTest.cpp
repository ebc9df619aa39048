// Pen widths of polyline pieces under the width modes 1 and 2: a piece
// without a width of its own takes the pen width of its line weight as a
// LINE does, whatever the drawing scale; a weight that means "by layer" or
// "default" never becomes a width; and no width exceeds what a JWW file
// holds (30000; the writer drops anything above it to 0).

#include <gtest/gtest.h>

#include "sub/tests/CaseConversion.h"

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

}  // namespace
