// An image text as the exports of every Jw_cad document kind write it: the
// file it names, measured, with the picture's size and corners, and the
// registration of the file and the IMAGE in the output model.
#pragma once

#include <filesystem>
#include <string>

namespace SaveUnit {

struct TJwImageText {
    std::u16string file;  // the file that was measured
    int wpx = 0, hpx = 0;  // its size in pixels
    double W = 0, H = 0;   // the picture's width and height, drawing units
    double ang = 0;        // its angle in degrees
    // Unit vectors along the bottom edge and up the left edge.
    double ux = 1, uy = 0, vx = 0, vy = 1;

    // The corner at s along the bottom and t up from (px, py), s and t
    // fractions of the width and height.
    double CornerX(double px, double s, double t) const { return px + s * W * ux + t * H * vx; }
    double CornerY(double py, double s, double t) const { return py + s * W * uy + t * H * vy; }
};

// Reads the image text s ("^@BM" name "," numbers). A name beginning with
// "%temp%" lies in workFolder; without a work folder (nullptr) such a text
// gives nothing. False when there is no name, the file cannot be found or
// measured, or the width or angle is not a finite number (a width that is
// not positive included).
bool MeasureImageText(const std::u16string& s, const std::filesystem::path* workFolder, TJwImageText& img);

// Registers the file for copying beside the DXF file FName and adds the
// IMAGE at (x, y) in space sp on layer ly, sized by sc; into block
// definition target when it is not negative. False, with nothing added,
// when a value to write is not finite.
bool AddImageText(const TJwImageText& img, int target, int sp, int ly, double x, double y, double sc,
                  const std::filesystem::path& FName);

}  // namespace SaveUnit
