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

// True when the file's $MEASUREMENT is 0: imperial units, whose standard
// patterns are the imperial set. A file without it is taken as metric.
bool ImperialMeasurement(const std::vector<TDXFHeaderInfoField>& header);

}  // namespace LoadUnit
