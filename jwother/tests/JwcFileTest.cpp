// The JWC file: golden bytes of the default drawing in both scale forms,
// the header's value blocks, round trips of a full drawing, the writer's
// refusals and the preview.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <random>

#include "common/RunState.h"
#include "jwother/JwcData.h"
#include "jwother/tests/JwcTestSupport.h"

namespace {

using namespace jwctest;
namespace fs = std::filesystem;

class JwcFile : public ::testing::Test {
protected:
    void SetUp() override { JwcDefaultSet(); }
    void TearDown() override
    {
        // The locale belongs to the whole process. Putting it back here also covers a test that a
        // failed ASSERT ends early, before later tests format numbers.
        std::setlocale(LC_ALL, "C");
        // Reading a file also sets globals such as JwMemo and JwFileName, so a test must not leave
        // its state to the next.
        ResetRunState();
    }
    TempFolder dir{"jwcfile"};
};

TEST_F(JwcFile, TheDefaultDrawingIs4725BytesAndReadsBack) {
    TJwcData d = DefaultDrawing();
    const fs::path f = dir / "empty.jwc";
    ASSERT_TRUE(d.FileOut(f));
    const std::string b = ReadBytes(f);
    ASSERT_EQ(b.size(), 4725u);
    EXPECT_EQ(b.substr(0, 40), "jw_cad(c)data.......a.f.m...............");
    // Byte 22 of the id tells the form of the group scales: 'f' for floats, 'i' for 16-bit words.
    EXPECT_EQ(b[22], 'f');
    EXPECT_EQ(b.substr(40, 64), std::string(64, '\0'));
    EXPECT_EQ(b.substr(104, 95), std::string(95, ' '));
    // The text part of the header is cut into blocks of 200 bytes, each closed by a line feed in
    // its last byte.
    for (std::size_t at : {199u, 399u, 599u, 799u}) EXPECT_EQ(b[at], '\x0A') << at;
    // Start and end of the text area as segment:offset in hex: address 0x40000 is segment 0x4000,
    // offset 0. Without texts both are equal.
    EXPECT_EQ(b.substr(kBlock4, 20), "4000:0000,4000:0000,");
    // Block 2 opens with the counts and closes its last value with 0x00.
    EXPECT_EQ(b.substr(200, 27), "0,0,0,0,0,3,2,2,1,1,0,0,2,1");
    // The length is given because the literal holds a zero byte, at which the string would
    // otherwise end.
    EXPECT_NE(b.substr(200, 199).find(std::string("518,0\0", 6)), std::string::npos);
    // The fixed part ends with the groups' write layers; the names are empty.
    EXPECT_EQ(static_cast<unsigned char>(b[kFixedEnd - 1]), 0xF0);
    EXPECT_EQ(b.substr(kFixedEnd), std::string(4725 - kFixedEnd, '\0'));
    // Group scale 1.0 as a float, at the start of the scales.
    EXPECT_EQ(b.substr(kBody + 909 + 88, 4), std::string("\x00\x00\x80\x3F", 4));

    EXPECT_TRUE(TJwcData::FileCheck(f));
    TJwcData r;
    ASSERT_TRUE(r.FileIn(f));
    EXPECT_EQ(r.Enthd, d.Enthd);
    EXPECT_EQ(r.EntVten, d.EntVten);
    EXPECT_EQ(r.EntLgrp, d.EntLgrp);
    EXPECT_EQ(r.EntLay, d.EntLay);
    // Kind 0 comes back with pen 1: the writer checks every kind's pen.
    TEntJwcMojiType kind0 = d.EntMjtp[0];
    kind0.penNo = 1;
    EXPECT_EQ(r.EntMjtp[0], kind0);
    for (std::size_t k = 1; k < 12; ++k) EXPECT_EQ(r.EntMjtp[k], d.EntMjtp[k]) << k;
    // The factor is paper width over drawing width, here 1189 / 518, about 2.295.
    EXPECT_FLOAT_EQ(r.Enthd.dataUnit, 1189.0f / 518.0f);
}

TEST_F(JwcFile, SixteenBitScalesMakeA4693ByteDrawing) {
    // 2389 bytes of fixed part and 2304 of names, by the table of the body.
    TJwcData d = DefaultDrawing(false);
    // The largest value a 16-bit word can hold. The two groups after it lie halfway between whole
    // numbers, to show the rounding.
    d.EntLgrp[3].scale = 65535.0f;
    d.EntLgrp[4].scale = 2.5f;  // ties to even
    d.EntLgrp[5].scale = 3.5f;
    const std::string b = Written(d);
    // The float form has 4725 bytes: sixteen scales of four bytes instead of two make up the 32
    // bytes of difference.
    ASSERT_EQ(b.size(), 4693u);
    EXPECT_EQ(b[22], 'i');
    const std::size_t scales = kBody + 909 + 88;
    // Six words, low byte first: 1, 1, 1, 65535, 2 and 4. The fractions are gone for good, so 2.5
    // reads back as 2 below.
    EXPECT_EQ(b.substr(scales, 12), std::string("\x01\x00\x01\x00\x01\x00\xFF\xFF\x02\x00\x04\x00", 12));
    EXPECT_EQ(static_cast<unsigned char>(b[kFixedEndWordScales - 1]), 0xF0);
    EXPECT_EQ(b.substr(kFixedEndWordScales), std::string(2304, '\0'));

    TJwcData r;
    ASSERT_TRUE(r.FileInBuffer(b));
    EXPECT_FALSE(r.Enthd.scaleF);
    EXPECT_EQ(r.EntLgrp[3].scale, 65535.0f);
    EXPECT_EQ(r.EntLgrp[4].scale, 2.0f);
    EXPECT_EQ(r.EntLgrp[5].scale, 4.0f);
    EXPECT_EQ(r.EntLgrp[15].w_lay, 0xF0);
}

TEST_F(JwcFile, UnitFactorFollowsThePaperCode) {
    struct Case {
        int psize, drawWidth;
        float unit;
    };
    // Codes 5 to 7 and the unknown 99 give 1 whatever the drawing width. The others divide: code 4
    // with width 297 is 297 / 297 = 1, and code 14 with 1000 is 100000 / 1000 = 100.
    const Case cases[] = {
        {0, 518, 1189.0f / 518}, {3, 518, 420.0f / 518}, {4, 297, 1.0f},     {5, 518, 1.0f},
        {6, 1000, 1.0f},         {7, 7, 1.0f},           {14, 1000, 100.0f}, {99, 518, 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(JwcDataUnit(c.psize, c.drawWidth), c.unit) << c.psize;

    // drawWidth 0 in a file reads as 518; the unit follows from what was read.
    TJwcData d = DefaultDrawing();
    d.Enthd.psize = 3;
    d.Enthd.drawWidth = 0;
    TJwcData r;
    ASSERT_TRUE(r.FileInBuffer(Written(d)));
    EXPECT_EQ(r.Enthd.drawWidth, 518);
    EXPECT_FLOAT_EQ(r.Enthd.dataUnit, 420.0f / 518);
}

TEST_F(JwcFile, TheLastValueOfABlockNeedsItsZeroByte) {
    TJwcData d = DefaultDrawing();
    // These three fields are the last values of the blocks at 200, 400 and 600. They are set to
    // other than 0 so that a later 0 can only come from the missing zero byte.
    d.Enthd.flgPthin = 7;
    d.Enthd.svScrnScl = 0.25f;
    d.Enthd.flg25Dm = -1;
    std::string b = Written(d);
    TJwcData r;
    ASSERT_TRUE(r.FileInBuffer(b));
    EXPECT_EQ(r.Enthd.flgPthin, 7);
    EXPECT_EQ(r.Enthd.svScrnScl, 0.25f);
    EXPECT_EQ(r.Enthd.flg25Dm, -1);
    // Followed directly by blanks, a last value reads as 0.
    for (std::size_t block : {200u, 400u, 600u}) {
        // The values are plain text, so the first zero byte in a block is the one that closes its
        // last value. It must lie before the line feed at block + 199, or the search has run on
        // into another block.
        const std::size_t zero = b.find('\0', block);
        ASSERT_LT(zero, block + 199);
        b[zero] = ' ';
    }
    // The same document reads again: the zeros below also show that nothing of the first read is
    // kept.
    ASSERT_TRUE(r.FileInBuffer(b));
    EXPECT_EQ(r.Enthd.flgPthin, 0);
    EXPECT_EQ(r.Enthd.svScrnScl, 0.0f);
    EXPECT_EQ(r.Enthd.flg25Dm, 0);
}

// Every Single of the header's three value blocks set as a user's edits set
// them (a grid of 0.1, an origin of 123.4, ...): the file is written, each
// value as its shortest text, and reads back to the same Singles.
TEST_F(JwcFile, OrdinaryHeaderValuesWriteAndReadBack) {
    TJwcData d = FullDrawing(0);
    TEntJwcHeader& h = d.Enthd;
    // Pointers into the header itself. The comparison below turns them into offsets, so every
    // entry must be a member of h.
    float* const singles[] = {
        &h.wLayScale, &h.plotOrgX, &h.plotOrgY, &h.lpitch1, &h.lpitch2, &h.gridX, &h.gridY, &h.gridOrgX,
        &h.gridOrgY, &h.gridScale, &h.mvDist, &h.mtDist, &h.arLen, &h.arAng, &h.sOfsetXL, &h.sOfsetXM,
        &h.sOfsetXR, &h.sOfsetYD, &h.sOfsetYM, &h.sOfsetYT, &h.dlinDistB, &h.dlinDist[0], &h.dlinDist[1],
        &h.dlinDist[2], &h.dlinDist[3], &h.dlinDist[4], &h.svScrnOX, &h.svScrnOY, &h.svScrnScl, &h.subZm0X,
        &h.subZm0Y, &h.subZm0S, &h.subZm1X, &h.subZm1Y, &h.subZm1S, &h.subZm2X, &h.subZm2Y, &h.subZm2S,
        &h.subZm3X, &h.subZm3Y, &h.subZm3S, &h.subZm4X, &h.subZm4Y, &h.subZm4S, &h.hiIdo, &h.hiHi, &h.hiTaka};
    const float values[] = {0.1f, 123.4f, -56.7f, 2.5f, 1234.5f, 0.3f, -0.7f};
    // Seven values are dealt out in turn, so neighbouring fields differ and a swapped pair would
    // be noticed.
    for (std::size_t i = 0; i < std::size(singles); ++i) *singles[i] = values[i % std::size(values)];
    const std::string b = Written(d);
    ASSERT_FALSE(b.empty()) << "the writer refused ordinary values";
    // 0.1f written with nine digits would be 0.100000001; the shortest text that reads back to the
    // same float is 0.1.
    EXPECT_EQ(b.substr(200 + 48, 30).find("0.100000001"), std::string::npos);
    TJwcData r;
    ASSERT_TRUE(r.FileInBuffer(b));
    for (std::size_t i = 0; i < std::size(singles); ++i) {
        // The field's byte offset in d's header finds the same field in r's header, without a
        // second list to keep in step.
        const auto at = reinterpret_cast<const char*>(singles[i]) - reinterpret_cast<const char*>(&h);
        EXPECT_EQ(*reinterpret_cast<const float*>(reinterpret_cast<const char*>(&r.Enthd) + at), *singles[i]) << i;
    }
    EXPECT_EQ(Written(r), b) << "written again, the same bytes";
}

TEST_F(JwcFile, AFullDrawingReadsBackExact) {
    // dataUnit 1 (psize 5): coordinates exact as well.
    for (const bool floatScales : {true, false}) {
        TJwcData d = FullDrawing(5, floatScales);
        // Taken before the save, to show what FileOut changes in the document it writes.
        const TJwcData before = d;
        const fs::path f = dir / "full.jwc";
        ASSERT_TRUE(d.FileOut(f));
        // The document is as it was: texts and names are cleaned on copies.
        EXPECT_EQ(d.EntMoji, before.EntMoji);
        // The save does update the end of the text area: the start plus each text with its closing
        // zero byte, 13 + 18 + 13 = 44. The second counts as written, without its work folder: 17
        // characters and the zero. The field is then put back so that the rest of the header can
        // be compared in one go.
        EXPECT_EQ(d.Enthd.sBufAdr2, 0x40000 + 13 + 18 + 13);
        d.Enthd.sBufAdr2 = before.Enthd.sBufAdr2;
        EXPECT_EQ(d.Enthd, before.Enthd);
        EXPECT_EQ(d.EntLgrp, before.EntLgrp);

        TJwcData r;
        ASSERT_TRUE(r.FileIn(f));
        // FileIn fills two globals besides the document: the memo and the path it read.
        EXPECT_EQ(JwMemo, u"旧図面メモ\u3000二行目");
        EXPECT_EQ(JwFileName, f);
        EXPECT_EQ(r.Enthd.comment1, u"旧図面メモ");
        EXPECT_EQ(r.Enthd.lineCount, 2);
        EXPECT_EQ(r.Enthd.vtenCount, 2);
        EXPECT_EQ(r.Enthd.drawtime, 754);
        EXPECT_EQ(r.Enthd.scaleF, floatScales);
        EXPECT_EQ(r.EntVten, d.EntVten);
        EXPECT_EQ(r.EntLgrp, d.EntLgrp);
        EXPECT_EQ(r.EntLay, d.EntLay);
        // Pen 3 passes the writer's check, so kind 0 returns unchanged here, unlike in the default
        // drawing.
        EXPECT_EQ(r.EntMjtp[0], (TEntJwcMojiType{3, 11, 12, 13}));
        EXPECT_EQ(r.EntLine, d.EntLine);
        EXPECT_EQ(r.EntTen, d.EntTen);
        ASSERT_EQ(r.mojiN(), 3);
        for (int i = 0; i < 3; ++i) {
            TEntJwcMoji2 want = d.EntMoji[static_cast<std::size_t>(i)];
            // The reader assigns p, so it is taken over before the comparison and tested by itself
            // below.
            want.p = r.EntMoji[static_cast<std::size_t>(i)].p;
            if (i == 1) want.s = u"^@BMpic.png,10,20";
            EXPECT_EQ(r.EntMoji[static_cast<std::size_t>(i)], want) << i;
        }
        // Addresses: segment 0x4000 in the high half, the running offset below.
        EXPECT_EQ(r.EntMoji[0].p, 0x40000000);
        // The second text starts after the 13 bytes of the first, closing zero included.
        EXPECT_EQ(r.EntMoji[1].p, 0x40000000 + 13);
        ASSERT_EQ(r.arcN(), 2);
        EXPECT_EQ(r.EntArc[0].st, 350.0f);
        EXPECT_EQ(r.EntArc[0].et, 10.0f);
        EXPECT_EQ(r.EntArc[1].tt, 33.25f);
        EXPECT_EQ(r.EntArc[1].h, 0.5f);
        EXPECT_EQ(r.EntArc[0].flg2, 0xE0);
        EXPECT_EQ(r.EntArc, d.EntArc);
    }
}

TEST_F(JwcFile, CoordinatesComeBackWithinOneSingleStepAtOtherUnits) {
    for (const int psize : {0, 3, 14}) {
        TJwcData d = FullDrawing(psize);
        TJwcData r;
        ASSERT_TRUE(r.FileInBuffer(Written(d)));
        // True when both are equal or b is the very next float from a in its direction. Converting
        // by dataUnit rounds, which may cost the last bit when the unit is not 1.
        auto near = [](float a, float b) {
            return a == b || std::nextafter(a, b) == b;
        };
        for (std::size_t i = 0; i < d.EntLine.size(); ++i) {
            EXPECT_TRUE(near(r.EntLine[i].x1, d.EntLine[i].x1)) << psize << " " << r.EntLine[i].x1;
            EXPECT_TRUE(near(r.EntLine[i].y2, d.EntLine[i].y2)) << psize;
        }
        EXPECT_TRUE(near(r.EntArc[1].r, d.EntArc[1].r));
        EXPECT_TRUE(near(r.EntVten[1].y, d.EntVten[1].y));
        EXPECT_TRUE(near(r.EntTen[0].x, d.EntTen[0].x));
    }
}

TEST_F(JwcFile, AFileThisWriterMadeWritesBackToTheSameBytesInAnyLocale) {
    TJwcData d = FullDrawing(0);
    d.Enthd.hiHi = -23.45f;
    d.Enthd.wLayScale = 1234567.5f;
    const std::string a = Written(d);
    TJwcData r;
    ASSERT_TRUE(r.FileInBuffer(a));
    // Compared inside EXPECT_TRUE so that a failure does not print whole binary files.
    EXPECT_TRUE(Written(r) == a);

    // This locale has a decimal comma. A number formatted by it would read as two values, since
    // the comma also separates values in the header.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "locales-all is needed";
    TJwcData g;
    ASSERT_TRUE(g.FileInBuffer(a));
    const std::string again = Written(g);
    EXPECT_TRUE(again == a);
    EXPECT_NE(again.substr(200, 200).find(",1234567.5,"), std::string::npos);
    EXPECT_NE(again.substr(600, 200).find(",-23.45,"), std::string::npos);
}

TEST_F(JwcFile, RandomCoordinatesAtTheDefaultUnitWriteBackToTheSameBytes) {
    // A fixed seed, so that a failure can be repeated.
    std::mt19937 rng(20261212);
    std::uniform_real_distribution<double> mag(-7, 7);
    std::uniform_real_distribution<double> mant(1, 10);
    auto value = [&] {
        // Sizes from 1e-7 up to nearly 1e8, spread evenly over the powers of ten, with either
        // sign.
        const double v = mant(rng) * std::pow(10.0, mag(rng));
        return rng() % 2 ? v : -v;
    };
    TJwcData d = DefaultDrawing();
    d.AddEntPre();
    for (int i = 0; i < 2000; ++i) {
        d.AddEntLine(0, 0, 1, 1, 0, value(), value(), value(), value());
        d.AddEntTen(0, 0, 1, 0, value(), value());
    }
    // The radius takes the absolute value, as value() may be negative.
    for (int i = 0; i < 300; ++i) d.AddEntArc(0, 0, 1, 1, 0, value(), value(), std::fabs(value()), 1, 0, 90, 0);
    d.AddEntPost();
    const std::string a = Written(d);
    ASSERT_FALSE(a.empty());
    TJwcData r;
    ASSERT_TRUE(r.FileInBuffer(a));
    // The first write may round a coordinate, but the value read back must give the same bytes
    // again, or a drawing would drift with every save.
    const std::string b = Written(r);
    ASSERT_EQ(a.size(), b.size());
    // Gives the offset of the first difference instead of both files. The sizes were asserted
    // equal, which keeps the walk over b within its end.
    EXPECT_TRUE(a == b) << "first difference at " << std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
}

TEST_F(JwcFile, ImageTextsLoseTheirWorkFolderOnlyOnTheFile) {
    TJwcData d = FullDrawing(0);
    const std::string b = Written(d);
    // The length 18 takes in the zero byte, so the text must end right there.
    EXPECT_NE(b.find(std::string("^@BMpic.png,10,20\0", 18)), std::string::npos);
    // Searched with "pic" behind it, because a bare %temp% is still in the file: the ordinary text
    // "one%temp%two" keeps its own.
    EXPECT_EQ(b.find("%temp%pic"), std::string::npos);
    EXPECT_NE(b.find("one%temp%two"), std::string::npos);
    EXPECT_EQ(d.EntMoji[1].s, u"^@BM%temp%pic.png,10,20");
}

TEST_F(JwcFile, NamesAreCutToTheirFieldsWithoutSplittingACharacter) {
    TJwcData d = DefaultDrawing();
    // Ten characters for a field of eight bytes. In the next name seven single bytes and a
    // double-byte character would make nine, so the whole character goes.
    d.EntLay[0].name = u"ABCDEFGHIJ";
    d.EntLay[1].name = u"ABCDEFG壁";  // the double-byte character would take bytes 7-8
    // The tab is left out of the file, while the document keeps it, as the last check shows.
    d.EntLay[2].name = u"a\tb";
    TJwcData r;
    ASSERT_TRUE(r.FileInBuffer(Written(d)));
    EXPECT_EQ(r.EntLay[0].name, u"ABCDEFGH");
    EXPECT_EQ(r.EntLay[1].name, u"ABCDEFG");
    EXPECT_EQ(r.EntLay[2].name, u"ab");
    EXPECT_EQ(d.EntLay[2].name, u"a\tb");
}

TEST_F(JwcFile, ThePreviewReadsZMaxNPlusOneRecords) {
    TJwcData d = FullDrawing(5);
    const std::string b = Written(d);
    TJwcData r;
    ASSERT_TRUE(r.FilePrevInBuffer(b, 0));
    // FullDrawing has 2 lines, 2 arcs, 3 texts and 2 points, and they use up the allowance in that
    // order. With 0 one record is read, the first line.
    EXPECT_EQ(r.lineN(), 1);
    EXPECT_EQ(r.arcN() + r.mojiN() + r.tenN(), 0);
    // Room is taken for the record actually read, not for the two lines the header announces.
    EXPECT_EQ(r.EntLine.capacity(), 1u);
    EXPECT_EQ(r.Enthd.lineCount, 2);  // the header keeps the file's counts
    EXPECT_EQ(r.EntLay[0x25].name, u"");
    EXPECT_EQ(r.EntLay[0x25].dispF, 0);  // the flags are read

    // Five records: lines and arcs and one text; no area, points or names.
    ASSERT_TRUE(r.FilePrevInBuffer(b, 4));
    EXPECT_EQ(r.mojiN(), 1);
    // Five records are 2 lines, 2 arcs and 1 text. The text's record is there, but its characters
    // are not.
    EXPECT_EQ(r.EntMoji[0].s, u"");
    EXPECT_EQ(r.tenN(), 0);
    // Eight: everything but the names, which wait for a counter still within.
    ASSERT_TRUE(r.FilePrevInBuffer(b, 7));
    EXPECT_EQ(r.EntMoji[2].s, u"one%temp%two");
    // Eight less the 7 lines, arcs and texts leaves one point.
    EXPECT_EQ(r.tenN(), 1);
    EXPECT_EQ(r.EntLgrp[2].name, u"");
    // Nine records take in both points and use up the allowance exactly, so the names are still
    // left out; only 9, one more than needed, reads them.
    ASSERT_TRUE(r.FilePrevInBuffer(b, 8));
    EXPECT_EQ(r.tenN(), 2);
    EXPECT_EQ(r.EntLgrp[2].name, u"");
    ASSERT_TRUE(r.FilePrevInBuffer(b, 9));
    EXPECT_EQ(r.EntLgrp[2].name, u"平面図");
    // The header alone.
    ASSERT_TRUE(r.FileHeaderInBuffer(b));
    EXPECT_EQ(r.Enthd.mojiCount, 3);
    EXPECT_TRUE(r.EntVten.empty());
}

TEST_F(JwcFile, TheWriterRefusesWhatItCannotWriteSoundlyAndLeavesNoFile) {
    struct Case {
        const char* what;
        void (*spoil)(TJwcData&);
    };
    // FullDrawing(0) can be written as it stands, so each refusal comes from what its case spoils.
    // For the segment case, 0x100000 / 16 is 0x10000, five hex digits where the header has four.
    const Case cases[] = {
        {"no tables", [](TJwcData& d) { d.EntLay.resize(255); }},
        {"no virtual-point slots", [](TJwcData& d) { d.EntVten.clear(); }},
        {"float scales announced as words", [](TJwcData& d) { d.Enthd.scaleF = false; }},
        {"word scales announced as floats",
         [](TJwcData& d) {
             // The id says words while scaleF says floats; the two have to agree.
             d.Enthd.jwID = IdWithScaleFlag(u'i');
             d.Enthd.scaleF = true;
         }},
        {"word scale above 65535",
         [](TJwcData& d) {
             // Id and scaleF agree on words here, which leaves the scale as the only reason to
             // refuse.
             d.Enthd.jwID = IdWithScaleFlag(u'i');
             d.Enthd.scaleF = false;
             d.EntLgrp[7].scale = 65535.5f;
         }},
        {"negative word scale",
         [](TJwcData& d) {
             d.Enthd.jwID = u"short id";
             d.Enthd.scaleF = false;
             d.EntLgrp[0].scale = -1.0f;
         }},
        {"segment beyond four digits", [](TJwcData& d) { d.Enthd.sBufAdr1 = 0x100000; }},
        {"negative text address", [](TJwcData& d) { d.Enthd.sBufAdr1 = -16; }},
        {"texts past the offset range",
         [](TJwcData& d) {
             // Offset 15, the 44 bytes already there, 65476 characters and a closing zero end at
             // 65536, one past 0xFFFF.
             d.Enthd.sBufAdr1 = 0x4000F;
             d.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, std::u16string(65535 - 15 - 44, u'x'));
         }},
        {"unit 0", [](TJwcData& d) { d.Enthd.dataUnit = 0; }},
        {"angle not a number",
         [](TJwcData& d) { d.EntArc[0].st = std::numeric_limits<float>::quiet_NaN(); }},
        {"value block too long",
         [](TJwcData& d) {
             // Eleven characters for each pen width, so that together with the long floats below
             // the values outgrow their block.
             d.Enthd.penWidth.fill(-2000000000);
             // Nine digits and an exponent are the shortest text of each.
             for (float* f : {&d.Enthd.plotOrgX, &d.Enthd.plotOrgY, &d.Enthd.gridX, &d.Enthd.gridY,
                              &d.Enthd.gridOrgX, &d.Enthd.gridOrgY, &d.Enthd.gridScale})
                 *f = -1.23456791e-30f;
         }},
    };
    for (const Case& c : cases) {
        TJwcData d = FullDrawing(0);
        c.spoil(d);
        const fs::path f = dir / "keep.jwc";
        // Something is already at the target path: a refused save must leave it byte for byte, and
        // the folder must hold that one file and no half-written one.
        WriteBytes(f, "precious");
        EXPECT_FALSE(d.FileOut(f)) << c.what;
        EXPECT_EQ(ReadBytes(f), "precious") << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << c.what;
    }
    // The last offset that fits: 0xF + 0xFFF0 bytes.
    TJwcData d = FullDrawing(0);
    d.Enthd.sBufAdr1 = 0x4000F;
    // One character fewer than in the refused case, so the area ends at 65535, the FFFF in the
    // header below.
    d.AddEntMoji(0, 0, 1, 0, 0, 0, 1, 0, std::u16string(65535 - 15 - 44 - 1, u'x'));
    const std::string b = Written(d);
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.substr(kBlock4, 20), "4000:000F,4000:FFFF,");
    TJwcData r;
    ASSERT_TRUE(r.FileInBuffer(b));
    EXPECT_EQ(r.EntMoji[3].s.size(), 65535u - 15 - 44 - 1);
}

TEST_F(JwcFile, ACleanDrawingHasNoTablesToWrite) {
    TJwcData d;
    EXPECT_FALSE(d.FileOut(dir / "x.jwc"));
    EXPECT_FALSE(fs::exists(dir / "x.jwc"));
    EXPECT_TRUE(d.EntMjtp.empty());
    // What a document holds on construction, before any defaults are set: its text address is in
    // segment 0x6000, while the default drawing writes 4000.
    EXPECT_EQ(d.Enthd.sBufAdr1, 0x60000);
    EXPECT_EQ(d.Enthd.psize, 3);
    EXPECT_EQ(d.Enthd.dataUnit, 1.0f);
}

}  // namespace
