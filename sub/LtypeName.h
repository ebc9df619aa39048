#pragma once

// A line type's name as the conversion matches it, logs it and offers it to
// the line-type editor: its "\U+" escapes decoded, as layer names and texts
// are, then upper-cased. Every reader of a line-type name goes through it,
// so a name written escaped in one place and plainly in another still meets.

#include <string>

#include "common/Strings.h"
#include "dxfread/DxfModel.h"

inline std::u16string LtypeName(const std::u16string& raw)
{
    // Every entity's line type comes through here; most names hold no escape.
    if (raw.find(u'\\') == std::u16string::npos) return UpperStr(raw);
    return UpperStr(LoadUnit::TDXFmodel::UnicodeToStr(raw));
}
