// The note of hatches whose boundary does not close: such a hatch is said
// however much of it its other paths fill, and a hatch the work budget cut
// is said in the budget's line only.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "sub/LeftOutNote.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"

namespace {

using namespace subtest;

using Edge = std::array<double, 4>;  // x1, y1, x2, y2
using Path = std::vector<Edge>;

// The line edges around the corners, the last ending `shortBy` below the
// first corner.
Path Outline(const std::vector<std::array<double, 2>>& c, double shortBy = 0)
{
    Path p;
    for (std::size_t k = 0; k < c.size(); ++k) {
        const auto& z = k + 1 < c.size() ? c[k + 1] : std::array<double, 2>{c[0][0], c[0][1] - shortBy};
        p.push_back({c[k][0], c[k][1], z[0], z[1]});
    }
    return p;
}

Path Square(double x, double y, double side, double shortBy = 0)
{
    return Outline({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, shortBy);
}

// A solid HATCH of edge paths of line edges.
void SolidHatch(convtest::Dxf& d, const std::vector<Path>& paths)
{
    d.P(0, u"HATCH").P(8, u"0").Xy(10, 0, 0).P(2, u"SOLID").I(70, 1).I(71, 0);
    d.I(91, static_cast<long>(paths.size()));
    for (const Path& p : paths) {
        d.I(92, 1).I(93, static_cast<long>(p.size()));
        for (const Edge& e : p) d.I(72, 1).R(10, e[0]).R(20, e[1]).R(11, e[2]).R(21, e[3]);
        d.I(97, 0);
    }
    d.I(75, 0).I(76, 1).I(98, 0);
}

class UnclosedHatchNote : public ConvertingFormTest {
protected:
    UnclosedHatchNote() : ConvertingFormTest("unclosednote") {}

    fs::path Write(const std::vector<std::vector<Path>>& hatches)
    {
        convtest::Dxf d;
        d.Section(u"ENTITIES");
        for (const auto& h : hatches) SolidHatch(d, h);
        d.End().Eof();
        const fs::path src = dir / "hatches.dxf";
        WriteBytes(src, d.Cp932());
        return src;
    }

    // Three sides of a square: a path that does not close.
    static Path ThreeSides(double x) { return {{x, 0, x + 10, 0}, {x + 10, 0, x + 10, 10}, {x + 10, 10, x, 10}}; }
};

// A square beside a path of three sides fills the square and is said; so is
// a path of two squares that runs on into a third side. Loops that close a
// hair short, several in one path, close and are not said, nor is a hatch
// of closed squares.
TEST_F(UnclosedHatchNote, AHatchFilledInPartIsSaid)
{
    Path twoAndASide = Square(100, 0, 10);
    for (const Edge& e : Square(120, 0, 10)) twoAndASide.push_back(e);
    twoAndASide.push_back({140, 0, 150, 0});
    Path hairShort;
    for (const double x : {200.0, 220.0, 240.0, 200000.0}) {
        for (const Edge& e : Square(x, 0, 100, 1e-7)) hairShort.push_back(e);
    }
    const fs::path src = Write({{Square(0, 0, 10), ThreeSides(20)}, {twoAndASide}, {hairShort}, {Square(60, 0, 10)}});
    const fs::path dst = out / "drawing.jww";
    EXPECT_EQ(form.FormShow({src, dst}), kExitConverted);
    EXPECT_EQ(form.LeftOut.unclosedHatches, 2);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut),
              "BrevantonSub: hatches left empty or filled in part, boundary not closed: 2\n");
}

// Open hatches the budget cut, one of them before anything of it was
// drawn: each is said once, as cut, the one of which nothing was drawn as
// left out (code 14).
TEST_F(UnclosedHatchNote, AHatchTheBudgetCutIsSaidInThatLineOnly)
{
    const fs::path src = Write({{Square(0, 0, 10), ThreeSides(20)}, {ThreeSides(40)}});
    const fs::path dst = out / "drawing.jww";
    form.PaperWorkBudget = 1;
    EXPECT_EQ(form.FormShow({src, dst}), kExitSheetsLeftOut);
    EXPECT_EQ(form.LeftOut.cutHatches, 1);
    EXPECT_EQ(form.LeftOut.droppedHatches, 1);
    EXPECT_EQ(form.LeftOut.unclosedHatches, 0);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "BrevantonSub: 1 hatch drawn in part (past the conversion's work budget)\n"
                                             "BrevantonSub: 1 hatch left out (past the conversion's work budget)\n");
}

}  // namespace
