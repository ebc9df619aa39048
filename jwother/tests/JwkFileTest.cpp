/*
 * Writes JWK symbols to a temporary folder, reads them back and compares both the entities and the
 * raw bytes. SampleSymbol fills a symbol through the Add calls and closes it with AddEntPost;
 * FileOut then writes it, and the full, header-only and preview readers take it in again. Reading
 * also depends on state outside the symbol: text kinds come from the run-wide defaults, and a full
 * read sets the run-wide file name and memo. The fixture therefore sets the defaults before each
 * test and restores state afterwards.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <numbers>

#include "common/RunState.h"
#include "jwother/JwkData.h"
#include "jwother/tests/JwkTestSupport.h"
#include "platform/tests/TempFolder.h"

namespace {

using namespace jwktest;
namespace fs = std::filesystem;

// JwcDefaultSet runs again in TearDown because one test overwrites a run-wide text kind, which
// later symbols would otherwise pick up.
class JwkFile : public ::testing::Test {
protected:
    void SetUp() override { JwcDefaultSet(); }
    void TearDown() override
    {
        // TearDown runs even when an ASSERT ends the test early, so the German locale set in one
        // test cannot reach the next.
        std::setlocale(LC_ALL, "C");
        ResetRunState();
        JwcDefaultSet();
    }
    TempFolder dir{"jwk"};
};

// A symbol of every kind of entity, built as the drawing subsystem would.
TJwkData SampleSymbol()
{
    TJwkData d;
    d.DataDefaultSet();
    d.Enthd.comment1 = u"記号メモ";
    d.Enthd.org_x = 1.25f;
    d.Enthd.scale = 2.0f;
    EXPECT_TRUE(d.AddEntPre());
    d.AddEntLine(1, 2, 3, 11, 0x11, 0, 0, 100.5, -20.25);
    d.AddEntLine(0, 0, 9, 10, 0, -1e3, 1e-3, 7, 8);  // colour 9 and type 10 become 1
    d.AddEntArc(0, 1, 2, 2, 1, 10, 10, 5, 1, 350, 10, 0);        // across 0 degrees
    d.AddEntArc(0, 1, 2, 2, 0, -5, 3, 2, 1, 0, 360, 0);          // circle
    d.AddEntArc(2, 3, 4, 9, 2, 0, 0, 4, 0.3, 30, 300, 33.3);     // elliptic arc
    d.AddEntArc(2, 3, 4, 9, 2, 0, 0, 4, 7.5, 0, 360, 0);         // flatness beyond the field
    d.AddEntTen(15, 15, 6, 1, 3.5, -4.5);
    d.AddEntMoji(0, 0, 3, 4, 0, 0, 30, 0, u"日本語の文字　ｶﾅ");
    // Kind 11 is stored as 10, and the %temp% mark stays in memory but is left out of the file.
    d.AddEntMoji(0, 0, 11, 0, 1, 1, 2, 2, u"^@BM%temp%pic.png,10,20");
    d.AddEntMoji(0, 0, 1, 0, 1, 1, 5, 1, u"line\r\nbreak");
    EXPECT_TRUE(d.AddEntPost());
    return d;
}

TEST_F(JwkFile, EmptyDefaultSymbolIsTheGolden400Bytes) {
    TJwkData d;
    d.DataDefaultSet();
    const fs::path f = dir / "empty.jwk";
    ASSERT_TRUE(d.FileOut(f));
    const std::string b = ReadBytes(f);
    ASSERT_EQ(b.size(), 400u);
    // Block 1 adds up to 200 bytes: 39 of identification, a 0x00, 64 zero bytes for the empty
    // memo, 95 spaces and the newline.
    EXPECT_EQ(b.substr(0, 39), "jw_cad(c)sym...........................");
    EXPECT_EQ(b[39], '\0');
    EXPECT_EQ(b.substr(40, 64), std::string(64, '\0'));
    EXPECT_EQ(b.substr(104, 95), std::string(95, ' '));
    EXPECT_EQ(b[199], '\n');
    // The length 18 counts the 17 visible characters and the closing 0x00, which a string built
    // from the literal alone would lose.
    const std::string values("0,0,0,0,0,0,1,0,1\0", 18);
    EXPECT_EQ(b.substr(200, 18), values);
    EXPECT_EQ(b.substr(218, 181), std::string(181, ' '));
    EXPECT_EQ(b[399], '\n');

    EXPECT_TRUE(TJwkData::FileCheck(f));
    TJwkData r;
    ASSERT_TRUE(r.FileIn(f));
    EXPECT_EQ(r.Enthd.scale, 1.0f);
    EXPECT_EQ(r.Enthd.dispScale, 1.0f);
    EXPECT_EQ(r.Enthd.jwID, kJwkDefaultId);
    EXPECT_EQ(r.lineN() + r.arcN() + r.tenN() + r.mojiN(), 0);
}

TEST_F(JwkFile, RoundTripKeepsEverythingUpToTheFilesSteps) {
    TJwkData d = SampleSymbol();
    // Some texts are written differently from how they are held, so a copy taken beforehand shows
    // whether FileOut altered the originals.
    const std::vector<TEntJwcMoji2> textsBefore = d.EntMoji;
    const fs::path f = dir / "a.jwk";
    ASSERT_TRUE(d.FileOut(f));
    EXPECT_EQ(d.EntMoji, textsBefore) << "writing changed the document's texts";

    TJwkData r;
    ASSERT_TRUE(r.FileIn(f));
    EXPECT_EQ(r.Enthd.comment1, u"記号メモ");
    EXPECT_EQ(r.Enthd.org_x, 1.25f);
    EXPECT_EQ(r.Enthd.scale, 2.0f);
    EXPECT_EQ(r.Enthd.dispScale, d.Enthd.dispScale);
    EXPECT_EQ(r.Enthd.lineCount, 2);
    EXPECT_EQ(r.EntLine, d.EntLine);
    EXPECT_EQ(r.EntTen, d.EntTen);
    ASSERT_EQ(r.arcN(), 4);
    // The arc from 350 to 10 degrees, the circle and the ellipse read back
    // to the file's steps; the flat one as the same curve, axes exchanged.
    EXPECT_EQ(r.EntArc[0], d.EntArc[0]);
    EXPECT_EQ(r.EntArc[1], d.EntArc[1]);
    EXPECT_NEAR(r.EntArc[2].h, 0.3, 0.5e-4);
    EXPECT_NEAR(r.EntArc[2].tt, 33.3, 1.0 / 65536);
    // Written with radius 4 and flatness 7.5, the long half axis is 4 * 7.5 = 30. It becomes the
    // radius, the flatness turns into 1 / 7.5, and the tilt goes from 0 to 90 degrees to keep the
    // same curve.
    const TEntJwcArc2& flat = r.EntArc[3];
    EXPECT_NEAR(flat.r, 30.0, 1e-4);
    EXPECT_NEAR(flat.h, 1 / 7.5, 0.5e-4);
    EXPECT_NEAR(flat.tt, 90.0, 1e-9);
    EXPECT_NEAR(flat.et - flat.st, 360.0, 1e-9);

    ASSERT_EQ(r.mojiN(), 3);
    EXPECT_EQ(r.EntMoji[0].s, u"日本語の文字　ｶﾅ");
    EXPECT_EQ(r.EntMoji[0].p, 0);
    EXPECT_EQ(r.EntMoji[0].flg1, 0x20);
    EXPECT_EQ(r.EntMoji[1].s, u"^@BMpic.png,10,20");
    EXPECT_EQ(r.EntMoji[1].no, 10);
    // Carriage return and line feed are dropped when the text goes through the file.
    EXPECT_EQ(r.EntMoji[2].s, u"linebreak");
    EXPECT_EQ(r.Enthd.strSpace, d.Enthd.strSpace);
    // The nine letters of "linebreak" and their closing 0x00 make the 10 bytes.
    EXPECT_EQ(r.EntMoji[2].p + 10, r.Enthd.strSpace);  // the last text ends the area

    // Display values of the file read.
    EXPECT_EQ(JwFileName, f);
    EXPECT_EQ(JwMemo, u"記号メモ");
    // PrtScale is 1 even though the symbol just read has a scale of 2.
    EXPECT_EQ(PrtScale, 1.0);
}

TEST_F(JwkFile, WritingTheReadSymbolAgainGivesTheSameBytesInAnyLocale) {
    TJwkData d = SampleSymbol();
    d.Enthd.org_y = 0.1f;
    // Set after SampleSymbol has closed its pass, since AddEntPost computes dispScale from the
    // extents and would overwrite it.
    d.Enthd.dispScale = 1234567.5f;
    const fs::path a = dir / "a.jwk", b = dir / "b.jwk", c = dir / "c.jwk";
    ASSERT_TRUE(d.FileOut(a));
    TJwkData r;
    ASSERT_TRUE(r.FileIn(a));
    ASSERT_TRUE(r.FileOut(b));
    EXPECT_TRUE(ReadBytes(a) == ReadBytes(b));

    // German writes a decimal comma, which would split 0.1 into two values of the comma-separated
    // header. The assertion stops the test where the locale is not installed, as it would
    // otherwise pass without testing anything.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is needed";
    TJwkData g;
    ASSERT_TRUE(g.FileIn(b));
    ASSERT_TRUE(g.FileOut(c));
    const std::string bytes = ReadBytes(c);
    EXPECT_TRUE(bytes == ReadBytes(a));
    EXPECT_NE(bytes.substr(200, 200).find(",0.1,1234567.5,"), std::string::npos);
}

TEST_F(JwkFile, FailedWritesLeaveNothingAndKeepWhatWasThere) {
    TJwkData d = SampleSymbol();
    const fs::path f = dir / "keep.jwk";
    WriteBytes(f, "precious");
    // A single NaN angle makes the whole write fail, and the file already there must keep its
    // bytes.
    d.EntArc[0].st = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(d.FileOut(f));
    EXPECT_EQ(ReadBytes(f), "precious");
    EXPECT_FALSE(SampleSymbol().FileOut(dir / "no" / "such" / "folder.jwk"));
    // A partly written helper file left behind by either failed write would show up in this
    // listing.
    for (const auto& e : fs::directory_iterator(dir.path())) EXPECT_EQ(e.path().filename(), "keep.jwk");
}

TEST_F(JwkFile, ScaleReadingAndTextKinds) {
    struct Case {
        const char* text;
        float scale;
    };
    // Zero, negative values and anything up to and including 1e-14 read as scale 1, and 2e-14 is
    // the first case kept. "abc" is no number and ends as 1 as well.
    for (const Case c : {Case{"0", 1.0f}, Case{"-3", 1.0f}, Case{"1e-15", 1.0f}, Case{"1e-14", 1.0f},
                         Case{"2e-14", 2e-14f}, Case{"abc", 1.0f}, Case{"2.5", 2.5f}}) {
        const std::string values = std::string("0,0,0,0,0,0,1,0,") + c.text + '\0';
        const fs::path f = dir / "s.jwk";
        WriteBytes(f, SymbolBytes(values));
        TJwkData r;
        ASSERT_TRUE(r.FileIn(f)) << c.text;
        EXPECT_EQ(r.Enthd.scale, c.scale) << c.text;
    }

    TJwkData d;
    // Entries 1 to 10 come from JwcDefMojiType[0] to [9], one place further on; entries 0 and 11
    // stay blank.
    ASSERT_EQ(d.EntMjtp.size(), 12u);
    // From the run-wide defaults: 2.5 mm and 0.5 mm as 25 and 5 tenths.
    EXPECT_EQ(d.EntMjtp[2], (TEntJwcMojiType{1, 25, 25, 5}));
    EXPECT_EQ(d.EntMjtp[0], TEntJwcMojiType{});
    EXPECT_EQ(d.EntMjtp[11], TEntJwcMojiType{});
    d.DataFree();
    EXPECT_TRUE(d.EntMjtp.empty());
    // DataFree has just dropped the kinds, so this read has to build them again.
    ASSERT_TRUE(d.FileIn(dir / "s.jwk"));
    EXPECT_EQ(d.EntMjtp[10], (TEntJwcMojiType{5, 100, 100, 10}));
    // Kinds follow the run-wide defaults whatever the file.
    JwcDefMojiType[0] = {3, 1.25, 0.75, 0.25};
    d.DataInit();
    EXPECT_EQ(d.EntMjtp[1], (TEntJwcMojiType{3, 12, 8, 2}));  // ties to even: 12.5, 7.5, 2.5
}

TEST_F(JwkFile, FileCheckAndHeaderOnly) {
    const fs::path f = dir / "a.jwk";
    ASSERT_TRUE(SampleSymbol().FileOut(f));
    EXPECT_TRUE(TJwkData::FileCheck(f));
    EXPECT_FALSE(TJwkData::FileCheck(dir / "missing.jwk"));
    EXPECT_FALSE(TJwkData::FileCheck(dir.path()));
    WriteBytes(dir / "short.jwk", "jw_cad(c)sym.......");
    EXPECT_FALSE(TJwkData::FileCheck(dir / "short.jwk"));
    WriteBytes(dir / "jwc.jwk", "jw_cad(c)data......................");
    EXPECT_FALSE(TJwkData::FileCheck(dir / "jwc.jwk"));

    TJwkData h;
    ASSERT_TRUE(h.FileHeaderIn(f));
    EXPECT_EQ(h.Enthd.lineCount, 2);
    EXPECT_EQ(h.Enthd.mojiCount, 3);
    // The header's counts are filled while the lists stay empty, so after FileHeaderIn a count
    // must not be used as a list bound.
    EXPECT_EQ(h.lineN(), 0);
    EXPECT_TRUE(h.Enthd.para.empty());
}

// The limit runs over all kinds together, in file order. With 2, three records are read: both
// lines and the first of five points, leaving none for the text. With 0, one line is still read.
TEST_F(JwkFile, PreviewReadsAtMostZMaxNPlusOneRecords) {
    TJwkData d;
    d.DataDefaultSet();
    d.AddEntPre();
    d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 1, 1);
    d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 2, 2);
    for (int i = 0; i < 5; ++i) d.AddEntTen(0, 0, 1, 0, i, i);
    d.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, u"t");
    d.AddEntPost();
    const fs::path f = dir / "p.jwk";
    ASSERT_TRUE(d.FileOut(f));

    // A marker value: FileIn stores the path here, and a preview must leave it alone.
    JwFileName = "untouched";
    TJwkData r;
    ASSERT_TRUE(r.FilePrevIn(f, 2));
    EXPECT_EQ(r.lineN(), 2);
    EXPECT_EQ(r.tenN(), 1);
    EXPECT_EQ(r.mojiN(), 0);
    EXPECT_EQ(r.EntTen.capacity(), 1u);
    EXPECT_EQ(r.Enthd.tenCount, 5);  // the file's count is kept
    EXPECT_EQ(JwFileName, "untouched");
    // Walks stop at the records held, not at the header's counts.
    int n1, n2, n3, n4, n5;
    r.GetElementNum(-1, -1, n1, n2, n3, n4, n5);
    EXPECT_EQ(n3, 1);
    // The header still says five points while one is held, so a walk that trusted the header would
    // run past the list.
    r.MoveEntALL(1, 1);
    r.GetMinMaxZahyo();

    ASSERT_TRUE(r.FilePrevIn(f, 100));
    EXPECT_EQ(r.mojiN(), 1);
    EXPECT_EQ(r.EntMoji[0].s, u"t");
    ASSERT_TRUE(r.FilePrevIn(f, 0));
    EXPECT_EQ(r.lineN(), 1);
}

}  // namespace
