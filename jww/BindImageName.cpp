// The one rule for which bound-image names may name a work file.

#include "jww/BindImageName.h"

bool IsPlainName(const std::u16string& n) {
    if (n.empty() || n == u"." || n == u"..") return false;
    for (std::size_t i = 0; i < n.size(); ++i) {
        const char16_t c = n[i];
        if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\' || c == u':') return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= n.size() || n[i + 1] < 0xDC00 || n[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}
