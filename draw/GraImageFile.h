#pragma once

#include "draw/GraCanvas.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// Where the picture of an image text comes from: the accepted kinds of file,
// the lookup beside the open Jw_cad file, and the load with its retry
// through a private copy.

// ".bmp", ".png", ".tif", ".tiff", ".jpg", ".jpeg" or ".gif" in any case.
bool GraImageExtOk(const std::u16string& name);

// The name itself, else the name in the folder of JwFileName. Only regular
// files count: a folder, a FIFO or a device of that name is no file (a FIFO
// would block the loader).
std::optional<std::filesystem::path> GraFindImageFile(const std::u16string& name);

// A picture loaded for one drawing. When the file cannot be loaded in place,
// it is copied as "~~" + its name into a folder made for that copy alone
// under the system's temporary folder and loaded from there; the copy and
// its folder go when the load is destroyed. Only a picture file is copied
// (CopyImageFile); a copy that cannot be made is
// skipped. Nothing the engine did not create is ever touched. The
// temporary folder is the system's (TMPDIR, else /tmp).
class TGraImageLoad {
public:
    TGraImageLoad(TGraCanvas& canvas, const std::filesystem::path& file);
    ~TGraImageLoad();
    TGraImageLoad(const TGraImageLoad&) = delete;
    TGraImageLoad& operator=(const TGraImageLoad&) = delete;

    // Empty when the picture could not be loaded.
    const TGraBitmap* Bitmap() const { return bitmap_.get(); }
    // The private folder of the retry copy; empty when none was made.
    const std::filesystem::path& CopyFolder() const { return folder_; }

private:
    void Release();

    std::unique_ptr<TGraBitmap> bitmap_;
    std::filesystem::path folder_;
    std::filesystem::path copy_;
};
