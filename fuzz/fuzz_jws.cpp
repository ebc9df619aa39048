// libFuzzer target for the symbol (JWS) reader: each input is read whole, as
// a preview of a few objects and as a header alone.  After a successful read
// the symbol is measured, counted and listed by font, takes one more entity
// in a building pass, and is written at its own version and read back, which
// must succeed: whatever a hostile file leaves in the document is walked by
// everything that reads it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz/FuzzInput.h"
#include "jwother/JwsData.h"

namespace {

// Few objects, so that the preview's limit is what most inputs reach.
constexpr int32_t kPreviewObjects = 8;

const std::filesystem::path& InputPath() { return fuzzinput::InputPath("fuzz_jws", ".jws"); }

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
    const std::filesystem::path& in = InputPath();
    if (!fuzzinput::WriteInput(in, data, size)) return 0;
    {
        TJwsData d;
        d.FileHeaderIn(in);
        d.FilePrevIn(in, kPreviewObjects);
    }
    TJwsData d;
    if (!d.FileIn(in)) return 0;

    d.GetMinMaxZahyo();
    Counts(d);
    d.GetFontNames();
    if (!d.AddEntPre()) return 0;
    d.AddEntLine(0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1);
    d.AddEntPost();

    const std::filesystem::path out = std::filesystem::path(in).replace_extension(".out.jws");
    if (!d.FileOut(out, d.Enthd.jwVer)) std::abort();
    TJwsData back;
    if (!back.FileIn(out)) std::abort();
    std::error_code ec;
    std::filesystem::remove(out, ec);
    return 0;
}
