// Writing and reading the text areas of the old files.

#include "jwother/JwcTextArea.h"

#include <cstring>

#include "common/Encoding.h"
#include "common/TextCleaners.h"

std::u16string JwcFileText(const std::u16string& s)
{
    // Control characters go first, so one inside the prefix cannot hide it from the comparison;
    // "^@BM%temp%a.bmp" becomes "^@BMa.bmp".
    std::u16string t = DelCtrlChar(s);
    static constexpr std::u16string_view temp = u"^@BM%temp%";
    if (t.compare(0, temp.size(), temp) == 0) t = u"^@BM" + t.substr(temp.size());
    return t;
}

TJwcTextArea::TJwcTextArea(std::string bytes) : bytes_(std::move(bytes)) {}

bool TJwcTextArea::TextAt(std::int64_t offset, std::u16string& s)
{
    if (offset < 0 || static_cast<std::uint64_t>(offset) >= bytes_.size()) return false;
    const char* begin = bytes_.data() + offset;
    const std::size_t room = bytes_.size() - static_cast<std::size_t>(offset);
    const void* zero = std::memchr(begin, 0, room);
    const std::size_t len = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - begin) : room;
    // The sum runs over all calls and leaves out the 0x00 bytes: in a 10-byte area, a 6-byte text
    // read twice makes 12, so the second call fails with s untouched.
    used_ += len;
    if (used_ > bytes_.size()) return false;
    s = DelCtrlChar(SjisBytesToStr(std::string(begin, len)));
    return true;
}
