// libFuzzer target for the JWK reader: each input is recognised and read by
// the three readers (header, whole, preview with a small record limit). A
// symbol read whole or previewed must write and read back whole; then its
// extents, counts, moving and scaling run, and once more the write, whose
// result, when it succeeds, must read back.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/FuzzScratch.h"
#include "jwother/JwcDefaults.h"
#include "jwother/JwkData.h"

namespace {

namespace fs = std::filesystem;
using fuzzscratch::Finding;

// Preview limits from -1 to 10, chosen by the input's length.
constexpr std::size_t kPreviewLimits = 12;

void Counts(TJwkData& d) {
    int c[5] = {};
    for (const int lay : {-1, 0, 15}) {
        d.GetElementNum(lay, -1, c[0], c[1], c[2], c[3], c[4]);
        d.GetElementNum(lay, 1, c[0], c[1], c[2], c[3], c[4]);
    }
    for (const int v : {1, 6, 11}) {
        d.GetElementCNum(v, c[0], c[1], c[2], c[3], c[4]);
        d.GetElementTNum(v, c[0], c[1], c[2], c[3], c[4]);
    }
}

void WrittenReadsBack(TJwkData& d, const fs::path& out, bool mustWrite) {
    if (!d.FileOut(out)) {
        if (mustWrite) Finding("a symbol read from a file does not write");
        return;
    }
    TJwkData r;
    if (!r.FileIn(out)) Finding("a written symbol does not read back");
    std::error_code ec;
    fs::remove(out, ec);
}

void Exercise(TJwkData& d, const fs::path& out) {
    WrittenReadsBack(d, out, true);
    d.GetMinMaxZahyo();
    Counts(d);
    d.MoveEntALL(12.5, -7.25);
    d.ScaleEntALL(1, 2, 0.5);
    d.ScaleEntALL(0, 0, -3);
    d.GetMinMaxZahyo();
    // Moving and scaling may take a value beyond what the file can hold.
    WrittenReadsBack(d, out, false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    JwcDefaultSet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = fuzzscratch::Folder("fuzz_jwk");
    const fs::path in = dir / "in.jwk";
    const fs::path out = dir / "out.jwk";
    if (!fuzzscratch::WriteBytes(in, data, size)) return 0;

    const bool recognised = TJwkData::FileCheck(in);
    TJwkData h;
    const bool header = h.FileHeaderIn(in);
    TJwkData d;
    const bool read = d.FileIn(in);
    TJwkData p;
    const bool previewed = p.FilePrevIn(in, static_cast<int>(size % kPreviewLimits) - 1);
    if ((header || read || previewed) && !recognised) Finding("a reader took a file that FileCheck refuses");
    if (read && !(header && previewed)) Finding("a symbol read whole fails its header or preview");

    if (read) Exercise(d, out);
    if (previewed) Exercise(p, out);
    return 0;
}
