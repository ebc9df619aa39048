// Entities a drawing marks as not displayed (group 60 = 1) are drawn nowhere:
// not in model space, block definitions, dimension blocks or leaders, nor on a
// sheet or through its viewports; they weigh in no extents and the note of
// what a drawing lacks does not count them. A drawing holding such entities
// converts byte for byte as the same drawing without them.

#include <gtest/gtest.h>

#include <string>

#include "common/Encoding.h"
#include "sub/LeftOutNote.h"
#include "sub/tests/CaseConversion.h"
#include "sub/tests/ConversionTestSupport.h"

namespace {

using namespace subtest;
using convtest::Dxf;
using convtest::Records;

// Model space, a block, a dimension block and paper space with a view of the
// model; with hidden, each also holds entities marked as not displayed,
// several far outside everything else, the others inside the view.
Dxf Plan(bool hidden)
{
    Dxf d;
    auto marked = [&](const std::u16string& kind, const std::u16string& layer, bool paper = false) -> Dxf& {
        d.P(0, kind).P(100, u"AcDbEntity");
        if (paper) d.I(67, 1);
        return d.P(8, layer).I(60, 1);
    };
    d.Header(u"AC1015");
    d.Section(u"TABLES").Table(u"LAYER").Layer(u"0", 7).Layer(u"A", 1).Layer(u"VP", 3).EndTable().End();

    d.Section(u"BLOCKS");
    d.P(0, u"BLOCK").P(8, u"0").P(2, u"B").I(70, 0).Xy(10, 0, 0).P(3, u"B");
    d.Circle(u"0", 0, 0, 5);
    if (hidden) {
        marked(u"LWPOLYLINE", u"0").I(90, 4).I(70, 1).R(10, 0).R(20, 0).R(10, 10).R(20, 0).R(10, 10).R(20, 10);
        d.R(10, 0).R(20, 10);
        marked(u"TEXT", u"0").Xy(10, 0, 0).R(40, 2).P(1, u"state 2");
    }
    d.P(0, u"ENDBLK").P(8, u"0");
    // Inserted only by a reference not displayed.
    d.P(0, u"BLOCK").P(8, u"0").P(2, u"H").I(70, 0).Xy(10, 0, 0).P(3, u"H");
    d.Line(u"0", 0, 0, 10, 10);
    d.P(0, u"ENDBLK").P(8, u"0");
    d.P(0, u"BLOCK").P(8, u"0").P(2, u"*D1").I(70, 1).Xy(10, 0, 0).P(3, u"*D1");
    d.Line(u"0", 0, 0, 20, 0);
    if (hidden) marked(u"LINE", u"0").Xy(10, 0, 0).Xy(11, 0, 50);
    d.P(0, u"ENDBLK").P(8, u"0");
    d.End();

    d.Section(u"ENTITIES");
    d.Line(u"A", 0, 0, 100, 50);
    d.Entity(u"INSERT", u"A").P(2, u"B").Xy(10, 40, 20);
    d.Entity(u"DIMENSION", u"A").P(2, u"*D1").Xy(10, 0, -10).Xy(11, 10, -10).Xy(12, 0, -10).I(70, 0);
    d.P(0, u"MULTILEADER").P(100, u"AcDbEntity").P(8, u"A");
    if (hidden) {
        marked(u"LINE", u"A").Xy(10, 1000, 1000).Xy(11, 3000, 2000);
        marked(u"LINE", u"A").Xy(10, 0, 100).Xy(11, 100, 0);
        marked(u"CIRCLE", u"A").Xy(10, 60, 30).R(40, 8);
        marked(u"TEXT", u"A").Xy(10, -900, 20).R(40, 5).P(1, u"hidden");
        marked(u"INSERT", u"A").P(2, u"H").I(66, 1).Xy(10, -500, -500);
        d.Entity(u"ATTRIB", u"A").Xy(10, -500, -500).R(40, 2).P(1, u"part of it").P(2, u"TAG").I(70, 0);
        d.P(0, u"SEQEND").P(8, u"A");
        marked(u"DIMENSION", u"A").P(2, u"*D1").Xy(10, 500, 500).Xy(11, 510, 500).Xy(12, 500, 500).I(70, 0);
        marked(u"LEADER", u"A").P(3, u"STANDARD").I(71, 1).I(72, 0).I(76, 2).Xy(10, 700, 700).Xy(10, 800, 900);
        marked(u"3DSOLID", u"A").I(70, 1);
        marked(u"MULTILEADER", u"A");
    }

    // Paper space: the sheet's own view, a view of the model at 1:2, a line
    // and the block.
    auto paper = [&](const std::u16string& kind, const std::u16string& layer) -> Dxf& {
        return d.P(0, kind).P(100, u"AcDbEntity").I(67, 1).P(8, layer);
    };
    paper(u"VIEWPORT", u"0").Xy(10, 210, 148.5).R(40, 420).R(41, 297).I(69, 1).R(12, 210).R(22, 148.5).R(45, 297);
    paper(u"VIEWPORT", u"VP").Xy(10, 200, 150).R(40, 150).R(41, 100).I(69, 2).R(12, 50).R(22, 25).R(45, 200);
    paper(u"LINE", u"A").Xy(10, 20, 20).Xy(11, 40, 20);
    paper(u"INSERT", u"A").P(2, u"B").Xy(10, 100, 100);
    if (hidden) {
        marked(u"LINE", u"A", true).Xy(10, 30, 200).Xy(11, 390, 280);
        marked(u"CIRCLE", u"A", true).Xy(10, -2000, -2000).R(40, 10);
        marked(u"VIEWPORT", u"VP", true).Xy(10, 60, 250).R(40, 80).R(41, 60).I(69, 3).R(12, 50).R(22, 25);
        d.R(45, 100);
    }
    d.End().Eof();
    return d;
}

class InvisibleEntities : public ConvertingFormTest {
protected:
    InvisibleEntities() : ConvertingFormTest("invisible") {}

    // Converts the plan into out/TAG/plan.jww (its sheet beside it), layouts
    // on; the note of what it lacks.
    std::string Convert(bool hidden, const std::string& tag)
    {
        form.cb5 = false;
        fs::create_directories(dir / tag);
        fs::create_directories(out / tag);
        WriteBytes(dir / tag / "plan.dxf", Plan(hidden).Cp932());
        form.Proc(dir / tag / "plan.dxf", out / tag / "plan.jww");
        return LeftOutNoteText(form.LeftOut);
    }
};

TEST_F(InvisibleEntities, ConvertAsIfTheyWereNotThere)
{
    const std::string shownNote = Convert(false, "shown");
    const std::string hiddenNote = Convert(true, "hidden");

    for (const char* file : {"plan.jww", "plan_Paper.jww"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::exists(out / "shown" / file));
        EXPECT_EQ(ReadBytes(out / "hidden" / file), ReadBytes(out / "shown" / file));
    }
    // Only the MULTILEADER displayed is left out; those that are not, and the
    // 3DSOLID, were never to be drawn.
    EXPECT_EQ(hiddenNote, shownNote);
    EXPECT_NE(shownNote.find("MULTILEADER"), std::string::npos);
    EXPECT_EQ(shownNote.find("3DSOLID"), std::string::npos);

    // Model space: the one line displayed, the block with its circle alone.
    const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(out / "hidden" / "plan.jww");
    ASSERT_TRUE(w.ok) << w.error;
    EXPECT_EQ(Records<TEntJwwLine>(w).size(), 1u);
    EXPECT_EQ(Records<TEntJwwMoji>(w).size(), 0u);
    bool sawB = false;
    for (const auto& def : w.blockDefs) {
        if (!def.name.starts_with(u"B")) continue;
        sawB = true;
        ASSERT_EQ(def.objects.size(), 1u);
        EXPECT_TRUE(std::holds_alternative<TEntJwwEnko>(def.objects[0].record));
    }
    EXPECT_TRUE(sawB);

    // The sheet: its line, the block, and the model seen through one view.
    const jwwtest::JwwWalk s = jwwtest::WalkJwwFile(out / "hidden" / "plan_Paper.jww");
    ASSERT_TRUE(s.ok) << s.error;
    const auto groups = casetest::ViewGroups(s);
    ASSERT_FALSE(groups.empty());
    for (const auto& [group, scale] : groups) {
        EXPECT_EQ(group, u"ViewPort1");
        EXPECT_DOUBLE_EQ(scale, 2);
    }
}

}  // namespace
