// The symbol's export, where it differs from the drawing's: its text-code
// values, user line types, layer names and states, style heights, sheets
// from print-origin texts, and the dimension groups of its definitions;
// looked at in the output model as the file writer gets it and in the file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/NumberText.h"
#include "common/RunState.h"
#include "dxfwrite/JwsExport.h"
#include "dxfwrite/SaveModel.h"
#include "dxfwrite/tests/JwDocEntitiesTestSupport.h"
#include "jwother/JwsData.h"

namespace {

using namespace JwEntTest;

// Runs a symbol through its exporter and keeps part of the model for the checks. The same entities
// can also be exported as a drawing, so that a test can show where the two differ.
class JwsExport : public EntitiesTest {
protected:
    void SetUp() override {
        EntitiesTest::SetUp();
        // This is the sheet size that the print-origin test builds on: 420 wide at 50% covers 840.
        WakuWidth = 420;
        WakuHeight = 297;
        sym.DataDefaultSet();
    }

    // The order list, the entity list and the kind tag are passed together, so the tag has to
    // match the list. Tests add through these overloads instead of writing to the lists.
    void Add(const TEntJwwLine& r) { Put(sym.EntNo, sym.EntLine, kJwwLine, r); }
    void Add(const TEntJwwMoji& r) { Put(sym.EntNo, sym.EntMoji, kJwwMoji, r); }

    // Exports the symbol (or, for comparison, the same entities as a
    // drawing); the output model as handed to the file writer.
    std::unique_ptr<TDXFmodel> Run(const std::string& name, bool asDrawing = false) {
        // Tests add blocks and entities after SetUp, so the block tree is built anew on each run,
        // before the export.
        sym.MakeBlockTree();
        const fs::path f = dir_ / name;
        // Declared ahead of the exporter so that it outlives it; the exporter is constructed on
        // this document and runs after the branch has ended.
        TJwwData jww;
        std::unique_ptr<SaveUnit::TJwDocDXFExport> ex;
        if (asDrawing) {
            jww.DataDefaultSet();
            // Assigns just the part that both document types share. The groups and layers are then
            // set to a shown state, so that hidden layers can't explain a difference between the
            // two exports.
            static_cast<TJwDocCore&>(jww) = static_cast<const TJwDocCore&>(sym);
            for (auto& g : jww.EntLgrp) g.anGLay = 2;
            for (auto& l : jww.EntLay) l.aanLay = 2;
            ex = std::make_unique<SaveUnit::TJwwDXFExport>(jww);
        } else {
            ex = std::make_unique<SaveUnit::TJwsDXFExport>(sym);
        }
        ex->Now = [] { return 46000.5; };
        std::unique_ptr<TDXFmodel> out;
        ex->OnStep = [&](int n) {
            // Here the finished model is seen at step 17. Members that are not copied below keep
            // their defaults in the result, so a test reading another one must add it.
            if (n == 17) {
                out = std::make_unique<TDXFmodel>();
                out->ltps = SaveDXFmodel->ltps;
                out->lays = SaveDXFmodel->lays;
                out->msts = SaveDXFmodel->msts;
                out->mexp = SaveDXFmodel->mexp;
                out->zw_w = SaveDXFmodel->zw_w;
                out->deBlockDef = SaveDXFmodel->deBlockDef;
                out->deDim = SaveDXFmodel->deDim;
            }
        };
        // Run expects success, so tests of failing exports call FileOutDXF themselves.
        EXPECT_TRUE(ex->FileOutDXF(f, 1)) << name;
        EXPECT_EQ(SaveDXFmodel, nullptr);
        if (fs::exists(f)) {
            EXPECT_EQ(JoinLines(CheckDxfTags(ReadFileBytes(f), 1)), "") << name;
            files_.push_back(f);
        }
        return out;
    }

    TJwsData sym;
};

TEST_F(JwsExport, TextCodeValuesAreEmptyAndUserLineTypesPlain) {
    sym.EntLgrp[4].adScale = 25;
    Add(Line(0, 0, 10, 0));
    const auto m = Run("ltypes.dxf");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mexp.memo1, u"");
    EXPECT_EQ(m->mexp.memo2, u"");
    EXPECT_EQ(m->mexp.drawtime, 0);
    EXPECT_EQ(m->mexp.prtscale, 1.0);
    // The scale is the one value of this group that does come from the symbol, taken from its
    // layer group 4.
    EXPECT_EQ(m->mexp.scale[4], 25);
    // Numbers 17 to 32 make 16 line types. The count shows that they were found at all, since the
    // checks inside the loop would pass silently on an empty list.
    int found = 0;
    for (int n = 17; n <= 32; ++n) {
        for (const auto& l : m->ltps) {
            if (l.nam != u"SXF_EX_LType_" + IntToStrZ(n)) continue;
            ++found;
            EXPECT_EQ(l.exp, IntToStrZ(n) + u" SXF-Extended");
            ASSERT_EQ(l.n(), 2) << n;
            // One unit of dash and one of gap; in DXF a negative length is a gap.
            EXPECT_EQ(l.pt[0], 1.0);
            EXPECT_EQ(l.pt[1], -1.0);
        }
    }
    EXPECT_EQ(found, 16);
}

TEST_F(JwsExport, LayersAreNamedByNumberAndAllShown) {
    for (const int type : {0, 1, 2}) {
        DxfLayerNameType = type;
        // The line is added in each pass, so the symbol holds one to three of them. The layer list
        // must have 4 + 256 entries regardless.
        Add(Line(0, 0, 10, 0, Attr(3, 5)));
        const auto m = Run("layers" + std::to_string(type) + ".dxf");
        ASSERT_TRUE(m);
        ASSERT_EQ(m->lays.size(), 260u);
        TDXFmodel names;
        names.SetLayerNameType(type);
        for (int i = 0; i < 256; ++i) {
            EXPECT_TRUE(m->lays[static_cast<std::size_t>(i + 4)].dsp) << i;
            // The expected name is formed with an empty layer name, so it rests on the numbers
            // alone. For i = 53 that is group 3 and layer 5, found at index 57.
            EXPECT_EQ(m->lays[static_cast<std::size_t>(i + 4)].nam, names.AdjustLayerName(i / 16, i % 16, u"")) << i;
        }
    }
}

TEST_F(JwsExport, SchemeZeroStylesHaveFixedHeights) {
    DxfMojiStyle = 0;
    // These sizes are set so that they would show if they were used: the factor would be 7 / 11
    // and the height would not match the table.
    for (auto& k : sym.EntMoj) {
        k.adMojiX = 7;
        k.adMojiY = 11;
    }
    Add(Moji(0, 0, 10, 0, u"記号"));
    const auto m = Run("styles.dxf");
    ASSERT_TRUE(m);
    const double heights[] = {2.0, 2.5, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int k = 1; k <= 10; ++k) {
        // The vertical style of a kind, with the suffix T, must have the same height and factor as
        // the horizontal one.
        for (const std::u16string suffix : {u"", u"T"}) {
            const std::u16string n = u"MOJI" + IntToStrZ(k) + suffix;
            const SaveUnit::TDXF_Style* s = nullptr;
            for (const auto& st : m->msts)
                if (st.nam == n) s = &st;
            ASSERT_TRUE(s) << k;
            EXPECT_EQ(s->mhl, heights[k - 1]) << k;
            EXPECT_EQ(s->mw, 1.0) << k;
        }
    }
}

TEST_F(JwsExport, PrintOriginTextsOnAnyLayerCentreTheirSheets) {
    DxfSpaceMode = 2;
    // Drawings keep hidden layers' sheets out; a symbol has no hidden layers.
    TEntJwwAttr a = Attr(7, 9, 9);
    // The text with N=2 is added first and must come out as the second sheet. Each sheet is
    // centred on the first point of its text.
    Add(Moji(30, 40, 60, 40, u"【印刷原点】N=2", a));
    Add(Moji(-500, 20, -470, 20, u"【印刷原点】50% N=1", Attr(15, 15, 9)));
    Add(Line(0, 0, 10, 0));
    const auto m = Run("origin.dxf");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->zw_w.size(), 2u);
    const auto& first = m->zw_w[0];
    EXPECT_NEAR((first.x1 + first.x2) / 2, -500, 1e-9);
    EXPECT_NEAR((first.y1 + first.y2) / 2, 20, 1e-9);
    // At 50% the sheet covers twice its size in the drawing: 420 / 0.5 = 840.
    EXPECT_NEAR(first.x2 - first.x1, 840, 1e-9);
    const auto& second = m->zw_w[1];
    EXPECT_NEAR((second.x1 + second.x2) / 2, 30, 1e-9);
    EXPECT_NEAR((second.y1 + second.y2) / 2, 40, 1e-9);
}

TEST_F(JwsExport, DefinitionGroupsAreNotTakenAsDimensions) {
    DxfDimGroup = true;
    TEntJwwBlockDef b;
    b.strName = u"部品";
    b.nNumber = 1;
    b.ref_flag = true;
    // The last attribute value ties a line and a text together as one group. The definition uses 3
    // and the main list 10, so the two groups can't be mixed up.
    Put(b.mNo, b.mLine, kJwwLine, Line(0, 0, 10, 0, Attr(0, 0, 1, 1, 0, 0, 3)));
    Put(b.mNo, b.mMoji, kJwwMoji, Moji(2, 1, 8, 1, u"φ10", Attr(0, 0, 1, 1, 0, 0, 3)));
    sym.EntBlockDef.push_back(b);
    TEntJwwBlock ins;
    ins.att = Attr();
    ins.DPKijunTen_x = 50;
    ins.DPKijunTen_y = 50;
    ins.dBairitsuX = ins.dBairitsuY = 1;
    ins.nNumber = 1;
    Put(sym.EntNo, sym.EntBlock, kJwwBlock, ins);
    Add(Line(0, 0, 100, 0, Attr(0, 0, 1, 1, 0, 0, 10)));
    Add(Moji(40, 2, 60, 2, u"φ100", Attr(0, 0, 1, 1, 0, 0, 10)));

    // Dimension blocks have names that begin with *D, so counting these names counts the
    // dimensions that were made.
    const auto count = [](const TDXFmodel& m) {
        int dims = 0;
        for (const auto& d : m.deBlockDef) dims += d.nam.starts_with(u"*D");
        return dims;
    };
    // A drawing takes both; the symbol only the main list's, and its
    // definition keeps its line and text.
    const auto drawing = Run("dims_jww.dxf", true);
    ASSERT_TRUE(drawing);
    EXPECT_EQ(count(*drawing), 2);
    const auto m = Run("dims_jws.dxf");
    ASSERT_TRUE(m);
    EXPECT_EQ(count(*m), 1);
    const SaveUnit::TDXF_BlockDef* part = nullptr;
    for (const auto& d : m->deBlockDef)
        if (d.IDno == 1) part = &d;
    ASSERT_TRUE(part);
    EXPECT_EQ(part->dmLine.size(), 1u);
    EXPECT_EQ(part->dmMoji.size(), 1u);
    EXPECT_EQ(sym.gaN(), 0) << "the groups are given back";
}

TEST_F(JwsExport, AnUnwritableDestinationGivesFalseAndNoFile) {
    Add(Line(0, 0, 10, 0));
    // Run is bypassed here, so the block tree has to be built by hand.
    sym.MakeBlockTree();
    fs::create_directories(dir_ / "adir.dxf");
    for (const fs::path& dst : {dir_ / "no" / "x.dxf", dir_ / "adir.dxf"}) {
        EXPECT_FALSE(FileOutDXF(sym, dst, 1));
        EXPECT_EQ(SaveDXFmodel, nullptr);
    }
    EXPECT_FALSE(fs::exists(dir_ / "no"));
    // The folder at the destination must stay empty too, so no temporary file may be left in it.
    EXPECT_TRUE(fs::is_empty(dir_ / "adir.dxf"));
}

}  // namespace
