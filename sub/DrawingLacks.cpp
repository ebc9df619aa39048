// What a drawing lacks for what its file holds, noted while it is made:
// INSERTs naming a block the file does not hold, DIMENSIONs that could be
// given no block, references cut to break a cycle of blocks, and entities
// that lost a piece to a number that is not finite. Only the drawings written count, so
// that a sheet left out later says nothing of what it would have lacked.

#include "dxfread/DxfModel.h"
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

void TForm1::StartDrawingLacks() { lacks_ = TDrawingLacks{}; }

void TForm1::TakeDrawingLacks()
{
    missingInsertsWritten_.insert(lacks_.missingInserts.begin(), lacks_.missingInserts.end());
    nonFiniteWritten_.insert(lacks_.nonFinite.begin(), lacks_.nonFinite.end());
    unbuiltDimsWritten_.insert(lacks_.unbuiltDims.begin(), lacks_.unbuiltDims.end());
    dimsPastBoundWritten_.insert(lacks_.dimsPastBound.begin(), lacks_.dimsPastBound.end());
    cycleCutsWritten_.insert(lacks_.cycleCuts.begin(), lacks_.cycleCuts.end());
    LeftOut.unbuiltDimensions = static_cast<long long>(unbuiltDimsWritten_.size());
    LeftOut.dimensionsPastBound = static_cast<long long>(dimsPastBoundWritten_.size());
    LeftOut.cycleCuts = static_cast<long long>(cycleCutsWritten_.size());
    droppedItemsWritten_ += lacks_.droppedItems;
    LeftOut.missingBlockInserts = static_cast<long long>(missingInsertsWritten_.size());
    LeftOut.nonFiniteEntities =
        static_cast<long long>(nonFiniteWritten_.size()) + droppedItemsWritten_ + LeftOut.nonFiniteEntitiesRead;
    lacks_ = TDrawingLacks{};
}
