// Small drawings for the export's frame and dimension-group tests: entities
// put straight into a document's lists (main list or a definition's), an
// exporter that opens its protected steps to the tests, and an export run
// that stops at the entities pass to let a test drive the group steps and
// look at the output model before it is written.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "common/GraAttribute.h"
#include "common/RunState.h"
#include "dxfwrite/JwwExport.h"
#include "dxfwrite/SaveModel.h"
#include "dxfwrite/tests/SaveDXFTestSupport.h"
#include "jww/JwwData.h"

namespace DimTest {

using namespace SaveUnit;
namespace fs = std::filesystem;

constexpr double kRad = std::numbers::pi / 180;

class TExport : public TJwwDXFExport {
public:
    using TJwwDXFExport::TJwwDXFExport;
    using TJwDocDXFExport::DXFOutDim;
    using TJwDocDXFExport::DXFOutDimGroups;
    using TJwDocDXFExport::DXFOutGroup;
    using TJwDocDXFExport::DXFOutZumenWaku;
    using TJwDocDXFExport::GAttAdd;
    using TJwDocDXFExport::GAttFind;
    using TJwDocDXFExport::IsGroupDimAng;
    using TJwDocDXFExport::IsGroupDimDia;
    using TJwDocDXFExport::IsGroupDimLin;
    using TJwDocDXFExport::IsGroupDimRad;
    using TJwDocDXFExport::ReleaseDimGroups;
};

// Where new entities go: the main list (-1) or definition bn.
struct TBuilder {
    TJwwData& d;
    int bn = -1;

    std::vector<TEntJwwNo>& No() { return bn < 0 ? d.EntNo : d.EntBlockDef[static_cast<std::size_t>(bn)].mNo; }
    template <class T>
    int Put(std::vector<T>& main, std::vector<T> TEntJwwBlockDef::*blk, int kind, const T& r) {
        std::vector<T>& list = bn < 0 ? main : d.EntBlockDef[static_cast<std::size_t>(bn)].*blk;
        list.push_back(r);
        No().push_back({kind, static_cast<int32_t>(list.size()) - 1});
        return static_cast<int>(No().size()) - 1;
    }

    static TEntJwwAttr Att(uint32_t grp, uint16_t pen = 1, uint8_t style = 1, uint16_t gl = 0, uint16_t ly = 0) {
        TEntJwwAttr a;
        a.lGroup = grp;
        a.nPenColor = pen;
        a.nPenStyle = style;
        a.nPenWidth = 0;
        a.nGLayer = gl;
        a.nLayer = ly;
        return a;
    }
    int Line(uint32_t grp, double x1, double y1, double x2, double y2, uint16_t pen = 1, uint8_t style = 1,
             uint16_t gl = 0, uint16_t ly = 0, uint16_t width = 0) {
        TEntJwwLine l;
        l.att = Att(grp, pen, style, gl, ly);
        l.att.nPenWidth = width;
        l.start_x = x1, l.start_y = y1, l.end_x = x2, l.end_y = y2;
        return Put(d.EntLine, &TEntJwwBlockDef::mLine, kJwwLine, l);
    }
    // An arc by degrees; flatness f.
    int Arc(uint32_t grp, double cx, double cy, double r, double startDeg, double sweepDeg, double f = 1,
            uint32_t whole = 0) {
        TEntJwwEnko a;
        a.att = Att(grp);
        a.start_x = cx, a.start_y = cy, a.dHankei = r;
        a.radKaishiKaku = startDeg * kRad;
        a.radEnkoKaku = sweepDeg * kRad;
        a.dHenpeiRitsu = f;
        a.bZenEnFlg = whole;
        return Put(d.EntEnko, &TEntJwwBlockDef::mEnko, kJwwEnko, a);
    }
    int Ten(uint32_t grp, double x, double y, uint32_t kariten = 0, uint8_t style = 1, int32_t code = 0) {
        TEntJwwTen t;
        t.att = Att(grp, 1, style);
        t.start_x = x, t.start_y = y, t.bKariten = kariten;
        t.nCode = static_cast<uint32_t>(code);
        t.dBairitsu = 1;
        return Put(d.EntTen, &TEntJwwBlockDef::mTen, kJwwTen, t);
    }
    int Text(uint32_t grp, const std::u16string& s, double x1, double y1, double x2, double y2, uint16_t flags = 0,
             uint8_t style = 1) {
        TEntJwwMoji m;
        m.att = Att(grp, 1, style);
        m.att.sFlg = flags;
        m.start_x = x1, m.start_y = y1, m.end_x = x2, m.end_y = y2;
        m.dSizeX = m.dSizeY = 3;
        m.str = s;
        return Put(d.EntMoji, &TEntJwwBlockDef::mMoji, kJwwMoji, m);
    }
    int Solid(uint32_t grp, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
              uint8_t style = 1) {
        TEntJwwSolid s;
        s.att = Att(grp, 1, style);
        s.start_x = x1, s.start_y = y1, s.end_x = x2, s.end_y = y2;
        s.DPoint2_x = x3, s.DPoint2_y = y3, s.DPoint3_x = x4, s.DPoint3_y = y4;
        return Put(d.EntSolid, &TEntJwwBlockDef::mSolid, kJwwSolid, s);
    }
    // A dimension entity; SXF mode with extension lines Ho1, Ho2 and
    // reference points Kt1, Kt2 when sxf.
    int Sunpo(uint32_t grp, double x1, double y1, double x2, double y2, const std::u16string& s, bool sxf = false,
              uint16_t gl = 0, uint16_t ly = 0) {
        TEntJwwSunpo u;
        u.att = Att(grp, 1, 1, gl, ly);
        u.Sen.att = Att(grp, 2, 1, gl, ly);
        u.Sen.start_x = x1, u.Sen.start_y = y1, u.Sen.end_x = x2, u.Sen.end_y = y2;
        u.Moji.att = Att(grp, 1, 1, gl, ly);
        u.Moji.start_x = (x1 + x2) / 2 - 5, u.Moji.start_y = (y1 + y2) / 2 + 1;
        u.Moji.end_x = (x1 + x2) / 2 + 5, u.Moji.end_y = (y1 + y2) / 2 + 1;
        u.Moji.str = s;
        u.bSxfMode = sxf ? 1 : 0;
        if (sxf) {
            u.Ho1.att = u.Ho2.att = u.Sen.att;
            u.Ho1.start_x = x1, u.Ho1.start_y = y1 - 2, u.Ho1.end_x = x1, u.Ho1.end_y = y1 - 10;
            u.Ho2.start_x = x2, u.Ho2.start_y = y2 - 2, u.Ho2.end_x = x2, u.Ho2.end_y = y2 - 10;
            u.Kt1.start_x = x1, u.Kt1.start_y = y1 - 10;
            u.Kt2.start_x = x2, u.Kt2.start_y = y2 - 10;
        }
        return Put(d.EntSunpo, &TEntJwwBlockDef::mSunpo, kJwwSunpo, u);
    }
};

// A definition that an insert reaches.
inline int AddRefDef(TJwwData& d, const std::u16string& name, uint32_t number) {
    TEntJwwBlockDef b;
    b.strName = name;
    b.nNumber = number;
    b.ref_flag = true;
    d.EntBlockDef.push_back(std::move(b));
    return static_cast<int>(d.EntBlockDef.size()) - 1;
}

// Every draw-order kind of the document, main list then definitions.
inline std::vector<int32_t> Kinds(const TJwwData& d) {
    std::vector<int32_t> k;
    for (const auto& e : d.EntNo) k.push_back(e.EntType);
    for (const auto& b : d.EntBlockDef)
        for (const auto& e : b.mNo) k.push_back(e.EntType);
    return k;
}

// What the entities pass does around the group steps, for a document of
// lines, texts and dimension groups: the layer groups' scales and viewports,
// the groups, the referenced definitions and the dimensions of each list.
inline void GroupPass(TExport& ex, TJwwData& d) {
    TDXFmodel& m = *SaveDXFmodel;
    for (int g = 0; g < 16; ++g) m.deLgp[static_cast<std::size_t>(g)].sc = d.EntLgrp[static_cast<std::size_t>(g)].adScale;
    m.SetLgp(DxfBaseGroup, DxfMaxGroup);
    ex.DXFOutDimGroups();
    for (const auto& b : d.EntBlockDef)
        if (b.ref_flag) m.AddBlockDef(b.strName, static_cast<int>(b.nNumber));
    ex.DXFOutGroup(-1, -1, PaperWidth / 2, PaperHeight / 2);
    for (int k = 0; k < d.n2(); ++k) {
        const auto& b = d.EntBlockDef[static_cast<std::size_t>(k)];
        if (!b.ref_flag) continue;
        const int a = m.GetBlockIdx(static_cast<int>(b.nNumber));
        if (a >= 0) ex.DXFOutGroup(k, a, 0, 0);
    }
}

class DimExportTest : public SaveTest::DxfFileTest {
protected:
    void SetUp() override {
        DxfFileTest::SetUp();
        ResetRunState();
        SetStartupDrawingValues();
        CreateGraAtt();
        SetStartupViewValues();
        doc.DataDefaultSet();
        for (auto& g : doc.EntLgrp) g.anGLay = 2;
        for (auto& l : doc.EntLay) l.aanLay = 2;
        PaperWidth = 420;
        PaperHeight = 297;
        WakuWidth = 420;
        WakuHeight = 297;
    }
    void TearDown() override {
        DxfFileTest::TearDown();
        ResetRunState();
    }

    // Exports doc in version ver; at the entities pass `pass` runs on the
    // model, and `look` sees the model just before it is written.
    bool Export(const fs::path& f, int ver, const std::function<void(TExport&)>& pass,
                const std::function<void(TDXFmodel&)>& look = {}) {
        TExport ex(doc);
        ex.Now = [] { return 46000.5; };
        ex.OnStep = [&](int step) {
            if (step == 16 && pass) pass(ex);
            if (step == 17 && look) look(*SaveDXFmodel);
        };
        const bool ok = ex.FileOutDXF(f, ver);
        EXPECT_EQ(SaveDXFmodel, nullptr);
        if (ok) files_.push_back(f);
        return ok;
    }

    TJwwData doc;
    TBuilder main{doc, -1};
};

}  // namespace DimTest
