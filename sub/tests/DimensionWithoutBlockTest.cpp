// Dimensions written without their drawing block are drawn as the block a
// DXF library renders for them: the fixtures hold each kind with ezdxf's
// block and the same file without group 2 and the "*D" blocks; both are
// converted and what they draw is compared, inserts followed into their
// definitions. A dimension that gives nothing to build is said.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "sub/LeftOutNote.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"

namespace {

using namespace subtest;

const fs::path kDims = fs::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "fixtures" / "dimensions";
constexpr double kPi = 3.14159265358979323846;

struct Seg {
    double x1, y1, x2, y2;
};
struct Arc {
    double x, y, r, start, sweep;
};
struct Text {
    double x, y;
    std::u16string s;
};

// What a drawing shows: its lines, arcs and texts, those of every insert's
// definition carried through the insert (and the inserts in it).
struct Drawn {
    std::vector<Seg> lines;
    std::vector<Arc> arcs;
    std::vector<Text> texts;
    int inserts = 0;  // of the drawing itself
};

struct Place {
    double x = 0, y = 0, sx = 1, sy = 1, rot = 0;
    void Map(double& px, double& py) const
    {
        const double u = px * sx, v = py * sy, c = std::cos(rot), s = std::sin(rot);
        px = x + u * c - v * s;
        py = y + u * s + v * c;
    }
    Place Then(const TEntJwwBlock& b) const
    {
        Place p;
        p.x = b.DPKijunTen_x, p.y = b.DPKijunTen_y;
        Map(p.x, p.y);
        p.sx = sx * b.dBairitsuX, p.sy = sy * b.dBairitsuY, p.rot = rot + b.radKaitenKaku;
        return p;
    }
};

Drawn Flatten(const jwwtest::JwwWalk& w)
{
    Drawn d;
    std::function<void(const std::vector<jwwtest::JwwWalkObject>&, const Place&, int)> walk =
        [&](const std::vector<jwwtest::JwwWalkObject>& objects, const Place& at, int depth) {
            for (const auto& o : objects) {
                if (std::holds_alternative<TEntJwwLine>(o.record)) {
                    Seg s{o.as<TEntJwwLine>().start_x, o.as<TEntJwwLine>().start_y, o.as<TEntJwwLine>().end_x,
                          o.as<TEntJwwLine>().end_y};
                    at.Map(s.x1, s.y1);
                    at.Map(s.x2, s.y2);
                    d.lines.push_back(s);
                } else if (std::holds_alternative<TEntJwwEnko>(o.record)) {
                    const auto& e = o.as<TEntJwwEnko>();
                    Arc a{e.start_x, e.start_y, e.dHankei * at.sx, e.radKaishiKaku + e.radKatamukiKaku + at.rot,
                          e.radEnkoKaku};
                    at.Map(a.x, a.y);
                    d.arcs.push_back(a);
                } else if (std::holds_alternative<TEntJwwMoji>(o.record)) {
                    Text t{o.as<TEntJwwMoji>().start_x, o.as<TEntJwwMoji>().start_y, o.as<TEntJwwMoji>().str};
                    at.Map(t.x, t.y);
                    d.texts.push_back(t);
                } else if (std::holds_alternative<TEntJwwBlock>(o.record) && depth < 8) {
                    const auto& b = o.as<TEntJwwBlock>();
                    if (depth == 0) ++d.inserts;
                    for (const auto& def : w.blockDefs) {
                        if (def.number == b.nNumber) walk(def.objects, at.Then(b), depth + 1);
                    }
                }
            }
        };
    walk(w.entities, Place{}, 0);
    return d;
}

// The drawings are centred on what they hold, and the rendered blocks hold
// their definition points besides (on "Defpoints", drawn as points): b is
// moved by what moves a text both drawings hold once onto a's.
void Align(Drawn& b, const Drawn& a)
{
    auto once = [](const Drawn& d, const std::u16string& s) {
        return std::count_if(d.texts.begin(), d.texts.end(), [&](const Text& t) { return t.s == s; }) == 1;
    };
    // Without a text held once, the lowest of the leftmost texts.
    auto first = [](const Drawn& d) {
        return *std::min_element(d.texts.begin(), d.texts.end(), [](const Text& p, const Text& q) {
            return std::pair{p.x, p.y} < std::pair{q.x, q.y};
        });
    };
    if (a.texts.empty() || b.texts.empty()) return;
    for (const Text& t : a.texts) {
        const bool unique = once(a, t.s) && once(b, t.s);
        if (!unique && &t != &a.texts.back()) continue;
        const Text u = unique ? *std::find_if(b.texts.begin(), b.texts.end(), [&](const Text& x) { return x.s == t.s; })
                              : first(b);
        const Text v = unique ? t : first(a);
        const double dx = v.x - u.x, dy = v.y - u.y;
        for (Seg& l : b.lines) l.x1 += dx, l.x2 += dx, l.y1 += dy, l.y2 += dy;
        for (Arc& c : b.arcs) c.x += dx, c.y += dy;
        for (Text& x : b.texts) x.x += dx, x.y += dy;
        return;
    }
}

constexpr double kTol = 1e-6;

bool Near(double a, double b) { return std::abs(a - b) <= kTol * std::max(1.0, std::abs(a)); }

bool SameSeg(const Seg& a, const Seg& b)
{
    return (Near(a.x1, b.x1) && Near(a.y1, b.y1) && Near(a.x2, b.x2) && Near(a.y2, b.y2)) ||
           (Near(a.x1, b.x2) && Near(a.y1, b.y2) && Near(a.x2, b.x1) && Near(a.y2, b.y1));
}

// Whether the point lies on one of the lines.
bool OnSome(double x, double y, const std::vector<Seg>& lines)
{
    for (const Seg& s : lines) {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? ((x - s.x1) * dx + (y - s.y1) * dy) / l2 : 0;
        if (t < -1e-9 || t > 1 + 1e-9) continue;
        if (std::hypot(s.x1 + t * dx - x, s.y1 + t * dy - y) <= 1e-6) return true;
    }
    return false;
}

// The items of `all` inside the box (in the drawing's own units).
struct Box {
    double x1, y1, x2, y2;
    bool Has(double x, double y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

std::string Show(const Seg& s)
{
    return "(" + std::to_string(s.x1) + "," + std::to_string(s.y1) + ")-(" + std::to_string(s.x2) + "," +
           std::to_string(s.y2) + ")";
}

// Every line of `a` is a line of `b` and the other way round, both taken
// outside the boxes.
void ExpectSameLines(const std::vector<Seg>& a, const std::vector<Seg>& b, const std::vector<Box>& apart = {})
{
    auto kept = [&](const std::vector<Seg>& v) {
        std::vector<Seg> r;
        for (const Seg& s : v) {
            const bool out = std::any_of(apart.begin(), apart.end(), [&](const Box& x) { return x.Has(s.x1, s.y1); });
            if (!out) r.push_back(s);
        }
        return r;
    };
    const std::vector<Seg> ka = kept(a), kb = kept(b);
    EXPECT_EQ(ka.size(), kb.size());
    for (const Seg& s : ka) {
        EXPECT_TRUE(std::any_of(kb.begin(), kb.end(), [&](const Seg& t) { return SameSeg(s, t); })) << Show(s);
    }
    for (const Seg& s : kb) {
        EXPECT_TRUE(std::any_of(ka.begin(), ka.end(), [&](const Seg& t) { return SameSeg(s, t); })) << Show(s);
    }
}

void ExpectSameTexts(const std::vector<Text>& a, const std::vector<Text>& b,
                     const std::vector<std::u16string>& apart = {})
{
    std::size_t compared = 0;
    for (const Text& t : a) {
        if (std::find(apart.begin(), apart.end(), t.s) != apart.end()) continue;
        ++compared;
        EXPECT_TRUE(std::any_of(b.begin(), b.end(),
                                [&](const Text& u) { return u.s == t.s && Near(u.x, t.x) && Near(u.y, t.y); }))
            << StrToUtf8Bytes(t.s);
    }
    EXPECT_GT(compared, 0u);
    EXPECT_EQ(a.size(), b.size());
}

class DimensionWithoutBlock : public ConvertingFormTest {
protected:
    DimensionWithoutBlock() : ConvertingFormTest("dimnoblock") {}

    // Converts src with the dimension setting, the layouts' sheets too if
    // asked; the exit code.
    int Convert(const fs::path& src, const fs::path& dst, int dimensionSetting = 2, bool sheets = false)
    {
        auto lines = DefaultSettingsLines();
        lines[43] = std::u16string(1, static_cast<char16_t>(u'0' + dimensionSetting));
        if (sheets) lines[38] = u"0";
        WriteUtf8Lines(prog / "Brevanton.dat", lines);
        form.JwFine();
        UseProgramFolder();
        form.JwInit();
        return form.FormShow({src, dst});
    }

    jwwtest::JwwWalk Walk(const fs::path& p)
    {
        const jwwtest::JwwWalk w = jwwtest::WalkJwwFile(p);
        EXPECT_TRUE(w.ok) << p << " " << w.error;
        return w;
    }

    // Converts the fixture with and without its blocks.
    std::pair<jwwtest::JwwWalk, jwwtest::JwwWalk> Both(const std::string& name, int setting = 2,
                                                        const std::string& sheet = "")
    {
        const std::string tag = name + std::to_string(setting) + sheet;
        const fs::path a = out / (tag + "_block.jww"), b = out / (tag + "_noblock.jww");
        EXPECT_EQ(Convert(kDims / (name + "_block.dxf"), a, setting, !sheet.empty()), kExitConverted);
        EXPECT_EQ(Convert(kDims / (name + "_noblock.dxf"), b, setting, !sheet.empty()), kExitConverted);
        EXPECT_EQ(LeftOutNoteText(form.LeftOut), "");
        const std::string s = sheet.empty() ? "" : "_" + sheet;
        return {Walk(out / (tag + "_block" + s + ".jww")), Walk(out / (tag + "_noblock" + s + ".jww"))};
    }

    // A point of the DXF drawing in the JWW drawing's units, from the two
    // ends of a line both drawings draw alike.
    double scale = 1;
};

// Each kind: the same extension and dimension lines, arcs and texts as the
// block ezdxf renders. Two of ezdxf's renderings are not AutoCAD's and are
// checked against their closed form instead: the angular dimension of two
// lines (ezdxf measures the outer angle, 315 degrees, where the arc through
// group 16 spans 45), and the ordinate leaders, which ezdxf runs on under
// their text. ezdxf also leaves "<>" unreplaced in a text given with it.
TEST_F(DimensionWithoutBlock, EveryKindDrawsAsItsRenderedBlock)
{
    const auto [withBlock, without] = Both("kinds");
    const Drawn a = Flatten(withBlock);
    Drawn b = Flatten(without);
    Align(b, a);
    ASSERT_FALSE(a.lines.empty());
    // The drawing's unit: the first extension line of the first dimension
    // runs from (0, 0.625) to (0, 16.25) in the DXF.
    auto jww = [&](double x, double y) {
        const Seg& s = a.lines.front();
        const double k = (s.y2 - s.y1) / (16.25 - 0.625);
        return std::pair{s.x1 + k * x, s.y1 + k * (y - 0.625)};
    };
    const double k = (a.lines.front().y2 - a.lines.front().y1) / (16.25 - 0.625);
    const auto [ax1, ay1] = jww(125, -5);
    const auto [ax2, ay2] = jww(175, 35);
    const auto [ox1, oy1] = jww(340, -1);
    const auto [ox2, oy2] = jww(400, 40);
    const Box angular{ax1, ay1, ax2, ay2}, ordinate{ox1, oy1, ox2, oy2};
    ExpectSameLines(a.lines, b.lines, {angular, ordinate});
    ExpectSameTexts(a.texts, b.texts, {u"315°", u"L=<> mm"});

    // The ordinate leaders lie on ezdxf's.
    std::vector<Seg> theirs;
    for (const Seg& s : a.lines)
        if (ordinate.Has(s.x1, s.y1)) theirs.push_back(s);
    int mine = 0;
    for (const Seg& s : b.lines) {
        if (!ordinate.Has(s.x1, s.y1)) continue;
        ++mine;
        EXPECT_TRUE(OnSome(s.x1, s.y1, theirs) && OnSome(s.x2, s.y2, theirs) &&
                    OnSome((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2, theirs))
            << Show(s);
    }
    EXPECT_EQ(mine, 4);  // the x ordinate's jog of three, the y ordinate's straight one

    // The angle of two lines: vertex (130, 0), 0 to 45 degrees, the arc
    // through (158, 12); both lines reach the arc, so no extension line.
    for (const Seg& s : b.lines) EXPECT_FALSE(angular.Has(s.x1, s.y1)) << Show(s);
    const double r = std::hypot(28, 12);
    const auto [cx, cy] = jww(130, 0);
    int arcs = 0;
    for (const Arc& c : b.arcs) {
        if (!angular.Has(c.x, c.y)) continue;
        ++arcs;
        EXPECT_NEAR(c.x, cx, 1e-6);
        EXPECT_NEAR(c.y, cy, 1e-6);
        EXPECT_NEAR(c.r, r * k, 1e-6);
        // Short of each line by the arrow (2.5) where the arrowhead covers it.
        EXPECT_NEAR(std::fmod(c.start + 4 * kPi, 2 * kPi), 2.5 / r, 1e-9);
        EXPECT_NEAR(c.sweep, kPi / 4 - 5 / r, 1e-9);
    }
    EXPECT_EQ(arcs, 1);
    auto has = [&](const std::u16string& s) {
        return std::any_of(b.texts.begin(), b.texts.end(), [&](const Text& t) { return t.s == s; });
    };
    EXPECT_TRUE(has(u"45°"));
    // The overrides of the entity: DIMLFAC 2 and DIMDEC 3 around "<>";
    // DIMLFAC 0.5, DIMDEC 1 (as ezdxf's block has it too).
    EXPECT_TRUE(has(u"L=60.247 mm"));
    EXPECT_TRUE(has(u"20.6"));
    // The three-point angle's arc (radius 29.15 about (190, 0), the 90
    // degrees from 0 to 90 less the arrows) is ezdxf's.
    ASSERT_EQ(a.arcs.size(), 1u + 1u + 2u);  // two circles drawn beside
    for (const Arc& c : a.arcs) {
        if (angular.Has(c.x, c.y)) continue;
        EXPECT_TRUE(std::any_of(b.arcs.begin(), b.arcs.end(), [&](const Arc& d) {
            return Near(c.x, d.x) && Near(c.y, d.y) && Near(c.r, d.r) &&
                   std::abs(std::remainder(c.start - d.start, 2 * kPi)) < 1e-9 && std::abs(c.sweep - d.sweep) < 1e-9;
        }));
    }
}

// A dimension in a block inserted twice (once turned) and one in model
// space: alike with and without their blocks.
TEST_F(DimensionWithoutBlock, InABlockAndInModelSpace)
{
    const auto [withBlock, without] = Both("places");
    const Drawn a = Flatten(withBlock);
    Drawn b = Flatten(without);
    Align(b, a);
    EXPECT_EQ(a.lines.size(), 3u * 3u);
    ExpectSameLines(a.lines, b.lines);
    ExpectSameTexts(a.texts, b.texts);
}

// The dimension setting: blocks kept (and flagged as dimensions), exploded
// into dimension groups, or into plain entities; each gives without the
// blocks what it gives with them.
TEST_F(DimensionWithoutBlock, TheThreeSettingsGiveWhatTheRenderedBlockGives)
{
    for (const int setting : {0, 1, 2}) {
        SCOPED_TRACE(setting);
        const auto [withBlock, without] = Both("places", setting);
        const Drawn a = Flatten(withBlock);
        Drawn b = Flatten(without);
        Align(b, a);
        EXPECT_EQ(a.inserts, b.inserts);
        // Kept: the two inserts of the block and the model's dimension; else
        // the dimension's block is gone into the drawing.
        const auto lines = [](const jwwtest::JwwWalk& w) {
            return std::count_if(w.entities.begin(), w.entities.end(),
                                 [](const auto& o) { return std::holds_alternative<TEntJwwLine>(o.record); });
        };
        EXPECT_EQ(lines(withBlock), lines(without));
        EXPECT_EQ(lines(without), setting == 0 ? 0 : 3);
        ExpectSameLines(a.lines, b.lines);
        ExpectSameTexts(a.texts, b.texts);
        if (setting == 0) {
            // The dimension flags on the kept block's contents.
            for (const auto& def : without.blockDefs) {
                if (!def.name.starts_with(u"*D")) continue;
                for (const auto& o : def.objects) {
                    if (std::holds_alternative<TEntJwwLine>(o.record))
                        EXPECT_EQ(o.as<TEntJwwLine>().att.sFlg & 0x2000, 0x2000);
                }
            }
        }
    }
}

// The sheet's own entities (its group "図面枠") or those of the views onto
// the model (every other group).
jwwtest::JwwWalk OnlyGroups(jwwtest::JwwWalk w, bool sheet)
{
    std::erase_if(w.entities, [&](const jwwtest::JwwWalkObject& o) {
        const int g = std::visit([](const auto& r) { return static_cast<int>(r.att.nGLayer); }, o.record);
        return (w.doc.EntLgrp[g].aStrGLayName == u"図面枠") != sheet;
    });
    return w;
}

// A layout's sheet: the dimension drawn on it, and the model's (one of
// them in a block inserted twice) seen through its viewport, are on the
// sheet drawing as the rendered blocks draw them, whichever the setting.
TEST_F(DimensionWithoutBlock, OnASheetAndThroughItsViewport)
{
    for (const int setting : {0, 1, 2}) {
        SCOPED_TRACE(setting);
        const auto [withBlock, without] = Both("places", setting, "Layout1");
        // The sheet too is centred on what it holds: moved as a whole.
        const Drawn whole = Flatten(without);
        Drawn moved = whole;
        Align(moved, Flatten(withBlock));
        const double dx = whole.texts.empty() ? 0 : moved.texts[0].x - whole.texts[0].x;
        const double dy = whole.texts.empty() ? 0 : moved.texts[0].y - whole.texts[0].y;
        for (const bool sheet : {true, false}) {
            SCOPED_TRACE(sheet ? "on the sheet" : "through the viewport");
            const Drawn a = Flatten(OnlyGroups(withBlock, sheet));
            Drawn b = Flatten(OnlyGroups(without, sheet));
            for (Seg& l : b.lines) l.x1 += dx, l.x2 += dx, l.y1 += dy, l.y2 += dy;
            for (Text& t : b.texts) t.x += dx, t.y += dy;
            // On the sheet, the viewport's frame besides the dimension's
            // three lines; through it, the model's three dimensions.
            EXPECT_EQ(a.lines.size(), sheet ? 4u + 3u : 3u * 3u);
            ExpectSameLines(a.lines, b.lines);
            ExpectSameTexts(a.texts, b.texts);
            EXPECT_EQ(b.texts.size(), sheet ? 1u : 3u);
            for (const Text& t : b.texts) EXPECT_EQ(t.s, u"40");
        }
    }
}

// The lines a style leaves out and the text's place, one linear dimension
// of 40 each, 60 apart in the fixture: DIMSE1, DIMSE2, DIMSD1, DIMSD2 from a
// style and from the entity's override, both extension lines left out as
// chained dimensions have them, DIMTAD 0 and 1 with the text at its place
// and moved along the line (group 11), and DIMSE1 with DIMSD2 from the
// header under a style that does not say. The same lines and texts as the
// blocks ezdxf renders for them, but for two things where ezdxf is not
// AutoCAD: it keeps the arrowhead of a half DIMSD1 or DIMSD2 leaves out
// (arrowheads are no lines here: the comparison holds), and it breaks the
// line for a centred text by its own estimate of the text's width, 2.5 to
// each side of "40", where the text drawn is 2.5 wide in all and the
// line stops DIMGAP (0.625) short of it: 1.875 to each side.
TEST_F(DimensionWithoutBlock, LinesTheStyleLeavesOutAndTheTextsPlace)
{
    const auto [withBlock, without] = Both("settings");
    const Drawn a = Flatten(withBlock);
    Drawn b = Flatten(without);
    Align(b, a);
    ASSERT_EQ(a.texts.size(), 10u);
    // The drawing's unit: the leftmost level line is the first dimension's
    // line, from (2.5, 15) to (37.5, 15) in the DXF.
    Seg first{std::numeric_limits<double>::max(), 0, 0, 0};
    for (const Seg& s : a.lines) {
        if (s.y1 == s.y2 && std::min(s.x1, s.x2) < first.x1)
            first = {std::min(s.x1, s.x2), s.y1, std::max(s.x1, s.x2), s.y2};
    }
    const double k = (first.x2 - first.x1) / 35;
    auto jww = [&](double x, double y) { return std::pair{first.x1 + k * (x - 2.5), first.y1 + k * (y - 15)}; };
    const auto [bx1, by1] = jww(295, -1);
    const auto [bx2, by2] = jww(405, 20);
    const Box centred{bx1, by1, bx2, by2};
    ExpectSameLines(a.lines, b.lines, {centred});
    ExpectSameTexts(a.texts, b.texts);
    // 15 extension lines; 10 dimension lines or halves, two of them broken.
    EXPECT_EQ(a.lines.size(), 15u + 10u + 2u);

    // The two centred texts' dimensions: the extension lines as ezdxf's,
    // the line broken 1.875 to each side of the text at 320 and at 372.
    std::vector<Seg> mine, theirs;
    for (const Seg& s : b.lines)
        if (centred.Has(s.x1, s.y1)) mine.push_back(s);
    for (const Seg& s : a.lines)
        if (centred.Has(s.x1, s.y1) && Near(s.x1, s.x2)) theirs.push_back(s);
    auto seg = [&](double x1, double x2) {
        const auto [p, q] = jww(x1, 15);
        const auto [r, t] = jww(x2, 15);
        return Seg{p, q, r, t};
    };
    for (const Seg& s : {seg(302.5, 318.125), seg(321.875, 337.5), seg(362.5, 370.125), seg(373.875, 397.5)})
        theirs.push_back(s);
    ExpectSameLines(mine, theirs);
}

// Dimensions as a writer that stores no blocks writes them: DIMTAD 1 in
// the style, group 10 at the middle of the dimension line, group 11 equal to
// it and bit 128 of group 70 clear, every group written, those it leaves at
// zero too. Group 11 gives no place: each text is above the middle of its
// line, where the block ezdxf renders has it, and every line is whole (a
// 100, an 8 long, an upright and an aligned dimension: 4 x 3 lines).
TEST_F(DimensionWithoutBlock, AWritersDimensionsWithoutATextPlaceKeepTheirLines)
{
    const auto [withBlock, without] = Both("writer");
    const Drawn a = Flatten(withBlock);
    Drawn b = Flatten(without);
    Align(b, a);
    EXPECT_EQ(a.lines.size(), 4u * 3u);
    ExpectSameLines(a.lines, b.lines);
    ExpectSameTexts(a.texts, b.texts);
}

// Dimensions whose kind is unknown or whose points are not finite or
// missing are said and end the run 14, in model space, in a block and on a
// sheet; a whole one beside them is drawn.
TEST_F(DimensionWithoutBlock, ADimensionWithNothingToBuildIsSaid)
{
    convtest::Dxf d;
    auto dim = [&](int kind, const std::u16string& x13, bool with14, bool paper = false) {
        d.P(0, u"DIMENSION").P(8, u"0");
        if (paper) d.I(67, 1);
        d.I(70, kind).Xy(10, 0, 20).Xy(11, 5, 22).P(13, x13).R(23, 0).R(33, 0);
        if (with14) d.Xy(14, 10, 0);
    };
    d.Section(u"BLOCKS").P(0, u"BLOCK").P(2, u"PART").I(70, 0).Xy(10, 0, 0);
    dim(0, u"nan", true);
    d.P(0, u"ENDBLK").End();
    d.Section(u"ENTITIES");
    dim(0, u"0", true);        // drawn
    dim(7, u"0", true);        // no such kind
    dim(1, u"inf", true);      // not finite
    dim(0, u"0", false);       // 14 missing
    dim(0, u"nan", true, true);  // on the sheet
    d.P(0, u"INSERT").P(8, u"0").P(2, u"PART").Xy(10, 100, 0);
    d.End().Eof();
    const fs::path src = dir / "bad.dxf";
    WriteBytes(src, d.Cp932());
    // The sheet's one counts where its sheet is written.
    EXPECT_EQ(Convert(src, out / "bad.jww", 2, true), kExitSheetsLeftOut);
    EXPECT_EQ(form.LeftOut.unbuiltDimensions, 5);
    EXPECT_EQ(LeftOutNoteText(form.LeftOut), "BrevantonSub: dimensions left out, no block and no points to build one: 5\n");
    // Said once, in the note: no second line of other words on stderr.
    EXPECT_EQ(form.FailLine.find("dimensions left out"), std::string::npos) << form.FailLine;
    const Drawn b = Flatten(Walk(out / "bad.jww"));
    EXPECT_EQ(b.lines.size(), 3u);  // the whole one's two extension lines and its dimension line
    ASSERT_EQ(b.texts.size(), 1u);
    EXPECT_EQ(b.texts[0].s, u"10.0000");  // the defaults: four decimals, zeros kept
}

// Only a drawing written that meets a dimension without a block lacks it: one
// in a block nothing inserts, or on a layout when only the model is made,
// is no loss of what was written.
TEST_F(DimensionWithoutBlock, ADimensionNoDrawingMeetsIsNotSaid)
{
    auto dim = [](convtest::Dxf& d, bool paper) {
        d.P(0, u"DIMENSION").P(8, u"0");
        if (paper) d.I(67, 1);
        d.I(70, 0).Xy(10, 0, 20).P(13, u"nan").R(23, 0).R(33, 0).Xy(14, 10, 0);
    };
    // A block nothing inserts, and one on the sheet.
    convtest::Dxf unmet;
    unmet.Section(u"BLOCKS").P(0, u"BLOCK").P(2, u"UNUSED").I(70, 0).Xy(10, 0, 0);
    dim(unmet, false);
    unmet.P(0, u"ENDBLK").End().Section(u"ENTITIES").Line(u"0", 0, 0, 10, 0);
    dim(unmet, true);
    unmet.End().Eof();
    // A block inserted twice: its dimension is one loss.
    convtest::Dxf twice;
    twice.Section(u"BLOCKS").P(0, u"BLOCK").P(2, u"USED").I(70, 0).Xy(10, 0, 0);
    dim(twice, false);
    twice.P(0, u"ENDBLK").End().Section(u"ENTITIES");
    twice.P(0, u"INSERT").P(8, u"0").P(2, u"USED").Xy(10, 100, 0);
    twice.P(0, u"INSERT").P(8, u"0").P(2, u"USED").Xy(10, 200, 0);
    twice.End().Eof();
    WriteBytes(dir / "unmet.dxf", unmet.Cp932());
    WriteBytes(dir / "twice.dxf", twice.Cp932());
    struct Case {
        const char* file;
        bool sheets;
        int code;
        long long said;
    };
    for (const Case& c : {Case{"unmet.dxf", false, kExitConverted, 0}, Case{"unmet.dxf", true, kExitSheetsLeftOut, 1},
                          Case{"twice.dxf", false, kExitSheetsLeftOut, 1}}) {
        SCOPED_TRACE(std::string(c.file) + (c.sheets ? " with the sheets" : " model only"));
        const fs::path dst = out / (fs::path(c.file).stem().string() + (c.sheets ? "_sheets.jww" : ".jww"));
        EXPECT_EQ(Convert(dir / c.file, dst, 2, c.sheets), c.code);
        EXPECT_EQ(form.LeftOut.unbuiltDimensions, c.said);
    }
}

// Arc-length and jogged-radius dimensions and tables are drawn from the
// block their file gives them, a table's at its insertion point; without one
// they are named as kinds not converted, and nothing else is said of them.
TEST_F(DimensionWithoutBlock, KindsDrawnFromTheirOwnBlock)
{
    convtest::Dxf d;
    d.Section(u"BLOCKS");
    d.P(0, u"BLOCK").P(2, u"*D5").I(70, 1).Xy(10, 0, 0).Line(u"0", 0, 0, 30, 0).P(0, u"ENDBLK");
    d.P(0, u"BLOCK").P(2, u"*D6").I(70, 1).Xy(10, 0, 0).Line(u"0", 0, 10, 0, 40).P(0, u"ENDBLK");
    d.P(0, u"BLOCK").P(2, u"*T7").I(70, 1).Xy(10, 0, 0).Line(u"0", 0, 0, 5, 0).Line(u"0", 0, 0, 0, 5);
    d.P(0, u"ENDBLK").End();
    d.Section(u"ENTITIES");
    // Their own part holds group codes that mean other things.
    auto arc = [&](const std::u16string& kind, const std::u16string& own, const std::u16string& block) {
        d.P(0, kind).P(100, u"AcDbEntity").P(8, u"0").P(100, u"AcDbDimension");
        if (!block.empty()) d.P(2, block);
        d.Xy(10, 1, 2).Xy(11, 3, 4).I(70, 37).P(3, u"Standard").P(100, own);
        d.Xy(13, 5, 6).Xy(14, 7, 8).Xy(15, 9, 10).I(70, 0).R(40, 1).R(41, 2).P(2, u"*T7").Xy(12, 500, 500);
    };
    arc(u"ARC_DIMENSION", u"AcDbArcDimension", u"*D5");
    arc(u"LARGE_RADIAL_DIMENSION", u"AcDbRadialDimensionLarge", u"*D6");
    arc(u"ARC_DIMENSION", u"AcDbArcDimension", u"*D404");
    arc(u"LARGE_RADIAL_DIMENSION", u"AcDbRadialDimensionLarge", u"");
    auto table = [&](const std::u16string& block) {
        d.P(0, u"ACAD_TABLE").P(100, u"AcDbEntity").P(8, u"0").P(100, u"AcDbBlockReference");
        if (!block.empty()) d.P(2, block);
        d.Xy(10, 100, 50).P(100, u"AcDbTable").Xy(11, 1, 0).I(90, 22).P(1, u"cell").Xy(10, -7, -7);
    };
    table(u"*T7");
    table(u"");
    d.End().Eof();
    const fs::path src = dir / "ownblocks.dxf";
    WriteBytes(src, d.Cp932());
    // What they draw, as plain lines: the drawings are centred alike.
    convtest::Dxf plain;
    plain.Section(u"ENTITIES").Line(u"0", 0, 0, 30, 0).Line(u"0", 0, 10, 0, 40);
    plain.Line(u"0", 100, 50, 105, 50).Line(u"0", 100, 50, 100, 55).End().Eof();
    WriteBytes(dir / "plain.dxf", plain.Cp932());
    ASSERT_EQ(Convert(dir / "plain.dxf", out / "plain.jww"), kExitConverted);
    const Drawn want = Flatten(Walk(out / "plain.jww"));
    ASSERT_EQ(want.lines.size(), 4u);
    for (const int setting : {0, 2}) {
        SCOPED_TRACE(setting);
        const fs::path dst = out / ("ownblocks" + std::to_string(setting) + ".jww");
        EXPECT_EQ(Convert(src, dst, setting), kExitConverted);
        EXPECT_EQ(LeftOutNoteText(form.LeftOut),
                  std::string(kLeftOutKindsNote) + "ARC_DIMENSION 1, LARGE_RADIAL_DIMENSION 1, ACAD_TABLE 1" +
                      kLeftOutKindsHint + "\n");
        ExpectSameLines(Flatten(Walk(dst)).lines, want.lines);
    }
}

}  // namespace
