#pragma once

// The standard hatch patterns that CAD programs name in a HATCH without
// writing its pattern lines (ANSI31, AR-CONC, HONEYCOMB ...): their lines as
// AutoCAD stores them for a name, a scale (group 41) and an angle (group 52),
// so that such a hatch is filled as if the file had given them.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dxfread/DxfEntityRecords.h"
#include "dxfread/DxfHeaderRecord.h"

namespace LoadUnit {

namespace stdpattern {

// One pattern line at scale 1 and angle 0 in metric units: angle in
// degrees, base point, offset to the next line in drawing axes, and its
// dashes in kDashes.
struct TLine {
    double an;
    double bx, by;
    double ox, oy;
    std::uint16_t dash, dashN;
};

struct TPattern {
    const char* name;  // upper case
    std::uint16_t line, lineN;
};

extern const double kDashes[];
extern const TLine kLines[];
extern const TPattern kPatterns[];
extern const std::size_t kPatternCount;

}  // namespace stdpattern

// The standard pattern of this name (ASCII letters in any case, blanks at
// its ends passed over); null when none is held.
const stdpattern::TPattern* FindStandardPattern(std::u16string_view name);

// The pattern's lines as a DXF file stores them for a hatch of this scale
// and angle (degrees), in the imperial set (the metric one divided by 25.4)
// when imperial: base points and offsets turned by the angle, everything
// scaled. A scale that is not a finite number above 0 counts as 1, an
// angle that is not finite as 0.
std::vector<TDXFEntHatchPatternField> StandardPatternLines(const stdpattern::TPattern& p, double scale,
                                                           double angleDeg, bool imperial);

// The lines a hatch that gives none is filled with: those of the standard
// pattern it names, at its scale and angle; none for a solid or gradient
// hatch, one that gives its own lines, or a name without a pattern.
std::vector<TDXFEntHatchPatternField> StandardLinesOf(const TDXFEntHatchField& h, bool imperial);

// Gives the hatches of the store that are not drawn in plan their standard
// lines before the store is turned into world coordinates, so that the
// lines are turned with the boundary as the file's own would be. Those in
// plan are given theirs when filled (HatchExplode1): the lines are not held
// once per hatch.
void StandardLinesOutOfPlan(TDXFEntityInfoField& e, bool imperial);

// True when the file's $MEASUREMENT is 0: imperial units, whose standard
// patterns are the imperial set. A file without it is taken as metric.
bool ImperialMeasurement(const std::vector<TDXFHeaderInfoField>& header);

}  // namespace LoadUnit
