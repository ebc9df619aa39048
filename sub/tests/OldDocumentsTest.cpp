// The old-format drawing and symbol in the sub-program's life: their defaults
// come first, they exist from start-up on, a conversion empties them and the
// end frees them.

#include <gtest/gtest.h>

#include "common/RunState.h"
#include "draw/GraContext.h"
#include "dxfread/DxfModel.h"
#include "jwother/JwcDefaults.h"
#include "sub/Form1.h"
#include "sub/tests/FormFolderTest.h"

namespace {

using namespace subtest;

class OldDocuments : public FormFolderTest {
protected:
    OldDocuments() : FormFolderTest("olddocs") {}
};

TEST_F(OldDocuments, DefaultsComeFirstAndTheSymbolLivesFromStartUpToTheEnd) {
    // Values no start-up leaves behind: only a JwcDefaultSet ahead of the
    // symbol's creation gives it the table's kinds.
    JwcDefColor = 9;
    JwcDefMojiType[0] = {6, 9.0, 9.0, 9.0};
    form.JwInit();
    EXPECT_EQ(JwcDefColor, 1);
    ASSERT_TRUE(form.JWK);
    ASSERT_EQ(form.JWK->EntMjtp.size(), 12u);
    EXPECT_EQ(form.JWK->EntMjtp[1], (TEntJwcMojiType{1, 20, 20, 0}));
    EXPECT_EQ(form.JWK->EntMjtp[10], (TEntJwcMojiType{5, 100, 100, 10}));
    // The drawing starts empty: no tables until a default set or a read.
    ASSERT_TRUE(form.JWC);
    EXPECT_TRUE(form.JWC->EntMjtp.empty());
    EXPECT_EQ(form.JWC->Enthd.sBufAdr1, 0x60000);
    form.JwFine();
    EXPECT_FALSE(form.JWK);
    EXPECT_FALSE(form.JWC);
}

TEST_F(OldDocuments, FormCreateMakesTheDocumentsAndAConversionEmptiesThem) {
    form.FormCreate();
    ASSERT_TRUE(form.JWW1);
    ASSERT_TRUE(form.JWC);
    ASSERT_TRUE(form.JWK);
    ASSERT_TRUE(form.JWS);
    EXPECT_EQ(form.JWK->EntMjtp.size(), 12u);
    UseProgramFolder();

    TJwkData& k = *form.JWK;
    k.DataDefaultSet();
    k.AddEntLine(0, 0, 1, 1, 0, 0, 0, 1, 1);
    k.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, u"x");
    k.AddEntPost();
    TJwcData& c = *form.JWC;
    c.DataDefaultSet();
    c.AddEntVten(0, 0, 1, 1);
    c.AddEntLine(0, 0, 1, 1, 0, 0, 0, 1, 1);
    c.AddEntPost();
    const fs::path src = fs::path(BREVANTON_EXAMPLES_DIR) / "sample.dxf";
    const fs::path dst = dir / "out" / "sample.jww";
    fs::create_directories(dst.parent_path());
    form.Proc(src, dst);
    EXPECT_TRUE(fs::exists(dst));
    EXPECT_EQ(k.lineN() + k.mojiN(), 0);
    EXPECT_EQ(k.Enthd.lineCount, 0);
    EXPECT_TRUE(k.Enthd.jwID.empty());
    EXPECT_TRUE(k.EntMjtp.empty());  // cleared, not reset to the defaults
    EXPECT_EQ(c.lineN(), 0);
    EXPECT_EQ(c.Enthd.vtenCount, 0);
    EXPECT_EQ(c.Enthd.lineCount, 0);
    EXPECT_TRUE(c.EntVten.empty());
    EXPECT_TRUE(c.EntLay.empty());
    EXPECT_TRUE(c.Enthd.jwID.empty());
    form.FormClose();
    EXPECT_FALSE(form.JWK);
    EXPECT_FALSE(form.JWC);
}

TEST_F(OldDocuments, FormCreateLeavesNoDrawingContextAndFormCloseFreesOne) {
    GraDrawCtx = std::make_unique<TGraContext>();
    form.FormCreate();
    EXPECT_FALSE(GraDrawCtx);
    GraDrawCtx = std::make_unique<TGraContext>();
    form.FormClose();
    EXPECT_FALSE(GraDrawCtx);
}

}  // namespace
