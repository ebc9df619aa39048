// libFuzzer target for the JWW reader: each input is recognised and read as
// the drawing subsystem opens a file, its bound images unpacked, its fonts
// and elements counted; a drawing read whole must write again at its own
// version and read back whole. Whatever the input, the reader may write only
// inside the work folder it was given.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <system_error>

#include "fuzz/FuzzScratch.h"
#include "jww/BindImageFiles.h"
#include "jww/JwwData.h"

namespace {

namespace fs = std::filesystem;
using fuzzscratch::Finding;

// An unpacked image may not exceed this: the inputs are small, and a gzip
// stream that would fill the limit exercises the bound all the same.
constexpr std::uint64_t kFuzzImageMaxBytes = 1u << 20;

// The oldest version the writer puts out; older drawings are written at the
// conversion's version.
constexpr int32_t kOldestWritten = 222;
constexpr int32_t kOlderWrittenAs = 600;

void Counts(const TJwwData& d) {
    int32_t c[31] = {};
    for (const int32_t lay : {-1, 0, 15}) {
        d.GetElementNum(lay, -1, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11],
                        c[12], c[13], c[14]);
        d.GetElementNum(lay, 3, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11],
                        c[12], c[13], c[14]);
    }
    for (const int32_t v : {0, 1, 10, 101}) {
        d.GetElementCNum(v, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12],
                         c[13], c[14], c[15], c[16], c[17], c[18], c[19], c[20], c[21], c[22], c[23], c[24],
                         c[25], c[26], c[27], c[28], c[29], c[30]);
        d.GetElementTNum(v, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11], c[12],
                         c[13], c[14], c[15], c[16], c[17], c[18], c[19], c[20], c[21], c[22], c[23], c[24],
                         c[25], c[26], c[27], c[28], c[29], c[30]);
    }
}

// True when the work folder holds only the files of d's image entries and
// their twins: a temporary left behind is a half-written file.
bool WorkHoldsOnlyImages(const TJwwData& d, const fs::path& work) {
    std::set<fs::path> named;
    for (const TBindImageType& b : d.BindImage) {
        TBindImageNames n;
        if (!BindImageNamesOf(b, n)) continue;
        named.insert(BindImagePath(work, n.name));
        named.insert(BindImagePath(work, n.twin));
    }
    std::error_code ec;
    for (fs::directory_iterator it(work, ec), end; !ec && it != end; it.increment(ec))
        if (named.count(it->path()) == 0) return false;
    return !ec;
}

// Reads path into d with its images going into work, as the drawing
// subsystem does.
bool ReadInto(TJwwData& d, const fs::path& path, const fs::path& work) {
    d.BindImageFolder = work;
    d.BindImageExp = d.BindImageExr = true;
    return d.FileIn(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = fuzzscratch::Folder("fuzz_jww");
    const fs::path in = dir / "in.jww";
    // Two levels down, so that a name climbing one or two folders is seen.
    const fs::path up = dir / "up";
    const fs::path work = up / "work";
    const fs::path out = dir / "out.jww";
    const fs::path back = dir / "back";
    if (!fuzzscratch::WriteBytes(in, data, size) || !fuzzscratch::FreshFolder(up) ||
        !fuzzscratch::FreshFolder(work))
        return 0;

    TJwwData d;
    const bool recognised = d.FileCheck(in);
    const bool read = ReadInto(d, in, work);
    if (read && !recognised) Finding("FileIn read a file that FileCheck refuses");
    d.BindImageExplode(kFuzzImageMaxBytes);
    if (!WorkHoldsOnlyImages(d, work)) Finding("the work folder holds a file no image names");
    d.GetFontNames();
    Counts(d);

    if (read) {
        const int32_t ver = d.Enthd.jwVer < kOldestWritten ? kOlderWrittenAs : d.Enthd.jwVer;
        d.SetFileOutOption(d.MojiEncode ? 0x20 : 0);
        if (!d.FileOut(out, ver)) Finding("a drawing read whole does not write at its version");
        if (!fuzzscratch::FreshFolder(back)) return 0;
        TJwwData r;
        if (!ReadInto(r, out, back)) Finding("a written drawing does not read back");
        if (r.Enthd.jwVer != ver) Finding("a written drawing reads back at another version");
        if (!WorkHoldsOnlyImages(r, back)) Finding("the work folder holds a file no image names");
    }
    if (!fuzzscratch::HoldsOnly(dir, {"in.jww", "up", "out.jww", "back"}) || !fuzzscratch::HoldsOnly(up, {"work"}))
        Finding("the reader wrote beside its work folder");

    std::error_code ec;
    fs::remove(out, ec);
    fs::remove_all(back, ec);
    fs::remove_all(up, ec);
    return 0;
}
