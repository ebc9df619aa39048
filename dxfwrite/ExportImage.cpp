// Measuring and registering the image texts of an export.
#include "dxfwrite/ExportImage.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "common/Files.h"
#include "common/ImageText.h"
#include "dxfwrite/ImageSize.h"
#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

bool MeasureImageText(const std::u16string& s, const std::filesystem::path* workFolder, TJwImageText& img) {
    if (!s.starts_with(u"^@BM") || s.find(u',') == std::u16string::npos) return false;
    std::u16string name;
    double W = 0, R2 = 0, R3 = 0, R4 = 0, R5 = 0, ang = 0;
    int K1 = 0, K2 = 0, K3 = 0;
    GetBmMojiInfo(s, name, W, R2, R3, R4, R5, ang, K1, K2, K3);
    if (name.empty()) return false;
    static constexpr std::u16string_view kTemp = u"%temp%";
    if (name.starts_with(kTemp)) {
        if (!workFolder) return false;
        std::u16string rest = name.substr(kTemp.size());
        while (!rest.empty() && (rest.front() == u'\\' || rest.front() == u'/')) rest.erase(0, 1);
        name = AddPathDelim(PathText(*workFolder)) + rest;
    }
    // The copy and the IMAGE name the file that was measured, also when it
    // was found beside the drawing rather than where the text says.
    const auto found = FindImageFile(name);
    int wpx = 0, hpx = 0;
    if (!found || !ReadImagePixelSize(*found, wpx, hpx)) return false;
    // The height follows from the width by the picture's proportions; a
    // width that is not positive gives no picture.
    if (!(W > 0) || !std::isfinite(W) || !std::isfinite(ang)) return false;
    img.file = PathText(*found);
    img.wpx = wpx;
    img.hpx = hpx;
    img.W = W;
    img.H = W * hpx / wpx;
    img.ang = ang;
    const double a = ang * std::numbers::pi / 180.0;
    img.ux = std::cos(a);
    img.uy = std::sin(a);
    img.vx = std::cos(a + std::numbers::pi / 2);
    img.vy = std::sin(a + std::numbers::pi / 2);
    return std::isfinite(img.H);
}

bool AddImageText(const TJwImageText& img, int target, int sp, int ly, double x, double y, double sc,
                  const std::filesystem::path& FName) {
    TDXFmodel& m = *SaveDXFmodel;
    const double sw = img.W * sc, sh = img.H * sc;
    if (!AllFinite(sw, sh, x, y)) return false;
    m.AddFList(img.file, GetFileDir(PathText(FName)), img.wpx, img.hpx, sw, sh, 0);
    if (target < 0) return m.AddImage(sp, ly, x, y, img.wpx, img.hpx, sw, sh, img.ang, img.file);
    return m.AddBlockImage(target, sp, ly, x, y, img.wpx, img.hpx, sw, sh, img.ang, img.file);
}

}  // namespace SaveUnit
