#include "jww/JwwData.h"

namespace {

struct TSheet {
    int32_t no;
    double width;
    double height;
};

// A sheets, the large A multiples and the 10 m, 50 m and 100 m sheets, width
// the longer side.
constexpr TSheet kSheets[] = {
    {0, 1189, 841},       {1, 841, 594},         {2, 594, 420},          {3, 420, 297},
    {4, 297, 210},        {8, 1682, 1189},       {9, 2378, 1682},        {10, 3364, 2378},
    {11, 4756, 3364},     {12, 10000, 7073},     {13, 50000, 35366},     {14, 100000, 70732},
};

}  // namespace

void TJwwData::GetPaperSize(double& px, double& py) const {
    px = kSheets[0].width;
    py = kSheets[0].height;
    for (const TSheet& s : kSheets) {
        if (s.no == Enthd.nZumen) {
            px = s.width;
            py = s.height;
        }
    }
}
