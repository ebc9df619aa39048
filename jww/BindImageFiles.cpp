// The names and paths of bound-image work files.

#include "jww/BindImageFiles.h"

#include <string_view>
#include <system_error>

#include "common/Encoding.h"
#include "common/Files.h"
#include "jww/BindImageName.h"

namespace fs = std::filesystem;

namespace {
constexpr std::u16string_view kGzExt = u".gz";
}  // namespace

bool BindImageNamesOf(const TBindImageType& b, TBindImageNames& n) {
    n.name = b.Fname;
    n.packed = GetFileExtLower(n.name) == kGzExt;
    n.twin = n.packed ? ChangeExt(n.name, u"") : n.name + std::u16string(kGzExt);
    return IsPlainName(n.name) && IsPlainName(n.twin);
}

// Through UTF-8 bytes: the library's own conversion throws on text that is
// not UTF-16, and a plain name holds no separator, so the path stays directly
// inside the folder.
fs::path BindImagePath(const fs::path& folder, const std::u16string& name) {
    return folder / fs::path(StrToUtf8Bytes(name));
}

bool IsRegularImageFile(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() == fs::file_type::regular;
}
