// libFuzzer target for the JWC drawing's readers: each input goes through
// the header, preview and whole readers; a drawing that reads is measured,
// counted, moved, scaled, written and read back, and what this writer wrote
// must read again.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/FuzzScratch.h"
#include "jwother/JwcData.h"

namespace {

// Where written drawings go.
const std::filesystem::path& OutputPath() {
    static const std::filesystem::path p = fuzzscratch::Folder("fuzz_jwc") / "out.jwc";
    return p;
}

void Exercise(TJwcData& d) {
    d.GetMinMaxZahyo();
    int n1 = 0, n2 = 0, n3 = 0, n4 = 0, n5 = 0;
    d.GetElementNum(-1, 3, n1, n2, n3, n4, n5);
    d.GetElementCNum(1, n1, n2, n3, n4, n5);
    d.GetElementTNum(1, n1, n2, n3, n4, n5);
    double px = 0, py = 0;
    d.GetPaperSize(px, py);
    d.MoveEntALL(1.5, -2.5);
    d.ScaleEntALL(1, 1, 0.5);
    d.AddEntPre();
    d.AddEntVten(1, 1, 2, 2);
    d.AddEntLine(0, 0, 1, 1, 0, 0, 0, 1, 1);
    d.AddEntPost();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TJwcData d;
    d.FileHeaderInBuffer(bytes);
    if (d.FilePrevInBuffer(bytes, size > 0 ? data[0] % 16 : 0)) Exercise(d);
    if (!d.FileInBuffer(bytes)) return 0;
    Exercise(d);
    if (!d.FileOut(OutputPath())) return 0;
    TJwcData again;
    if (!again.FileIn(OutputPath())) __builtin_trap();
    return 0;
}
