/*
 * Turns the group-code/value pairs of a DXF section into records of an entity store, one pair at a
 * time. NewEnt appends an empty record with its draw-order entry, and SetEnt then passes each
 * later pair to the setter for its kind, aimed at the last record of that kind, so a record must
 * exist before its pairs come. A value that is no number leaves fault bits on the pair, which
 * SetEnt hands on to the record. The current INSERT, the announced counts and the section's claim
 * are kept between calls.
 */
#include "dxfread/DxfEntityRead.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <unordered_map>
#include <utility>

#include "common/Strings.h"
#include "dxfread/DxfEntitiesRead.h"
#include "dxfread/DxfEntityName.h"
#include "dxfread/DxfEntityReadUtil.h"

namespace LoadUnit {

// The lookup is exact, so the name has to come in the form of TDXFPair::clean; "Line" or "LINE "
// would give -1.
int EntKindOfName(const std::u16string& clean) {
    static const std::unordered_map<std::u16string, int> kinds = {
        {u"LINE", ekLine},           {u"POINT", ekPoint},         {u"CIRCLE", ekCircle},
        {u"ARC", ekArc},             {u"ELLIPSE", ekEllipse},     {u"XLINE", ekXLine},
        {u"RAY", ekRay},             {u"PLINE", ekPLine},         {u"POLYLINE", ekPLine},
        {u"VERTEX", ekVertex},       {u"SEQEND", ekSeqEnd},       {u"LWPOLYLINE", ekLwPolyLine},
        {u"SPLINE", ekSpline},       {u"MLINE", ekMLine},         {u"TRACE", ekTrace},
        {u"SOLID", ekSolid},         {u"3DFACE", ek3DFace},       {u"3DSOLID", ek3DSolid},
        {u"BODY", ekBody},           {u"HATCH", ekHatch},         {u"REGION", ekRegion},
        {u"IMAGE", ekImage},         {u"TEXT", ekText},           {u"MTEXT", ekMText},
        {u"ATTDEF", ekAttDef},       {u"ATTRIB", ekAttrib},       {u"DIMENSION", ekDimension},
        {u"TOLERANCE", ekTolerance}, {u"LEADER", ekLeader},       {u"VIEWPORT", ekViewPort},
        {u"INSERT", ekInsert},
    };
    const auto it = kinds.find(clean);
    return it == kinds.end() ? -1 : it->second;
}

// insertNo is held by reference: it must outlive the reader, and readers bound to the same
// variable share the current INSERT.
TDXFEntityReader::TDXFEntityReader(int& insertNo, TLayerCounter countLayer)
    : insertNo_(insertNo), countLayer_(std::move(countLayer)) {}

// Memory running out ends the reading (std::bad_alloc goes on): an entity
// left out for it would be missed by nobody's count.
template <typename R>
bool TDXFEntityReader::Append(std::vector<R>& list, int kind, TDXFEntityInfoField& e) {
    list.emplace_back();
    try {
        // The record is already in the list, so its index is size() - 1: the third LINE gets
        // {ekLine, 2}.
        e.eNo.push_back({kind, static_cast<int>(list.size()) - 1});
    } catch (const std::bad_alloc&) {
        // Without its draw-order entry the record must go again, or the list and eNo would no
        // longer match.
        list.pop_back();
        throw;
    }
    return true;
}

bool TDXFEntityReader::NewEnt(int kind, TDXFEntityInfoField& e) {
    // The counts announced so far were the entity before's.
    std::fill(std::begin(announced_), std::end(announced_), 0);
    switch (kind) {
        case ekLine: return Append(e.eLine, kind, e);
        case ekPoint: return Append(e.ePoint, kind, e);
        case ekCircle: return Append(e.eCirc, kind, e);
        case ekArc: return Append(e.eArc, kind, e);
        case ekEllipse: return Append(e.eElli, kind, e);
        case ekXLine: return Append(e.eXLine, kind, e);
        case ekRay: return Append(e.eRay, kind, e);
        case ekPLine: return Append(e.ePLine, kind, e);
        case ekLwPolyLine: return Append(e.eLPoly, kind, e);
        case ekSpline: return Append(e.eSLine, kind, e);
        case ekMLine: return Append(e.eMLine, kind, e);
        case ekTrace: return Append(e.eTrace, kind, e);
        case ekSolid: return Append(e.eSolid, kind, e);
        case ek3DFace: return Append(e.e3Face, kind, e);
        case ek3DSolid: return Append(e.e3Sld, kind, e);
        case ekBody: return Append(e.e3Body, kind, e);
        case ekHatch: return Append(e.eHatch, kind, e);
        case ekRegion: return Append(e.eRegon, kind, e);
        case ekImage: return Append(e.eImage, kind, e);
        case ekText: return Append(e.eDText, kind, e);
        case ekMText: return Append(e.eMText, kind, e);
        case ekAttDef: return Append(e.eAtdef, kind, e);
        case ekAttrib:
            if (!Append(e.eAText, kind, e)) return false;
            // Ties the ATTRIB to its INSERT by the index last stored in insertNo_.
            e.eAText.back().id = insertNo_;
            return true;
        case ekDimension: return Append(e.eDim, kind, e);
        case ekTolerance: return Append(e.eTole, kind, e);
        case ekLeader: return Append(e.eLead, kind, e);
        case ekViewPort: return Append(e.eView, kind, e);
        case ekInsert:
            // Taken before the append, the size is the index the new record will get: with 4
            // INSERTs stored, the new one is number 4.
            insertNo_ = static_cast<int>(e.eInst.size());
            if (Append(e.eInst, kind, e)) return true;
            insertNo_ = -1;
            return false;
        // ekVertex and ekSeqEnd end here too: a vertex has no list of its own in the store but
        // belongs to a POLYLINE.
        default: return false;
    }
}

namespace {

// Extended data (groups 1000 and up) belongs to applications: a value of it
// that is no number shapes nothing drawn.
constexpr int kFirstExtendedDataGroup = 1000;

}  // namespace

// Trims blanks from both ends and searches what is left: " 50 " gives false, "5 0" true. In an
// empty or all-blank string first reaches the end and last the beginning, so first < last fails
// and the result is false.
bool BlankInside(const std::u16string& s) {
    auto blank = [](char16_t c) { return c == u' ' || c == u'\u3000'; };
    const auto first = std::find_if_not(s.begin(), s.end(), blank);
    const auto last = std::find_if_not(s.rbegin(), s.rend(), blank).base();
    return first < last && std::any_of(first, last, blank);
}

std::uint8_t NumberFault(const std::u16string& raw, const std::u16string& clean) {
    // This test comes first because clean has lost the blanks: "1 e999" would look like 1E999, a
    // number out of range, though the raw text spells none.
    if (BlankInside(raw)) return kNoNumber;
    return RealTextNotFinite(clean) ? kNotFinite : kNoNumber;
}

void TDXFEntityReader::MarkNotNumber(int kind, const TDXFPair& p, TDXFEntityInfoField& e) {
    // A DIMENSION keeps its own account: its block is drawn whatever its
    // points, and one without a block is built only from points that are
    // numbers (kDimSeenNotFinite).
    if (p.code >= kFirstExtendedDataGroup || kind == ekDimension) return;
    // A vertex shapes its POLYLINE.
    VisitKind(kind == ekVertex ? ekPLine : kind, [&](auto list) {
        auto& records = e.*list;
        // OR keeps the faults of earlier pairs, so a good value later does not clear the record.
        if (!records.empty()) records.back().at.notNumber |= p.notNumber;
    });
}

// The setters return nothing; p.notNumber, which Int and Real can set on a const pair because it
// is mutable, carries a fault back. It is cleared first, so that only faults of this reading
// count.
int TDXFEntityReader::SetEnt(int kind, const TDXFPair& p, TDXFEntityInfoField& e) {
    // Read for every pair of an entity: one call, the switch inline.
    p.notNumber = 0;
    int skip = 0;
    // The pair goes to the last record of its kind; a kind whose append
    // failed has none, and its pairs are dropped.
    auto last = [](auto& list) { return list.empty() ? nullptr : &list.back(); };
    switch (kind) {
        case ekLine: if (auto* r = last(e.eLine)) SetEntLine(p, *r); break;
        case ekPoint: if (auto* r = last(e.ePoint)) SetEntPoint(p, *r); break;
        case ekCircle: if (auto* r = last(e.eCirc)) SetEntCircle(p, *r); break;
        case ekArc: if (auto* r = last(e.eArc)) SetEntArc(p, *r); break;
        case ekEllipse: if (auto* r = last(e.eElli)) SetEntEllipse(p, *r); break;
        case ekXLine: if (auto* r = last(e.eXLine)) SetEntXLine(p, *r); break;
        case ekRay: if (auto* r = last(e.eRay)) SetEntRay(p, *r); break;
        case ekPLine: if (auto* r = last(e.ePLine)) SetEntPLine(p, *r); break;
        case ekVertex:
            if (auto* r = last(e.ePLine)) {
                if (auto* v = last(r->vp)) SetEntVertex(p, *v);
            }
            break;
        case ekLwPolyLine: if (auto* r = last(e.eLPoly)) SetEntLwPolyLine(p, *r); break;
        case ekSpline: if (auto* r = last(e.eSLine)) SetEntSpline(p, *r); break;
        case ekMLine: if (auto* r = last(e.eMLine)) SetEntMLine(p, *r); break;
        case ekTrace: if (auto* r = last(e.eTrace)) SetEntTrace(p, *r); break;
        case ekSolid: if (auto* r = last(e.eSolid)) SetEntSolid(p, *r); break;
        case ek3DFace: if (auto* r = last(e.e3Face)) SetEnt3DFace(p, *r); break;
        case ek3DSolid: if (auto* r = last(e.e3Sld)) SetEnt3DSolid(p, *r); break;
        case ekBody: if (auto* r = last(e.e3Body)) SetEntBody(p, *r); break;
        case ekHatch:
            if (auto* r = last(e.eHatch)) {
                SetEntHatch(p, *r);
                // bon is read after SetEntHatch has handled the pair; with bon at 3, the caller
                // passes over the next three pairs.
                if (p.code == 97) skip = r->bon;
            }
            break;
        case ekRegion: if (auto* r = last(e.eRegon)) SetEntRegion(p, *r); break;
        case ekImage: if (auto* r = last(e.eImage)) SetEntImage(p, *r); break;
        case ekText: if (auto* r = last(e.eDText)) SetEntText(p, *r); break;
        case ekMText: if (auto* r = last(e.eMText)) SetEntMText(p, *r); break;
        case ekAttDef: if (auto* r = last(e.eAtdef)) SetEntAttDef(p, *r); break;
        case ekAttrib: if (auto* r = last(e.eAText)) SetEntAttrib(p, *r); break;
        case ekDimension: if (auto* r = last(e.eDim)) SetEntDimension(p, *r); break;
        case ekTolerance: if (auto* r = last(e.eTole)) SetEntTolerance(p, *r); break;
        case ekLeader: if (auto* r = last(e.eLead)) SetEntLeader(p, *r); break;
        case ekViewPort: if (auto* r = last(e.eView)) SetEntViewPort(p, *r); break;
        case ekInsert: if (auto* r = last(e.eInst)) SetEntInsert(p, *r); break;
        default: break;
    }
    if (p.notNumber) MarkNotNumber(kind, p, e);
    return skip;
}

void TDXFEntityReader::InitEntAttribute(TDXFEntAttributeField& a) { a = TDXFEntAttributeField{}; }

bool TDXFEntityReader::SetEntAttribute(const TDXFPair& p, TDXFEntAttributeField& a) {
    switch (p.code) {
        case 5: a.hnd = p.Handle(); break;
        // Taken from raw, because clean has lost the blanks and a name may contain some.
        case 6: a.ltpnam = names_.Get(UpperStr(p.raw)); break;
        case 8:
            a.laynam = names_.Get(UpperStr(p.raw));
            if (countLayer_) countLayer_(a.laynam);
            break;
        case 39: a.thk = p.Real(); break;
        case 48: a.ltsc = p.Real(); break;
        case 60: a.vis = p.Int(); break;
        case 62: a.col = p.Int(); break;
        case 67: a.mdl = p.Int(); break;
        // Sets where the 330 groups that follow go; any other 102, such as the closing "}", ends
        // that state. After 102 {ACAD_REACTORS, 330 1F, 102 }, 330 2A, shnd holds 1F and bhnd 2A.
        case 102: a.f102 = p.clean == u"{ACAD_REACTORS"; break;
        case 210: a.pdir.x = p.Real(); break;
        case 220: a.pdir.y = p.Real(); break;
        case 230: a.pdir.z = p.Real(); break;
        case 330: (a.f102 ? a.shnd : a.bhnd) = p.Handle(); break;
        case 360: a.hhnd = p.Handle(); break;
        case 370: a.wid = p.Int(); break;
        case 420:
            // The flag tells a true colour of 0 from an entity without group 420.
            a.fcolf = true;
            a.fcol = p.Color();
            break;
        default: return false;
    }
    return true;
}

void TDXFEntityReader::NewEntElse(const std::u16string& rawName, TDXFEntityInfoField& e) {
    // Group codes and values that pairs out of step put here are no kinds.
    if (!CanBeEntityName(rawName)) return;
    auto it = std::find_if(e.eElse.begin(), e.eElse.end(),
                           [&](const TDXFEntElseField& x) { return x.nam == rawName; });
    if (it == e.eElse.end()) {
        // The cap bounds both the memory and the linear search above. Names already listed go on
        // being counted one by one; entities with a further name only raise the common eElseMore.
        if (e.eElse.size() >= kMaxElseNames) {
            ++e.eElseMore;
            return;
        }
        e.eElse.push_back({rawName, 0});
        // push_back may have moved the elements, which makes the old iterator invalid.
        it = e.eElse.end() - 1;
    }
    ++it->cnt;
}

int TDXFEntityReader::Presize(const TDXFPair& p, std::int64_t want) {
    // Sections are told apart by their closing line. A new one starts with a fresh claim; within
    // one section the claims add up, so that several large counts cannot each take the whole rest.
    if (p.end != claimSection_) {
        claimSection_ = p.end;
        claim_ = TDXFCountClaim();
    }
    return claim_.Take(want, p.line, p.end);
}

}  // namespace LoadUnit
