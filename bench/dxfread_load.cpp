// Times LoadDXF on a generated drawing of LINE, CIRCLE, TEXT and LWPOLYLINE
// entities, in blocks, model space and paper space, with its tables and
// objects, and reports the read rate and the peak memory.
//
//   bench_dxfread_load [megabytes=100] [runs=3] [file]
//
// The drawing is written to `file` (default: a file in the temporary folder,
// removed afterwards) and then read `runs` times, each into a fresh model.
// The first run also pays for the process's first touch of that much memory.

#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <unistd.h>

#include "dxfread/DxfModel.h"

#include "bench/BenchDxfWriter.h"

namespace {

using bench::Random;
using bench::Writer;
using bench::PeakKiB;

// Used for both the LAYER table and the entities. A change in its length also has to reach the
// count 5 in group 70 of the table and the n % 5 in Entity.
const char* const kLayers[] = {"0", "WALLS", "DOORS", "TEXT", "DIMENSIONS"};

// Entity n of the drawing, owned by the block record `owner`; a paper-space
// entity carries group 67.
void Entity(Writer& w, Random& r, int n, unsigned long& handle, unsigned long owner, bool paper) {
    // The order must match the cases of the switch below, which picks the geometry by the same n %
    // 4. With five layers the mix repeats after 20 entities.
    static const char* const kNames[] = {"LINE", "CIRCLE", "TEXT", "LWPOLYLINE"};
    w.Pair(0, kNames[n % 4]);
    w.Hex(5, handle++);
    w.Hex(330, owner);
    w.Pair(100, "AcDbEntity");
    if (paper) w.Int(67, 1);
    w.Pair(8, kLayers[n % 5]);
    switch (n % 4) {
        case 0:
            w.Pair(100, "AcDbLine");
            w.Real(10, r.Next(0, 10000));
            w.Real(20, r.Next(0, 10000));
            w.Real(30, 0);
            w.Real(11, r.Next(0, 10000));
            w.Real(21, r.Next(0, 10000));
            w.Real(31, 0);
            break;
        case 1:
            w.Pair(100, "AcDbCircle");
            w.Real(10, r.Next(0, 10000));
            w.Real(20, r.Next(0, 10000));
            w.Real(30, 0);
            w.Real(40, r.Next(1, 500));
            break;
        case 2:
            w.Pair(100, "AcDbText");
            w.Real(10, r.Next(0, 10000));
            w.Real(20, r.Next(0, 10000));
            w.Real(30, 0);
            w.Real(40, 2.5);
            w.Pair(1, "Room 101 - north wall");
            w.Pair(7, "STANDARD");
            // TEXT carries its subclass marker twice in the format, the second one opening the
            // part for vertical alignment, which stays empty here.
            w.Pair(100, "AcDbText");
            break;
        default:
            w.Pair(100, "AcDbPolyline");
            // The vertex count, which must match the loop of four points.
            w.Int(90, 4);
            w.Int(70, 1);
            for (int k = 0; k < 4; ++k) {
                w.Real(10, r.Next(0, 10000));
                w.Real(20, r.Next(0, 10000));
            }
            break;
    }
}

// A drawing of about `bytes` bytes with every section that LoadDXF reads: a
// tenth of it in blocks of 50 entities, the rest in ENTITIES, of which one
// entity in twenty is in paper space, and the layouts, a multiline style and
// an image definition in OBJECTS.
void Generate(const std::filesystem::path& p, std::uint64_t bytes) {
    constexpr unsigned long kModel = 0x1F;  // block records of model and paper space
    constexpr unsigned long kPaper = 0x1B;
    Writer w(p);
    w.Pair(0, "SECTION");
    w.Pair(2, "HEADER");
    w.Pair(9, "$ACADVER");
    w.Pair(1, "AC1015");
    w.Pair(0, "ENDSEC");
    w.Pair(0, "SECTION");
    w.Pair(2, "TABLES");
    w.Pair(0, "TABLE");
    w.Pair(2, "LAYER");
    w.Hex(5, 2);
    w.Pair(100, "AcDbSymbolTable");
    w.Int(70, 5);
    // Counts up from 0x100, above the fixed handles of this function, the highest of which is
    // 0x22, so the two groups cannot meet.
    unsigned long handle = 0x100;
    for (const char* l : kLayers) {
        w.Pair(0, "LAYER");
        w.Hex(5, handle++);
        w.Pair(100, "AcDbSymbolTableRecord");
        w.Pair(100, "AcDbLayerTableRecord");
        w.Pair(2, l);
        w.Int(70, 0);
        w.Int(62, 7);
        w.Pair(6, "CONTINUOUS");
    }
    w.Pair(0, "ENDTAB");
    w.Pair(0, "TABLE");
    w.Pair(2, "BLOCK_RECORD");
    w.Hex(5, 1);
    w.Pair(0, "BLOCK_RECORD");
    w.Hex(5, kModel);
    w.Pair(2, "*Model_Space");
    // Group 340 names the LAYOUT object that OBJECTS writes with this handle, and that object
    // points back to the record through its own group 330. Both directions have to be changed
    // together.
    w.Hex(340, 0x22);
    w.Pair(0, "BLOCK_RECORD");
    w.Hex(5, kPaper);
    w.Pair(2, "*Paper_Space");
    w.Hex(340, 0x1E);
    w.Pair(0, "ENDTAB");
    w.Pair(0, "ENDSEC");

    Random r;
    // Runs on through blocks and ENTITIES, so a block does not restart the mix: the first begins
    // with a LINE, the second at n = 50 with a TEXT, as 50 % 4 = 2.
    int n = 0;
    w.Pair(0, "SECTION");
    w.Pair(2, "BLOCKS");
    // The header and tables count towards the tenth as well. The test comes before a block is
    // begun, so the last block is complete and the share ends slightly above a tenth.
    for (int b = 0; w.Written() < bytes / 10; ++b) {
        // Set aside as the owner that BLOCK, its 50 entities and ENDBLK share in group 330.
        const unsigned long record = handle++;
        w.Pair(0, "BLOCK");
        w.Hex(5, handle++);
        w.Hex(330, record);
        w.Pair(100, "AcDbEntity");
        w.Pair(8, "0");
        w.Pair(100, "AcDbBlockBegin");
        w.Pair(2, "PART" + std::to_string(b));
        w.Int(70, 0);
        w.Real(10, 0);
        w.Real(20, 0);
        w.Real(30, 0);
        w.Pair(3, "PART" + std::to_string(b));
        for (int k = 0; k < 50; ++k) Entity(w, r, n++, handle, record, false);
        w.Pair(0, "ENDBLK");
        w.Hex(5, handle++);
        w.Hex(330, record);
        w.Pair(100, "AcDbEntity");
        w.Pair(8, "0");
        w.Pair(100, "AcDbBlockEnd");
    }
    w.Pair(0, "ENDSEC");

    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    for (int k = 0; w.Written() < bytes; ++k) {
        // True for k = 19, 39, 59 and so on. As 20 is a multiple of both 4 and 5, the paper-space
        // entities of one drawing have the same kind and layer: polylines after an even number of
        // blocks, circles after an odd one.
        const bool paper = k % 20 == 19;
        Entity(w, r, n++, handle, paper ? kPaper : kModel, paper);
    }
    w.Pair(0, "ENDSEC");

    w.Pair(0, "SECTION");
    w.Pair(2, "OBJECTS");
    const std::pair<unsigned long, const char*> layouts[] = {{0x22, "Model"}, {0x1E, "Layout1"}};
    for (const auto& [h, name] : layouts) {
        w.Pair(0, "LAYOUT");
        w.Hex(5, h);
        w.Hex(330, 0x1A);
        w.Pair(100, "AcDbPlotSettings");
        w.Real(44, 420);
        w.Real(45, 297);
        w.Pair(100, "AcDbLayout");
        w.Pair(1, name);
        // Points back to the block record whose group 340 names this layout: 0x22 belongs to model
        // space, 0x1E to paper space.
        w.Hex(330, h == 0x22 ? kModel : kPaper);
    }
    w.Pair(0, "MLINESTYLE");
    w.Hex(5, handle++);
    w.Pair(100, "AcDbMlineStyle");
    w.Pair(2, "STANDARD");
    // Two elements follow, each opened by its offset in group 49, then colour and linetype. Colour
    // 256 means BYLAYER.
    w.Int(71, 2);
    w.Real(49, 0.5);
    w.Int(62, 256);
    w.Pair(6, "BYLAYER");
    w.Real(49, -0.5);
    w.Int(62, 256);
    w.Pair(6, "BYLAYER");
    w.Pair(0, "IMAGEDEF");
    w.Hex(5, handle++);
    w.Pair(100, "AcDbRasterImageDef");
    w.Pair(1, "C:\\images\\site plan.png");
    w.Real(10, 640);
    w.Real(20, 480);
    w.Pair(0, "ENDSEC");
    w.Pair(0, "EOF");
    // Flushed before the check, so that an error in writing the last buffered part is noticed too.
    // Going on with a short file would give rates for a drawing that is not the one asked for.
    w.Flush();
    if (!w.Good()) {
        std::cerr << "cannot write " << p << "\n";
        std::exit(1);
    }
}

// Resident memory of the process right now, in KiB, unlike the peak, which cannot fall. Gives 0
// where /proc is not available. The 6 skips "VmRSS:", and strtol passes over the blanks after it.
long ResidentKiB() {
    std::ifstream s("/proc/self/status");
    for (std::string line; std::getline(s, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 100.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    // A file named by the caller stays on disk for further use; the temporary one is removed after
    // the last run.
    const bool keep = argc > 3;
    const std::filesystem::path file =
        keep ? std::filesystem::path(argv[3])
             : std::filesystem::temp_directory_path() / ("bench_dxfread_" + std::to_string(::getpid()) + ".dxf");
    if (megabytes <= 0 || runs < 1) {
        std::cerr << "usage: bench_dxfread_load [megabytes] [runs] [file]\n";
        return 2;
    }

    Generate(file, static_cast<std::uint64_t>(megabytes * 1e6));
    const double size = static_cast<double>(std::filesystem::file_size(file));
    const double mb = size / 1e6;
    std::cout << "file           " << mb << " MB\n";

    // Taken after Generate, so that memory still held from writing the drawing is counted as the
    // starting level and not as the reader's.
    const long before = ResidentKiB();
    bool ok = true;
    for (int run = 1; run <= runs; ++run) {
        LoadUnit::TDXFmodel m;
        const auto t0 = std::chrono::steady_clock::now();
        // Only this call is timed. LoadDXF comes before && so that it runs even after an earlier
        // run has failed.
        ok = m.LoadDXF(file, file.parent_path() / "bench.jww") && ok;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // ok gathers the results of the runs so far, so after one failure the later lines print
        // false as well. The model is still alive here, which is why the resident size includes
        // it.
        std::cout << "run " << run << "          LoadDXF " << (ok ? "true" : "false") << ", " << seconds
                  << " s, " << mb / seconds << " MB/s, model kept " << ResidentKiB() / 1024.0 << " MiB resident\n";
        // The counts are printed once, as the runs read the same file. Entries 0 and 1 are left
        // out of the block count, and entry 0 supplies the paper-space figure; the size test also
        // keeps the unsigned size() - 2 from wrapping round.
        if (run == 1 && m.BlockInfo.Block.size() >= 2) {
            std::size_t inBlocks = 0;
            for (std::size_t b = 2; b < m.BlockInfo.Block.size(); ++b) inBlocks += m.BlockInfo.Block[b].mem.eNo.size();
            std::cout << "read           " << m.EntityInfo.eNo.size() << " entities, "
                      << m.BlockInfo.Block[0].mem.eNo.size()
                      << " of them in paper space, " << m.BlockInfo.Block.size() - 2 << " blocks of " << inBlocks
                      << " entities, " << m.LayoutInfo.Layout.size() << " layouts\n";
        }
    }
    const long peak = PeakKiB();
    if (!keep) std::filesystem::remove(file);

    // The peak is in KiB and the size in bytes, hence the factor 1024: a peak of 400,000 KiB for a
    // file of 100 MB prints about 4.1 x.
    std::cout << "peak resident  " << peak / 1024.0 << " MiB = " << (peak * 1024.0) / size
              << " x file size (" << ((peak - before) * 1024.0) / size << " x above the "
              << before / 1024.0 << " MiB before reading)\n";
    return ok ? 0 : 1;
}
