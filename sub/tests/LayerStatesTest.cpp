// Layer states and the line-type log as the conversion leaves them: a layer
// frozen in the DXF is hidden exactly as one that is off, in the model and
// on the sheets; entities on a layer the LAYER table lacks log no "BYLAYER"
// or "BYBLOCK" as a line type nobody knows.

#include <gtest/gtest.h>

#include "sub/tests/CaseConversion.h"

namespace {

using namespace casetest;

class LayerStates : public CaseConversion {};

TEST_F(LayerStates, FrozenLayersAreHiddenAsLayersThatAreOff)
{
    form.cb5 = false;
    Convert("layer_states");
    const jwwtest::JwwWalk model = Walk("layer_states");
    struct Case {
        const char16_t* layer;
        bool shown;
    };
    for (const Case& c : {Case{u"FROZEN", false}, Case{u"OFF", false}, Case{u"SHOWN", true}}) {
        const int i = LayerIndex(model, c.layer);
        ASSERT_GE(i, 0) << StrToUtf8Bytes(c.layer);
        EXPECT_EQ(model.doc.EntLay[static_cast<std::size_t>(i)].aanLay != 0, c.shown) << StrToUtf8Bytes(c.layer);
    }
    const jwwtest::JwwWalk sheet = Walk("layer_states", u"Sheet");
    const int i = LayerIndex(sheet, u"FROZEN");
    ASSERT_GE(i, 0);
    EXPECT_EQ(sheet.doc.EntLay[static_cast<std::size_t>(i)].aanLay, 0);
}

TEST_F(LayerStates, ByLayerAndByBlockAreNoUnknownLineTypes)
{
    for (int ltpsel : {0, 1, 2}) {
        SCOPED_TRACE(ltpsel);
        form.ltpsel = ltpsel;
        Convert("layer_states");
        // Nothing unknown: the log is not written at all.
        const fs::path log = prog / "ltype0.log";
        const std::string text = fs::exists(log) ? ReadBytes(log) : std::string();
        EXPECT_EQ(text.find("BYLAYER"), std::string::npos) << text;
        EXPECT_EQ(text.find("BYBLOCK"), std::string::npos) << text;
    }
}

}  // namespace
