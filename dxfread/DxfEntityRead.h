#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dxfread/DxfCountClaim.h"
#include "dxfread/DxfEntityReadPair.h"
#include "dxfread/DxfEntityRecords.h"

namespace LoadUnit {

// Kind codes of the draw order (TDXFEntTypeField::et) and of the readers'
// entity states. 8 and 9 are no kinds of their own: they are the states of an
// open VERTEX and of a POLYLINE closed by SEQEND.
enum TDXFEntKind : int {
    ekLine = 0,
    ekPoint = 1,
    ekCircle = 2,
    ekArc = 3,
    ekEllipse = 4,
    ekXLine = 5,
    ekRay = 6,
    ekPLine = 7,
    ekVertex = 8,
    ekSeqEnd = 9,
    ekLwPolyLine = 10,
    ekSpline = 11,
    ekMLine = 12,
    ekTrace = 20,
    ekSolid = 21,
    ek3DFace = 22,
    ek3DSolid = 30,
    ekBody = 31,
    ekHatch = 40,
    ekRegion = 41,
    ekImage = 42,
    ekText = 50,
    ekMText = 51,
    ekAttDef = 52,
    ekAttrib = 53,
    ekDimension = 60,
    ekTolerance = 61,
    ekLeader = 62,
    ekViewPort = 80,
    ekInsert = 99,
};

// The kind code of an entity name (blanks removed, upper-cased): "PLINE" and
// "POLYLINE" are 7, "VERTEX" 8, "SEQEND" 9; -1 for a name that is only counted.
int EntKindOfName(const std::u16string& clean);
// The TDimSource of a name only counted (as read): ARC_DIMENSION,
// LARGE_RADIAL_DIMENSION and ACAD_TABLE are read into DIMENSION records;
// kDimFromDimension for every other name.
int DimSourceOfName(const std::u16string& rawName);

// Reads entities one pair at a time into an entity store. A section reader
// appends a record when it meets an entity's name (NewEnt) and hands every
// later pair of the entity to SetEnt, which sets it into the last record of
// that kind in the same store. The reader holds no record; it keeps only
// what spans entities: the current INSERT of the model (ATTRIB entities
// attach to it), the count of entities per layer, and how much of the section
// the counts announced so far have claimed.
//
// Counts announced in the file (vertices, knots, boundary paths, ...) never
// size a list by themselves: a negative count is 0, and all the counts of one
// section together pre-size at most as many entries as the section has pairs
// after them, since every announced entry needs a pair of its own. A valid
// file never meets that bound; a false count cannot make reading more than
// linear in the file's size. As a false count may leave a later list of the
// section less room than it announced, such a list still grows up to its
// count as its entries arrive.
class TDXFEntityReader {
public:
    // Called with the layer name (group 8) of every entity read.
    using TLayerCounter = std::function<void(const std::u16string& laynam)>;

    explicit TDXFEntityReader(int& insertNo, TLayerCounter countLayer = {});

    // Appends a record of the kind with its initial values and a draw-order
    // entry. False for a code that is no kind, or when the store cannot grow
    // (the store is then as it was).
    bool NewEnt(int kind, TDXFEntityInfoField& e);
    // Sets one pair into the last record of the kind; kind 8 sets it into the
    // last vertex of the last POLYLINE. Nothing happens when there is no such
    // record. Returns how many of the following pairs the caller must pass
    // over: the source-object handles after a HATCH's group 97, 0 otherwise.
    int SetEnt(int kind, const TDXFPair& p, TDXFEntityInfoField& e);

    static void InitEntAttribute(TDXFEntAttributeField& a);
    // Applies a pair of the attributes shared by every kind; false when the
    // group is not one of them.
    bool SetEntAttribute(const TDXFPair& p, TDXFEntAttributeField& a);

    // Counts an entity name that is not read (compared exactly, case kept);
    // a value that cannot be an entity name is not counted.
    static void NewEntElse(const std::u16string& rawName, TDXFEntityInfoField& e);

    bool NewEntLine(TDXFEntityInfoField& e) { return NewEnt(ekLine, e); }
    bool NewEntPoint(TDXFEntityInfoField& e) { return NewEnt(ekPoint, e); }
    bool NewEntCircle(TDXFEntityInfoField& e) { return NewEnt(ekCircle, e); }
    bool NewEntArc(TDXFEntityInfoField& e) { return NewEnt(ekArc, e); }
    bool NewEntEllipse(TDXFEntityInfoField& e) { return NewEnt(ekEllipse, e); }
    bool NewEntXLine(TDXFEntityInfoField& e) { return NewEnt(ekXLine, e); }
    bool NewEntRay(TDXFEntityInfoField& e) { return NewEnt(ekRay, e); }
    bool NewEntPLine(TDXFEntityInfoField& e) { return NewEnt(ekPLine, e); }
    bool NewEntLwPolyLine(TDXFEntityInfoField& e) { return NewEnt(ekLwPolyLine, e); }
    bool NewEntSpline(TDXFEntityInfoField& e) { return NewEnt(ekSpline, e); }
    bool NewEntMLine(TDXFEntityInfoField& e) { return NewEnt(ekMLine, e); }
    bool NewEntTrace(TDXFEntityInfoField& e) { return NewEnt(ekTrace, e); }
    bool NewEntSolid(TDXFEntityInfoField& e) { return NewEnt(ekSolid, e); }
    bool NewEnt3DFace(TDXFEntityInfoField& e) { return NewEnt(ek3DFace, e); }
    bool NewEnt3DSolid(TDXFEntityInfoField& e) { return NewEnt(ek3DSolid, e); }
    bool NewEntBody(TDXFEntityInfoField& e) { return NewEnt(ekBody, e); }
    bool NewEntHatch(TDXFEntityInfoField& e) { return NewEnt(ekHatch, e); }
    bool NewEntRegion(TDXFEntityInfoField& e) { return NewEnt(ekRegion, e); }
    bool NewEntImage(TDXFEntityInfoField& e) { return NewEnt(ekImage, e); }
    bool NewEntText(TDXFEntityInfoField& e) { return NewEnt(ekText, e); }
    bool NewEntMText(TDXFEntityInfoField& e) { return NewEnt(ekMText, e); }
    bool NewEntAttDef(TDXFEntityInfoField& e) { return NewEnt(ekAttDef, e); }
    bool NewEntAttrib(TDXFEntityInfoField& e) { return NewEnt(ekAttrib, e); }
    bool NewEntDimension(TDXFEntityInfoField& e) { return NewEnt(ekDimension, e); }
    bool NewEntTolerance(TDXFEntityInfoField& e) { return NewEnt(ekTolerance, e); }
    bool NewEntLeader(TDXFEntityInfoField& e) { return NewEnt(ekLeader, e); }
    bool NewEntViewPort(TDXFEntityInfoField& e) { return NewEnt(ekViewPort, e); }
    // Also makes the new INSERT the current one (-1 when the append fails).
    bool NewEntInsert(TDXFEntityInfoField& e) { return NewEnt(ekInsert, e); }

    // Simple kinds.
    void SetEntLine(const TDXFPair& p, TDXFEntLineField& r);
    void SetEntPoint(const TDXFPair& p, TDXFEntPointField& r);
    void SetEntCircle(const TDXFPair& p, TDXFEntCircleField& r);
    void SetEntArc(const TDXFPair& p, TDXFEntArcField& r);
    void SetEntEllipse(const TDXFPair& p, TDXFEntEllipseField& r);
    void SetEntXLine(const TDXFPair& p, TDXFEntXLineField& r);
    void SetEntRay(const TDXFPair& p, TDXFEntXLineField& r) { SetEntXLine(p, r); }
    void SetEntTrace(const TDXFPair& p, TDXFEntTraceField& r);
    void SetEntSolid(const TDXFPair& p, TDXFEntTraceField& r) { SetEntTrace(p, r); }
    void SetEnt3DFace(const TDXFPair& p, TDXFEnt3DFaceField& r);
    void SetEnt3DSolid(const TDXFPair& p, TDXFEnt3DSolidField& r);
    void SetEntBody(const TDXFPair& p, TDXFEnt3DSolidField& r) { SetEnt3DSolid(p, r); }
    void SetEntRegion(const TDXFPair& p, TDXFEnt3DSolidField& r) { SetEnt3DSolid(p, r); }
    void SetEntImage(const TDXFPair& p, TDXFEntImageField& r);
    void SetEntText(const TDXFPair& p, TDXFEntTextField& r);
    void SetEntMText(const TDXFPair& p, TDXFEntMultiTextField& r);
    void SetEntAttDef(const TDXFPair& p, TDXFEntAttTextField& r);
    void SetEntAttrib(const TDXFPair& p, TDXFEntAttTextField& r);

    // POLYLINE and its vertices. NewEntVertex and EndEntVertex (at SEQEND)
    // work on the last POLYLINE of the store and fail when there is none.
    void SetEntPLine(const TDXFPair& p, TDXFEntPLineField& r);
    bool NewEntVertex(TDXFEntityInfoField& e);
    static void SetEntVertex(const TDXFPair& p, TDXFEntVertexField& v);
    static bool EndEntVertex(TDXFEntityInfoField& e);

    // Complex kinds.
    void SetEntLwPolyLine(const TDXFPair& p, TDXFEntLwPolyLineField& r);
    void SetEntSpline(const TDXFPair& p, TDXFEntSplineField& r);
    void SetEntMLine(const TDXFPair& p, TDXFEntMultiLineField& r);
    void SetEntHatch(const TDXFPair& p, TDXFEntHatchField& r);
    void SetEntDimension(const TDXFPair& p, TDXFEntDimensionField& r);
    void SetEntTolerance(const TDXFPair& p, TDXFEntToleranceField& r);
    void SetEntLeader(const TDXFPair& p, TDXFEntLeaderField& r);
    void SetEntViewPort(const TDXFPair& p, TDXFEntViewPortField& r);
    void SetEntInsert(const TDXFPair& p, TDXFEntInsertField& r);

private:
    // The lists of the entity being read whose counts were announced. Nested
    // lists (a boundary path's edges, a pattern line's dashes, ...) have one
    // announcement for the one being read, which ends with it.
    enum TAnnounced : int {
        anImageClip,
        anLeaderVertex,
        anSplineControl,
        anMLineVertex,
        anMLineParam,
        anMLineFill,
        anHatchPath,
        anHatchPathItem,  // the current path's edges or polyline vertices
        anHatchKnot,      // of the current spline edge
        anHatchControl,   // of the current spline edge
        anHatchPattern,
        anHatchDash,  // of the current pattern line
        anHatchSeed,
        kAnnounced
    };

    template <typename R>
    bool Append(std::vector<R>& list, int kind, TDXFEntityInfoField& e);
    // How many entries a list announced by p with `want` entries may be given
    // now; the entries granted are claimed from the rest of the section.
    int Presize(const TDXFPair& p, std::int64_t want);
    // Sizes list v to the count that p announces, as far as Presize allows,
    // and remembers the count for Arrive. False when the list cannot be
    // sized; it is then empty and its count 0.
    template <typename T>
    bool Announce(TAnnounced a, const TDXFPair& p, std::vector<T>& v, const T& fill = T{});
    // Entry i (from 0) of list v has arrived: true when the list holds it,
    // after growing when the count announced for it allows.
    template <typename T>
    bool Arrive(TAnnounced a, std::vector<T>& v, long long i, const T& fill = T{});
    void SizeMLineElements(const TDXFPair& p, TDXFEntMultiLineField& r);
    bool ArriveMLineVertex(const TDXFPair& p, TDXFEntMultiLineField& r);
    void SetHatchBoundary(const TDXFPair& p, TDXFEntHatchField& r);
    // The pair held a value that is no finite number where one belongs:
    // the entity it shapes is marked to be left out.
    static void MarkNotNumber(int kind, const TDXFPair& p, TDXFEntityInfoField& e);

    int& insertNo_;
    TLayerCounter countLayer_;
    TDXFNamePool names_;  // the layer and line-type names of the records read
    // What the counts announced so far claimed of the section that
    // `claimSection_` names by its end.
    TDXFCountClaim claim_;
    int claimSection_ = -1;
    std::int64_t announced_[kAnnounced] = {};
};

// Dimension-style overrides carried in the extended data of a DIMENSION, a
// TOLERANCE or a LEADER: true when the pair was taken as part of them.
bool SetEntDimStyleOverride(const TDXFPair& p, int& xf, std::vector<TDXFHeaderInfoField>& param);

// Leader annotations. A LEADER names its annotation (an MTEXT, TOLERANCE or
// INSERT) by handle (group 340). The links are resolved once a store has been
// read, so that an annotation written after its LEADER is found as well:
// the annotation takes the LEADER's line type, colour and lineweight where it
// has them "by block", and the LEADER's `rf` becomes false when the
// annotation names another owner. An annotation that is not found leaves
// the LEADER as it is.
//
// The first MTEXT, TOLERANCE or INSERT of the store's draw order with each
// handle; entries moved to the paper-space block are not in it.
class TDXFAnnotationIndex {
public:
    explicit TDXFAnnotationIndex(const TDXFEntityInfoField& e);
    // The draw-order entry of the annotation with this handle, or null.
    const TDXFEntTypeField* Find(TDxfHandle handle) const;

private:
    std::unordered_map<TDxfHandle, TDXFEntTypeField> byHandle_;
};

// Links one LEADER (its group 340 in `ch`) to its annotation in store e.
// False only when the annotation was found and does not name this LEADER as
// its owner.
bool LinkLeaderAnnotation(TDXFEntityInfoField& e, const TDXFAnnotationIndex& index,
                          const TDXFEntLeaderField& leader);
// Links every LEADER of the store in file order and sets `rf` from the result.
void LinkLeaderAnnotations(TDXFEntityInfoField& e);

// The cells of an INSERT's column and row array: 0 when either count is
// below 1; the product never overflows.
std::int64_t InsertCellCount(const TDXFEntInsertField& r);

}  // namespace LoadUnit
