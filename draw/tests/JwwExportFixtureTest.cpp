// A drawing that holds every kind of entity (nested blocks, every circular
// solid, images made here, vertical and oblique texts, temporary and symbol
// points, pen 9 and style 9, hidden layers), written as a JWW file, opened
// as a viewer opens it and exported in R12, R2000 and R2007 under each space
// mode. Every file passes the strict ezdxf check, and ezdxf's counts per
// kind in model space, in the paper-space layouts and in each block equal
// those derived here from the opened drawing by the conversion rules of each
// kind, not by the export's code.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>

#include "common/Files.h"
#include "common/RunState.h"
#include "draw/JwFileOpen.h"
#include "draw/tests/JwOpenDocs.h"
#include "dxfwrite/ImageSize.h"
#include "dxfwrite/JwwExport.h"
#include "dxfwrite/tests/JwDocEntitiesTestSupport.h"
#include "jww/JwwData.h"

namespace {

using namespace JwEntTest;
using Counts = std::map<std::string, int>;

constexpr double kPi = std::numbers::pi;

// Where ezdxf found the entities of one file.
struct SpaceCounts {
    // One count per kind over all layouts together. The reader assigns and does not add, so the
    // script must print totals already summed.
    Counts model, paper;
    std::map<std::string, Counts> blocks;
};

std::map<std::string, SpaceCounts> CountWithEzdxf(const std::vector<fs::path>& files, const fs::path& tmp) {
    const fs::path script = fs::path(BREVANTON_SOURCE_DIR) / "draw" / "tests" / "dxf_space_counts.py";
    const fs::path out = tmp / "counts.txt";
    std::string cmd = "/usr/bin/python3 '" + script.string() + "'";
    for (const auto& f : files) cmd += " '" + f.string() + "'";
    // Error output goes to the same file, so a failed run shows its message in the test report.
    // Lines that start with another word are passed over below.
    cmd += " > '" + out.string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << ReadFileBytes(out);
    std::map<std::string, SpaceCounts> r;
    std::istringstream in(ReadFileBytes(out));
    std::string line, file;
    while (std::getline(in, line)) {
        std::istringstream w(line);
        std::string where, a, b;
        int n = 0;
        w >> where;
        if (where == "file") {
            w >> file;
        } else if (where == "model" && (w >> a >> n)) {
            r[file].model[a] = n;
        } else if (where == "paper" && (w >> a >> n)) {
            r[file].paper[a] = n;
        } else if (where == "block" && (w >> a >> b >> n)) {
            r[file].blocks[a][b] = n;
        }
    }
    return r;
}

std::string UpperAscii(std::string s) {
    // toupper is undefined for negative values, which a plain char gives for bytes above 0x7F,
    // hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// WriteFixture builds the drawing in a document of its own, the test opens the file into jww, and
// Expected counts what jww then holds. The file is the only link between the two, so the counts
// rest on what was really read back.
class ExportFixture : public ::testing::Test, protected JwOpenDocs {
protected:
    void SetUp() override {
        ResetRunState();
        SetStartupDrawingValues();
        CreateGraAtt();
        SetStartupViewValues();
        // The process number keeps test processes that run side by side out of each other's
        // folder; a leftover folder under the same number is removed first.
        tmp = fs::temp_directory_path() / ("brevanton_fixture_" + std::to_string(::getpid()));
        fs::remove_all(tmp);
        fs::create_directories(tmp / "img");
        // Appending an empty path leaves a separator at the end of the folder name.
        jww.BindImageFolder = tmp / "TEMP" / "";
    }
    void TearDown() override {
        ResetRunState();
        fs::remove_all(tmp);
    }

    // The drawing: every kind in the main list (groups 0, 1 and the hidden
    // group 2), two nested definitions, all inside the paper.
    fs::path WriteFixture() {
        WriteBytes(tmp / "img" / "photo.bmp", BmpBytes(4, 2));
        WriteBytes(tmp / "img" / "plan.png", PngBytes(300, 150));
        TJwwData d;
        ShownDefaults(d);
        // Hiding does not take entities out of the expected counts: Expected never looks at
        // visibility, and the test wants group 2 in model space like any shown group.
        d.EntLgrp[2].anGLay = 0;   // a hidden group
        d.EntLay[3].aanLay = 0;    // a hidden layer of group 0
        d.EntLgrp[1].adScale = 0.5;
        const auto add = [&](const auto& r) { AddEnt(d, r); };
        for (const int g : {0, 1, 2}) {
            // The three groups get the same entities at y = -60, -20 and 20, so each adds the same
            // numbers to the main list.
            const double y = g * 40.0 - 60;
            add(Line(-100, y, -60, y + 10, Attr(g, 1)));
            add(Line(-100, y + 2, -60, y + 2, Attr(g, 3, 9)));        // pen 9
            add(Line(-100, y + 4, -60, y + 4, Attr(g, 3, 2, 9)));     // style 9
            // These three cover the branches of CountCurve: a full turn is a CIRCLE, a part turn
            // an ARC, and the flattened one an ELLIPSE, or a POLYLINE in version 0.
            add(Arc(-40, y, 5, 0, 2 * kPi, 1, Attr(g, 2)));
            add(Arc(-40, y, 8, 0.5, 1.5, 1, Attr(g, 2)));
            add(Arc(-40, y, 10, 0.2, 2, 0.4, Attr(g, 2), 0.3));
            // The three points give one CIRCLE, one POINT and one INSERT; the last needs both the
            // pen style 100 and a code in the symbol range.
            TEntJwwTen temp = Ten(-20, y, Attr(g));
            temp.bKariten = 1;
            add(temp);
            add(Ten(-18, y, Attr(g)));
            TEntJwwTen sym = Ten(-16, y, Attr(g, 0, 1, 100));
            sym.nCode = 3;
            add(sym);
            add(Moji(0, y, 20, y, u"横書き", Attr(g)));
            add(Moji(0, y + 5, 0, y + 25, u"縦書き", Attr(g, 0, 1, 1, 0, 0x20)));
            TEntJwwMoji oblique = Moji(0, y + 8, 15, y + 20, u"oblique", Attr(g));
            oblique.nMojiShu = 10002;
            add(oblique);
            TEntJwwSunpo dim;
            dim.att = Attr(g);
            // Each part of a dimension carries its own attributes, and Expected filters by the
            // part and not by the dimension, so each part has to be given the group too.
            dim.Sen = Line(30, y, 60, y, Attr(g));
            dim.Moji = Moji(40, y + 1, 50, y + 1, u"30", Attr(g));
            add(dim);
            TEntJwwSunpo sxf = dim;
            // This mode adds the two extension lines and two end points: three LINE, two POINT and
            // one TEXT in place of one LINE and one TEXT.
            sxf.bSxfMode = 1;
            sxf.Ho1 = Line(30, y - 3, 30, y + 1, Attr(g));
            sxf.Ho2 = Line(60, y - 3, 60, y + 1, Attr(g));
            sxf.Te1 = Ten(30, y, Attr(g));
            sxf.Te2 = Ten(60, y, Attr(g));
            add(sxf);
            // Four distinct corners and a triangle with a doubled corner both stay SOLID. The
            // third shape's last two corners repeat its first two, so it has no area and counts as
            // a LINE.
            add(Solid4(70, y, 80, y, 80, y + 5, 70, y + 5, Attr(g)));
            add(Solid4(70, y, 80, y, 75, y + 5, 75, y + 5, Attr(g)));
            add(Solid4(70, y, 80, y, 70, y, 80, y, Attr(g)));
            // The six solids of styles 101, 105 and 106 give 6 * 72 = 432 SOLID per group, the
            // three of style 111 give one curve each, and the one of style 102 gives nothing.
            add(CircSolid(101, 90, y, 4, 0.5, 0.2, 0, 1, 100, Attr(g)));
            add(CircSolid(101, 90, y, 4, 1, 0, 0, 1.5, 0, Attr(g)));
            add(CircSolid(101, 90, y, 4, 1, 0, 0, 1.5, 5, Attr(g)));
            add(CircSolid(101, 90, y, 4, 1, 0, 0, 1.5, 1, Attr(g)));
            add(CircSolid(105, 100, y, 4, 1, 0, 0, 0, 2, Attr(g)));
            add(CircSolid(106, 100, y, 4, 0.8, 0, 0, kPi, 2, Attr(g)));
            add(CircSolid(111, 110, y, 3, 1, 0, 0, 0, 100, Attr(g)));
            add(CircSolid(111, 110, y, 3, 1, 0, 0, 2, 3, Attr(g)));
            add(CircSolid(111, 110, y, 3, 0.5, 0, 0, 2, 3, Attr(g)));
            add(CircSolid(102, 110, y, 3, 1, 0, 0, 2, 3, Attr(g)));
        }
        add(Moji(-140, -100, -130, -100, u"^@BM" + PathText(tmp / "img" / "photo.bmp") + u",20"));
        add(Moji(-140, -80, -130, -80, u"^@BM" + PathText(tmp / "img" / "plan.png") + u",30,0,0,0,1,15",
                 Attr(1)));
        // No such file is written, so this text must give neither an IMAGE nor a TEXT.
        add(Moji(-140, -60, -130, -60, u"^@BM" + PathText(tmp / "img" / "missing.png") + u",30"));

        EXPECT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"inner"));
        EXPECT_TRUE(d.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, u"outer"));
        // The references into EntBlockDef are taken once both definitions are in, so no later
        // AddBlkDef can move what they point at.
        TEntJwwBlockDef& inner = d.EntBlockDef[0];
        AddEnt(inner, Line(0, 0, 10, 0));
        AddEnt(inner, Line(0, 0, 0, 10, Attr(1)));
        AddEnt(inner, Arc(5, 5, 2, 0, 1));
        AddEnt(inner, Moji(0, -5, 10, -5, u"inner"));
        AddEnt(inner, CircSolid(101, 3, 3, 1, 1, 0, 0, 0, 100));
        TEntJwwTen itemp = Ten(1, 1);
        itemp.bKariten = 1;
        AddEnt(inner, itemp);
        TEntJwwBlockDef& outer = d.EntBlockDef[1];
        TEntJwwBlock in1;
        in1.att = Attr();
        in1.DPKijunTen_x = 20;
        in1.dBairitsuX = in1.dBairitsuY = 1;
        in1.radKaitenKaku = kPi / 4;
        // An insertion names its definition by number, so it must be read from the definition and
        // not assumed to be the index.
        in1.nNumber = inner.nNumber;
        AddEnt(outer, in1);
        AddEnt(outer, Line(-5, -5, 5, 5, Attr(2)));
        // A sweep of 0 stands for the whole circle in the counting rule.
        AddEnt(outer, Arc(0, 0, 3, 0, 0));
        TEntJwwBlock top;
        top.att = Attr();
        top.DPKijunTen_x = -120;
        top.DPKijunTen_y = 100;
        top.dBairitsuX = 2;
        top.dBairitsuY = 1.5;
        top.nNumber = outer.nNumber;
        add(top);
        // The same record is used again: y = 100 and the scales 2 and 1.5 carry over from the
        // first insertion, and only group, definition, x and angle change.
        top.att = Attr(1);
        top.nNumber = inner.nNumber;
        top.DPKijunTen_x = 120;
        top.radKaitenKaku = -kPi / 3;
        add(top);
        d.MakeBlockTree();
        const fs::path p = tmp / "fixture.jww";
        EXPECT_TRUE(d.FileOut(p, 700));
        return p;
    }

    // ---- The counts by each kind's rule ----

    static bool Same(double a, double b) { return std::fabs(a - b) <= 1e-12; }
    // The temporary flag wins over the symbol code. Codes 1 to 11, -1, -2 and -4 to -7 are
    // symbols; 0, -3 and 12 are not. The cast to int32_t makes a stored 0xFFFFFFFF compare as -1.
    void CountPoint(Counts& c, const TEntJwwTen& t) const {
        const int code = static_cast<int32_t>(t.nCode);
        const bool symbol = t.att.nPenStyle == 100 &&
                            ((code >= 1 && code <= 11) || code == -1 || code == -2 || (code <= -4 && code >= -7));
        ++c[t.bKariten == 1 ? "CIRCLE" : symbol ? "INSERT" : "POINT"];
    }
    void CountCurve(Counts& c, double flat, bool whole) const {
        // Flatness is tested first, so a whole turn that is flattened is an ELLIPSE or POLYLINE
        // and never a CIRCLE.
        if (!Same(flat, 1))
            ++c[ver_ == 0 ? "POLYLINE" : "ELLIPSE"];
        else
            ++c[whole ? "CIRCLE" : "ARC"];
    }
    void CountText(Counts& c, const TEntJwwMoji& m) const {
        if (m.str.starts_with(u"^@BM") && m.str.find(u',') != std::u16string::npos) {
            // The name runs from after the four-character mark to the first comma: in
            // "^@BMa.bmp,20" the comma is at 9, which leaves 9 - 4 = 5 characters.
            std::u16string name = m.str.substr(4, m.str.find(u',') - 4);
            int w = 0, h = 0;
            // Version 0 has no images, and later versions need a file whose size can be read.
            // Otherwise the text counts as nothing, not as a TEXT.
            if (ver_ > 0 && ReadImagePixelSizeOf(name, w, h)) ++c["IMAGE"];
            return;
        }
        ++c["TEXT"];
    }
    static bool ReadImagePixelSizeOf(const std::u16string& name, int& w, int& h) {
        const auto f = SaveUnit::FindImageFile(name);
        return f && SaveUnit::ReadImagePixelSize(*f, w, h);
    }
    void CountSolid(Counts& c, const TEntJwwSolid& s) const {
        const int st = s.att.nPenStyle;
        if (st < 101) {
            const auto same = [](double x1, double y1, double x2, double y2) { return Same(x1, x2) && Same(y1, y2); };
            const bool p3 = same(s.DPoint2_x, s.DPoint2_y, s.start_x, s.start_y) ||
                            same(s.DPoint2_x, s.DPoint2_y, s.end_x, s.end_y);
            const bool p4 = same(s.DPoint3_x, s.DPoint3_y, s.start_x, s.start_y) ||
                            same(s.DPoint3_x, s.DPoint3_y, s.end_x, s.end_y);
            ++c[p3 && p4 ? "LINE" : "SOLID"];
            return;
        }
        // The number of pieces is fixed at 72, whatever the sweep or the flatness.
        if (st == 101 || st == 105 || st == 106) c["SOLID"] += 72;
        if (st == 111) {
            const double sweep = std::fmod(std::fabs(s.DPoint3_x), 2 * kPi);
            CountCurve(c, s.end_y, std::fabs(s.DPoint3_y - 100) <= 1e-10 || sweep <= 1e-9);
        }
    }
    // The entities one draw order gives, by DXF kind; main-list entities of
    // layer group `group` only, or all when group is -1.
    Counts Expected(const std::vector<TEntJwwNo>& no, const TEntJwwBlockDef* b, int group) const {
        Counts c;
        const auto& lines = b ? b->mLine : jww.EntLine;
        const auto& arcs = b ? b->mEnko : jww.EntEnko;
        const auto& tens = b ? b->mTen : jww.EntTen;
        const auto& texts = b ? b->mMoji : jww.EntMoji;
        const auto& dims = b ? b->mSunpo : jww.EntSunpo;
        const auto& solids = b ? b->mSolid : jww.EntSolid;
        const auto& inserts = b ? b->mBlock : jww.EntBlock;
        const auto in = [&](const TEntJwwAttr& a) { return group < 0 || a.nGLayer == group; };
        for (const TEntJwwNo& e : no) {
            const std::size_t i = static_cast<std::size_t>(e.EntNo);
            switch (e.EntType) {
                case kJwwLine:
                    if (in(lines[i].att)) ++c["LINE"];
                    break;
                case kJwwEnko: {
                    const TEntJwwEnko& a = arcs[i];
                    const double sweep = std::fmod(std::fabs(a.radEnkoKaku), 2 * kPi);
                    // Rounding can leave a full turn just under 2 pi instead of at 0 after fmod,
                    // so both ends of the range count as whole.
                    if (in(a.att)) CountCurve(c, a.dHenpeiRitsu, sweep <= 1e-9 || 2 * kPi - sweep <= 1e-9);
                    break;
                }
                case kJwwTen:
                    if (in(tens[i].att)) CountPoint(c, tens[i]);
                    break;
                case kJwwMoji:
                    if (in(texts[i].att)) CountText(c, texts[i]);
                    break;
                case kJwwSunpo: {
                    const TEntJwwSunpo& d = dims[i];
                    if (in(d.Sen.att)) ++c["LINE"];
                    if (d.bSxfMode != 0) {
                        if (in(d.Ho1.att)) ++c["LINE"];
                        if (in(d.Ho2.att)) ++c["LINE"];
                        if (in(d.Te1.att)) CountPoint(c, d.Te1);
                        if (in(d.Te2.att)) CountPoint(c, d.Te2);
                    }
                    if (in(d.Moji.att)) CountText(c, d.Moji);
                    break;
                }
                case kJwwSolid:
                    if (in(solids[i].att)) CountSolid(c, solids[i]);
                    break;
                case kJwwBlock:
                    if (in(inserts[i].att)) ++c["INSERT"];
                    break;
                default:
                    break;
            }
        }
        return c;
    }
    static Counts Sum(Counts a, const Counts& b) {
        // A kind missing from a starts at 0 when the index operator creates it.
        for (const auto& [k, n] : b) a[k] += n;
        return a;
    }

    fs::path tmp;
    int ver_ = 0;
};

TEST_F(ExportFixture, EveryVersionAndSpaceModeGivesTheCountsOfTheRules) {
    const fs::path src = WriteFixture();
    ASSERT_TRUE(proc2(host, src));
    ASSERT_EQ(jww.n2(), 2);
    // Both definitions must be marked as referenced after opening; inner is inserted from the main
    // list and also from within outer.
    ASSERT_TRUE(jww.EntBlockDef[0].ref_flag && jww.EntBlockDef[1].ref_flag);
    DxfTenRadius = 0.5;
    std::vector<fs::path> files;
    struct Run {
        fs::path file;
        int ver, mode;
    };
    std::vector<Run> runs;
    for (int mode = 0; mode <= 2; ++mode) {
        for (int ver = 0; ver <= 2; ++ver) {
            DxfSpaceMode = mode;
            // Each run has its own folder because the file name is always the same and the images
            // are copied beside it.
            const fs::path out = tmp / ("out_v" + std::to_string(ver) + "_m" + std::to_string(mode)) / "fixture.dxf";
            fs::create_directories(out.parent_path());
            SaveUnit::TJwwDXFExport ex(jww);
            // A fixed time keeps the output independent of the clock.
            ex.Now = [] { return 46000.5; };
            // One sheet, the paper, as the frame step finds in a drawing
            // without frame lines.
            ex.OnStep = [](int n) {
                // The sheet is added at step 16 of space mode 2 only. Its window is the whole
                // paper centred on the origin: a width of 420 would give -210 to 210.
                if (n != 16 || DxfSpaceMode != 2) return;
                SaveUnit::TDXFmodel& m = *SaveUnit::SaveDXFmodel;
                m.InitZwhv(true);
                m.Zw_AddW(0, -PaperWidth / 2, PaperWidth / 2, -PaperHeight / 2, PaperHeight / 2);
            };
            ASSERT_TRUE(ex.FileOutDXF(out, ver)) << ver << " " << mode;
            files.push_back(out);
            runs.push_back({out, ver, mode});
            // Images are copied beside the file from R2000 on.
            if (ver > 0) {
                EXPECT_TRUE(fs::exists(out.parent_path() / "photo.bmp"));
                EXPECT_TRUE(fs::exists(out.parent_path() / "plan.png"));
            }
        }
    }
    bool skipped = false;
    EXPECT_EQ(SaveTest::ValidateWithEzdxf(files, skipped), "");
    const auto counts = CountWithEzdxf(files, tmp);
    for (const Run& r : runs) {
        SCOPED_TRACE("version " + std::to_string(r.ver) + ", space mode " + std::to_string(r.mode));
        // Has to come before any call of Expected in this pass.
        ver_ = r.ver;
        const auto it = counts.find(r.file.string());
        ASSERT_NE(it, counts.end());
        const SpaceCounts& got = it->second;
        // Over the three groups this gives 24 LINE (eight each: three lines, four from the
        // dimensions, one flat solid) and 5 INSERT (three symbol points and two block insertions),
        // plus 2 IMAGE from version 1 on.
        const Counts all = Expected(jww.EntNo, nullptr, -1);
        if (r.mode == 0) {
            // Maps compare by key as well as by number, so a kind that does not occur must be
            // absent on both sides and not present with 0.
            EXPECT_EQ(got.model, all);
            EXPECT_EQ(got.paper, Counts{});
        } else {
            // The base group (0) goes to paper space; the others stay.
            Counts model = Expected(jww.EntNo, nullptr, 1);
            model = Sum(model, Expected(jww.EntNo, nullptr, 2));
            EXPECT_EQ(got.model, model);
            EXPECT_EQ(got.paper, Expected(jww.EntNo, nullptr, 0));
            // Holds only if no entity lies outside groups 0 to 2, so it also guards the split
            // above against a group added to the fixture later.
            EXPECT_EQ(Sum(got.model, got.paper), all);
        }
        // Every definition keeps all its entities, whatever the mode.
        EXPECT_EQ(got.blocks.size(), 2u);
        for (const TEntJwwBlockDef& b : jww.EntBlockDef) {
            const std::string name = b.strName.starts_with(u"inner") ? "INNER" : "OUTER";
            // R12 names are upper case.
            auto bi = got.blocks.begin();
            while (bi != got.blocks.end() && UpperAscii(bi->first) != name) ++bi;
            ASSERT_NE(bi, got.blocks.end()) << name << " among " << got.blocks.begin()->first;
            // Counted with group -1: a line of group 1 or 2 inside a definition stays there and is
            // not moved to another space.
            EXPECT_EQ(bi->second, Expected(b.mNo, &b, -1)) << name;
        }
    }
}

}  // namespace
