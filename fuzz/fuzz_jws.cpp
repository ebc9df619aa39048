// libFuzzer target for the JWS reader: each input is recognised, read
// whole, previewed with a small object limit and read for its header alone.
// A symbol read whole is then measured, counted and listed by font, takes one
// more entity in a building pass, and must write again at its own version
// and read back whole: whatever a hostile file leaves in the document is
// walked by everything that reads it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/FuzzScratch.h"
#include "jwother/JwsData.h"

namespace {

namespace fs = std::filesystem;
using fuzzscratch::Finding;

// Preview limits from -1 (read as 0) to 10, chosen by the input's length.
constexpr std::size_t kPreviewLimits = 12;

void Counts(const TJwsData& d) {
    std::array<int32_t, 31> n{};
    d.GetElementNum(-1, -1, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], n[10], n[11],
                    n[12], n[13], n[14]);
    d.GetElementCNum(1, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], n[10], n[11],
                     n[12], n[13], n[14], n[15], n[16], n[17], n[18], n[19], n[20], n[21], n[22],
                     n[23], n[24], n[25], n[26], n[27], n[28], n[29], n[30]);
    d.GetElementTNum(13, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], n[10], n[11],
                     n[12], n[13], n[14], n[15], n[16], n[17], n[18], n[19], n[20], n[21], n[22],
                     n[23], n[24], n[25], n[26], n[27], n[28], n[29], n[30]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = fuzzscratch::Folder("fuzz_jws");
    const fs::path in = dir / "in.jws";
    const fs::path out = dir / "out.jws";
    if (!fuzzscratch::WriteBytes(in, data, size)) return 0;

    TJwsData d;
    const bool recognised = d.FileCheck(in);
    const bool read = d.FileIn(in);
    if (read && !recognised) Finding("FileIn read a file that FileCheck refuses");

    TJwsData p;
    const bool previewed = p.FilePrevIn(in, static_cast<int32_t>(size % kPreviewLimits) - 1);
    TJwsData h;
    const bool header = h.FileHeaderIn(in);
    if (read && !(previewed && header)) Finding("a symbol read whole fails its preview or header");
    if (!read) return 0;

    d.GetMinMaxZahyo();
    Counts(d);
    d.GetFontNames();
    if (d.AddEntPre()) {
        d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
        d.AddEntPost();
    }

    const int32_t ver = d.Enthd.jwVer;
    d.SetFileOutOption(d.MojiEncode ? 0x20 : 0);
    if (!d.FileOut(out, ver)) Finding("a symbol read whole does not write at its version");
    TJwsData r;
    if (!r.FileIn(out)) Finding("a written symbol does not read back");
    std::error_code ec;
    fs::remove(out, ec);
    return 0;
}
