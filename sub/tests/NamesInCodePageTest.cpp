// Layer, block and layout names written as "\U+" escapes (as a file in
// another code page holds Japanese) keep every character that the JWW
// file's code page can hold: all of them in 7.00, those of CP932 in 6.00,
// where only the others become "?", as in texts.

#include <gtest/gtest.h>

#include "sub/tests/CaseConversion.h"
#include "sub/tests/ConversionTestSupport.h"

namespace {

using namespace casetest;

class NamesInCodePage : public CaseConversion {};

TEST_F(NamesInCodePage, NamesKeepWhatTheCodePageHolds)
{
    struct Case {
        int cb12;
        const char16_t* unencodable;  // the layer "Aŵ" as written
    };
    for (const Case& c : {Case{0, u"A?"}, Case{1, u"Aŵ"}}) {
        SCOPED_TRACE(c.cb12);
        form.cb5 = false;
        form.cb12 = c.cb12;
        Convert("names");
        const jwwtest::JwwWalk w = Walk("names");
        for (const char16_t* layer : {u"寸法", u"壁-躯体", c.unencodable}) {
            EXPECT_GE(LayerIndex(w, layer), 0) << StrToUtf8Bytes(layer);
        }
        ASSERT_EQ(w.blockDefs.size(), 1u);
        EXPECT_TRUE(w.blockDefs[0].name.starts_with(u"扉")) << StrToUtf8Bytes(w.blockDefs[0].name);
        // The text kept its Japanese before names did.
        const auto texts = convtest::Records<TEntJwwMoji>(w);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].str, u"寸法");
        // The layout's name names its drawing.
        EXPECT_TRUE(Walk("names", u"配置").ok);
        fs::remove_all(out);
        fs::create_directories(out);
    }
}

}  // namespace
