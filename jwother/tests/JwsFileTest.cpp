// The JWS file: the 452-byte header byte for byte, the versions written and
// read, files cut anywhere, the preview, and what a read sets.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/RunState.h"
#include "jwother/JwsHeaderCodec.h"
#include "jwother/tests/JwsTestSupport.h"
#include "jww/tests/JwwDocDump.h"

using namespace jwstest;

namespace {

namespace fs = std::filesystem;

double DoubleAt(const std::string& b, std::size_t at) {
    double v = 0;
    std::memcpy(&v, b.data() + at, 8);  // the test host is little endian, as the format
    return v;
}

struct FileFixture {
    TempFolder dir{"jwsfile"};
    fs::path p = dir / "in.jws";
    void Put(const std::string& bytes) const { std::ofstream(p, std::ios::binary) << bytes; }
};

TEST(JwsFile, DefaultSymbolIsTheGoldenBytes) {
    TJwsData d = DefaultSymbol();
    const Written w = WriteJws(d, 600, 0);
    ASSERT_TRUE(w.ok);
    const std::string& b = w.bytes;
    ASSERT_EQ(b.size(), 456u);
    EXPECT_EQ(b.substr(0, 7), "JwsData");
    EXPECT_EQ(b.substr(7, 193), std::string(193, '.'));
    EXPECT_EQ(jwwtest::DWordAt(b, 200), 600u);
    EXPECT_EQ(DoubleAt(b, 204), 0.0);
    EXPECT_EQ(DoubleAt(b, 212), 0.0);
    for (int g = 0; g < 16; ++g) EXPECT_EQ(DoubleAt(b, 220 + 8 * static_cast<std::size_t>(g)), 1.0) << g;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(jwwtest::DWordAt(b, 348 + 4 * static_cast<std::size_t>(k)), k + 1u);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(DoubleAt(b, 372 + 8 * static_cast<std::size_t>(k)), k + 1.0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(DoubleAt(b, 420 + 8 * static_cast<std::size_t>(k)), 0.0);
    EXPECT_EQ(b.substr(452), std::string(4, '\0'));  // two WORD 0 counts
    EXPECT_EQ(d.Enthd.jwID, u"JwsData");

    FileFixture f;
    f.Put(b);
    TJwsData r;
    EXPECT_TRUE(r.FileCheck(f.p));
    EXPECT_TRUE(r.FileIn(f.p));
    EXPECT_EQ(r.n1(), 0);
    EXPECT_EQ(r.Enthd.jwVer, 600);
    EXPECT_EQ(r.Enthd.dmy06, 6);
    EXPECT_EQ(r.Enthd.dmy16, 6.0);
}

TEST(JwsFile, VersionsWritten) {
    const struct {
        int32_t asked;
        int32_t written;
    } rows[] = {{0, 230}, {100, 230}, {230, 230}, {231, 231}, {300, 351}, {351, 351}, {600, 600}, {700, 700}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.asked);
        TJwsData d = MixedSymbol();
        const Written w = WriteJws(d, row.asked, 0);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(jwwtest::DWordAt(w.bytes, 200), static_cast<uint32_t>(row.written));
        EXPECT_EQ(d.Enthd.jwVer, 600);  // the document's own version stays
        FileFixture f;
        f.Put(w.bytes);
        TJwsData r;
        EXPECT_TRUE(r.FileCheck(f.p));
        EXPECT_TRUE(r.FileIn(f.p));
        EXPECT_EQ(r.Enthd.jwVer, row.written);
        // Below 420 the SXF dimension goes as seven plain objects.
        EXPECT_EQ(r.n1(), d.n1() + (row.written < 420 ? 6 : 0));
    }
}

// A version no reader takes is not written at all, and a file already of
// that name is kept.
TEST(JwsFile, VersionAbove700IsRefusedAndNothingIsLost) {
    for (int32_t ver : {701, 800}) {
        FileFixture f;
        f.Put("what the user had");
        TJwsData d = DefaultSymbol();
        EXPECT_FALSE(d.FileOut(f.p, ver));
        EXPECT_EQ(jwwtest::ReadFileBytes(f.p), "what the user had");
        EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.path()), fs::directory_iterator()), 1);
    }
    // A failed write (no layer groups) leaves no file and keeps an old one.
    FileFixture f;
    TJwsData empty;
    EXPECT_FALSE(empty.FileOut(f.p, 600));
    EXPECT_FALSE(fs::exists(f.p));
    f.Put("old");
    EXPECT_FALSE(empty.FileOut(f.p, 600));
    EXPECT_EQ(jwwtest::ReadFileBytes(f.p), "old");
    // A folder that does not exist.
    TJwsData d = DefaultSymbol();
    EXPECT_FALSE(d.FileOut(f.dir / "missing" / "a.jws", 600));
}

TEST(JwsFile, FileCheckAndVersionsRead) {
    TJwsData d = DefaultSymbol();
    const std::string good = WriteJws(d, 600, 0).bytes;
    auto withVersion = [&](uint32_t v) {
        std::string b = good;
        b.replace(200, 4, Le32(v));
        return b;
    };
    std::string filler = good;
    filler.replace(7, 193, std::string(193, 'x'));
    const struct {
        const char* what;
        std::string bytes;
        bool ok;
    } rows[] = {
        {"600", good, true},
        {"230", withVersion(230), true},
        {"700", withVersion(700), true},
        {"229", withVersion(229), false},
        {"701", withVersion(701), false},
        {"800", withVersion(800), false},
        {"filler of other bytes", filler, true},
        {"a drawing", "JwwData." + good.substr(8), false},
        {"ends inside the version", good.substr(0, 203), false},
        {"version and nothing more", good.substr(0, 204), true},
        {"empty", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        FileFixture f;
        f.Put(row.bytes);
        TJwsData r;
        EXPECT_EQ(r.FileCheck(f.p), row.ok);
        if (row.bytes.size() == good.size()) {
            EXPECT_EQ(r.FileIn(f.p), row.ok);
        }
    }
    TJwsData r;
    FileFixture f;
    EXPECT_FALSE(r.FileCheck(f.dir / "missing.jws"));
    EXPECT_FALSE(r.FileCheck(f.dir.path()));
    EXPECT_FALSE(r.FileIn(f.dir / "missing.jws"));
    EXPECT_FALSE(r.FileHeaderIn(f.dir.path()));
}

// A version outside 230-700 fails in the header: the document is emptied,
// holds what the header gave, and the run-wide values are untouched.
TEST(JwsFile, RefusedVersionLeavesRunWideValuesAlone) {
    TJwsData d = MixedSymbol();
    std::string b = WriteJws(d, 600, 0).bytes;
    b.replace(200, 4, Le32(701));
    FileFixture f;
    f.Put(b);
    JwFileName = "before";
    PrtScale = 7;
    TJwsData r = MixedSymbol();
    EXPECT_FALSE(r.FileIn(f.p));
    EXPECT_EQ(r.n1(), 0);
    EXPECT_EQ(r.EntBlockTreeN(), 0);
    EXPECT_EQ(r.Enthd.jwID, u"JwsData");
    EXPECT_EQ(r.Enthd.jwVer, 701);
    EXPECT_EQ(JwFileName, fs::path("before"));
    EXPECT_EQ(PrtScale, 7);
    ResetRunState();
}

// Exactly the header: its reader is content, the whole read is not, but
// the header and the run-wide values are in place.
TEST(JwsFile, HeaderAlone) {
    TJwsData d = MixedSymbol();
    const std::string b = WriteJws(d, 600, 0).bytes.substr(0, kJwsHeaderBytes);
    FileFixture f;
    f.Put(b);
    TJwsData r;
    EXPECT_TRUE(r.FileHeaderIn(f.p));
    EXPECT_EQ(r.Enthd.BasePoint_x, 12.5);
    EXPECT_EQ(r.Enthd.My2, 60);

    JwFileName = "before";
    JwMemo = u"memo";
    JwDrawTime = u"1 : 00";
    PrtScale = 5;
    EXPECT_FALSE(r.FileIn(f.p));
    EXPECT_EQ(r.Enthd.jwVer, 600);
    EXPECT_EQ(r.Enthd.BasePoint_y, -3.25);
    EXPECT_EQ(r.Enthd.dmy03, -77);
    EXPECT_EQ(r.Enthd.dmy15, 1e300);
    EXPECT_EQ(r.Enthd.Mx2, 300);
    ASSERT_EQ(r.EntLgrp.size(), 16u);
    EXPECT_EQ(r.EntLgrp[3].adScale, 0.25);
    EXPECT_EQ(r.EntBlockTreeN(), 0);
    EXPECT_EQ(r.n1(), 0);
    EXPECT_EQ(JwFileName, f.p);
    EXPECT_TRUE(JwMemo.empty());
    EXPECT_TRUE(JwDrawTime.empty());
    EXPECT_EQ(PrtScale, 1.0);
    ResetRunState();
}

// A header cut anywhere is refused by all three readers, My2 included: a
// symbol whose extents are made of whatever bytes are there is no symbol.
TEST(JwsFile, HeaderCutAnywhereIsRefused) {
    TJwsData d = MixedSymbol();
    const std::string b = WriteJws(d, 600, 0).bytes;
    for (std::size_t cut = 0; cut < static_cast<std::size_t>(kJwsHeaderBytes); ++cut) {
        SCOPED_TRACE(cut);
        FileFixture f;
        f.Put(b.substr(0, cut));
        TJwsData r;
        EXPECT_FALSE(r.FileHeaderIn(f.p));
        EXPECT_FALSE(r.FileIn(f.p));
        EXPECT_FALSE(r.FilePrevIn(f.p, 100));
        EXPECT_EQ(r.EntBlockTreeN(), 0);
        if (cut > 444) {
            EXPECT_EQ(r.Enthd.Mx2, 300);  // read before the cut, kept
        }
    }
    // My2 itself cut after one byte.
    FileFixture f;
    f.Put(b.substr(0, 445));
    TJwsData r;
    EXPECT_FALSE(r.FileHeaderIn(f.p));
    EXPECT_EQ(r.Enthd.My2, 0.0);
}

TEST(JwsFile, EveryStrictPrefixFailsTheRead) {
    for (int32_t ver : {600, 700}) {
        for (int32_t opt : {0, 0x20}) {
            TJwsData d = MixedSymbol();
            const Written w = WriteJws(d, ver, opt);
            ASSERT_TRUE(w.ok);
            FileFixture f;
            for (std::size_t cut = kJwsHeaderBytes; cut < w.bytes.size(); ++cut) {
                f.Put(w.bytes.substr(0, cut));
                TJwsData r;
                ASSERT_FALSE(r.FileIn(f.p)) << ver << " " << opt << " cut at " << cut;
                ASSERT_LE(r.EntLineN(), d.EntLineN());
            }
            f.Put(w.bytes);
            TJwsData r;
            EXPECT_TRUE(r.FileIn(f.p));
        }
    }
}

TEST(JwsFile, Preview) {
    TJwsData d = MixedSymbol();
    const Written w = WriteJws(d, 700, 0x20);
    FileFixture f;
    f.Put(w.bytes);
    TJwsData whole;
    ASSERT_TRUE(whole.FileIn(f.p));

    JwFileName = "before";
    TJwsData r;
    EXPECT_TRUE(r.FilePrevIn(f.p, 0));
    EXPECT_EQ(r.Enthd.BasePoint_x, 12.5);
    EXPECT_EQ(r.EntLineN() + r.EntEnkoN() + r.EntMojiN(), 0);
    EXPECT_EQ(r.n1(), d.n1());  // the file's count, all entries empty
    for (const TEntJwwNo& e : r.EntNo) EXPECT_EQ(e.EntType, 0);
    EXPECT_EQ(r.EntBlockDefN(), 0);

    // Three objects: the first three of the draw order.
    EXPECT_TRUE(r.FilePrevIn(f.p, 3));
    EXPECT_EQ(r.EntNo[2].EntType, d.EntNo[2].EntType);
    EXPECT_EQ(r.EntNo[3].EntType, 0);

    // Enough for all: the same as the whole read.
    EXPECT_TRUE(r.FilePrevIn(f.p, 1000));
    EXPECT_EQ(jwwtest::DumpEntities(r), jwwtest::DumpEntities(whole));
    EXPECT_EQ(JwFileName, fs::path("before"));
    ResetRunState();
}

// After a read every layer group is in state 2, writes to layer 0, is not
// protected and has no name, whatever the document held before.
TEST(JwsFile, ReadResetsTheLayerGroups) {
    TJwsData d = MixedSymbol();
    const Written w = WriteJws(d, 600, 0);
    FileFixture f;
    f.Put(w.bytes);
    TJwsData r = MixedSymbol();
    for (TEntJwwLayerGroup& g : r.EntLgrp) {
        g.anGLay = 3;
        g.anWriteLay = 5;
        g.anGLayProtect = 1;
        g.aStrGLayName = u"名前";
    }
    ASSERT_TRUE(r.FileIn(f.p));
    ASSERT_EQ(r.EntLgrp.size(), 16u);
    for (std::size_t g = 0; g < 16; ++g) {
        EXPECT_EQ(r.EntLgrp[g].anGLay, 2);
        EXPECT_EQ(r.EntLgrp[g].anWriteLay, 0);
        EXPECT_EQ(r.EntLgrp[g].anGLayProtect, 0);
        EXPECT_TRUE(r.EntLgrp[g].aStrGLayName.empty());
        EXPECT_EQ(r.EntLgrp[g].adScale, 1.0 / static_cast<double>(g + 1));
    }
    EXPECT_TRUE(r.EntMoj.empty());
}

// Bound images are neither written nor read by a symbol file.
TEST(JwsFile, NoImageSection) {
    TempFolder work("jwsfile-images");
    std::ofstream(work / "a.png", std::ios::binary) << "png";
    TJwsData d = DefaultSymbol();
    d.BindImageFolder = work.path();
    d.BindImageExp = d.BindImageExr = true;
    d.BindImage = {{u"a.png", 3, false}};
    const Written w = WriteJws(d, 700, 0x20);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.bytes.size(), 456u);
    FileFixture f;
    f.Put(w.bytes);
    TJwsData r;
    r.BindImageFolder = f.dir / "work";
    r.BindImageExp = r.BindImageExr = true;
    EXPECT_TRUE(r.FileIn(f.p));
    EXPECT_EQ(r.BindImageN(), 0);
    EXPECT_FALSE(fs::exists(f.dir / "work"));
}

}  // namespace
