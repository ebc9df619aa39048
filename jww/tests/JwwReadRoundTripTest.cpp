// Drawings written at every version the writer knows, read back: the read
// is True, the document equals the one the file describes (by the walker)
// and, at 600 and 700, the one that was written, apart from the changes
// listed; writing it again gives the same bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "jww/tests/JwwDocDump.h"
#include "jww/tests/JwwTestDrawings.h"

using namespace jwwtest;

namespace {

namespace fs = std::filesystem;

// The document the walker decoded, with what the reader substitutes on the
// way: a plain point's neutral scale, the attribute copies of an older
// dimension's parts, the position of a definition whose time has its top bit.
TJwwData FromWalk(const JwwWalk& w) {
    TJwwData d = w.doc;
    auto put = [&](auto& l, const std::vector<JwwWalkObject>& objects) {
        for (const JwwWalkObject& o : objects) {
            switch (o.kind) {
                case 1: Put(l.no, l.line, 1, o.as<TEntJwwLine>()); break;
                case 2: Put(l.no, l.enko, 2, o.as<TEntJwwEnko>()); break;
                case 3: {
                    TEntJwwTen t = o.as<TEntJwwTen>();
                    if (t.att.nPenStyle != 100) t.dBairitsu = 1.0;
                    Put(l.no, l.ten, 3, t);
                    break;
                }
                case 4: Put(l.no, l.moji, 4, o.as<TEntJwwMoji>()); break;
                case 5: {
                    TEntJwwSunpo p = o.as<TEntJwwSunpo>();
                    if (w.version < 420) {
                        p.Ho1.att = p.Ho2.att = p.att;
                        for (TEntJwwTen* t : {&p.Te1, &p.Te2, &p.Kt1, &p.Kt2}) {
                            t->att = p.att;
                            t->att.nPenStyle = 0;
                        }
                    }
                    Put(l.no, l.sunpo, 5, p);
                    break;
                }
                case 6: Put(l.no, l.solid, 6, o.as<TEntJwwSolid>()); break;
                default: Put(l.no, l.block, 7, o.as<TEntJwwBlock>()); break;
            }
        }
    };
    struct Main {
        std::vector<TEntJwwNo>& no;
        std::vector<TEntJwwLine>& line;
        std::vector<TEntJwwEnko>& enko;
        std::vector<TEntJwwTen>& ten;
        std::vector<TEntJwwMoji>& moji;
        std::vector<TEntJwwSunpo>& sunpo;
        std::vector<TEntJwwSolid>& solid;
        std::vector<TEntJwwBlock>& block;
    };
    Main m{d.EntNo, d.EntLine, d.EntEnko, d.EntTen, d.EntMoji, d.EntSunpo, d.EntSolid, d.EntBlock};
    put(m, w.entities);
    for (std::size_t k = 0; k < w.blockDefs.size(); ++k) {
        const JwwWalkBlockDef& wd = w.blockDefs[k];
        TEntJwwBlockDef b;
        b.att = wd.att;
        b.nNumber = wd.number;
        b.bRefferd = wd.bRefferd;
        b.dtime = (wd.dtime & 0x80000000u) ? static_cast<uint32_t>(k + 1) : wd.dtime;
        b.strName = wd.name;
        Main l{b.mNo, b.mLine, b.mEnko, b.mTen, b.mMoji, b.mSunpo, b.mSolid, b.mBlock};
        put(l, wd.objects);
        d.EntBlockDef.push_back(std::move(b));
    }
    for (const JwwWalkImage& i : w.images)
        d.BindImage.push_back({i.name, static_cast<int32_t>(i.bytes.size()), false});
    return d;
}

std::vector<std::string> Dump(const TJwwData& d) {
    std::vector<std::string> v = DumpHeader(d);
    for (std::string& s : DumpEntities(d)) v.push_back(std::move(s));
    return v;
}

// The lines of a that differ from b's, and b's that differ from a's.
std::string Diff(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) && shown < 20; ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)";
        const std::string y = i < b.size() ? b[i] : "(none)";
        if (x != y) {
            out += "  " + x + "  <>  " + y + "\n";
            ++shown;
        }
    }
    return out;
}

struct Drawing {
    const char* name;
    std::function<TJwwData()> make;
};

struct ImageWork {
    TempFolder work{"jwwread-images-in"};
};

// 700 with bound images, one packed and one not.
TJwwData ImageDrawing(const fs::path& work) {
    TJwwData d = DefaultDoc();
    d.BindImageFolder = work;
    d.BindImageExp = d.BindImageExr = true;
    std::string gz(3000, '\0');
    for (std::size_t i = 0; i < gz.size(); ++i) gz[i] = static_cast<char>(i * 7);
    std::ofstream(work / "photo.bmp.gz", std::ios::binary) << gz;
    std::ofstream(work / "plan.png", std::ios::binary) << "PNG-bytes";
    d.BindImage = {{u"photo.bmp.gz", 3000, false}, {u"plan.png", 9, false}};
    Put(d.EntNo, d.EntMoji, kJwwMoji, MakeMoji(u"^@BM%temp%photo.bmp,100,50"));
    Put(d.EntNo, d.EntMoji, kJwwMoji, MakeMoji(u"^@BM%temp%plan.png,10,10"));
    return d;
}

const int32_t kVersions[] = {222, 230, 231, 300, 350, 351, 419, 420, 600, 700};

// What reading changes in a document written by the writer, field by field.
// Everything else must come back as it was.
bool ExpectedChange(const std::string& key) {
    // A plain point has no marker fields in the file: its scale reads 1.
    return key.find(".scale=") != std::string::npos;
}

// The reader counts each list's records ahead and sizes the list once: a
// list with more room than records means the count and the read disagree
// on some record's length.
template <class Owner>
void ExpectListsSizedOnce(const Owner& line, const Owner& enko, const Owner& ten, const Owner& moji,
                          const Owner& sunpo, const Owner& solid, const Owner& block) {
    const std::size_t size[] = {line.first, enko.first, ten.first, moji.first, sunpo.first, solid.first, block.first};
    const std::size_t room[] = {line.second, enko.second, ten.second, moji.second, sunpo.second, solid.second, block.second};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(room[k], size[k]) << "kind " << k + 1;
}

template <class V>
std::pair<std::size_t, std::size_t> SizeRoom(const V& v) {
    return {v.size(), v.capacity()};
}

void ExpectDocumentSizedOnce(const TJwwData& r) {
    ExpectListsSizedOnce(SizeRoom(r.EntLine), SizeRoom(r.EntEnko), SizeRoom(r.EntTen), SizeRoom(r.EntMoji),
                         SizeRoom(r.EntSunpo), SizeRoom(r.EntSolid), SizeRoom(r.EntBlock));
    for (const TEntJwwBlockDef& b : r.EntBlockDef)
        ExpectListsSizedOnce(SizeRoom(b.mLine), SizeRoom(b.mEnko), SizeRoom(b.mTen), SizeRoom(b.mMoji),
                             SizeRoom(b.mSunpo), SizeRoom(b.mSolid), SizeRoom(b.mBlock));
}

void CheckRoundTrip(const char* name, TJwwData d, int32_t ver, const fs::path& readWork) {
    SCOPED_TRACE(std::string(name) + " at " + std::to_string(ver));
    const int32_t opt = ver >= 700 ? 32 : 0;
    const Written first = WriteJww(d, ver, opt);
    ASSERT_TRUE(first.ok);
    const JwwWalk walk = WalkJww(first.bytes);
    ASSERT_TRUE(walk.ok) << walk.error;

    TempFolder dir("jwwread-roundtrip");
    const fs::path p = dir / "in.jww";
    std::ofstream(p, std::ios::binary) << first.bytes;
    TJwwData r;
    r.BindImageFolder = readWork;
    r.BindImageExp = r.BindImageExr = true;
    ASSERT_TRUE(r.FileIn(p));
    EXPECT_EQ(r.MojiEncode, ver >= 700);
    ExpectDocumentSizedOnce(r);

    // The document the file describes.
    const std::vector<std::string> got = Dump(r);
    const std::vector<std::string> described = Dump(FromWalk(walk));
    EXPECT_TRUE(got == described) << Diff(got, described);

    // Written again: the same bytes.
    const Written second = WriteJww(r, ver, opt);
    ASSERT_TRUE(second.ok);
    EXPECT_TRUE(second.bytes == first.bytes) << "rewritten file differs";
}

TEST(JwwReadRoundTrip, EveryDrawingAtEveryVersion) {
    const Drawing drawings[] = {
        {"empty", [] { return DefaultDoc(); }},
        {"one line", [] { return OneLineDoc(); }},
        {"mixed", [] { return MixedDoc(); }},
        {"SXF dimensions", [] { return SxfDimensionDoc(); }},
    };
    TempFolder readWork("jwwread-work");
    for (const Drawing& dr : drawings)
        for (int32_t ver : kVersions) CheckRoundTrip(dr.name, dr.make(), ver, readWork.path());
    ImageWork w;
    CheckRoundTrip("images", ImageDrawing(w.work.path()), 700, readWork.path());
    EXPECT_EQ(ReadFileBytes(readWork / "plan.png"), "PNG-bytes");
    EXPECT_EQ(ReadFileBytes(readWork / "photo.bmp.gz"), ReadFileBytes(w.work / "photo.bmp.gz"));
}

// At the conversion's versions the document read is the one written, but
// for the changes the format makes on the way.
TEST(JwwReadRoundTrip, DocumentComesBackAtTheConversionVersions) {
    const Drawing drawings[] = {
        {"empty", [] { return DefaultDoc(); }},
        {"one line", [] { return OneLineDoc(); }},
        {"SXF dimensions", [] { return SxfDimensionDoc(); }},
    };
    for (const Drawing& dr : drawings) {
        for (int32_t ver : {600, 700}) {
            SCOPED_TRACE(std::string(dr.name) + " at " + std::to_string(ver));
            TJwwData d = dr.make();
            d.Enthd.jwVer = ver;
            const Written w = WriteJww(d, ver, ver >= 700 ? 32 : 0);
            ASSERT_TRUE(w.ok);
            TempFolder dir("jwwread-same");
            std::ofstream(dir / "a.jww", std::ios::binary) << w.bytes;
            TJwwData r;
            ASSERT_TRUE(r.FileIn(dir / "a.jww"));
            std::vector<std::string> a = Dump(d), b = Dump(r);
            std::vector<std::string> fa, fb;
            for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
                if (a[i] != b[i] && !ExpectedChange(a[i])) fa.push_back(a[i]), fb.push_back(b[i]);
            EXPECT_EQ(a.size(), b.size());
            EXPECT_TRUE(fa.empty()) << Diff(fa, fb);
        }
    }
}

}  // namespace
