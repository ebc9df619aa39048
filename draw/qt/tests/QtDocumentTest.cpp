// Whole documents on both canvases, headless: corpus drawings converted by
// the real BrevantonSub and symbols and older drawings from our writers are
// opened as a viewer opens them, fitted to 1600 x 1200 and drawn onto the
// QPainter canvas and the recording one at once. The ink lands on what was
// recorded, and long lines are inked along their middles.
#include "common/DatFile.h"
#include "common/RunState.h"
#include "common/tests/FileBytes.h"
#include "draw/GLDrawAll.h"
#include "draw/GraContext.h"
#include "draw/JwFileOpen.h"
#include "draw/RecordingCanvas.h"
#include "draw/qt/QtCanvas.h"
#include "draw/tests/JwOpenDocs.h"
#include "platform/tests/TempFolder.h"
#include "QtTestSupport.h"
#include "platform/tests/RunProgram.h"

#include <QImage>

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Takes each drawing from a file to pixels: the file is converted or written, opened by one of the
// proc functions and drawn by GLDrawALL through the global GraDrawCtx. DrawAndCheck is the hub. It
// fits the view to the extents, draws through a TeeCanvas, turns the recorded calls into a mask of
// permitted pixels and holds the image against that mask. A file must therefore be opened before
// DrawAndCheck runs, and the canvases must be gone before the image is read.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int W = 1600;
constexpr int H = 1200;
const fs::path kCorpus = fs::path(BREVANTON_SOURCE_DIR) / ".." / "shared" / "corpus";

// Converts src into dst with the real program and the default settings;
// its exit code, -1 when it could not run.
int Convert(const fs::path& prog, const fs::path& src, const fs::path& dst) {
    fs::create_directories(prog);
    const fs::path exe = prog / "BrevantonSub";
    std::error_code ec;
    // Two conversions in one test share prog, so the second finds the program already there. A
    // failed copy does not throw; it shows in the result of RunProgram.
    if (!fs::exists(exe)) fs::copy_file(BREVANTON_SUB_EXE, exe, ec);
    // The settings go beside the copied program, which leaves the folder of BREVANTON_SUB_EXE
    // untouched.
    filebytes::WriteUtf8Lines(prog / "Brevanton.dat", DatLines(TDatValues::Defaults(u"C:\\Brevanton\\")));
    return testprog::RunProgram(exe, {src.string(), dst.string()});
}

class QtDocument : public ::testing::Test, protected JwOpenDocs {
protected:
    void SetUp() override {
        // The state is reset first, then gets a fresh GraAtt, which DrawAndCheck reads for the
        // back colour.
        ResetRunState();
        GraAtt = std::make_unique<TgraAttribute>();
    }
    void TearDown() override {
        // An exception out of draw would skip the reset in DrawAndCheck and leave a context
        // pointing at a destroyed canvas; it is dropped here at the latest.
        GraDrawCtx.reset();
        ResetRunState();
    }

    // The extents the opening measured, fitted into the image with a margin.
    void Fit() {
        // The lower bound of 1e-6 keeps the divisions below finite when the drawing is empty or
        // has no width or height.
        const double w = std::max(ZahyoMaxX - ZahyoMinX, 1e-6), h = std::max(ZahyoMaxY - ZahyoMinY, 1e-6);
        // The tighter direction sets the scale. Extents of 300 x 200 give min(5.33, 6) * 0.9 = 4.8
        // pixels per unit, so the drawing is 1440 pixels wide with 80 free on either side.
        const double s = 0.9 * std::min(W / w, H / h);
        const double cx = (ZahyoMinX + ZahyoMaxX) / 2, cy = (ZahyoMinY + ZahyoMaxY) / 2;
        // The view is given by its lower corner, half an image away from the centre of the
        // extents: at scale 4.8 that is 166.7 units left of cx and 125 below cy.
        ASSERT_TRUE(GraSetView(cx - W / 2.0 / s, cy - H / 2.0 / s, s, W, H));
    }

    // Draws through draw onto a fresh image and the recording canvas, then
    // checks the ink.
    template <class F>
    void DrawAndCheck(const std::string& name, F&& draw) {
        Fit();
        const QRgb back = GraAtt->GetBackColor();
        image = QImage(W, H, QImage::Format_ARGB32_Premultiplied);
        image.fill(back);
        // One test draws several documents with the same recorder; calls left from the previous
        // one would permit ink in the wrong places.
        rec.Clear();
        {
            TQtCanvas qt(&image);
            TeeCanvas tee(qt, rec);
            // The context keeps a bare pointer to tee, so it is reset before the block ends and
            // tee and qt are destroyed.
            GraDrawCtx = std::make_unique<TGraContext>();
            GraDrawCtx->Canvas = &tee;
            draw();
            GraDrawCtx.reset();
        }
        // The variable is a path prefix: "/tmp/a" and the name "jws" give "/tmp/a-jws.png". Saving
        // comes before the checks, so the picture of a failing run can be looked at too.
        if (const QByteArray out = qgetenv("BREVANTON_DRAW_PNG"); !out.isEmpty())
            image.save(QString::fromLocal8Bit(out) + QString::fromStdString("-" + name + ".png"));
        std::vector<char> allowed = InkAllowed(rec, W, H);
        // InkAllowed passes over text calls, so without this step every glyph would count as
        // stray.
        MarkTexts(allowed);
        int ink = 0, stray = 0;
        for (int y = 0; y < H; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < W; ++x) {
                // Premultiplying leaves a colour of full alpha unchanged, which lets the raw row
                // values be compared with back.
                if (row[x] == back) continue;
                ++ink;
                // Every stray pixel is counted, but the first five alone are reported, to keep the
                // log readable.
                if (!allowed[static_cast<std::size_t>(y) * W + x] && ++stray <= 5)
                    ADD_FAILURE() << name << ": ink at " << x << ", " << y;
            }
        }
        // A blank image has no stray ink either, so a minimum of ink is asked for as well.
        EXPECT_GT(ink, 500) << name;
        EXPECT_EQ(stray, 0) << name;
        // Lines over 10 pixels are inked at their middles.
        int lines = 0, inked = 0;
        for (const TGraCall* c : rec.OfKind(TGraCallKind::Line)) {
            const TPointF a = c->Pts[0], b = c->Pts[1];
            const float mx = (a.X + b.X) / 2, my = (a.Y + b.Y) / 2;
            // A line in the back colour cannot be told from the background, so it says nothing
            // about inking.
            if (std::hypot(b.X - a.X, b.Y - a.Y) <= 10 || c->Stroke.Color == back) continue;
            // The middle stays a pixel away from the border because the search below reads its
            // eight neighbours too.
            if (!(mx >= 1 && my >= 1 && mx < W - 1 && my < H - 1)) continue;
            ++lines;
            bool hit = false;
            for (int dy = -1; dy <= 1 && !hit; ++dy)
                for (int dx = -1; dx <= 1 && !hit; ++dx)
                    hit = image.pixel(static_cast<int>(mx) + dx, static_cast<int>(my) + dy) != back;
            inked += hit ? 1 : 0;
        }
        EXPECT_GT(lines, 3) << name;
        // Up to 19 lines, every one must be inked; of 40, two may miss.
        EXPECT_GE(inked, 0.95 * lines) << name << ": " << inked << " of " << lines;
    }

    // Each character cell of the recorded texts, through the matrix it was
    // drawn under.
    void MarkTexts(std::vector<char>& allowed) const {
        for (const TGraCall* c : rec.OfKind(TGraCallKind::Text)) {
            // The marked cell reaches one font size above and below the middle of Rect and is at
            // least one font size wide. Size 20 with Rect from 50 to 70 marks 40 to 80.
            const double hp = c->Font.Size;
            const double sx = c->Rect.Left;
            const double sy = (c->Rect.Top + c->Rect.Bottom) / 2;
            const double gw = std::max<double>(c->Rect.Right - c->Rect.Left, hp);
            const std::vector<TPointF> q{c->Matrix.Map(TPointF{float(sx), float(sy - hp)}),
                                         c->Matrix.Map(TPointF{float(sx + gw), float(sy - hp)}),
                                         c->Matrix.Map(TPointF{float(sx + gw), float(sy + hp)}),
                                         c->Matrix.Map(TPointF{float(sx), float(sy + hp)})};
            MarkInside(allowed, W, H, q);
            // Two pixels around the outline leave room for smoothed glyph edges.
            for (int k = 0; k < 4; ++k) MarkSegment(allowed, W, H, q[k], q[(k + 1) % 4], 2);
        }
    }

    TempFolder dir{"qt-document"};
    QImage image;
    TRecordingCanvas rec;
};

TEST_F(QtDocument, ConvertedCorpusDrawingsDrawWhereTheyWereRecorded) {
    for (const char* name : {"gen__jp_R2000_ansi932", "deb__A3_Landscape_ISO7200"}) {
        const fs::path src = kCorpus / (std::string(name) + ".dxf");
        // Skipping leaves the whole test, so a missing second drawing also ends it, after the
        // first has been checked.
        if (!fs::exists(src)) GTEST_SKIP() << "no corpus: ../shared is not beside the work tree";
        const fs::path dst = dir.path() / "out" / (std::string(name) + ".jww");
        fs::create_directories(dst.parent_path());
        ASSERT_EQ(Convert(dir.path() / "prog", src, dst), 0) << name;
        ASSERT_TRUE(proc2(host, dst)) << name;
        ASSERT_GT(jww.n1(), 0) << name;
        DrawAndCheck(name, [&] { GLDrawALL(jww); });
    }
}

TEST_F(QtDocument, SymbolsAndOlderDrawingsFromOurWriters) {
    {
        TJwsData s;
        s.DataDefaultSet();
        ASSERT_TRUE(s.AddEntPre());
        ASSERT_TRUE(s.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 4, u"部品"));
        ASSERT_TRUE(s.AddBlkLine(0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 30, 0));
        ASSERT_TRUE(s.AddBlkArc(0, 0, 0, 0, 3, 1, 0, 0, 15, 10, 8, 1, 0, 180, 0));
        // Six lines from (0, 0)-(200, 50) up to (0, 100)-(200, 150) meet the demand of
        // DrawAndCheck for more than three long ones.
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(s.AddEntLine(0, 0, 0, 1 + i % 5, 1 + i % 2, 0, 0, 0, i * 20, 200, i * 20 + 50));
        ASSERT_TRUE(s.AddEntArc(0, 0, 0, 4, 1, 0, 0, 100, 60, 40, 0.5, 10, 300, 20));
        ASSERT_TRUE(s.AddEntSolid(0, 0, 0, 10, 1, 0, 0, 0x3060C0, 120, 120, 180, 120, 180, 150, 120, 150));
        ASSERT_TRUE(s.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 0, 10, 170, 80, 170, 8, 8, 1, 0, u"ＭＳ ゴシック", u"記号の文字"));
        ASSERT_TRUE(s.AddEntBlock(0, 0, 0, 1, 1, 0, 0, 0, 150, 20, 2, 2, 30));
        ASSERT_TRUE(s.AddEntPost());
        const fs::path p = dir.path() / "fixture.jws";
        ASSERT_TRUE(s.FileOut(p, 600));
        // What is drawn below is jws as read back from the file, not s, so writer and reader are
        // both put to the test.
        ASSERT_TRUE(proc3(host, p));
        GraAtt->SetDispKijun(1);
        DrawAndCheck("jws", [&] { GLDrawALL(jws); });
        // GraAtt lives on through the next two blocks, so the setting is put back before they
        // draw.
        GraAtt->SetDispKijun(0);
    }
    {
        TJwcData c;
        c.DataDefaultSet();
        ASSERT_TRUE(c.AddEntPre());
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(c.AddEntLine(i % 3, i, 1 + i % 6, 1 + i % 2, 0, 10, 10 + i * 30, 300, 20 + i * 30));
        ASSERT_TRUE(c.AddEntArc(0, 0, 2, 1, 0, 150, 120, 60, 0.6, 20, 250, 10));
        ASSERT_TRUE(c.AddEntArc(0, 1, 3, 1, 0, 250, 60, 30, 1, 0, 360, 0));
        ASSERT_TRUE(c.AddEntMoji(0, 0, 5, 0, 20, 250, 120, 250, u"古い図面"));
        ASSERT_TRUE(c.AddEntTen(0, 0, 1, 0, 200, 200));
        ASSERT_TRUE(c.AddEntPost());
        ASSERT_TRUE(c.AddEntVten(0, 0, 220, 220));
        const fs::path p = dir.path() / "fixture.jwc";
        ASSERT_TRUE(c.FileOut(p));
        ASSERT_TRUE(proc4(host, p));
        DrawAndCheck("jwc", [&] { GLDrawALL(jwc); });
    }
    {
        TJwkData k;
        k.DataDefaultSet();
        ASSERT_TRUE(k.AddEntPre());
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(k.AddEntLine(0, 0, 1 + i, 1, 0, 0, i * 10, 60, i * 12));
        ASSERT_TRUE(k.AddEntArc(0, 0, 2, 1, 0, 30, 20, 15, 1, 0, 270, 0));
        ASSERT_TRUE(k.AddEntMoji(0, 0, 3, 0, 0, 70, 40, 70, u"記号"));
        ASSERT_TRUE(k.AddEntPost());
        const fs::path p = dir.path() / "fixture.jwk";
        ASSERT_TRUE(k.FileOut(p));
        ASSERT_TRUE(proc5(host, p));
        DrawAndCheck("jwk", [&] { GLDrawALL(jwk); });
    }
}

}  // namespace
