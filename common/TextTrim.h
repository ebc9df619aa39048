#pragma once

#include <string>

// s without the blanks (U+0020) and control characters at both of its ends.
std::u16string TrimBlankCtrl(const std::u16string& s);
