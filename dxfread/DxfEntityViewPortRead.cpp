/*
 * Fills a viewport record pair by pair, from ordinary groups and from extended data. An ordinary
 * group code names its field directly, whereas extended data repeats a few codes, so there the
 * position among pairs of the same code selects the field. The counters for this live in the
 * record and start at -1, which lets them carry over from one call to the next.
 */
#include <iterator>

#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfEntityReadUtil.h"

namespace LoadUnit {

using entread::SetCoord;

namespace {

// The view of older files, carried in extended data ("ACAD", "MVIEW"): the
// fields are filled in order of occurrence, each group code with its own
// counter.
void SetViewPortXData(const TDXFPair& p, TDXFEntViewPortField& r) {
    switch (p.code) {
        case 1001: r.ea = p.raw; break;
        case 1003: r.ehl.push_back(p.raw); break;
        case 1010:
            // The first 1010 opens eo and the second ed; points after these are ignored.
            ++r.c1;
            if (r.c1 == 0) r.eo.x = p.Real();
            if (r.c1 == 1) r.ed.x = p.Real();
            break;
        case 1020:
            // The y and z do not advance the counter, so they go to the point that the latest 1010
            // opened.
            if (r.c1 == 0) r.eo.y = p.Real();
            if (r.c1 == 1) r.ed.y = p.Real();
            break;
        case 1030:
            if (r.c1 == 0) r.eo.z = p.Real();
            if (r.c1 == 1) r.ed.z = p.Real();
            break;
        case 1040: {
            // The order of this table is the file's order of the 1040 values, not that of the
            // record's declaration; the third value, index 2, goes to ecx.
            double* const fields[] = {&r.eva, &r.evh, &r.ecx, &r.ecy, &r.ell, &r.ezp, &r.ezb,
                                      &r.esa, &r.eskx, &r.esky, &r.esx, &r.esy, &r.egx, &r.egy};
            ++r.c4;
            // Values past the fourteenth are counted but not stored.
            if (r.c4 >= 0 && r.c4 < static_cast<int>(std::size(fields))) *fields[r.c4] = p.Real();
            break;
        }
        case 1070: {
            // Counted apart from the 1040 values, so the two kinds may interleave freely; the
            // second 1070 goes to evm.
            int* const fields[] = {&r.ev, &r.evm, &r.ecs, &r.ez, &r.ei,
                                   &r.es, &r.eg, &r.esm, &r.esp, &r.eh};
            ++r.c7;
            if (r.c7 >= 0 && r.c7 < static_cast<int>(std::size(fields))) *fields[r.c7] = p.Int();
            break;
        }
        default: break;
    }
}

}  // namespace

void TDXFEntityReader::SetEntViewPort(const TDXFPair& p, TDXFEntViewPortField& r) {
    if (SetEntAttribute(p, r.at)) return;
    switch (p.code) {
        case 40: r.pw = p.Real(); break;
        case 41: r.ph = p.Real(); break;
        case 68: r.ff = p.Int(); break;
        case 69: r.vi = p.Int(); break;
        case 42: r.ll = p.Real(); break;
        case 43: r.zp = p.Real(); break;
        case 44: r.zb = p.Real(); break;
        case 45: r.vh = p.Real(); break;
        case 50: r.sa = p.Real(); break;
        case 51: r.va = p.Real(); break;
        case 72: r.cs = p.Int(); break;
        // No count precedes the frozen layers, so the list grows by one handle per group.
        case 341: r.hl.push_back(p.Handle()); break;
        case 90: r.fs = p.Int(); break;
        case 340: r.hv = p.Handle(); break;
        case 1: r.ps = p.raw; break;
        case 281: r.rm = p.Int(); break;
        case 71: r.fu = p.Int(); break;
        case 74: r.fi = p.Int(); break;
        case 345: r.hu = p.Handle(); break;
        case 346: r.hb = p.Handle(); break;
        case 79: r.ft = p.Int(); break;
        case 146: r.pz = p.Real(); break;
        default:
            // Codes from 1000 up are extended data in DXF and must not reach the coordinate chain.
            if (p.code >= 1000) {
                SetViewPortXData(p, r);
            } else {
                SetCoord(r.pc, p, 10) || SetCoord(r.vc, p, 12) || SetCoord(r.vk, p, 13) ||
                    SetCoord(r.vs, p, 14) || SetCoord(r.vg, p, 15) || SetCoord(r.vd, p, 16) ||
                    SetCoord(r.vo, p, 17) || SetCoord(r.uo, p, 110) || SetCoord(r.ux, p, 111) ||
                    SetCoord(r.uy, p, 112);
            }
            break;
    }
}

}  // namespace LoadUnit
