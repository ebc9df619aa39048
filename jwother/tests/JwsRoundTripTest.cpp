// A symbol written and read back: the same symbol, with texts as the writer
// cleans them; written again, the same bytes; and its lists are the bytes a
// drawing of the same entities writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "jwother/JwsHeaderCodec.h"
#include "jwother/tests/JwsTestSupport.h"
#include "jww/tests/JwwDocDump.h"

using namespace jwstest;

namespace {

std::vector<std::string> HeaderLines(const TJwsData& d) {
    const TEntJwsHeader& h = d.Enthd;
    std::vector<std::string> v;
    auto f = [&](const char* k, double x) { v.push_back(std::string(k) + "=" + std::to_string(x)); };
    f("base.x", h.BasePoint_x), f("base.y", h.BasePoint_y);
    for (int32_t x : {h.dmy01, h.dmy02, h.dmy03, h.dmy04, h.dmy05, h.dmy06}) f("dmy", x);
    for (double x : {h.dmy11, h.dmy12, h.dmy13, h.dmy14, h.dmy15, h.dmy16}) f("dmy", x);
    for (double x : {h.Mx1, h.My1, h.Mx2, h.My2}) f("extent", x);
    for (const TEntJwwLayerGroup& g : d.EntLgrp) f("scale", g.adScale);
    return v;
}

// What the way through the file changes in the mixed symbol: a plain
// point's scale reads 1, the definition that no insert reaches is not
// written, and in CP932 a character it lacks becomes "?".
TJwsData Expected(TJwsData d, int32_t opt) {
    if ((opt & 0x20) == 0) d.EntMoji[1].str = u"?野家";
    for (TEntJwwTen& t : d.EntTen)
        if (t.att.nPenStyle != 100) t.dBairitsu = 1.0;
    const TJwsData numbering = d;
    for (TEntJwwBlock& b : d.EntBlock) b.nNumber = numbering.ChangeBlockNo(b.nNumber);
    std::vector<TEntJwwBlockDef> kept;
    for (TEntJwwBlockDef& def : d.EntBlockDef) {
        if (!def.ref_flag) continue;
        def.nNumber = numbering.ChangeBlockNo(def.nNumber);
        for (TEntJwwBlock& b : def.mBlock) b.nNumber = numbering.ChangeBlockNo(b.nNumber);
        kept.push_back(def);
    }
    d.EntBlockDef = kept;
    return d;
}

TEST(JwsRoundTrip, MixedSymbolAtTheConversionVersions) {
    for (const jwstest::WriteRow& row : jwstest::kConversionWrites) {
        SCOPED_TRACE(jwstest::RowName(row));
        TJwsData d = MixedSymbol();
        d.MakeBlockTree();
        const Written first = WriteJws(d, row.ver, row.opt);
        ASSERT_TRUE(first.ok);
        bool ok = false;
        TJwsData r = jwstest::ReadJws(first.bytes, ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(r.MojiEncode, row.opt == 0x20);
        EXPECT_EQ(r.Enthd.jwVer, row.ver);
        EXPECT_EQ(HeaderLines(r), HeaderLines(d));
        EXPECT_EQ(jwwtest::DumpEntities(r), jwwtest::DumpEntities(Expected(d, row.opt)));
        EXPECT_EQ(r.EntBlockNum, 2);
        EXPECT_GT(r.EntBlockTreeN(), 2);

        // The Japanese texts survive CP932 as well as UTF-16 (the one
        // character outside CP932 becomes "?" there).
        EXPECT_EQ(r.EntMoji[0].str, u"日本語の文字列　ｶﾅ");
        EXPECT_EQ(r.EntMoji[1].str, row.opt == 0x20 ? u"\U00020BB7野家" : u"?野家");

        const Written second = WriteJws(r, row.ver, row.opt);
        ASSERT_TRUE(second.ok);
        EXPECT_TRUE(second.bytes == first.bytes) << "rewritten file differs";
    }
}

// Texts holding control characters lose them on the way back.
TEST(JwsRoundTrip, ControlCharactersAreDropped) {
    TJwsData d = DefaultSymbol();
    ASSERT_TRUE(d.AddEntMoji(0, 0, 0, 1, 1, 0, 0, 3, 0, 0, 10, 0, 3, 3, 0, 0, u"Font", u"a\tb\r\nc"));
    d.MakeBlockTree();
    bool ok = false;
    const TJwsData r = jwstest::ReadJws(WriteJws(d, 600, 0).bytes, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(r.EntMojiN(), 1);
    EXPECT_EQ(r.EntMoji[0].str, u"abc");
}

// The symbol and the drawing share the list writer: the same entities give
// the same bytes after the two headers, and the drawing's walker accepts
// those bytes behind a drawing header.
TEST(JwsRoundTrip, SymbolAndDrawingWriteTheSameLists) {
    for (int32_t ver : {600, 700}) {
        for (int32_t opt : {0, 0x20}) {
            SCOPED_TRACE(std::to_string(ver) + " option " + std::to_string(opt));
            TJwsData s = MixedSymbol();
            s.MakeBlockTree();
            TJwwData w = jwwtest::MixedDoc();
            w.Enthd.jwVer = s.Enthd.jwVer;
            w.MakeBlockTree();
            const Written sym = WriteJws(s, ver, opt);
            const Written drw = jwwtest::WriteJww(w, ver, opt);
            ASSERT_TRUE(sym.ok);
            ASSERT_TRUE(drw.ok);
            const jwwtest::JwwWalk walk = jwwtest::WalkJww(drw.bytes);
            ASSERT_TRUE(walk.ok) << walk.error;
            const std::size_t listAt = walk.offsets.at("entityList");
            const std::string symLists = sym.bytes.substr(kJwsHeaderBytes);
            const std::string drwLists = drw.bytes.substr(listAt, symLists.size());
            EXPECT_TRUE(symLists == drwLists);
            // The drawing's file ends after its lists but for its images.
            if (ver < 700) {
                EXPECT_EQ(drw.bytes.size(), listAt + symLists.size());
            }
        }
    }
}

}  // namespace
