#include "sub/Form1.h"

#include "common/Files.h"
#include "common/InstalledFonts.h"
#include "common/Strings.h"

#include <algorithm>
#include <exception>
#include <new>

int TForm1::CheckFontName(const std::u16string& s)
{
    const std::u16string lower = LowerStr(s);
    // AutoCAD's shape fonts are never installed families.
    if (GetFileExtLower(s) == u".shx" || lower == u"txt" || lower == u"bigfont" || lower == u"extfont" ||
        lower == u"extfont2") {
        return -1;
    }
    if (!FontList) {
        std::vector<std::u16string> names;
        try {
            if (!PlatformExtensions) return -1;
            PlatformExtensions->GetSystemFonts(names);
        } catch (const std::bad_alloc&) {
            // Taken as a missing font, the text would be written in another.
            throw;
        } catch (const std::exception&) {
            // No list this time; the next call tries again.
            return -1;
        }
        std::stable_sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
            return UpperStr(a) < UpperStr(b);
        });
        fontIndex_.clear();
        for (std::size_t i = 0; i < names.size(); ++i) fontIndex_.emplace(UpperStr(names[i]), static_cast<int>(i));
        FontList = std::move(names);
    }
    const auto it = fontIndex_.find(UpperStr(s));
    return it == fontIndex_.end() ? -1 : it->second;
}
