// Image sizes through Debian's stb_image, whose info call parses headers
// only. The four formats are recognised by their signatures first
// (TImageSourceFile): stb's other readers (TGA among them) accept too much to
// tell a picture from any other file.
#include "dxfwrite/ImageSize.h"

#include <stb/stb_image.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <system_error>

#include "common/Files.h"
#include "common/RunState.h"
#include "platform/ImageSourceFile.h"

namespace SaveUnit {

namespace {

bool IsRegular(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec) && !ec;
}

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::optional<std::filesystem::path> FindImageFile(const std::u16string& name) {
    if (name.empty()) return std::nullopt;
    const std::filesystem::path p = LocalPath(name);
    if (IsRegular(p)) return p;
    if (!JwFileName.empty() && p.is_relative()) {
        const std::filesystem::path beside = JwFileName.parent_path() / p;
        if (IsRegular(beside)) return beside;
    }
    return std::nullopt;
}

bool ReadImagePixelSize(const std::filesystem::path& file, int& w, int& h) {
    w = 0;
    h = 0;
    // Judged on the opened file: a regular picture file within the bound.
    TImageSourceFile src;
    if (!src.Open(file) || src.Kind() == TImageKind::Tiff) return false;
    const int fd = ::dup(src.Fd());
    if (fd < 0) return false;
    std::unique_ptr<std::FILE, TFileCloser> f(::fdopen(fd, "rb"));
    if (!f) {
        ::close(fd);
        return false;
    }
    int x = 0, y = 0, comp = 0;
    if (stbi_info_from_file(f.get(), &x, &y, &comp) == 0 || x <= 0 || y <= 0) return false;
    w = x;
    h = y;
    return true;
}

bool GetImageSize(const std::u16string& file, double& w, double& h) {
    w = 100;
    h = 100;
    const auto found = FindImageFile(file);
    int pw = 0, ph = 0;
    if (!found || !ReadImagePixelSize(*found, pw, ph)) return false;
    w = pw;
    h = ph;
    return true;
}

}  // namespace SaveUnit
