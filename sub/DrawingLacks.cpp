// What a drawing lacks for what its file holds, noted while it is made:
// INSERTs naming a block the file does not hold, DIMENSIONs that could be
// given no block, references cut to break a cycle of blocks, pattern
// HATCHes with nothing to fill them, entities that lost a piece to a number
// that is not finite, and those the reader left out for a value where a
// number belongs that is none. Only the drawings written count, so that a
// sheet left out later, a layout not converted or a block nothing inserts
// says nothing of what it would have lacked: each loss is counted where a
// written drawing holds it, once however many drawings hold it.

#include "dxfread/DxfEntityReadPair.h"
#include "dxfread/DxfModel.h"
#include "dxfread/DxfStandardPatterns.h"
#include "sub/Form1.h"

using LoadUnit::DXFmodel;

long long TForm1::NonFiniteSoFar() const { return lacks_.nonFinitePieces + DXFmodel->NonFinitePieces; }

void TForm1::NoteNonFinite(const LoadUnit::TDXFEntTypeField& t, long long before)
{
    if (NonFiniteSoFar() != before) lacks_.nonFinite.insert(&t);
}

void TForm1::NoteMissingInsert(const LoadUnit::TDXFEntInsertField& e)
{
    if (!DXFmodel->HoldsBlockNamed(e.nam)) lacks_.missingInserts.insert(&e);
}

void TForm1::NoteUnbuiltDimension(const LoadUnit::TDXFEntDimensionField& e)
{
    if (e.unbuilt == LoadUnit::kDimNoPoints) lacks_.unbuiltDims.insert(&e);
    if (e.unbuilt == LoadUnit::kDimPastBound) lacks_.dimsPastBound.insert(&e);
}

void TForm1::NoteEmptyPatternHatch(const LoadUnit::TDXFEntHatchField& e)
{
    // Without its lines a pattern hatch is filled from its name, where the
    // name is a standard pattern (HatchExplode1).
    if (e.hf == 0 && e.p.empty() && !LoadUnit::FindStandardPattern(e.ps)) lacks_.emptyPatterns.insert(&e);
}

void TForm1::NoteStoreHeld(const LoadUnit::TDXFEntityInfoField& store)
{
    // A block drawn through many uses is looked at once.
    if (store.eNotNumber.empty() || !lacks_.storesHeld.insert(&store).second) return;
    for (const LoadUnit::TDXFNotNumberEntry& n : store.eNotNumber) {
        // One value that is no number says more of the file than one too large.
        if ((n.notNumber & LoadUnit::kNoNumber) != 0)
            lacks_.noNumber.insert(&n);
        else
            lacks_.nonFinite.insert(&n);
    }
}

void TForm1::StartDrawingLacks() { lacks_ = TDrawingLacks{}; }

void TForm1::TakeDrawingLacks()
{
    missingInsertsWritten_.insert(lacks_.missingInserts.begin(), lacks_.missingInserts.end());
    nonFiniteWritten_.insert(lacks_.nonFinite.begin(), lacks_.nonFinite.end());
    noNumberWritten_.insert(lacks_.noNumber.begin(), lacks_.noNumber.end());
    emptyPatternsWritten_.insert(lacks_.emptyPatterns.begin(), lacks_.emptyPatterns.end());
    unbuiltDimsWritten_.insert(lacks_.unbuiltDims.begin(), lacks_.unbuiltDims.end());
    dimsPastBoundWritten_.insert(lacks_.dimsPastBound.begin(), lacks_.dimsPastBound.end());
    cycleCutsWritten_.insert(lacks_.cycleCuts.begin(), lacks_.cycleCuts.end());
    LeftOut.unbuiltDimensions = static_cast<long long>(unbuiltDimsWritten_.size());
    LeftOut.dimensionsPastBound = static_cast<long long>(dimsPastBoundWritten_.size());
    LeftOut.cycleCuts = static_cast<long long>(cycleCutsWritten_.size());
    droppedItemsWritten_ += lacks_.droppedItems;
    LeftOut.missingBlockInserts = static_cast<long long>(missingInsertsWritten_.size());
    LeftOut.nonFiniteEntities = static_cast<long long>(nonFiniteWritten_.size()) + droppedItemsWritten_;
    LeftOut.noNumberEntities = static_cast<long long>(noNumberWritten_.size());
    LeftOut.emptyPatternHatches = static_cast<long long>(emptyPatternsWritten_.size());
    lacks_ = TDrawingLacks{};
}
