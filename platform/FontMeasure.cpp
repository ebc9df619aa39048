/*
 * Measures a text by letting fontconfig choose a font file and FreeType read it. The vertical
 * metrics are taken in the font's design units, before any size is set; the advance is then summed
 * glyph by glyph at the requested size, so the two are in different units. Kerning and shaping
 * play no part. A failure before the glyph loop gives nullopt, while a glyph that fails to load is
 * only skipped.
 */
#include "platform/FontMeasure.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <memory>

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* p) const { FcConfigDestroy(p); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct LibraryDeleter {
    void operator()(FT_Library p) const { FT_Done_FreeType(p); }
};
struct FaceDeleter {
    void operator()(FT_Face p) const { FT_Done_Face(p); }
};

struct FontFile {
    std::string path;
    int index = 0;
};

// Resolves a family and style to a file and the face's index in it. fontconfig answers with its
// nearest font, so a family that is not installed usually yields a substitute rather than nullopt.
std::optional<FontFile> MatchFontFile(const std::string& family, bool bold, bool italic)
{
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    if (!config || !pattern) {
        return std::nullopt;
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // FcFontMatch expects a pattern that has gone through both substitutions: the configuration's
    // rules first, then defaults for what is still unset.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternDeleter> match(FcFontMatch(config.get(), pattern.get(), &result));
    if (!match) {
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return std::nullopt;
    }
    FontFile found;
    // Copied, as the string belongs to match, which is destroyed on return.
    found.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index) != FcResultMatch) {
        found.index = 0;
    }
    return found;
}

} // namespace

std::optional<PlatformTextMeasure> MeasureTextInFont(const std::string& family, bool bold, bool italic,
                                                     double pixelsPerEm, std::u32string_view text)
{
    // FreeType takes sizes in 26.6 fixed point; keep well inside its range.
    if (!std::isfinite(pixelsPerEm) || pixelsPerEm <= 0 || pixelsPerEm > 1e5) {
        return std::nullopt;
    }
    std::optional<FontFile> file = MatchFontFile(family, bold, italic);
    if (!file) {
        return std::nullopt;
    }
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        return std::nullopt;
    }
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), file->path.c_str(), file->index, &rawFace) != 0) {
        return std::nullopt;
    }
    // Declared after library so that it is destroyed first: FT_Done_FreeType also frees the
    // library's faces, and a later FT_Done_Face would touch freed memory.
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face(rawFace);
    if (!FT_IS_SCALABLE(face.get()) || face->units_per_EM == 0) {
        return std::nullopt;
    }

    PlatformTextMeasure m;
    // The Windows cell metrics where the font carries them, else the
    // horizontal header's.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF.
    if (os2 != nullptr && os2->version != 0xFFFF && (os2->usWinAscent + os2->usWinDescent) > 0) {
        m.cellAscent = os2->usWinAscent;
        m.cellDescent = os2->usWinDescent;
    } else {
        m.cellAscent = face->ascender;
        // The descender is negative below the baseline; cellDescent counts downwards as positive.
        m.cellDescent = -face->descender;
    }
    m.emHeight = face->units_per_EM;
    m.lineSpacing = face->height > 0 ? face->height : m.cellAscent + m.cellDescent;

    // At 72 dpi a point is one pixel, and width 0 means the same as the height. For example, 12.5
    // pixels become 800 in 26.6 units.
    if (FT_Set_Char_Size(face.get(), 0, static_cast<FT_F26Dot6>(std::lround(pixelsPerEm * 64)), 72, 72) != 0) {
        return std::nullopt;
    }
    for (char32_t c : text) {
        // A character the font lacks gives glyph 0, the missing-glyph shape, whose advance counts
        // too.
        FT_UInt glyph = FT_Get_Char_Index(face.get(), c);
        if (FT_Load_Glyph(face.get(), glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
            continue;
        }
        // The unhinted advance, in 16.16 pixels.
        m.advance += static_cast<double>(face->glyph->linearHoriAdvance) / 65536.0;
    }
    return m;
}
