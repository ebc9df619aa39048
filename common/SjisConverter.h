#pragma once

#include <string>
#include <string_view>

// CP932 decoding by glibc's "CP932" converter string by string, with the
// bytes it refuses decoded as Windows does (see SjisBytesToStr).  It is the
// reference the table decoder is built from and checked against; everything
// else decodes through SjisBytesToStr.
std::u16string SjisBytesToStrByConverter(std::string_view b);
