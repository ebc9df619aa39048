/*
 * Fills the records of the simply structured entities one group pair at a time. Each setter gets a
 * pair and the record being built, offers the pair to SetEntAttribute first, and reads the groups
 * of its own kind only if that returns false. No setter sees a whole entity, so a field whose
 * group never comes keeps the record's default. Solid data lines, text chunks and image clip
 * vertices build up over several pairs and depend on their order.
 */
#include "common/Strings.h"
#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfEntityReadUtil.h"

namespace LoadUnit {

using entread::SetCoord;

void TDXFEntityReader::SetEntLine(const TDXFPair& p, TDXFEntLineField& r) {
    if (SetEntAttribute(p, r.at)) return;
    // The chain stops at the first point that takes the pair. DXF spreads a point over the base
    // code, base + 10 and base + 20, so 21 is the y of p2.
    SetCoord(r.p1, p, 10) || SetCoord(r.p2, p, 11);
}

void TDXFEntityReader::SetEntPoint(const TDXFPair& p, TDXFEntPointField& r) {
    if (SetEntAttribute(p, r.at)) return;
    if (p.code == 50) {
        r.xa = p.Real();
    } else {
        SetCoord(r.pt, p, 10);
    }
}

void TDXFEntityReader::SetEntCircle(const TDXFPair& p, TDXFEntCircleField& r) {
    if (SetEntAttribute(p, r.at)) return;
    if (p.code == 40) {
        r.ra = p.Real();
    } else {
        SetCoord(r.pt, p, 10);
    }
}

// DXF gives arc angles in degrees and they are stored unconverted; without groups 50 and 51 the
// arc runs from 0 to 180.
void TDXFEntityReader::SetEntArc(const TDXFPair& p, TDXFEntArcField& r) {
    if (SetEntAttribute(p, r.at)) return;
    switch (p.code) {
        case 40: r.ra = p.Real(); break;
        case 50: r.sa = p.Real(); break;
        case 51: r.ea = p.Real(); break;
        default: SetCoord(r.pt, p, 10); break;
    }
}

// Unlike an arc, 41 and 42 are ellipse parameters in radians, and group 11 is the major axis end
// relative to the centre, not a position.
void TDXFEntityReader::SetEntEllipse(const TDXFPair& p, TDXFEntEllipseField& r) {
    if (SetEntAttribute(p, r.at)) return;
    switch (p.code) {
        case 40: r.he = p.Real(); break;
        case 41: r.sa = p.Real(); break;
        case 42: r.ea = p.Real(); break;
        default: SetCoord(r.pt, p, 10) || SetCoord(r.pa, p, 11); break;
    }
}

void TDXFEntityReader::SetEntXLine(const TDXFPair& p, TDXFEntXLineField& r) {
    if (SetEntAttribute(p, r.at)) return;
    SetCoord(r.pt, p, 10) || SetCoord(r.pd, p, 11);
}

// Corners keep the order of their groups; the outline DXF means runs p1, p2, p4, p3.
void TDXFEntityReader::SetEntTrace(const TDXFPair& p, TDXFEntTraceField& r) {
    if (SetEntAttribute(p, r.at)) return;
    SetCoord(r.p1, p, 10) || SetCoord(r.p2, p, 11) || SetCoord(r.p3, p, 12) || SetCoord(r.p4, p, 13);
}

void TDXFEntityReader::SetEnt3DFace(const TDXFPair& p, TDXFEnt3DFaceField& r) {
    if (SetEntAttribute(p, r.at)) return;
    if (p.code == 70) {
        r.ff = p.Int();
    } else {
        SetCoord(r.p1, p, 10) || SetCoord(r.p2, p, 11) || SetCoord(r.p3, p, 12) ||
            SetCoord(r.p4, p, 13);
    }
}

void TDXFEntityReader::SetEnt3DSolid(const TDXFPair& p, TDXFEnt3DSolidField& r) {
    if (SetEntAttribute(p, r.at)) return;
    switch (p.code) {
        case 70: r.ver = p.Int(); break;
        // Each group 1 opens a new entry, so the pairs 1, 3, 1 give two strings, the first joined
        // from two separately decoded parts.
        case 1: r.st.push_back(DecodeAcisStr(p.raw)); break;
        case 3:
            // A continuation of the last data line; none yet, nothing to continue.
            if (!r.st.empty()) r.st.back() += DecodeAcisStr(p.raw);
            break;
        default: break;
    }
}

void TDXFEntityReader::SetEntImage(const TDXFPair& p, TDXFEntImageField& r) {
    if (SetEntAttribute(p, r.at)) return;
    switch (p.code) {
        case 92: r.bn = p.Int(); break;
        case 310: r.bd += p.clean; break;
        case 90: r.ver = p.Int(); break;
        case 340: r.hd = p.Handle(); break;
        case 70: r.p0 = p.Int(); break;
        case 280: r.p1 = p.Int(); break;
        case 281: r.p2 = p.Int(); break;
        case 282: r.p3 = p.Int(); break;
        case 283: r.p4 = p.Int(); break;
        case 71: r.ct = p.Int(); break;
        case 91:
            // The index restarts at -1 so that the first 14 lands on entry 0: after a 91 giving 2,
            // the pairs 14, 24, 14, 24 address entries 0, 0, 1, 1.
            Announce(anImageClip, p, r.vp);
            r.vc = -1;
            break;
        case 14:
            ++r.vc;
            // The index has already advanced when Arrive refuses an entry, so the 24 that follows
            // cannot overwrite the previous vertex.
            if (Arrive(anImageClip, r.vp, r.vc)) r.vp[r.vc].x = p.Real();
            break;
        case 24:
            if (entread::InList(r.vp, r.vc)) r.vp[r.vc].y = p.Real();
            break;
        default:
            SetCoord(r.pt, p, 10) || SetCoord(r.ud, p, 11) || SetCoord(r.vd, p, 12) ||
                SetCoord(r.sz, p, 13);
            break;
    }
}

namespace {

// The fields TEXT, ATTDEF and ATTRIB share; `vjust` is the group of the
// vertical justification (73 for TEXT, 74 for the attributes).
template <typename R>
bool SetTextCommon(const TDXFPair& p, R& r, int vjust) {
    // Tested ahead of the switch because the code varies: 73 ends here for TEXT, while for an
    // attribute it is declined and SetAttCommon stores it in ff.
    if (p.code == vjust) {
        r.f3 = p.Int();
        return true;
    }
    switch (p.code) {
        case 40: r.mh = p.Real(); break;
        case 50: r.ma = p.Real(); break;
        case 41: r.xs = p.Real(); break;
        case 51: r.sa = p.Real(); break;
        case 1: r.ms = p.raw; break;
        case 7: r.st = p.raw; break;
        case 71: r.f1 = p.Int(); break;
        case 72: r.f2 = p.Int(); break;
        // False tells the caller that the pair is still unclaimed.
        default: return SetCoord(r.p1, p, 10) || SetCoord(r.p2, p, 11);
    }
    return true;
}

template <typename R>
void SetAttCommon(const TDXFPair& p, R& r) {
    if (SetTextCommon(p, r, 74)) return;
    switch (p.code) {
        case 2: r.ts = p.raw; break;
        case 70: r.f0 = p.Int(); break;
        case 73: r.ff = p.Int(); break;
        default: break;
    }
}

}  // namespace

void TDXFEntityReader::SetEntText(const TDXFPair& p, TDXFEntTextField& r) {
    if (SetEntAttribute(p, r.at)) return;
    SetTextCommon(p, r, 73);
}

void TDXFEntityReader::SetEntAttDef(const TDXFPair& p, TDXFEntAttTextField& r) {
    if (SetEntAttribute(p, r.at)) return;
    // Group 3 is the prompt, which is read for ATTDEF only; in an ATTRIB it is ignored and ps
    // stays empty.
    if (p.code == 3) {
        r.ps = p.raw;
    } else {
        SetAttCommon(p, r);
    }
}

void TDXFEntityReader::SetEntAttrib(const TDXFPair& p, TDXFEntAttTextField& r) {
    if (SetEntAttribute(p, r.at)) return;
    SetAttCommon(p, r);
}

// Some codes differ from TEXT: 41 is the width of the text box, not a scale factor. Rotation (50)
// and direction (11) are both stored, without choosing between them.
void TDXFEntityReader::SetEntMText(const TDXFPair& p, TDXFEntMultiTextField& r) {
    if (SetEntAttribute(p, r.at)) return;
    switch (p.code) {
        case 40: r.mh = p.Real(); break;
        case 41: r.mw = p.Real(); break;
        case 42: r.zw = p.Real(); break;
        case 43: r.zh = p.Real(); break;
        case 50: r.ma = p.Real(); break;
        case 44: r.yd = p.Real(); break;
        // The file gives the text in chunks of group 3 and the last part in
        // group 1; they join without separators.
        case 1:
        case 3: r.ms += p.raw; break;
        case 7: r.st = p.raw; break;
        case 71: r.f1 = p.Int(); break;
        case 72: r.f2 = p.Int(); break;
        case 73: r.f3 = p.Int(); break;
        default: SetCoord(r.pt, p, 10) || SetCoord(r.pd, p, 11); break;
    }
}

}  // namespace LoadUnit
