#pragma once

// What of a dimension's text and arrowheads goes outside its extension lines
// when the room between them holds not both, as AutoCAD decides it by
// DIMATFIT for a text at its default place.

namespace LoadUnit {

struct TDimFitNeeds {
    double room = 0;    // between the extension lines
    double text = 0;    // the text's extent along the line, with DIMGAP to each side
    double arrows = 0;  // both arrowheads' lengths
    bool textOnLine = false;  // the text sits between the arrowheads, not above or below them
    int atfit = 3;            // DIMATFIT
    bool forceInside = false;  // DIMTIX
};

struct TDimFit {
    bool textOutside = false;
    bool arrowsOutside = false;
};

// Both stay inside where both fit (a text above or below the line shares
// no room with the arrowheads). Else by DIMATFIT: 0 both go out; 1 the
// arrowheads first, the text too where it fits not alone; 2 the text
// first, the arrowheads too where they fit not alone; 3 (and any other)
// whichever lets the other stay, the text kept before the arrowheads.
// DIMTIX keeps the text inside whatever the room; needs or a room that are
// no number move nothing.
TDimFit DimensionFit(const TDimFitNeeds& n);

}  // namespace LoadUnit
