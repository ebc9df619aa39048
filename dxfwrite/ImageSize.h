// The pixel size of an image file named by an image text, read from the
// file's header alone, without a graphics toolkit: BMP, PNG, JPEG and GIF.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace SaveUnit {

// The file an image text names: the name itself, else (for a relative name)
// the name in the folder of JwFileName. Only regular files count, so that a
// folder, a FIFO or a device of that name is never opened.
std::optional<std::filesystem::path> FindImageFile(const std::u16string& name);

// Width and height in pixels from the header of a BMP, PNG, JPEG or GIF
// file; false for any other file, a damaged header or a size of 0.
bool ReadImagePixelSize(const std::filesystem::path& file, int& w, int& h);

// The pixel size of the image file the text file names (see FindImageFile);
// 100 x 100 and false when it is missing or cannot be read.
bool GetImageSize(const std::u16string& file, double& w, double& h);

}  // namespace SaveUnit
