// A mixed DXF output model built the way the export builds one (tables,
// symbol blocks, layer groups, block definitions, entities of every kind in
// every space, viewports, an image), and a check that every index a record
// holds names an existing entry. The file-writer tests start from it too.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dxfwrite/SaveDefaultTables.h"
#include "dxfwrite/SaveModel.h"

namespace SaveTest {

using namespace SaveUnit;

// Fills a fresh SaveDXFmodel. ver: 0 R12, 1 R2000, 2 R2007; spa: the space
// mode. imageDir: folder (with its trailing separator) of the image copies;
// empty leaves the image out.
inline void BuildMixedModel(int ver, int spa, const std::u16string& imageDir = u"") {
    CreateSaveDXFmodel();
    // m refers to the shared model just created, so what is built here is also what code going
    // through SaveDXFmodel sees. A second call starts over with a new model.
    TDXFmodel& m = *SaveDXFmodel;
    m.SetDXFVer(ver, spa);
    m.SetAppName(u"Brevanton test");
    m.SetPap(0, 0, 420, 297, 420, 297);
    m.SetScale(1);
    std::array<double, 16> scales;
    // All sixteen scales passed to SetMojiExpInfo are 1.
    scales.fill(1);
    m.SetMojiExpInfo(false, false, u"plan.jww", u"memo", u"", 45000, 45001, 60, 1, scales, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    m.SetLayerNameType(2);
    m.SetTenTransType(3, 0.5);
    m.SetMojiStyle(0);

    // The line types come before the layers and entities because these name them by index, and an
    // entity whose line type is not yet in the table is refused.
    AddDefaultLtype();
    AddSXFLtype();
    const double user[] = {2, -1, 0.5, -1};
    m.AddLtype(u"USER1", u"user line type", 4, user);  // 33

    AddDefaultLayer();
    // l runs over 16 groups of 16 layers: l / 16 is the group and l % 16 the layer in it. For l =
    // 18 that is group 1, layer 2, the one combination where both names are filled in.
    for (int l = 0; l < 256; ++l) {
        const std::u16string g = l / 16 == 1 ? u"平面" : u"";
        // This name holds blanks and a slash, and a slash is not allowed in a DXF layer name, so
        // AdjustLayerName has something to work on in each group.
        const std::u16string y = l % 16 == 2 ? u"壁 / 柱" : u"";
        const int g4 = l / 16, y4 = l % 16;
        // Colours cycle through 1 to 7 and line types through 1 to 33, so the user line type at
        // the end of the table is used by layers too. For l = 18 the colour is 5 and the line type
        // 19.
        m.AddLayer(m.AdjustLayerName(g4, y4, m.DefautLayerName(l, g, y)), 1 + l % 7, 1 + l % 33, 0, true, true);
    }

    // The texts below use styles 2 and 3. A style index is not checked when a text is added, so
    // too short a style table would show up first in CheckIndices.
    AddDefaultStyle();
    m.AddStyle(u"JW-1", u"ＭＳ ゴシック.ttf", u"", 0, 1, 0, 2.5, false);
    m.AddStyle(u"JW-2", u"ＭＳ 明朝.ttf", u"", 0, 1, 0, 3.5, true);

    AddTenBlock();
    AddTMarkerBlock();

    // Mode 2 has one paper space per frame, so two frames are entered directly, without a search.
    // Each measures 210 by 148.5, half the 420 by 297 sheet in each direction. They must exist
    // before the number of spaces is worked out below.
    if (spa == 2) {
        m.zw_w.push_back({1, -210, -148.5, 0, 0});
        m.zw_w.push_back({2, 0, 0, 210, 148.5});
    }
    // Group 4 gets a scale different from the other fifteen, so mixing up the groups would change
    // a result.
    for (int g = 0; g < 16; ++g) m.deLgp[static_cast<std::size_t>(g)].sc = g == 4 ? 0.25 : 0.5;
    m.SetLgp(0, 4);

    // Block definitions: a plain one, a dimension's graphics, and one that
    // inserts the first.
    const int blk = m.AddBlockDef(u"DOOR", 1);
    // Names starting with *D are what DXF uses for the anonymous blocks that hold a dimension's
    // graphics.
    const int dimBlk = m.AddBlockDef(u"*D1", -1);
    const int outer = m.AddBlockDef(u"ROOM", 2);
    // The middle vertex carries a quarter turn in radians, so the polylines contain a curved
    // segment as well as a straight one.
    const TDXF_PLinePoint pl[3] = {{0, 0, 0}, {10, 0, 1.5707963267948966}, {10, 10, 0}};
    m.AddBlockLine(blk, 0, 5, 0, 0, 0, 0, 0, 900, 0);
    // These three calls fill three different lists: a sweep of 90 gives an arc, a sweep of 0 with
    // ratio 1 a circle, and ratio 0.5 an ellipse. The first also has -1 for colour, line type and
    // lineweight, which is stored as it is.
    m.AddBlockArc(blk, 0, 5, -1, -1, -1, 0, 0, 900, 1, 0, 90, 0);
    m.AddBlockArc(blk, 0, 5, 3, 1, 0, 0, 0, 50, 1, 0, 0, 0);
    m.AddBlockArc(blk, 0, 5, 3, 1, 0, 0, 0, 50, 0.5, 10, 360, 15);
    m.AddBlockTen(blk, 0, 5, 2, 0, 1, 10, 10, 0, 1);
    m.AddBlockSolid3(blk, 0, 5, 4, 0, 0, 1, 0, 0, 1);
    // The fourth corner (0, 1) differs from the third (1, 1); if it repeated it, this would be
    // stored as another three-corner solid.
    m.AddBlockSolid4(blk, 0, 5, 4, 0, 0, 1, 0, 1, 1, 0, 1);
    m.AddBlockMojiA(blk, 0, 5, 2, 3, 0, 3, 0, 0, 20, 0, 4, 4, 0, 0, u"ＭＳ 明朝", u"扉");
    m.AddBlockPLine(blk, 0, 5, 2, 3, 0, 0, 0, false, 3, pl);
    m.AddBlockLine(dimBlk, 0, 6, 1, 1, 0, 0, 0, 100, 0);
    // Inserting blk into outer gives nested blocks: each insert of outer below brings the graphics
    // of blk with it.
    m.AddBlockBlock(outer, 0, 6, 0, 0, 0, blk, 100, 100, 90, 1, 1);
    m.AddBlockDim(outer, 0, 6, 0, 0, 0, dimBlk, 32, 5, true, true, false, false, 0, 0, 50, 5, 0, 0, 100, 0, 0, 0, 0, 0,
                  0, 0, 0, 0, u"Standard", u"100");
    if (!imageDir.empty()) {
        // The same source path is given to the file list and to the image records, which carry no
        // other link to the listed file.
        m.AddFList(u"C:\\img\\site.png", imageDir, 640, 480, 64, 48, 0);
        m.AddBlockImage(outer, 0, 6, 0, 0, 640, 480, 64, 48, 0, u"C:\\img\\site.png");
    }

    // Entities in model space and in every paper space the mode has.
    const int spaces = spa == 0 ? 1 : spa == 1 ? 2 : 1 + m.zw_wn();
    for (int sp = 0; sp < spaces; ++sp) {
        // The layer changes with the space, 4, 21 and 38, so a record that ends up in the wrong
        // space can be recognised by its layer.
        const int ly = 4 + sp * 17;
        m.AddLine(sp, ly, 7, 3, 25, 0, 0, 100, 0);
        m.AddLine(sp, 2, 6, 9, 0, 0, 0, 0, 100);
        // In this order the three calls make a circle (full turn), an arc starting at 10 + 355 -
        // 360 = 5 degrees, and an ellipse (ratio 0.4).
        m.AddArc(sp, ly, 1, 1, 0, 50, 50, 10, 1, 0, 360, 0);
        m.AddArc(sp, ly, 1, 1, 0, 50, 50, 10, 1, 10, 90, 355);
        m.AddArc(sp, ly, 1, 1, 0, 50, 50, 10, 0.4, 0, 360, 30);
        m.AddTen(sp, ly, 1, 0, 0, 5, 5, 0, 1);
        m.AddTen(sp, ly, 1, 0, 3, 6, 6, 45, 2);
        m.AddSolid3(sp, ly, 10, 0, 0, 5, 0, 0, 5);
        m.AddSolid4(sp, ly, 10, 0, 0, 5, 0, 5, 5, 0, 5);
        m.AddMoji(sp, ly, 1, 2, 5, 0, 10, 10, 50, 10, 3, 3, 0.5, 0, u"ＭＳ ゴシック", u"平面図 1/100");
        // Line type 33 is the user line type, the last in the table, and the count of -3 is taken
        // as three vertices.
        m.AddPLine(sp, ly, 1, 33, 0, 0, 0, true, -3, pl);
        m.AddDim(sp, ly, 1, 1, 0, dimBlk, 32, 5, true, true, false, false, 0, 0, 50, 5, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0,
                 0, 0, u"Standard", u"100");
        m.AddBlock(sp, ly, 0, 0, 0, outer, 200, 200, 0, 1, 1);
        if (!imageDir.empty()) m.AddImage(sp, ly, 0, 0, 640, 480, 64, 48, 0, u"C:\\img\\site.png");
        // Viewport 0 is left out. The others get one point for each space, for example (20, 0) and
        // then (20, 20) for viewport 2, if there is one.
        for (int v = 1; v < m.deVportN(); ++v) m.SetVPortMinMax(v, 10.0 * v, 20.0 * sp);
    }
    // Called after the loop, when each viewport has received its points.
    if (spa == 1) m.SetVPortArea();
}

// Every index of every record that names another entry, checked against the
// model; one message per broken index, empty when all hold.
inline std::vector<std::string> CheckIndices(const TDXFmodel& m) {
    std::vector<std::string> bad;
    const auto fail = [&bad](const std::string& where, int value) {
        bad.push_back(where + " = " + std::to_string(value));
    };
    const auto layer = [&](const std::string& w, int ly) {
        if (ly < 0 || ly >= m.layn()) fail(w + ".lay", ly);
    };
    const auto ltype = [&](const std::string& w, int tp) {
        // Line types count from 1, so ltpn() itself is valid, unlike the layer count above. 0 and
        // -1 name no table entry but are legal in an entity.
        if (tp < -1 || tp > m.ltpn()) fail(w + ".typ", tp);
    };
    const auto block = [&](const std::string& w, int n, bool noneAllowed) {
        if (!((noneAllowed && n == -1) || (n >= 0 && n < m.deBlockDefN()))) fail(w + ".bln", n);
    };
    const auto space = [&](const std::string& w, int sp) {
        // Just the lower bound is tested, as in the Add methods, which accept a space number
        // without a matching frame.
        if (sp < 0) fail(w + ".spc", sp);
    };
    for (int i = 0; i < m.layn(); ++i) {
        const int lt = m.lays[static_cast<std::size_t>(i)].ltp;
        // Stricter than for entities: a layer must name a real line type, because 0 in an entity
        // leads to the layer and there is nothing further to fall back on.
        if (lt < 1 || lt > m.ltpn()) fail("lays[" + std::to_string(i) + "].ltp", lt);
    }
    // -1 means that no such block is set and is valid.
    if (m.tenidx != -1 && (m.tenidx < 0 || m.tenidx >= m.deBlockDefN())) fail("tenidx", m.tenidx);
    for (int i = 0; i < m.deVportN(); ++i)
        if (m.deVport[static_cast<std::size_t>(i)].id != i + 1) fail("deVport.id", m.deVport[std::size_t(i)].id);
    for (const TDXF_LGroup& g : m.deLgp)
        if (g.n < 0 || g.n >= std::max(m.deVportN(), 1)) fail("deLgp.n", g.n);
    for (const TDXF_FileNameList& f : m.deFList)
        if (!(f.ix > 0) || !(f.iy > 0)) fail("deFList pixel size", 0);

    // The records of one space: model space with inBlock false, or a block.
    const auto lists = [&](const std::string& w, const std::vector<TDXF_EntNo>& no, const auto& line, const auto& circ,
                           const auto& arc, const auto& elli, const auto& ten, const auto& s3, const auto& s4,
                           const auto& moji, const auto& imag, const auto& plin, const auto& dim, const auto& blk,
                           int vports, bool inBlock) {
        // Counts the valid order entries per kind, with the kind as the index, so the kind
        // constants have to stay below 100.
        std::array<int, 100> seen{};
        for (const TDXF_EntNo& e : no) {
            // Stays -1 for an unknown kind, which tells it apart from a known kind whose list is
            // empty.
            int size = -1;
            switch (e.tp) {
                case kEntLine:
                    size = ListCount(line);
                    break;
                case kEntCircle:
                    size = ListCount(circ);
                    break;
                case kEntArc:
                    size = ListCount(arc);
                    break;
                case kEntEllipse:
                    size = ListCount(elli);
                    break;
                case kEntTen:
                    size = ListCount(ten);
                    break;
                case kEntSolid3:
                    size = ListCount(s3);
                    break;
                case kEntSolid4:
                    size = ListCount(s4);
                    break;
                case kEntMoji:
                    size = ListCount(moji);
                    break;
                case kEntImage:
                    size = ListCount(imag);
                    break;
                case kEntPLine:
                    size = ListCount(plin);
                    break;
                case kEntDim:
                    size = ListCount(dim);
                    break;
                case kEntVPort:
                    // A block definition cannot contain viewports, so such an entry is treated
                    // like an unknown kind there.
                    size = inBlock ? -1 : vports;
                    break;
                case kEntBlock:
                    size = ListCount(blk);
                    break;
                default:
                    break;
            }
            // The kind is settled first. Just entries with a known kind and a valid index are
            // counted, so seen is not indexed with an unchecked number.
            if (size < 0)
                fail(w + " order kind", e.tp);
            else if (e.no < 0 || e.no >= size)
                fail(w + " order index of kind " + std::to_string(e.tp), e.no);
            else
                ++seen[static_cast<std::size_t>(e.tp)];
        }
        const auto once = [&](int kind, int size) {
            // The order list must have as many valid entries of a kind as there are records. With
            // three lines and two entries for them, one line would not be drawn, and the message
            // reports 2.
            if (seen[static_cast<std::size_t>(kind)] != size)
                fail(w + " order entries of kind " + std::to_string(kind), seen[std::size_t(kind)]);
        };
        once(kEntLine, ListCount(line));
        once(kEntCircle, ListCount(circ));
        once(kEntArc, ListCount(arc));
        once(kEntEllipse, ListCount(elli));
        once(kEntTen, ListCount(ten));
        once(kEntSolid3, ListCount(s3));
        once(kEntSolid4, ListCount(s4));
        once(kEntMoji, ListCount(moji));
        once(kEntImage, ListCount(imag));
        once(kEntPLine, ListCount(plin));
        once(kEntDim, ListCount(dim));
        once(kEntBlock, ListCount(blk));
        // Skipped for blocks, where viewport entries have already been reported as a bad kind.
        if (!inBlock) once(kEntVPort, vports);
        for (const auto& r : line) {
            space(w + " line", r.spc);
            layer(w + " line", r.lay);
            ltype(w + " line", r.typ);
        }
        for (const auto& r : circ) {
            space(w + " circle", r.spc);
            layer(w + " circle", r.lay);
            ltype(w + " circle", r.typ);
        }
        for (const auto& r : arc) {
            space(w + " arc", r.spc);
            layer(w + " arc", r.lay);
            ltype(w + " arc", r.typ);
        }
        for (const auto& r : elli) {
            space(w + " ellipse", r.spc);
            layer(w + " ellipse", r.lay);
            ltype(w + " ellipse", r.typ);
        }
        // Points, solids, texts and images have no line type, so their checks stop at space and
        // layer, plus the style or pixel size where there is one.
        for (const auto& r : ten) {
            space(w + " point", r.spc);
            layer(w + " point", r.lay);
        }
        for (const auto& r : s3) {
            space(w + " solid3", r.spc);
            layer(w + " solid3", r.lay);
        }
        for (const auto& r : s4) {
            space(w + " solid4", r.spc);
            layer(w + " solid4", r.lay);
        }
        for (const auto& r : moji) {
            space(w + " text", r.spc);
            layer(w + " text", r.lay);
            // The one check that AddMoji does not make itself: it stores a style such as 99 as
            // given. Styles count from 0, so mstn() is already out of range.
            if (r.typ < 0 || r.typ >= m.mstn()) fail(w + " text style", r.typ);
        }
        for (const auto& r : imag) {
            space(w + " image", r.spc);
            layer(w + " image", r.lay);
            if (!(r.ix > 0) || !(r.iy > 0)) fail(w + " image pixel size", 0);
        }
        for (const auto& r : plin) {
            space(w + " polyline", r.spc);
            layer(w + " polyline", r.lay);
            ltype(w + " polyline", r.typ);
        }
        for (const auto& r : dim) {
            space(w + " dimension", r.spc);
            layer(w + " dimension", r.lay);
            ltype(w + " dimension", r.typ);
            // An index of -1 for no block is allowed outside the definitions but not inside one,
            // the same rule the Add methods apply.
            block(w + " dimension", r.bln, !inBlock);
        }
        for (const auto& r : blk) {
            space(w + " insert", r.spc);
            layer(w + " insert", r.lay);
            ltype(w + " insert", r.typ);
            block(w + " insert", r.bln, !inBlock);
        }
    };
    lists("model", m.deNo, m.deLine, m.deCirc, m.deArc, m.deElli, m.deTen, m.deSld3, m.deSld4, m.deMoji, m.deImag,
          m.dePLin, m.deDim, m.deBlock, m.deVportN(), false);
    // Each definition is checked with its own lists and no viewports. The label carries its index,
    // so a message can be traced back to the block.
    for (int b = 0; b < m.deBlockDefN(); ++b) {
        const TDXF_BlockDef& d = m.deBlockDef[static_cast<std::size_t>(b)];
        lists("block " + std::to_string(b), d.dmNo, d.dmLine, d.dmCirc, d.dmArc, d.dmElli, d.dmTen, d.dmSld3, d.dmSld4,
              d.dmMoji, d.dmImag, d.dmPLin, d.dmDim, d.dmBlock, 0, true);
    }
    return bad;
}

}  // namespace SaveTest
