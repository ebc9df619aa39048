// Image sizes through Debian's stb_image, whose info call parses headers
// only. The four formats are recognised by their signatures first: stb's
// other readers (TGA among them) accept too much to tell a picture from any
// other file.
#include "dxfwrite/ImageSize.h"

#include <stb/stb_image.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "common/Files.h"
#include "common/RunState.h"

namespace SaveUnit {

namespace {

bool IsRegular(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec) && !ec;
}

struct TFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool KnownSignature(const unsigned char* b, std::size_t n) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 8 && std::memcmp(b, kPng, 8) == 0) return true;
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return true;
    if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0)) return true;
    return n >= 2 && b[0] == 'B' && b[1] == 'M';
}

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
    if (!IsRegular(file)) return false;
    std::unique_ptr<std::FILE, TFileCloser> f(std::fopen(file.c_str(), "rb"));
    if (!f) return false;
    std::array<unsigned char, 8> head{};
    const std::size_t n = std::fread(head.data(), 1, head.size(), f.get());
    if (!KnownSignature(head.data(), n) || std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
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
