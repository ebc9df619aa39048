/*
 * Lists the family names of the installed fonts by asking fontconfig for every font with an empty
 * pattern, which excludes none, and then dropping repeated names through a set of case-folded
 * keys. Each fontconfig object is owned by a smart pointer, so the throws midway release what was
 * already made.
 */
#include "platform/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>
#include <unordered_set>

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* p) const { FcConfigDestroy(p); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* p) const { FcObjectSetDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* p) const { FcFontSetDestroy(p); }
};

std::string AsciiFolded(const std::string& s)
{
    std::string folded = s;
    for (char& c : folded) {
        // Bytes of multi-byte UTF-8 characters lie outside A to Z and pass unchanged, whatever the
        // locale.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

} // namespace

std::vector<std::string> InstalledFontFamilies()
{
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    if (!config) {
        throw std::runtime_error("fontconfig: no configuration");
    }
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!pattern || !objects) {
        throw std::runtime_error("fontconfig: out of memory");
    }
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(config.get(), pattern.get(), objects.get()));
    if (!fonts) {
        throw std::runtime_error("fontconfig: cannot list fonts");
    }

    std::vector<std::string> families;
    std::unordered_set<std::string> seen;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* value = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &value) == FcResultMatch; ++n) {
            // The string belongs to the pattern inside the font set, so it is copied.
            std::string name(reinterpret_cast<const char*>(value));
            // The first spelling met is kept: after "Arial", "ARIAL" folds to the same key "arial"
            // and is dropped.
            if (!name.empty() && seen.insert(AsciiFolded(name)).second) {
                families.push_back(std::move(name));
            }
        }
    }
    return families;
}
