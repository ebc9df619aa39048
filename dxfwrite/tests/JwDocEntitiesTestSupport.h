// A test base for the export's entities pass: a drawing built record by
// record (hostile values included), exported with a fixed clock, and the
// output model taken over just before the file is written, so that a test
// reads both the model and the file; every file goes through the strict
// ezdxf check at the end of the test. Also the small image files the image
// writer measures.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "common/GraAttribute.h"
#include "common/RunState.h"
#include "dxfwrite/JwwExport.h"
#include "dxfwrite/SaveModel.h"
#include "dxfwrite/tests/SaveDXFTestSupport.h"
#include "jww/JwwData.h"

namespace JwEntTest {

using namespace SaveTest;
namespace fs = std::filesystem;

inline TEntJwwAttr Attr(int g = 0, int l = 0, int col = 1, int style = 1, int width = 0, int flags = 0,
                        uint32_t group = 0) {
    TEntJwwAttr a;
    a.nGLayer = static_cast<uint16_t>(g);
    a.nLayer = static_cast<uint16_t>(l);
    a.nPenColor = static_cast<uint16_t>(col);
    a.nPenStyle = static_cast<uint8_t>(style);
    a.nPenWidth = static_cast<uint16_t>(width);
    a.sFlg = static_cast<uint16_t>(flags);
    a.lGroup = group;
    return a;
}

inline TEntJwwLine Line(double x1, double y1, double x2, double y2, const TEntJwwAttr& a = Attr()) {
    TEntJwwLine r;
    r.att = a;
    r.start_x = x1;
    r.start_y = y1;
    r.end_x = x2;
    r.end_y = y2;
    return r;
}

// Angles in radians.
inline TEntJwwEnko Arc(double cx, double cy, double r, double start, double sweep, double flat = 1,
                       const TEntJwwAttr& a = Attr(), double tilt = 0) {
    TEntJwwEnko e;
    e.att = a;
    e.start_x = cx;
    e.start_y = cy;
    e.dHankei = r;
    e.radKaishiKaku = start;
    e.radEnkoKaku = sweep;
    e.radKatamukiKaku = tilt;
    e.dHenpeiRitsu = flat;
    return e;
}

inline TEntJwwTen Ten(double x, double y, const TEntJwwAttr& a = Attr()) {
    TEntJwwTen t;
    t.att = a;
    t.start_x = x;
    t.start_y = y;
    t.dBairitsu = 1;
    return t;
}

inline TEntJwwMoji Moji(double x1, double y1, double x2, double y2, const std::u16string& s,
                        const TEntJwwAttr& a = Attr(), double sx = 3, double sy = 4) {
    TEntJwwMoji m;
    m.att = a;
    m.start_x = x1;
    m.start_y = y1;
    m.end_x = x2;
    m.end_y = y2;
    m.dSizeX = sx;
    m.dSizeY = sy;
    m.dKankaku = 0.5;
    m.strFontName = u"ＭＳ ゴシック";
    m.str = s;
    return m;
}

inline TEntJwwSolid Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                           const TEntJwwAttr& a = Attr()) {
    TEntJwwSolid s;
    s.att = a;
    s.start_x = x1;
    s.start_y = y1;
    s.end_x = x2;
    s.end_y = y2;
    s.DPoint2_x = x3;
    s.DPoint2_y = y3;
    s.DPoint3_x = x4;
    s.DPoint3_y = y4;
    return s;
}

// A circular solid of pen style `style`: centre, radius, flatness, tilt,
// start and sweep in radians, and the shape value (the inner radius of a
// ring).
inline TEntJwwSolid CircSolid(int style, double cx, double cy, double r, double flat, double tilt, double start,
                              double sweep, double shape, TEntJwwAttr a = Attr()) {
    a.nPenStyle = static_cast<uint8_t>(style);
    return Solid4(cx, cy, r, flat, tilt, start, sweep, shape, a);
}

// Appends a record to a list and its entry to the draw order.
template <class T>
void Put(std::vector<TEntJwwNo>& no, std::vector<T>& list, int kind, const T& r) {
    no.push_back({kind, static_cast<int32_t>(list.size())});
    list.push_back(r);
}

// A drawing as the export tests begin it: the defaults, with every layer
// group and layer shown.
inline void ShownDefaults(TJwwData& d) {
    d.DataDefaultSet();
    for (auto& g : d.EntLgrp) g.anGLay = 2;
    for (auto& l : d.EntLay) l.aanLay = 2;
}

// Appends a record of any kind to a drawing's main list or to a
// definition's own list, with its draw-order entry.
template <class T>
void AddEnt(TJwwData& d, const T& r) {
    if constexpr (std::is_same_v<T, TEntJwwLine>) Put(d.EntNo, d.EntLine, kJwwLine, r);
    else if constexpr (std::is_same_v<T, TEntJwwEnko>) Put(d.EntNo, d.EntEnko, kJwwEnko, r);
    else if constexpr (std::is_same_v<T, TEntJwwTen>) Put(d.EntNo, d.EntTen, kJwwTen, r);
    else if constexpr (std::is_same_v<T, TEntJwwMoji>) Put(d.EntNo, d.EntMoji, kJwwMoji, r);
    else if constexpr (std::is_same_v<T, TEntJwwSunpo>) Put(d.EntNo, d.EntSunpo, kJwwSunpo, r);
    else if constexpr (std::is_same_v<T, TEntJwwSolid>) Put(d.EntNo, d.EntSolid, kJwwSolid, r);
    else if constexpr (std::is_same_v<T, TEntJwwBlock>) Put(d.EntNo, d.EntBlock, kJwwBlock, r);
    else static_assert(sizeof(T) == 0, "not an entity record");
}
template <class T>
void AddEnt(TEntJwwBlockDef& b, const T& r) {
    if constexpr (std::is_same_v<T, TEntJwwLine>) Put(b.mNo, b.mLine, kJwwLine, r);
    else if constexpr (std::is_same_v<T, TEntJwwEnko>) Put(b.mNo, b.mEnko, kJwwEnko, r);
    else if constexpr (std::is_same_v<T, TEntJwwTen>) Put(b.mNo, b.mTen, kJwwTen, r);
    else if constexpr (std::is_same_v<T, TEntJwwMoji>) Put(b.mNo, b.mMoji, kJwwMoji, r);
    else if constexpr (std::is_same_v<T, TEntJwwSunpo>) Put(b.mNo, b.mSunpo, kJwwSunpo, r);
    else if constexpr (std::is_same_v<T, TEntJwwSolid>) Put(b.mNo, b.mSolid, kJwwSolid, r);
    else if constexpr (std::is_same_v<T, TEntJwwBlock>) Put(b.mNo, b.mBlock, kJwwBlock, r);
    else static_assert(sizeof(T) == 0, "not an entity record");
}

class EntitiesTest : public DxfFileTest {
protected:
    void SetUp() override {
        DxfFileTest::SetUp();
        ResetRunState();
        SetStartupDrawingValues();
        CreateGraAtt();
        SetStartupViewValues();
        PaperWidth = 420;
        PaperHeight = 297;
        ShownDefaults(doc);
    }
    void TearDown() override {
        DxfFileTest::TearDown();
        ResetRunState();
    }

    static constexpr double kDx = 210, kDy = 148.5;

    template <class T>
    void Add(const T& r) {
        AddEnt(doc, r);
    }

    // A definition named name; its index.
    int Def(const std::u16string& name) {
        EXPECT_TRUE(doc.AddBlkDef(0, 0, 0, 1, 1, 0, 0, 1, name));
        return doc.n2() - 1;
    }
    template <class T>
    void AddTo(int def, const T& r) {
        AddEnt(doc.EntBlockDef[static_cast<std::size_t>(def)], r);
    }
    // An insert of definition def (angle in radians).
    TEntJwwBlock Insert(int def, double x, double y, double ang = 0, const TEntJwwAttr& a = Attr(), double sx = 1,
                        double sy = 1) {
        TEntJwwBlock b;
        b.att = a;
        b.DPKijunTen_x = x;
        b.DPKijunTen_y = y;
        b.dBairitsuX = sx;
        b.dBairitsuY = sy;
        b.radKaitenKaku = ang;
        b.nNumber = doc.EntBlockDef[static_cast<std::size_t>(def)].nNumber;
        return b;
    }

    // Exports the drawing as f in version ver; beforeEntities runs just
    // before the entities pass (frames of a test go in there). Returns the
    // output model as it was handed to the file writer.
    std::unique_ptr<TDXFmodel> Run(const std::string& name, int ver = 1,
                                   const std::function<void()>& beforeEntities = {}) {
        doc.MakeBlockTree();
        const fs::path f = dir_ / name;
        TJwwDXFExport ex(doc);
        ex.Now = [] { return 46000.5; };
        std::unique_ptr<TDXFmodel> out;
        ex.OnStep = [&](int n) {
            if (n == 16 && beforeEntities) beforeEntities();
            if (n == 17) out = std::move(SaveDXFmodel);
        };
        EXPECT_TRUE(ex.FileOutDXF(f, ver)) << name;
        if (fs::exists(f)) {
            EXPECT_EQ(JoinLines(CheckDxfTags(ReadFileBytes(f), ver)), "") << name;
            files_.push_back(f);
        }
        return out;
    }

    // Replaces the drawing frames with the given ones (document coordinates).
    static void Frames(const std::vector<std::array<double, 4>>& f) {
        TDXFmodel& m = *SaveDXFmodel;
        m.InitZwhv(true);
        for (const auto& w : f) m.Zw_AddW(0, w[0], w[1], w[2], w[3]);
    }

    TJwwData doc;
};

// ---- Image files (header and a little more) ----

inline void PutLE(std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void PutBE(std::string& s, uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline uint32_t Crc32(const std::string& s) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}
inline std::string PngBytes(uint32_t w, uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    std::string ihdr = "IHDR";
    PutBE(ihdr, w, 4);
    PutBE(ihdr, h, 4);
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    PutBE(s, 13, 4);
    s += ihdr;
    PutBE(s, Crc32(ihdr), 4);
    PutBE(s, 0, 4);
    s += "IEND";
    PutBE(s, Crc32("IEND"), 4);
    return s;
}
inline std::string BmpBytes(uint32_t w, uint32_t h) {
    const uint32_t row = (w * 3 + 3) / 4 * 4;
    std::string s = "BM";
    PutLE(s, 54 + row * h, 4);
    PutLE(s, 0, 4);
    PutLE(s, 54, 4);
    PutLE(s, 40, 4);
    PutLE(s, w, 4);
    PutLE(s, h, 4);
    PutLE(s, 1, 2);
    PutLE(s, 24, 2);
    PutLE(s, 0, 4);
    PutLE(s, row * h, 4);
    PutLE(s, 2835, 4);
    PutLE(s, 2835, 4);
    PutLE(s, 0, 4);
    PutLE(s, 0, 4);
    s += std::string(row * h, '\x7f');
    return s;
}
inline std::string GifBytes(uint32_t w, uint32_t h) {
    std::string s = "GIF89a";
    PutLE(s, w, 2);
    PutLE(s, h, 2);
    s += std::string("\x00\x00\x00;", 4);
    return s;
}
inline std::string JpegBytes(uint32_t w, uint32_t h) {
    std::string s = "\xFF\xD8";
    s += "\xFF\xC0";
    PutBE(s, 11, 2);
    s += '\x08';
    PutBE(s, h, 2);
    PutBE(s, w, 2);
    s += std::string("\x01\x01\x11\x00", 4);
    s += "\xFF\xD9";
    return s;
}
inline void WriteBytes(const fs::path& f, const std::string& bytes) {
    std::ofstream o(f, std::ios::binary);
    o << bytes;
}

}  // namespace JwEntTest
