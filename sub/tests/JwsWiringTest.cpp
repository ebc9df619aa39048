// The symbol document in the sub-program's life: created at start-up with
// the work folder and both image switches off, emptied before every
// conversion, freed at the end.

#include <gtest/gtest.h>

#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "sub/Form1.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"

namespace {

using namespace convtest;
using namespace subtest;

class JwsWiring : public FormFolderTest {
protected:
    JwsWiring() : FormFolderTest("jws-wiring") {}

    void SetUp() override
    {
        FormFolderTest::SetUp();
        UseProgramFolder();
    }
    void TearDown() override
    {
        form.JwFine();
        FormFolderTest::TearDown();
    }

};

TEST_F(JwsWiring, StartUpGivesTheSymbolTheWorkFolderWithBothSwitchesOff)
{
    form.JwInit();
    ASSERT_TRUE(form.JWS);
    EXPECT_EQ(form.JWS->BindImageFolder, form.JWW1->BindImageFolder);
    EXPECT_EQ(form.JWS->BindImageFolder, prog / "TEMP" / "");
    EXPECT_FALSE(form.JWS->BindImageExp);
    EXPECT_FALSE(form.JWS->BindImageExr);
    EXPECT_EQ(form.JWS->n1(), 0);
    EXPECT_TRUE(form.JWS->Enthd.jwID.empty());

    form.JwFine();
    EXPECT_FALSE(form.JWS);
    EXPECT_FALSE(fs::exists(prog / "TEMP"));
}

TEST_F(JwsWiring, AConversionEmptiesTheSymbol)
{
    form.JwInit();
    TJwsData& jws = *form.JWS;
    jws.DataDefaultSet();
    ASSERT_TRUE(jws.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 10, 10));
    ASSERT_TRUE(jws.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"B"));
    jws.BindImage = {{u"a.png", 3, false}, {u"b.bmp.gz", 3, false}};
    // A work file the symbol names: clearing the list leaves it, since the
    // symbol deletes files only when asked to.
    WriteBytes(prog / "TEMP" / "a.png", "png");

    Dxf d;
    d.Header(u"AC1015").Section(u"ENTITIES").Line(u"0", 0, 0, 10, 10).End().Eof();
    const fs::path src = dir / "in" / "one.dxf";
    WriteBytes(src, d.Cp932());
    const fs::path dst = dir / "out" / "one.jww";
    fs::create_directories(dst.parent_path());
    form.Proc(src, dst);
    EXPECT_TRUE(fs::exists(dst));

    EXPECT_EQ(jws.n1(), 0);
    EXPECT_EQ(jws.EntLineN(), 0);
    EXPECT_EQ(jws.EntBlockDefN(), 0);
    EXPECT_EQ(jws.BindImageN(), 0);
    EXPECT_TRUE(jws.EntLgrp.empty());
    EXPECT_TRUE(jws.Enthd.jwID.empty());
    EXPECT_EQ(jws.BindImageFolder, prog / "TEMP" / "");
    EXPECT_EQ(ReadBytes(prog / "TEMP" / "a.png"), "png");
    fs::remove(prog / "TEMP" / "a.png");
}

}  // namespace
