#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dxfread/DxfEntityRead.h"
#include "dxfread/DxfEntityRecords.h"
#include "dxfread/DxfLineBuffer.h"

namespace LoadUnit {

// The entity half of the BLOCKS and ENTITIES readers: which record of a store
// receives each pair. A group-0 pair naming an entity starts a record and puts
// the reader in that kind's state; the entity's other pairs go to the last
// record of that kind. VERTEX and SEQEND belong to the POLYLINE being read.
class TDXFEntitySectionReader {
public:
    // Reader states besides the kind codes (0-99, and 8 for an open VERTEX,
    // 9 for a POLYLINE closed by SEQEND).
    static constexpr int kIdle = -1;  // no entity open (ENTITIES; the block header in BLOCKS)
    static constexpr int kSkip = -2;  // the current entity is ignored
    // The group that opens an object embedded in an entity, which runs to the
    // entity's end.
    static constexpr int kEmbeddedObject = 101;

    // `offState` is where a failed append or a name that is only counted
    // leaves the reader: kIdle in ENTITIES, kSkip in BLOCKS. insertNo is the
    // model's current INSERT, which a SEQEND after ATTRIB entities ends.
    TDXFEntitySectionReader(TDXFEntityReader& rd, int& insertNo, int offState)
        : rd_(rd), insertNo_(insertNo), offState_(offState) {}

    int state = kIdle;

    // A group-0 pair whose cleaned name is of this kind (EntKindOfName) in
    // store e; rawName is the name as read, for the names only counted.
    void Start(int kind, const std::u16string& rawName, TDXFEntityInfoField& e);
    // A non-zero pair while Reading(). Answers how many of the following
    // pairs are to be passed over (the source objects after a HATCH's group
    // 97, everything after an embedded object's group 101); the section
    // readers stop passing over at the next group-0 pair whatever the count.
    int Set(const TDXFPair& p, TDXFEntityInfoField& e);
    // True in a state whose pairs go to a record.
    bool Reading() const { return state >= 0 && state != ekSeqEnd; }

    // An entity whose name is only counted is counted once it ends, at the
    // next Start or at EndCounted (the end of its block or section), unless
    // its common part marks it as not displayed. While Counting(), the
    // section readers hand it its groups 60 and 100 through SetCounted.
    bool Counting() const { return counting_; }
    void SetCounted(const TDXFPair& p);
    void EndCounted(TDXFEntityInfoField& e);

    // The file ends inside the section: the entity being read lost the rest
    // of its pairs, and a record completed with defaults would be drawn
    // where the file never put it (a LINE to the origin). Its record goes,
    // a counted one is not counted, and true says one went. A group 0 after
    // it (nextStarted: the file's last line, whose value the cut took) ended
    // it, unless it is a POLYLINE, whose vertices go on after group 0.
    bool LeaveOutCut(TDXFEntityInfoField& e, bool nextStarted);

private:
    TDXFEntityReader& rd_;
    int& insertNo_;
    int offState_;
    bool counting_ = false;
    bool countedHidden_ = false;
    bool countedOwnPart_ = false;  // still in the part every entity shares
    std::u16string countedName_;
};

// What a group-0 line names, remembered by the line's bytes: a drawing
// names few kinds of objects, each spelled the same way throughout, so most
// names are known without decoding them.
class TDXFNameCache {
public:
    // Names the BLOCKS reader looks for besides the entity kinds.
    static constexpr int kBlock = -10;
    static constexpr int kEndBlk = -11;

    // The kind of the name (EntKindOfName, or kBlock and kEndBlk); clean()
    // gives the cleaned name when the bytes are new.
    template <typename F>
    int Kind(std::string_view bytes, F clean) {
        for (const auto& [b, k] : seen_) {
            if (b == bytes) return k;
        }
        const std::u16string name = clean();
        const int k = name == u"BLOCK" ? kBlock : name == u"ENDBLK" ? kEndBlk : EntKindOfName(name);
        if (seen_.size() < 64) seen_.emplace_back(std::string(bytes), k);
        return k;
    }

private:
    std::vector<std::pair<std::string, int>> seen_;
};

// Reads the value line of a pair into p.raw and p.clean as the model's
// EntityPair does, reusing their storage: the section readers hand millions
// of pairs to the entity readers, and most values are short ASCII numbers.
void FillPairValue(const TDXFLineBuffer& buffer, int valueLine, TDXFPair& p);

// The section readers give the lines they have read back to the system
// whenever the line number is a multiple of this plus one.
inline constexpr int kReleaseEvery = 0xFFFF;

// A stop signal ends the reading of a file: thrown by the passes over the
// pairs of a section, it unwinds to LoadDXF, which gives no model.
struct TDXFReadStopped {};
// Looks at the stop note when line i is a multiple of 65536 or one more, so
// that a pass stepping over pairs looks once per 32768 pairs whichever
// parity its lines have.
inline constexpr int kStopCheckMask = 0xFFFE;
void StopCheck(int i);

// Cuts the draw order and the kind arrays of a store to their counts.
void ShrinkEntityStore(TDXFEntityInfoField& e);

// True for an entity marked as not displayed (group 60).
bool NotDisplayed(const TDXFEntAttributeField& at);

// Takes the entities marked as not displayed, and the attributes of block
// references so marked, out of the draw order of a store that is read whole.
void DropInvisibleEntities(TDXFEntityInfoField& e);
// Takes the entities with a value that is no finite number where a number
// belongs out of the draw order the same way (after the invisible ones,
// which are not missed) into eNotNumber; answers how many, their
// attributes not counted.
long long DropNotNumberEntities(TDXFEntityInfoField& e);

// The kind codes that have an array of their own, in draw-order code order.
inline constexpr int kEntKinds[] = {ekLine,  ekPoint,      ekCircle,   ekArc,     ekEllipse, ekXLine,
                                    ekRay,   ekPLine,      ekLwPolyLine, ekSpline, ekMLine,   ekTrace,
                                    ekSolid, ek3DFace,     ek3DSolid,  ekBody,    ekHatch,   ekRegion,
                                    ekImage, ekText,       ekMText,    ekAttDef,  ekAttrib,  ekDimension,
                                    ekTolerance, ekLeader, ekViewPort, ekInsert};

// Calls f with the member pointer of that kind's array in a store, so that
// one call can reach the same array of several stores; false for a code that
// is no kind.
template <typename F>
bool VisitKind(int kind, F&& f) {
    using E = TDXFEntityInfoField;
    switch (kind) {
        case ekLine: f(&E::eLine); break;
        case ekPoint: f(&E::ePoint); break;
        case ekCircle: f(&E::eCirc); break;
        case ekArc: f(&E::eArc); break;
        case ekEllipse: f(&E::eElli); break;
        case ekXLine: f(&E::eXLine); break;
        case ekRay: f(&E::eRay); break;
        case ekPLine: f(&E::ePLine); break;
        case ekLwPolyLine: f(&E::eLPoly); break;
        case ekSpline: f(&E::eSLine); break;
        case ekMLine: f(&E::eMLine); break;
        case ekTrace: f(&E::eTrace); break;
        case ekSolid: f(&E::eSolid); break;
        case ek3DFace: f(&E::e3Face); break;
        case ek3DSolid: f(&E::e3Sld); break;
        case ekBody: f(&E::e3Body); break;
        case ekHatch: f(&E::eHatch); break;
        case ekRegion: f(&E::eRegon); break;
        case ekImage: f(&E::eImage); break;
        case ekText: f(&E::eDText); break;
        case ekMText: f(&E::eMText); break;
        case ekAttDef: f(&E::eAtdef); break;
        case ekAttrib: f(&E::eAText); break;
        case ekDimension: f(&E::eDim); break;
        case ekTolerance: f(&E::eTole); break;
        case ekLeader: f(&E::eLead); break;
        case ekViewPort: f(&E::eView); break;
        case ekInsert: f(&E::eInst); break;
        default: return false;
    }
    return true;
}

}  // namespace LoadUnit
