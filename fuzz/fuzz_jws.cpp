// libFuzzer target for the JWS reader: each input is recognised, read
// whole, previewed with a small object limit and read for its header alone;
// a symbol read whole must write again at its own version and read back
// whole.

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
    if (read) {
        const int32_t ver = d.Enthd.jwVer;
        d.SetFileOutOption(d.MojiEncode ? 0x20 : 0);
        if (!d.FileOut(out, ver)) Finding("a symbol read whole does not write at its version");
        TJwsData r;
        if (!r.FileIn(out)) Finding("a written symbol does not read back");
        std::error_code ec;
        fs::remove(out, ec);
    }

    TJwsData p;
    const bool previewed = p.FilePrevIn(in, static_cast<int32_t>(size % kPreviewLimits) - 1);
    TJwsData h;
    const bool header = h.FileHeaderIn(in);
    if (read && !(previewed && header)) Finding("a symbol read whole fails its preview or header");
    return 0;
}
