#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a text measures in an installed font: the face's vertical metrics in
// its design units, and the advance of the text in pixels.
struct PlatformTextMeasure {
    double cellAscent = 0;
    double cellDescent = 0;
    double emHeight = 0;
    double lineSpacing = 0;
    double advance = 0;
};

// Measures text on one line, unwrapped, in the installed font that best
// matches family, weight and slant, at pixelsPerEm pixels to the em.
// nullopt when no scalable font can be opened or pixelsPerEm is unusable.
std::optional<PlatformTextMeasure> MeasureTextInFont(const std::string& family, bool bold, bool italic,
                                                     double pixelsPerEm, std::u32string_view text);
