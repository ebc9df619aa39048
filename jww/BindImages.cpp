// The bound-image list and its work files: emptying the list, unpacking and
// packing the files with gzip, copying and deleting them.
//
// Every entry is looked at through BindImageNamesOf, so that no name from a
// file selects a file outside the work folder.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/Files.h"
#include "jww/BindImageFiles.h"
#include "jww/GzipFile.h"
#include "jww/JwDocCore.h"

namespace fs = std::filesystem;

void TJwDocCore::BindImageInit() { ReleaseList(BindImage); }

void TJwDocCore::BindImageExplode(std::uint64_t maxBytes, std::uint64_t totalBytes) {
    if (BindImageFolder.empty()) return;
    std::uint64_t left = totalBytes;
    for (const TBindImageType& b : BindImage) {
        TBindImageNames n;
        if (!BindImageNamesOf(b, n) || !n.packed) continue;
        const fs::path src = BindImagePath(BindImageFolder, n.name);
        const fs::path twin = BindImagePath(BindImageFolder, n.twin);
        if (!IsRegularImageFile(src) || !GzipUnpackFile(src, twin, std::min(maxBytes, left))) continue;
        std::error_code ec;
        const std::uint64_t size = fs::file_size(twin, ec);
        left -= ec ? left : std::min(size, left);
    }
}

void TJwDocCore::BindImagePack(std::uint64_t maxBytes) {
    if (BindImageFolder.empty()) return;
    for (TBindImageType& b : BindImage) {
        TBindImageNames n;
        if (!BindImageNamesOf(b, n) || n.packed) continue;
        const fs::path src = BindImagePath(BindImageFolder, n.name);
        // Renamed only for a stream that was written whole: a ".gz" left
        // from before says nothing about this file.
        if (IsRegularImageFile(src) && GzipPackFile(src, BindImagePath(BindImageFolder, n.twin), maxBytes))
            b.Fname = n.twin;
    }
}

void TJwDocCore::BindImageCopy(const std::filesystem::path& dst) {
    if (BindImageFolder.empty() || dst.empty()) return;
    for (const TBindImageType& b : BindImage) {
        TBindImageNames n;
        if (!BindImageNamesOf(b, n)) continue;
        const fs::path src = BindImagePath(BindImageFolder, n.Unpacked());
        if (IsRegularImageFile(src)) CopyFileTime(src, BindImagePath(dst, n.Unpacked()));
    }
}

void TJwDocCore::BindImageDeleteFile() {
    if (BindImageFolder.empty()) return;
    for (const TBindImageType& b : BindImage) {
        TBindImageNames n;
        if (BindImageNamesOf(b, n)) DeleteFileB(BindImagePath(BindImageFolder, n.name));
    }
}

void TJwDocCore::BindImageDeleteGzFile() {
    if (BindImageFolder.empty()) return;
    for (const TBindImageType& b : BindImage) {
        TBindImageNames n;
        if (BindImageNamesOf(b, n) && n.packed) DeleteFileB(BindImagePath(BindImageFolder, n.name));
    }
}

void TJwDocCore::BindImageDeleteNonGzFile() {
    if (BindImageFolder.empty()) return;
    for (const TBindImageType& b : BindImage) {
        TBindImageNames n;
        if (BindImageNamesOf(b, n)) DeleteFileB(BindImagePath(BindImageFolder, n.Unpacked()));
    }
}
