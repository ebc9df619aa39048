// Fingerprints of exported DXF files, for checking that a change to the file
// writer leaves every byte as it was: the benchmark drawing (small) through
// the whole JWW export and the mixed output model of the writer tests, each
// in R12, R2000 and R2007 under every space mode. Prints one line per file
// (size and FNV-1a hash) and a last line combining them; run it before and
// after a change and compare.
//
//   bench_export_hash [entities=20000] [folder to keep the files in]

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// First: its helpers must not see the drawing's own ListCount.
#include "dxfwrite/tests/SaveMixedModel.h"

#include "bench/BenchExportDrawing.h"
#include "common/Files.h"
#include "common/RunState.h"
#include "dxfwrite/JwwExport.h"
#include "jww/JwwData.h"

namespace {

namespace fs = std::filesystem;

std::uint64_t Fnv1a(const std::vector<char>& bytes, std::uint64_t h = 14695981039346656037ull) {
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

bool Report(const fs::path& file, std::uint64_t& all) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) return false;
    const std::uint64_t h = Fnv1a(bytes);
    all = (all ^ h) * 1099511628211ull;
    std::printf("%-24s %10zu %016llx\n", file.filename().c_str(), bytes.size(), static_cast<unsigned long long>(h));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long entities = 20000;
    if (argc > 1) std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), entities);
    const bool keep = argc > 2;
    const fs::path dir =
        keep ? fs::path(argv[2]) : fs::temp_directory_path() / ("bench-export-hash-" + std::to_string(getpid()));
    fs::create_directories(dir);

    ResetRunState();
    SetStartupDrawingValues();
    CreateGraAtt();
    PaperWidth = 420;
    PaperHeight = 297;
    ZahyoMinX = -600, ZahyoMinY = -400, ZahyoMaxX = 600, ZahyoMaxY = 1000;

    std::uint64_t all = 14695981039346656037ull;
    bool ok = true;
    TJwwData d;
    bench::Build(d, std::max(entities, 100L));
    // A source that does not exist: the header's file dates stay fixed.
    JwFileName = dir / "none.jww";
    for (int ver = 0; ver <= 2; ++ver)
        for (int mode = 0; mode <= 2; ++mode) {
            DxfSpaceMode = mode;
            DxfPolyJoin = mode == 1;
            const fs::path out = dir / ("drawing-v" + std::to_string(ver) + "-m" + std::to_string(mode) + ".dxf");
            ok = FileOutDXF(d, out, ver) && Report(out, all) && ok;
        }
    for (int ver = 0; ver <= 2; ++ver)
        for (int spa = 0; spa <= 2; ++spa) {
            SaveTest::BuildMixedModel(ver, spa, PathText(dir) + u"/");
            const fs::path out = dir / ("mixed-v" + std::to_string(ver) + "-s" + std::to_string(spa) + ".dxf");
            ok = SaveUnit::SaveDXFmodel->SaveDXF(dir / "none.jww", out) && Report(out, all) && ok;
        }
    std::printf("all %016llx%s\n", static_cast<unsigned long long>(all), ok ? "" : " (an export failed)");
    if (!keep) fs::remove_all(dir);
    return ok ? 0 : 1;
}
