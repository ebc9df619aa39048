// Times the whole conversion of a generated drawing by the real BrevantonSub
// and reports the rate and the peak memory of the process (as /usr/bin/time -v would).
//
//   bench_convert [megabytes=100] [BrevantonSub] [folder]
//   bench_convert blocks [blocks=10000] [BrevantonSub] [folder]
//   bench_convert mixed [megabytes...=20 100]
//
// The drawing holds LINE, ARC, CIRCLE and TEXT entities spread over 64
// layers. The program runs in a program folder of its own with the main
// program's default settings; the folder, the drawing and the JWW file are
// removed afterwards, unless a folder is named for them (to profile the run
// again by hand). Without a path, the BrevantonSub of the same build is used
// (BrevantonSub in the programs' folder bin/ of the build).
//
// The "mixed" form generates drawings of about 20 and 100 MB (or the sizes
// given) that mix LINE, ARC, CIRCLE, TEXT, LWPOLYLINE, HATCH, MTEXT and
// INSERTs of nested blocks, times their whole conversion, and times Debian's
// dxflib merely parsing the same file (bench_dxflib_parse, built when
// bench/setup.sh installed dxflib). It prints how many times faster the
// conversion is than that parse (the aim: at least 2) and the conversion's
// peak memory against the file's size (the aim: below 4).
//
// The "blocks" form converts a drawing of nested blocks with many INSERTs at
// two sizes, the second with twice the blocks and twice the inserts, and
// prints the ratio of the best of three times each: the conversion should
// cost in proportion.  With a folder named, the drawings stay there.

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/BenchDxfWriter.h"
#include "bench/BenchSpawn.h"
#include "common/DatFile.h"
#include "common/Files.h"

namespace {

using bench::Random;
using bench::Writer;

namespace fs = std::filesystem;

constexpr int kLayers = 64;

std::string LayerName(int i) { return "LAYER-" + std::to_string(i); }

void Generate(const fs::path& p, std::uint64_t bytes)
{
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
    w.Int(70, kLayers);
    const char* ltypes[] = {"CONTINUOUS", "DASHED", "CENTER", "HIDDEN"};
    for (int i = 0; i < kLayers; ++i) {
        w.Pair(0, "LAYER");
        w.Pair(2, LayerName(i));
        w.Int(70, 0);
        w.Int(62, 1 + i % 7);
        w.Pair(6, ltypes[i % 4]);
    }
    w.Pair(0, "ENDTAB");
    w.Pair(0, "ENDSEC");
    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    Random r;
    unsigned long handle = 0x100;
    for (int n = 0; w.Written() < bytes; ++n) {
        static const char* kinds[] = {"LINE", "ARC", "CIRCLE", "TEXT"};
        w.Pair(0, kinds[n % 4]);
        w.Hex(5, handle++);
        w.Pair(100, "AcDbEntity");
        w.Pair(8, LayerName(static_cast<int>(r.Next(0, kLayers))));
        switch (n % 4) {
        case 0:
            w.Pair(100, "AcDbLine");
            w.Real(10, r.Next(0, 100000));
            w.Real(20, r.Next(0, 70000));
            w.Real(30, 0);
            w.Real(11, r.Next(0, 100000));
            w.Real(21, r.Next(0, 70000));
            w.Real(31, 0);
            break;
        case 1:
            w.Pair(100, "AcDbCircle");
            w.Real(10, r.Next(0, 100000));
            w.Real(20, r.Next(0, 70000));
            w.Real(30, 0);
            w.Real(40, r.Next(10, 2000));
            w.Pair(100, "AcDbArc");
            w.Real(50, r.Next(0, 360));
            w.Real(51, r.Next(0, 360));
            break;
        case 2:
            w.Pair(100, "AcDbCircle");
            w.Real(10, r.Next(0, 100000));
            w.Real(20, r.Next(0, 70000));
            w.Real(30, 0);
            w.Real(40, r.Next(10, 2000));
            break;
        default:
            w.Pair(100, "AcDbText");
            w.Real(10, r.Next(0, 100000));
            w.Real(20, r.Next(0, 70000));
            w.Real(30, 0);
            w.Real(40, 250);
            w.Pair(1, "Room 101 - north wall");
            w.Pair(100, "AcDbText");
            break;
        }
    }
    w.Pair(0, "ENDSEC");
    w.Pair(0, "EOF");
    w.Flush();
    if (!w.Good()) {
        std::cerr << "cannot write " << p << "\n";
        std::exit(1);
    }
}

// Blocks "BLK-i", each of four lines drawn by block and, but for every
// fourth, an insertion of the block before it; model space inserts each
// block four times on layers that differ from block to block.
void GenerateBlocks(const fs::path& p, int blocks)
{
    Writer w(p);
    w.Pair(0, "SECTION");
    w.Pair(2, "HEADER");
    w.Pair(9, "$ACADVER");
    w.Pair(1, "AC1009");
    w.Pair(0, "ENDSEC");
    w.Pair(0, "SECTION");
    w.Pair(2, "BLOCKS");
    Random r;
    for (int i = 0; i < blocks; ++i) {
        const std::string name = "BLK-" + std::to_string(i);
        w.Pair(0, "BLOCK");
        w.Pair(8, "0");
        w.Pair(2, name);
        w.Int(70, 0);
        w.Real(10, 0);
        w.Real(20, 0);
        w.Real(30, 0);
        w.Pair(3, name);
        for (int k = 0; k < 4; ++k) {
            w.Pair(0, "LINE");
            w.Pair(8, "BYBLOCK");
            w.Int(62, 0);
            w.Real(10, r.Next(0, 100));
            w.Real(20, r.Next(0, 100));
            w.Real(30, 0);
            w.Real(11, r.Next(0, 100));
            w.Real(21, r.Next(0, 100));
            w.Real(31, 0);
        }
        if (i % 4 != 0) {
            w.Pair(0, "INSERT");
            w.Pair(8, "BYBLOCK");
            w.Pair(2, "BLK-" + std::to_string(i - 1));
            w.Real(10, r.Next(0, 100));
            w.Real(20, r.Next(0, 100));
            w.Real(30, 0);
        }
        w.Pair(0, "ENDBLK");
        w.Pair(8, "0");
    }
    w.Pair(0, "ENDSEC");
    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    for (int i = 0; i < blocks; ++i) {
        for (int k = 0; k < 4; ++k) {
            w.Pair(0, "INSERT");
            w.Pair(8, LayerName((i + k) % 8));
            w.Pair(2, "BLK-" + std::to_string(i));
            w.Real(10, r.Next(0, 100000));
            w.Real(20, r.Next(0, 70000));
            w.Real(30, 0);
            w.Real(50, r.Next(0, 360));
        }
    }
    w.Pair(0, "ENDSEC");
    w.Pair(0, "EOF");
    w.Flush();
    if (!w.Good()) {
        std::cerr << "cannot write " << p << "\n";
        std::exit(1);
    }
}

// The mixed drawing: eight nested blocks, then model space cycling through
// the kinds until the file has the size asked for.
void GenerateMixed(const fs::path& p, std::uint64_t bytes)
{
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
    w.Int(70, kLayers);
    for (int i = 0; i < kLayers; ++i) {
        w.Pair(0, "LAYER");
        w.Pair(2, LayerName(i));
        w.Int(70, 0);
        w.Int(62, 1 + i % 7);
        w.Pair(6, "CONTINUOUS");
    }
    w.Pair(0, "ENDTAB");
    w.Pair(0, "ENDSEC");
    Random r;
    constexpr int kBlocks = 8;
    w.Pair(0, "SECTION");
    w.Pair(2, "BLOCKS");
    for (int i = 0; i < kBlocks; ++i) {
        const std::string name = "PART-" + std::to_string(i);
        w.Pair(0, "BLOCK");
        w.Pair(8, "0");
        w.Pair(2, name);
        w.Int(70, 0);
        w.Real(10, 0);
        w.Real(20, 0);
        w.Real(30, 0);
        w.Pair(3, name);
        for (int k = 0; k < 6; ++k) {
            w.Pair(0, "LINE");
            w.Pair(8, "0");
            w.Real(10, r.Next(0, 100));
            w.Real(20, r.Next(0, 100));
            w.Real(30, 0);
            w.Real(11, r.Next(0, 100));
            w.Real(21, r.Next(0, 100));
            w.Real(31, 0);
        }
        if (i > 0) {  // each block holds the one before it
            w.Pair(0, "INSERT");
            w.Pair(8, "0");
            w.Pair(2, "PART-" + std::to_string(i - 1));
            w.Real(10, r.Next(0, 100));
            w.Real(20, r.Next(0, 100));
            w.Real(30, 0);
        }
        w.Pair(0, "ENDBLK");
        w.Pair(8, "0");
    }
    w.Pair(0, "ENDSEC");
    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    unsigned long handle = 0x100;
    for (int n = 0; w.Written() < bytes; ++n) {
        const double x = r.Next(0, 100000);
        const double y = r.Next(0, 70000);
        const std::string layer = LayerName(static_cast<int>(r.Next(0, kLayers)));
        switch (n % 8) {
        case 0:
        case 1:
            w.Pair(0, "LINE");
            w.Hex(5, handle++);
            w.Pair(8, layer);
            w.Real(10, x);
            w.Real(20, y);
            w.Real(30, 0);
            w.Real(11, x + r.Next(-500, 500));
            w.Real(21, y + r.Next(-500, 500));
            w.Real(31, 0);
            break;
        case 2:
            w.Pair(0, "ARC");
            w.Hex(5, handle++);
            w.Pair(8, layer);
            w.Real(10, x);
            w.Real(20, y);
            w.Real(30, 0);
            w.Real(40, r.Next(10, 2000));
            w.Real(50, r.Next(0, 360));
            w.Real(51, r.Next(0, 360));
            w.Pair(0, "CIRCLE");
            w.Hex(5, handle++);
            w.Pair(8, layer);
            w.Real(10, y);
            w.Real(20, x / 2);
            w.Real(30, 0);
            w.Real(40, r.Next(10, 2000));
            break;
        case 3:
            w.Pair(0, "TEXT");
            w.Hex(5, handle++);
            w.Pair(8, layer);
            w.Real(10, x);
            w.Real(20, y);
            w.Real(30, 0);
            w.Real(40, 250);
            w.Pair(1, "Room 101 - north wall");
            break;
        case 4:
            w.Pair(0, "LWPOLYLINE");
            w.Hex(5, handle++);
            w.Pair(8, layer);
            w.Int(90, 6);
            w.Int(70, n % 16 == 4 ? 1 : 0);
            for (int k = 0; k < 6; ++k) {
                w.Real(10, x + 100 * k);
                w.Real(20, y + r.Next(0, 300));
                if (k % 3 == 1) w.Real(42, 0.4);
            }
            break;
        case 5: {
            // A 400 x 300 room hatched with one family of lines 40 apart.
            w.Pair(0, "HATCH");
            w.Hex(5, handle++);
            w.Pair(8, layer);
            w.Real(10, 0);
            w.Real(20, 0);
            w.Real(30, 0);
            w.Pair(2, "ANSI31");
            w.Int(70, 0);
            w.Int(71, 0);
            w.Int(91, 1);
            w.Int(92, 2);
            w.Int(72, 0);
            w.Int(73, 1);
            w.Int(93, 4);
            const double px[] = {x, x + 400, x + 400, x};
            const double py[] = {y, y, y + 300, y + 300};
            for (int k = 0; k < 4; ++k) {
                w.Real(10, px[k]);
                w.Real(20, py[k]);
            }
            w.Int(97, 0);
            w.Int(75, 0);
            w.Int(76, 1);
            w.Real(52, 0);
            w.Real(41, 1);
            w.Int(77, 0);
            w.Int(78, 1);
            w.Real(53, 45);
            w.Real(43, 0);
            w.Real(44, 0);
            w.Real(45, -28.2843);
            w.Real(46, 28.2843);
            w.Int(79, 0);
            w.Int(98, 0);
            break;
        }
        case 6:
            w.Pair(0, "MTEXT");
            w.Hex(5, handle++);
            w.Pair(8, layer);
            w.Real(10, x);
            w.Real(20, y);
            w.Real(30, 0);
            w.Real(40, 200);
            w.Real(41, 3000);
            w.Int(71, 1 + n % 9);
            w.Pair(1, "{\\fArial|b1;Door D-12}\\PSteel frame, 900 x 2100\\P\\C1;fire rated");
            break;
        default:
            w.Pair(0, "INSERT");
            w.Hex(5, handle++);
            w.Pair(8, layer);
            w.Pair(2, "PART-" + std::to_string(static_cast<int>(r.Next(0, kBlocks))));
            w.Real(10, x);
            w.Real(20, y);
            w.Real(30, 0);
            w.Real(50, r.Next(0, 360));
            break;
        }
    }
    w.Pair(0, "ENDSEC");
    w.Pair(0, "EOF");
    w.Flush();
    if (!w.Good()) {
        std::cerr << "cannot write " << p << "\n";
        std::exit(1);
    }
}

// The main program's default settings, with folder as the programs' folder.
void WriteSettings(const fs::path& file, const fs::path& folder)
{
    if (!WriteDatFile(file, TDatValues::Defaults(PathText(folder / "")))) {
        std::cerr << "cannot write " << file << "\n";
        std::exit(1);
    }
}

// Converts src into dst with the program exe; failed when no dst came.
bench::TRun RunOnce(const fs::path& exe, const fs::path& src, const fs::path& dst, const fs::path& output = {})
{
    bench::TRun r = bench::Spawn({exe.string(), src.string(), dst.string()}, output);
    r.ok = r.ok && fs::exists(dst);
    return r;
}

int BenchMixed(int argc, char** argv)
{
    const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    const fs::path sub = bin / ".." / "bin" / "BrevantonSub";
    const fs::path parser = bin / "bench_dxflib_parse";
    std::vector<double> sizes;
    for (int i = 2; i < argc; ++i) sizes.push_back(std::atof(argv[i]));
    if (sizes.empty()) sizes = {20, 100};
    if (!fs::exists(sub)) {
        std::cerr << "no program at " << sub << "\n";
        return 2;
    }
    const bool withDxflib = fs::exists(parser);
    if (!withDxflib) std::cout << "bench_dxflib_parse was not built: run bench/setup.sh, configure again\n";
    const fs::path dir = fs::temp_directory_path() / ("bench_convert_mixed_" + std::to_string(::getpid()));
    const fs::path prog = dir / "prog";
    fs::create_directories(prog);
    const fs::path exe = prog / "BrevantonSub";
    std::error_code ec;
    fs::create_hard_link(sub, exe, ec);
    if (ec) fs::copy_file(sub, exe);
    WriteSettings(prog / "Brevanton.dat", prog);
    int failed = 0;
    for (const double megabytes : sizes) {
        const fs::path src = dir / "mixed.dxf";
        const fs::path dst = dir / "mixed.jww";
        fs::remove(dst, ec);
        GenerateMixed(src, static_cast<std::uint64_t>(megabytes * 1024 * 1024));
        const double mb = static_cast<double>(fs::file_size(src)) / (1024.0 * 1024.0);
        const bench::TRun ours = RunOnce(exe, src, dst, dir / "out.txt");
        const bool converted = ours.ok;
        std::cout << "mixed DXF " << mb << " MB: conversion " << ours.wall << " s"
                  << (converted ? "" : " (NOT CONVERTED)") << ", peak memory " << ours.peakMb << " MB = "
                  << ours.peakMb / mb << " x the file (aim: below 4)\n";
        if (!converted) ++failed;
        if (withDxflib) {
            const bench::TRun ref = bench::Spawn({parser.string(), src.string()}, dir / "out.txt");
            std::cout << "  dxflib parse " << ref.wall << " s, peak " << ref.peakMb << " MB; conversion "
                      << ref.wall / ours.wall << " x faster than the parse (aim: at least 2)\n";
        }
    }
    // BREVANTON_BENCH_KEEP keeps the folder, to profile a run again by hand.
    if (std::getenv("BREVANTON_BENCH_KEEP")) std::cout << "kept " << dir << "\n";
    else fs::remove_all(dir, ec);
    return failed == 0 ? 0 : 1;
}

int BenchBlocks(int argc, char** argv)
{
    const int blocks = argc > 2 ? std::atoi(argv[2]) : 10000;
    const fs::path sub = argc > 3 ? fs::path(argv[3]) : fs::canonical("/proc/self/exe").parent_path() / ".." / "bin" / "BrevantonSub";
    if (blocks <= 0 || !fs::exists(sub)) {
        std::cerr << "usage: bench_convert blocks [blocks] [BrevantonSub] [folder]  (no program at " << sub << ")\n";
        return 2;
    }
    const bool keep = argc > 4;
    const fs::path dir = keep ? fs::path(argv[4]) : fs::temp_directory_path() / ("bench_convert_blocks_" + std::to_string(::getpid()));
    const fs::path prog = dir / "prog";
    fs::create_directories(prog);
    const fs::path exe = prog / "BrevantonSub";
    fs::remove(exe);
    std::error_code ec;
    fs::create_hard_link(sub, exe, ec);
    if (ec) fs::copy_file(sub, exe);
    WriteSettings(prog / "Brevanton.dat", prog);
    // Best of three, by wall time and by processor time apart: on a shared
    // machine the processor time is the steadier of the two.
    constexpr int kRuns = 3;
    struct {
        double wall = -1, cpu = -1;
    } best[2];
    for (int k = 0; k < 2; ++k) {
        const int n = blocks << k;
        const fs::path src = dir / ("blocks" + std::to_string(n) + ".dxf");
        const fs::path dst = dir / ("blocks" + std::to_string(n) + ".jww");
        GenerateBlocks(src, n);
        for (int run = 0; run < kRuns; ++run) {
            fs::remove(dst);
            const bench::TRun t = RunOnce(exe, src, dst);
            if (!t.ok) {
                best[k] = {};
                break;
            }
            if (run == 0 || t.wall < best[k].wall) best[k].wall = t.wall;
            if (run == 0 || t.Cpu() < best[k].cpu) best[k].cpu = t.Cpu();
        }
        std::cout << n << " blocks, " << 4 * n << " model-space inserts: " << best[k].wall << " s wall, "
                  << best[k].cpu << " s processor (best of " << kRuns << ")"
                  << (best[k].wall < 0 ? "  (NOT CONVERTED)" : "") << "\n";
    }
    if (!keep) fs::remove_all(dir, ec);
    if (best[0].wall <= 0 || best[1].wall < 0 || best[0].cpu <= 0) return 1;
    std::cout << "ratio (twice the blocks and inserts): wall " << best[1].wall / best[0].wall << ", processor "
              << best[1].cpu / best[0].cpu << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "blocks") return BenchBlocks(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "mixed") return BenchMixed(argc, argv);
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 100.0;
    fs::path sub = argc > 2 ? fs::path(argv[2]) : fs::canonical("/proc/self/exe").parent_path() / ".." / "bin" / "BrevantonSub";
    if (megabytes <= 0 || !fs::exists(sub)) {
        std::cerr << "usage: bench_convert [megabytes] [BrevantonSub]  (no program at " << sub << ")\n";
        return 2;
    }
    const bool keep = argc > 3;
    const fs::path dir =
        keep ? fs::path(argv[3]) : fs::temp_directory_path() / ("bench_convert_" + std::to_string(::getpid()));
    const fs::path prog = dir / "prog";
    fs::create_directories(prog);
    fs::remove(prog / "BrevantonSub");
    fs::remove(dir / "drawing.jww");
    const fs::path exe = prog / "BrevantonSub";
    std::error_code ec;
    fs::create_hard_link(sub, exe, ec);
    if (ec) fs::copy_file(sub, exe);
    WriteSettings(prog / "Brevanton.dat", prog);
    const fs::path src = dir / "drawing.dxf";
    const fs::path dst = dir / "drawing.jww";

    Generate(src, static_cast<std::uint64_t>(megabytes * 1024 * 1024));
    const double mb = static_cast<double>(fs::file_size(src)) / (1024.0 * 1024.0);

    const bench::TRun run = RunOnce(exe, src, dst);
    const bool converted = run.ok;
    const double jwwMb = converted ? static_cast<double>(fs::file_size(dst)) / (1024.0 * 1024.0) : 0;

    std::cout << "DXF " << mb << " MB -> JWW " << jwwMb << " MB" << (converted ? "" : "  (NOT CONVERTED)") << "\n"
              << "wall " << run.wall << " s, user " << run.user << " s, system " << run.system << " s\n"
              << "rate " << mb / run.wall << " MB/s of DXF\n"
              << "peak memory " << run.peakMb << " MB = " << run.peakMb / mb << " x the DXF's size\n";
    if (!keep) fs::remove_all(dir, ec);
    return converted ? 0 : 1;
}
