#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfEntityReadUtil.h"

#include "common/Strings.h"

namespace LoadUnit {

using entread::InList;
using entread::SetCoord;

namespace {

// The part of a kind drawn from its own block that this reader takes: the
// groups before its own subclass. Past that, the same group codes mean other
// things (a table's cells, an arc dimension's angles).
void SetBlockDrawnDimension(TDXFEntityReader& rd, const TDXFPair& p, TDXFEntDimensionField& r) {
    if ((r.seen & kDimSeenOwnPart) != 0) return;
    if (p.code == 100 && p.clean != u"ACDBENTITY" && p.clean != u"ACDBDIMENSION" &&
        p.clean != u"ACDBBLOCKREFERENCE") {
        r.seen |= kDimSeenOwnPart;
        return;
    }
    if (rd.SetEntAttribute(p, r.at)) return;
    if (p.code == 2 && r.nam.empty()) r.nam = p.raw;
    // A dimension's block goes to group 12, a table's to group 10.
    SetCoord(r.p2, p, r.src == kDimFromTable ? 10 : 12);
}

}  // namespace

int DimSourceOfName(const std::u16string& rawName) {
    const std::u16string name = UpperStr(DelBlank(rawName));
    if (name == u"ARC_DIMENSION") return kDimFromArcDimension;
    if (name == u"LARGE_RADIAL_DIMENSION") return kDimFromLargeRadial;
    if (name == u"ACAD_TABLE") return kDimFromTable;
    return kDimFromDimension;
}

void TDXFEntityReader::SetEntDimension(const TDXFPair& p, TDXFEntDimensionField& r) {
    if (r.src != kDimFromDimension) {
        SetBlockDrawnDimension(*this, p, r);
        return;
    }
    if (SetEntAttribute(p, r.at)) return;
    if (SetEntDimStyleOverride(p, r.xf, r.param)) return;
    // The coordinates of the points the block is built from (10, 11, 13-16),
    // read here for what may be wrong with them.
    const int axis = p.code % 10;
    if (p.code >= 10 && p.code <= 36 && axis <= 6 && axis != 2) {
        static_cast<void>(p.Real());
        if (p.notNumber != 0) r.seen |= kDimSeenNotFinite;
    }
    switch (p.code) {
        case 10: r.seen |= kDimSeen10; break;
        case 11: r.seen |= kDimSeen11; break;
        case 13: r.seen |= kDimSeen13; break;
        case 14: r.seen |= kDimSeen14; break;
        case 15: r.seen |= kDimSeen15; break;
        case 16: r.seen |= kDimSeen16; break;
        case 42: r.seen |= kDimSeen42; break;
        default: break;
    }
    switch (p.code) {
        case 2: r.nam = p.raw; break;
        case 70: r.dt = p.Int(); break;
        case 71: r.f1 = p.Int(); break;
        case 72: r.f2 = p.Int(); break;
        case 41: r.yd = p.Real(); break;
        case 42: r.vl = p.Real(); break;
        case 1: r.sv = p.raw; break;
        case 52: r.sa = p.Real(); break;
        case 53: r.va = p.Real(); break;
        case 3: r.st = p.raw; break;
        case 40: r.dl = p.Real(); break;
        case 50: r.da = p.Real(); break;
        case 51: r.ua = p.Real(); break;
        default:
            SetCoord(r.p0, p, 10) || SetCoord(r.p1, p, 11) || SetCoord(r.p2, p, 12) ||
                SetCoord(r.p3, p, 13) || SetCoord(r.p4, p, 14) || SetCoord(r.p5, p, 15) ||
                SetCoord(r.p6, p, 16);
            break;
    }
}

// The overrides follow "1001 ACAD" and a pair whose value is "DSTYLE", between
// "1002 {" and "1002 }", as pairs of a 1070 naming a dimension variable's
// group code and a pair holding its value. `xf` is -1 before "ACAD", 0 after
// it, 1 inside the overrides and 2 while the last override waits for its
// value.
bool SetEntDimStyleOverride(const TDXFPair& p, int& xf, std::vector<TDXFHeaderInfoField>& param) {
    if (p.code == 1001 && p.clean == u"ACAD") {
        xf = 0;
        return true;
    }
    if (xf == 0 && p.clean == u"DSTYLE") {
        xf = 1;
        return false;
    }
    if (xf < 1 || p.code <= 999) return false;
    if (p.code == 1002 && p.clean == u"{") return true;
    if (p.code == 1002 && p.clean == u"}") {
        xf = 0;
        return true;
    }
    if (p.code == 1070 && xf == 1) {
        param.push_back({p.Int(), {}});
        xf = 2;
        return true;
    }
    if (!param.empty()) {
        param.back().dat = p.raw;
        xf = 1;
    }
    return true;
}

void TDXFEntityReader::SetEntTolerance(const TDXFPair& p, TDXFEntToleranceField& r) {
    if (SetEntAttribute(p, r.at)) return;
    if (SetEntDimStyleOverride(p, r.xf, r.param)) return;
    switch (p.code) {
        case 3: r.st = p.raw; break;
        case 1: r.sv = p.raw; break;
        default: SetCoord(r.pt, p, 10) || SetCoord(r.pd, p, 11); break;
    }
}

void TDXFEntityReader::SetEntLeader(const TDXFPair& p, TDXFEntLeaderField& r) {
    if (SetEntAttribute(p, r.at)) return;
    if (SetEntDimStyleOverride(p, r.xf, r.param)) return;
    switch (p.code) {
        case 3: r.st = p.raw; break;
        case 71: r.f1 = p.Int(); break;
        case 72: r.f2 = p.Int(); break;
        case 73: r.f3 = p.Int(); break;
        case 74: r.f4 = p.Int(); break;
        case 75: r.f5 = p.Int(); break;
        case 40: r.mh = p.Real(); break;
        case 41: r.mw = p.Real(); break;
        case 76:
            Announce(anLeaderVertex, p, r.vp);
            r.vc = -1;
            break;
        case 10:
            ++r.vc;
            if (Arrive(anLeaderVertex, r.vp, r.vc)) r.vp[r.vc].x = p.Real();
            break;
        case 20: if (InList(r.vp, r.vc)) r.vp[r.vc].y = p.Real(); break;
        case 30: if (InList(r.vp, r.vc)) r.vp[r.vc].z = p.Real(); break;
        case 77: r.co = p.Int(); break;
        // The annotation is looked up once the whole store has been read
        // (LinkLeaderAnnotations), as it may come after the LEADER.
        case 340: r.ch = p.Handle(); break;
        default:
            SetCoord(r.pd, p, 211) || SetCoord(r.pb, p, 212) || SetCoord(r.pc, p, 213);
            break;
    }
}

}  // namespace LoadUnit
