#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_map>

#include "common/Encoding.h"
#include "common/Files.h"
#include "common/Strings.h"
#include "dxfread/DxfModel.h"
#include "platform/StopSignals.h"

namespace LoadUnit {

namespace {

namespace fs = std::filesystem;

// The folder of a local path, "." for a bare name.
fs::path FolderOf(const fs::path& p) {
    const fs::path dir = p.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

// A Windows or Unix path text that names its file from a root or a drive.
bool IsRootedText(const std::u16string& p) {
    if (!p.empty() && (p[0] == u'\\' || p[0] == u'/')) return true;
    return p.size() >= 2 && p[1] == u':' &&
           ((p[0] >= u'A' && p[0] <= u'Z') || (p[0] >= u'a' && p[0] <= u'z'));
}

// The files of the drawing's folder by upper-cased name. Drawings made on
// Windows name their images in whatever case the user typed, while the files
// keep the case they were saved with.
class FolderNames {
public:
    explicit FolderNames(const fs::path& dir) : dir_(dir) {}

    // The file of that name in the folder (an exact match first, then one
    // that differs only in case), or an empty path.
    fs::path Find(const std::u16string& name) {
        if (name.empty() || name == u"." || name == u"..") return {};
        const fs::path exact = dir_ / fs::path(StrToUtf8Bytes(name));
        if (FileExistsB(exact)) return exact;
        Load();
        const auto it = byUpper_.find(UpperStr(name));
        return it == byUpper_.end() ? fs::path() : dir_ / it->second;
    }

private:
    void Load() {
        if (loaded_) return;
        loaded_ = true;
        std::error_code ec;
        fs::directory_iterator it(dir_, ec), end;
        // The smallest name wins among those that differ only in case, so
        // that the choice does not depend on the order the folder lists them.
        for (; !ec && it != end; it.increment(ec)) {
            if (!FileExistsB(it->path())) continue;
            const fs::path name = it->path().filename();
            auto [slot, added] = byUpper_.try_emplace(UpperStr(PathText(name)), name);
            if (!added && name < slot->second) slot->second = name;
        }
    }

    fs::path dir_;
    bool loaded_ = false;
    std::map<std::u16string, fs::path> byUpper_;
};

// Two found images are one file when the file system says so; paths that
// cannot be compared that way compare by their text.
bool SameFile(const std::u16string& a, const std::u16string& b) {
    std::error_code ec;
    const bool same = fs::equivalent(LocalPath(a), LocalPath(b), ec);
    if (!ec) return same;
    return LocalPath(a).lexically_normal() == LocalPath(b).lexically_normal();
}

}  // namespace

// Chooses for every image definition the file to copy (sfnam) and the name of
// its copy beside the output (dfnam). A name from the drawing is a Windows or
// relative path: a relative one is taken from the drawing's folder, and a
// file not found as written is looked for there by its file name, in any
// case. Two different files of one name get different copy names, the later
// one spelled out from its whole path; a name that the output folder already
// holds for other bytes, or that another image took, gets a number. Only the
// first kMaxImageDefsResolved definitions are looked for: the others name no
// file, as a missing one.
void TDXFmodel::SetImageFileName() {
    const fs::path srcDir = FolderOf(srcfile);
    const fs::path dstDir = FolderOf(dstfile);
    FolderNames folder(srcDir);
    auto& defs = ImgDefInfo.ImgDef;
    // The copy names given so far (upper-cased), with the file of each.
    std::map<std::u16string, std::u16string> given;
    // For each file name found (upper-cased), the first definition that found it.
    std::unordered_map<std::u16string, std::size_t> firstOfName;
    const std::size_t resolved = std::min(defs.size(), kMaxImageDefsResolved);
    for (std::size_t i = resolved; i < defs.size(); ++i) {
        defs[i].sfnam.clear();
        defs[i].dfnam.clear();
    }
    for (std::size_t i = 0; i < resolved; ++i) {
        // Told to stop: no image is copied after this anyway.
        if (StopSignalled()) {
            for (std::size_t j = i; j < resolved; ++j) {
                defs[j].sfnam.clear();
                defs[j].dfnam.clear();
            }
            return;
        }
        std::u16string p = UnicodeToStr(defs[i].nam);
        if (p.size() >= 2 && p[0] == u'.' && (p[1] == u'/' || p[1] == u'\\')) p.erase(0, 2);

        std::u16string found;
        if (IsRootedText(p)) {
            if (FileExistsB(LocalPath(p))) found = p;
        } else if (!p.empty()) {
            const fs::path inDir = (srcDir / LocalPath(p)).lexically_normal();
            if (FileExistsB(inDir)) found = PathText(inDir);
        }
        if (found.empty()) {
            const fs::path byName = folder.Find(GetFileNameExt(p));
            if (!byName.empty()) found = PathText(byName.lexically_normal());
        }

        defs[i].sfnam = found;
        defs[i].dfnam.clear();
        if (found.empty()) continue;
        // Against the first earlier definition that found a file of this name.
        const auto [first, isFirst] = firstOfName.try_emplace(UpperStr(GetFileNameExt(found)), i);
        const bool clash = !isFirst && !SameFile(defs[first->second].sfnam, found);
        // A copy name already given to another file is not this one's: the
        // image texts would name one file for two images. Names are
        // compared in any case, as a Windows disk would.
        auto taken = [&](const std::u16string& n) {
            const auto it = given.find(UpperStr(n));
            return it != given.end() && !SameFile(it->second, found);
        };
        defs[i].dfnam = GetCopyFileName(clash, found, dstDir, taken);
        if (!defs[i].dfnam.empty()) given.try_emplace(UpperStr(defs[i].dfnam), found);
    }
}

bool TDXFmodel::GetImageFile(TDxfHandle hd, std::u16string& sf, std::u16string& df, double& x, double& y) const {
    x = 0;
    y = 0;
    for (const auto& d : ImgDefInfo.ImgDef) {
        if (d.hnd != hd) continue;
        sf = d.sfnam;
        df = d.dfnam;
        x = d.sz.x;
        y = d.sz.y;
        return !sf.empty() && !df.empty();
    }
    return false;
}

}  // namespace LoadUnit
