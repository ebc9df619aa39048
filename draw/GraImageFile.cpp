// Finding and loading the picture of an image text. The retry copy lives in a
// folder of its own (mkdtemp, mode 0700), so it can never replace or remove a
// file of the user's that happens to bear the copy's name.
#include "draw/GraImageFile.h"

#include "common/Files.h"
#include "common/RunState.h"
#include "platform/ImageFileCopy.h"

#include <stdlib.h>

#include <array>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

bool IsRegular(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec) && !ec;
}

// A new empty folder only this process knows; empty when none can be made.
std::filesystem::path MakePrivateFolder() {
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::temp_directory_path(ec);
    if (ec || root.empty()) return {};
    std::string pattern = (root / "brevanton-img-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data()) == nullptr) return {};
    return std::filesystem::path(buf.data());
}

}  // namespace

bool GraImageExtOk(const std::u16string& name) {
    static constexpr std::array<std::u16string_view, 7> kExt = {u".bmp", u".png", u".tif", u".tiff",
                                                                u".jpg", u".jpeg", u".gif"};
    const std::u16string ext = GetFileExtLower(name);
    for (std::u16string_view e : kExt) {
        if (ext == e) return true;
    }
    return false;
}

std::optional<std::filesystem::path> GraFindImageFile(const std::u16string& name) {
    if (name.empty()) return std::nullopt;
    const std::filesystem::path p = LocalPath(name);
    if (IsRegular(p)) return p;
    if (!JwFileName.empty() && p.is_relative()) {
        const std::filesystem::path beside = JwFileName.parent_path() / p;
        if (IsRegular(beside)) return beside;
    }
    return std::nullopt;
}

TGraImageLoad::TGraImageLoad(TGraCanvas& canvas, const std::filesystem::path& file) {
    bitmap_ = canvas.LoadBitmap(file);
    if (bitmap_ || !IsRegular(file)) return;
    folder_ = MakePrivateFolder();
    if (folder_.empty()) return;
    const std::filesystem::path copy = folder_ / ("~~" + file.filename().string());
    // Only a picture file is copied, within the bound of one picture.
    TImageCopyBudget budget{kMaxImageFileBytes};
    if (!ImageCopyDone(CopyImageFile(file, copy, budget))) {
        Release();
        return;
    }
    copy_ = copy;
    bitmap_ = canvas.LoadBitmap(copy_);
}

TGraImageLoad::~TGraImageLoad() { Release(); }

void TGraImageLoad::Release() {
    bitmap_.reset();
    std::error_code ec;
    if (!copy_.empty()) std::filesystem::remove(copy_, ec);
    // Removes the folder only when it is empty, as it is once the copy is gone.
    if (!folder_.empty()) std::filesystem::remove(folder_, ec);
    copy_.clear();
    folder_.clear();
}
