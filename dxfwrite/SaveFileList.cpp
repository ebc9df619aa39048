// The image files to copy beside the DXF. Each source is registered once,
// and each copy gets a destination that neither another registered copy nor
// a file of other bytes on disk holds, so no copy ever replaces a file.
#include <charconv>
#include <new>

#include "common/Files.h"
#include "common/Strings.h"
#include "dxfwrite/SaveChecks.h"
#include "dxfwrite/SaveModel.h"

namespace SaveUnit {

int TDXFmodel::GetFList(const std::u16string& srcfile) const {
    const auto it = fsrcIndex_.find(UpperStr(srcfile));
    return it == fsrcIndex_.end() ? -1 : it->second;
}

bool TDXFmodel::AddFList(const std::u16string& srcfile, const std::u16string& dstpath, double pix, double piy,
                         double psx, double psy, int phnd) {
    // The writer divides by the pixel size.
    if (!AllFinite(pix, piy, psx, psy) || !(pix > 0) || !(piy > 0)) return false;
    if (GetFList(srcfile) >= 0) return true;

    const std::u16string ext = GetFileExtLower(srcfile);
    const std::u16string base = ChangeExt(GetFileNameExt(srcfile), u"");
    const std::size_t before = deFList.size();
    try {
        std::u16string dst = dstpath + base + ext;
        // A file beside the DXF that already holds the source's bytes (a
        // copy an earlier export made) is the copy: exporting again copies
        // nothing anew.
        const auto taken = [&](const std::u16string& d) {
            if (fdstIndex_.contains(UpperStr(d))) return true;
            const std::filesystem::path at = LocalPath(d);
            return FileExistsB(at) && !SameFileBytes(LocalPath(srcfile), at);
        };
        for (long long i = 1; taken(dst); ++i) {
            char buf[24];
            const auto r = std::to_chars(buf, buf + sizeof buf, i);
            dst = dstpath + base + u"_" + std::u16string(buf, r.ptr) + ext;
        }
        TDXF_FileNameList f;
        f.src = srcfile;
        f.dst = dst;
        f.ix = pix;
        f.iy = piy;
        f.sx = psx;
        f.sy = psy;
        f.hnd = phnd;
        deFList.push_back(std::move(f));
        fsrcIndex_.try_emplace(UpperStr(srcfile), deFListN() - 1);
        fdstIndex_.insert(UpperStr(dst));
    } catch (const std::bad_alloc&) {
        if (deFList.size() > before) {
            fsrcIndex_.erase(UpperStr(deFList.back().src));
            fdstIndex_.erase(UpperStr(deFList.back().dst));
            deFList.resize(before);
        }
        return false;
    }
    return true;
}

}  // namespace SaveUnit
