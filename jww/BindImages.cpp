// The bound-image list and its work files: emptying the list, unpacking and
// packing the files with gzip, copying and deleting them.
//
// Names come from JWW files, so an entry is used only when both its name and
// its twin are plain names: ".gz" and "..gz" would otherwise unpack onto the
// folder itself or its parent.  Sources must be regular files, not links, so
// nothing outside the work folder is read into it or copied out of it.

#include <filesystem>
#include <string>
#include <system_error>

#include "common/Encoding.h"
#include "common/Files.h"
#include "jww/BindImageName.h"
#include "jww/GzipFile.h"
#include "jww/JwDocCore.h"

namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kGzExt = u".gz";

// An entry's name, its twin and which of the two is the unpacked file.
struct ImageNames {
    bool packed = false;
    std::u16string name;
    std::u16string twin;

    const std::u16string& Unpacked() const { return packed ? twin : name; }
};

// The entry's names, or false when either is not a plain name.
bool NamesOf(const TBindImageType& b, ImageNames& n) {
    n.name = b.Fname;
    n.packed = GetFileExtLower(n.name) == kGzExt;
    n.twin = n.packed ? ChangeExt(n.name, u"") : n.name + std::u16string(kGzExt);
    return IsPlainName(n.name) && IsPlainName(n.twin);
}

// Through UTF-8 bytes: the library's own conversion throws on text that is
// not UTF-16, and a plain name holds no separator, so the path stays directly
// inside the folder.
fs::path InFolder(const fs::path& folder, const std::u16string& name) {
    return folder / fs::path(StrToUtf8Bytes(name));
}

bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() == fs::file_type::regular;
}

}  // namespace

void TJwDocCore::BindImageInit() { ReleaseList(BindImage); }

void TJwDocCore::BindImageExplode(std::uint64_t maxBytes) {
    if (BindImageFolder.empty()) return;
    for (const TBindImageType& b : BindImage) {
        ImageNames n;
        if (!NamesOf(b, n) || !n.packed) continue;
        const fs::path src = InFolder(BindImageFolder, n.name);
        if (IsRegularFile(src)) GzipUnpackFile(src, InFolder(BindImageFolder, n.twin), maxBytes);
    }
}

void TJwDocCore::BindImagePack(std::uint64_t maxBytes) {
    if (BindImageFolder.empty()) return;
    for (TBindImageType& b : BindImage) {
        ImageNames n;
        if (!NamesOf(b, n) || n.packed) continue;
        const fs::path src = InFolder(BindImageFolder, n.name);
        // Renamed only for a stream that was written whole: a ".gz" left
        // from before says nothing about this file.
        if (IsRegularFile(src) && GzipPackFile(src, InFolder(BindImageFolder, n.twin), maxBytes))
            b.Fname = n.twin;
    }
}

void TJwDocCore::BindImageCopy(const std::filesystem::path& dst) {
    if (BindImageFolder.empty() || dst.empty()) return;
    for (const TBindImageType& b : BindImage) {
        ImageNames n;
        if (!NamesOf(b, n)) continue;
        const fs::path src = InFolder(BindImageFolder, n.Unpacked());
        if (IsRegularFile(src)) CopyFileTime(src, InFolder(dst, n.Unpacked()));
    }
}

void TJwDocCore::BindImageDeleteFile() {
    if (BindImageFolder.empty()) return;
    for (const TBindImageType& b : BindImage) {
        ImageNames n;
        if (NamesOf(b, n)) DeleteFileB(InFolder(BindImageFolder, n.name));
    }
}

void TJwDocCore::BindImageDeleteGzFile() {
    if (BindImageFolder.empty()) return;
    for (const TBindImageType& b : BindImage) {
        ImageNames n;
        if (NamesOf(b, n) && n.packed) DeleteFileB(InFolder(BindImageFolder, n.name));
    }
}

void TJwDocCore::BindImageDeleteNonGzFile() {
    if (BindImageFolder.empty()) return;
    for (const TBindImageType& b : BindImage) {
        ImageNames n;
        if (NamesOf(b, n)) DeleteFileB(InFolder(BindImageFolder, n.Unpacked()));
    }
}
