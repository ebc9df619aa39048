// The DXF file writer on a large drawing: 1,000,000 entities (lines, arcs,
// circles, Japanese texts, polylines and inserts on 256 layers) written as
// R2000 and R2007 and read back with our own reader in the same run.
// Prints write and read speed and their ratio (writing should be no slower
// than reading), the peak memory before and after writing (writing should
// add only its buffer), and the model's bytes per entity at 250,000 and
// 1,000,000 entities (within 20% of each other: memory is linear).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/BenchDxfWriter.h"
#include "dxfread/DxfModel.h"
#include "dxfwrite/SaveDefaultTables.h"
#include "dxfwrite/SaveModel.h"

namespace {

using namespace SaveUnit;

long RssKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A fresh model with n entities, six kinds in turn.
void Build(int n) {
    CreateSaveDXFmodel();
    TDXFmodel& m = *SaveDXFmodel;
    m.SetDXFVer(1, 0);
    m.SetAppName(u"Brevanton bench");
    m.SetPap(0, 0, 1000, 1000, 1189, 841);
    AddDefaultLtype();
    AddDefaultLayer();
    AddDefaultStyle();
    for (int l = 0; l < 256; ++l) m.AddLayer(u"層" + std::u16string(1, u'A' + l % 26) + std::u16string(1, u'0' + l / 26), 1 + l % 7, 1 + l % 8, 0, true, true);
    const int blk = m.AddBlockDef(u"部品", 1);
    m.AddBlockLine(blk, 0, 4, 1, 0, 0, 0, 0, 10, 0);
    m.AddBlockArc(blk, 0, 4, 1, 0, 0, 5, 0, 5, 1, 0, 180, 0);
    bench::Random r;
    for (int i = 0; i < n; ++i) {
        const int ly = 4 + i % 256;
        const double x = r.Next(0, 1000), y = r.Next(0, 1000);
        switch (i % 6) {
            case 0: m.AddLine(0, ly, 1 + i % 9, 0, 0, x, y, x + r.Next(-50, 50), y + r.Next(-50, 50)); break;
            case 1: m.AddArc(0, ly, 2, 0, 0, x, y, r.Next(1, 30), 1, r.Next(0, 360), r.Next(10, 300), 0); break;
            case 2: m.AddArc(0, ly, 3, 0, 0, x, y, r.Next(1, 30), 1, 0, 360, 0); break;
            case 3:
                m.AddMojiA(0, ly, 1, 0, 0, 0, x, y, x + 30, y, 3, 3, 0.5, 0, u"ＭＳ ゴシック", u"平面図 第" + std::u16string(1, u'0' + i % 10) + u"号 1/100");
                break;
            case 4: {
                const TDXF_PLinePoint v[4] = {{x, y, 0}, {x + 10, y, 0.5}, {x + 10, y + 10, 0}, {x, y + 10, 0}};
                m.AddPLine(0, ly, 4, 0, 0, 0, 0, true, 4, v);
                break;
            }
            default: m.AddBlock(0, ly, 0, 0, 0, blk, x, y, r.Next(0, 360), 1, 1); break;
        }
    }
}

}  // namespace

int main() {
    const auto dir = std::filesystem::temp_directory_path() / "brevanton_bench_dxfwrite";
    std::filesystem::create_directories(dir);

    // Model memory at two sizes, from the resident size after building.
    double perEntity[2] = {0, 0};
    const int sizes[2] = {250000, 1000000};
    for (int k = 0; k < 2; ++k) {
        FreeSaveDXFmodel();
        const long base = RssKiB();
        Build(sizes[k]);
        perEntity[k] = (RssKiB() - base) * 1024.0 / sizes[k];
        std::printf("model: %7d entities, %6.1f bytes per entity\n", sizes[k], perEntity[k]);
    }
    std::printf("bytes per entity 1,000,000 / 250,000: %.3f (target within 0.8 .. 1.2)\n", perEntity[1] / perEntity[0]);

    // Both files are written before either is read, so that the reader's
    // memory does not hide what writing adds to the peak.
    const char* names[2] = {"R2000", "R2007"};
    double writeSeconds[2] = {0, 0};
    for (int v = 1; v <= 2; ++v) {
        SaveDXFmodel->Ver = v;
        const auto file = dir / (std::string("bench_") + names[v - 1] + ".dxf");
        const long peakBefore = bench::PeakKiB();
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = SaveDXFmodel->SaveDXF(dir / "none.jww", file);
        writeSeconds[v - 1] = Seconds(t0);
        const long peakAfter = bench::PeakKiB();
        std::printf("%s: %s; peak memory before writing %ld KiB, after %ld KiB (+%ld KiB)\n", names[v - 1],
                    ok ? "written" : "FAILED", peakBefore, peakAfter, peakAfter - peakBefore);
    }
    FreeSaveDXFmodel();
    for (int v = 1; v <= 2; ++v) {
        const auto file = dir / (std::string("bench_") + names[v - 1] + ".dxf");
        const double mb = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
        LoadUnit::TDXFmodel reader;
        const auto t1 = std::chrono::steady_clock::now();
        const bool read = reader.LoadDXF(file, dir / "none.jww");
        const double rs = Seconds(t1);
        const double ws = writeSeconds[v - 1];
        std::printf("%s: %.1f MB; write %.3f s = %.1f MB/s; read back %s %.3f s = %.1f MB/s; "
                    "write speed / read speed %.2f (target >= 1)\n",
                    names[v - 1], mb, ws, mb / ws, read ? "ok" : "FAILED", rs, mb / rs, rs / ws);
        std::filesystem::remove(file);
    }
    FreeSaveDXFmodel();
    std::filesystem::remove_all(dir);
    return 0;
}
