// Times the block reference trees of a generated drawing against its
// LoadDXF: 200,000 INSERTs spread over model space, paper space and 50
// layouts, referring to 2,000 blocks that each hold two INSERTs and a
// LEADER; then the time per node with a tenth of the model-space inserts
// against all of them, and the doubling tower of 30 blocks with long names
// that reaches the node cap.
//
//   bench_dxf_blocktree

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "bench/BenchDxfWriter.h"
#include "dxfread/DxfModel.h"

namespace {

// Generate splits the blocks at kBlocks / 2 = 1000: blocks 0 to 999 refer to blocks of the upper
// half, and blocks 1000 to 1999 name a block that does not exist. References therefore run one way
// and cannot form a cycle.
constexpr int kBlocks = 2000;
constexpr int kLayouts = 50;
constexpr int kModelInserts = 100000;
constexpr int kPaperInserts = 50000;
// 50 layouts of 1,000 make 50,000 inserts, which with the 150,000 of ENTITIES give the 200,000 of
// the file header.
constexpr int kLayoutInserts = 1000;  // per layout

double Since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string BlockName(int k) { return "B" + std::to_string(k); }

// Group 67 = 1 puts an insert of the ENTITIES section into paper space. Inserts inside a BLOCK
// pass false, since the block that holds them decides where they belong.
void Insert(bench::Writer& w, const std::string& name, double x, double y, bool paper) {
    w.Pair(0, "INSERT");
    if (paper) w.Int(67, 1);
    w.Pair(8, "0");
    w.Pair(2, name);
    w.Real(10, x);
    w.Real(20, y);
    w.Real(30, 0);
    w.Real(50, 30);
}

// The first half of the blocks insert two of the second half; those insert
// names no block has. Every block has a leader with the default arrow.
void Generate(const std::filesystem::path& p) {
    bench::Writer w(p);
    bench::Random rnd;
    w.Pair(0, "SECTION");
    w.Pair(2, "TABLES");
    w.Pair(0, "TABLE");
    w.Pair(2, "BLOCK_RECORD");
    // A layout is tied together by number: record 0x1000 + l points through group 340 to the
    // LAYOUT object 0x2000 + l in OBJECTS, and its name matches the BLOCK written further down.
    // For l = 3 that is 1003, 2003 and *Paper_Space3; change the three places together.
    for (int l = 0; l < kLayouts; ++l) {
        w.Pair(0, "BLOCK_RECORD");
        w.Hex(5, 0x1000 + l);
        w.Hex(340, 0x2000 + l);
        w.Pair(2, "*Paper_Space" + std::to_string(l));
    }
    w.Pair(0, "ENDTAB");
    w.Pair(0, "ENDSEC");

    w.Pair(0, "SECTION");
    w.Pair(2, "BLOCKS");
    for (int k = 0; k < kBlocks; ++k) {
        w.Pair(0, "BLOCK");
        w.Pair(8, "0");
        w.Pair(2, BlockName(k));
        w.Real(10, 0);
        w.Real(20, 0);
        w.Real(30, 0);
        for (int j = 0; j < 2; ++j) {
            // -1 stands for "no such block" and becomes the name MISSING. Block 0 gets a target
            // from 1000 upwards, block 1500 gets -1.
            const int to = k < kBlocks / 2 ? kBlocks / 2 + static_cast<int>(rnd.Next(0, kBlocks / 2)) : -1;
            Insert(w, to >= 0 ? BlockName(to) : "MISSING", rnd.Next(-50, 50), rnd.Next(-50, 50), false);
        }
        w.Pair(0, "LEADER");
        w.Pair(8, "0");
        w.Int(71, 1);
        // Group 76 announces the number of vertices, so it has to match the two 10/20/30 triples
        // that follow.
        w.Int(76, 2);
        w.Real(10, 0);
        w.Real(20, 0);
        w.Real(30, 0);
        w.Real(10, 10);
        w.Real(20, 5);
        w.Real(30, 0);
        w.Pair(0, "ENDBLK");
    }
    for (int l = 0; l < kLayouts; ++l) {
        w.Pair(0, "BLOCK");
        w.Pair(2, "*Paper_Space" + std::to_string(l));
        for (int i = 0; i < kLayoutInserts; ++i) {
            Insert(w, BlockName(static_cast<int>(rnd.Next(0, kBlocks))), rnd.Next(0, 420), rnd.Next(0, 297), false);
        }
        w.Pair(0, "ENDBLK");
    }
    w.Pair(0, "ENDSEC");

    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    // The first 100,000 inserts go to model space and the remaining 50,000 to paper space, in two
    // unbroken runs.
    for (int i = 0; i < kModelInserts + kPaperInserts; ++i) {
        Insert(w, BlockName(static_cast<int>(rnd.Next(0, kBlocks))), rnd.Next(0, 1e5), rnd.Next(0, 1e5),
               i >= kModelInserts);
    }
    w.Pair(0, "ENDSEC");

    w.Pair(0, "SECTION");
    w.Pair(2, "OBJECTS");
    for (int l = 0; l < kLayouts; ++l) {
        w.Pair(0, "LAYOUT");
        w.Hex(5, 0x2000 + l);
        w.Pair(100, "AcDbLayout");
        w.Pair(1, "Layout" + std::to_string(l));
    }
    w.Pair(0, "ENDSEC");
    w.Pair(0, "EOF");
}

// 30 blocks with names of 60,000 characters, each inserting the next twice.
void GenerateTower(const std::filesystem::path& p) {
    bench::Writer w(p);
    // The names share their first 60,000 characters and differ only in the number at the end. They
    // occur 89 times in the file (30 blocks, 58 inserts between them, one in ENTITIES), which is
    // about 5.3 MB of names.
    auto name = [](int k) { return std::string(60000, 'N') + std::to_string(k); };
    w.Pair(0, "SECTION");
    w.Pair(2, "BLOCKS");
    for (int k = 0; k < 30; ++k) {
        w.Pair(0, "BLOCK");
        w.Pair(2, name(k));
        // Block 29 stays empty and ends the chain. Block k is reached 2^k times from block 0, so a
        // full expansion would visit 2^30 - 1 blocks.
        if (k + 1 < 30) {
            Insert(w, name(k + 1), 1, 0, false);
            Insert(w, name(k + 1), 0, 1, false);
        }
        w.Pair(0, "ENDBLK");
    }
    w.Pair(0, "ENDSEC");
    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    Insert(w, name(0), 0, 0, false);
    w.Pair(0, "ENDSEC");
    w.Pair(0, "EOF");
}

}  // namespace

int main() {
    const auto dir = std::filesystem::temp_directory_path();
    // The process id in the name keeps two benchmarks running at the same time from writing over
    // each other's files.
    const auto file = dir / ("bench_blocktree_" + std::to_string(::getpid()) + ".dxf");
    const auto tower = dir / ("bench_blocktower_" + std::to_string(::getpid()) + ".dxf");
    Generate(file);
    GenerateTower(tower);
    bool ok = true;

    LoadUnit::TDXFmodel m;
    auto t0 = std::chrono::steady_clock::now();
    // LoadDXF stands on the left of && so that it runs whatever ok already holds.
    ok = m.LoadDXF(file, dir / "bench.jww") && ok;
    const double load = Since(t0);
    std::cout << "LoadDXF                 " << load << " s (" << std::filesystem::file_size(file) / 1e6
              << " MB, model-space tree included)\n";

    // The node count is taken from m.BlockTree at the moment of the call, so report has to run
    // before the next tree is made. With 400,000 nodes in 0.02 s it prints 50 ns per node.
    auto report = [&](const char* what, double s) {
        std::cout << what << s << " s, " << m.BlockTree.size() << " nodes, " << 1e9 * s / m.BlockTree.size()
                  << " ns per node, " << s / load << " x LoadDXF\n";
    };
    t0 = std::chrono::steady_clock::now();
    m.MakeBlockTree();
    const double model = Since(t0);
    // Worked out here because the later calls change m.BlockTree, while the comparison with the 10
    // % run needs the size of the full tree.
    const double perNodeAll = model / m.BlockTree.size();
    report("MakeBlockTree           ", model);
    t0 = std::chrono::steady_clock::now();
    m.MakeBlockTreeP();
    report("MakeBlockTreeP          ", Since(t0));
    double worstLayout = 0;
    std::size_t layoutNodes = 0;
    for (int l = 0; l < static_cast<int>(m.LayoutInfo.Layout.size()); ++l) {
        t0 = std::chrono::steady_clock::now();
        m.MakeBlockTreeL(l);
        const double s = Since(t0);
        // The node count is saved along with the time, since the next pass builds another layout's
        // tree.
        if (s > worstLayout) {
            worstLayout = s;
            layoutNodes = m.BlockTree.size();
        }
    }
    std::cout << "MakeBlockTreeL (slowest of " << m.LayoutInfo.Layout.size() << ") " << worstLayout << " s, "
              << layoutNodes << " nodes, " << worstLayout / load << " x LoadDXF\n";

    // A tenth of the model-space inserts.
    m.EntityInfo.eNo.resize(m.EntityInfo.eNo.size() / 10);
    t0 = std::chrono::steady_clock::now();
    m.MakeBlockTree();
    const double tenth = Since(t0);
    report("MakeBlockTree (10 %)    ", tenth);
    // A value near 1 means that the cost of a node does not grow with the tree; 60 ns against 50
    // ns would print 1.2.
    std::cout << "time per node, 100 % / 10 %: " << perNodeAll / (tenth / m.BlockTree.size()) << "\n";

    LoadUnit::TDXFmodel t;
    ok = t.LoadDXF(tower, dir / "bench.jww") && ok;
    // The clock starts after loading, so reading the long names is not part of the tower's time.
    t0 = std::chrono::steady_clock::now();
    t.MakeBlockTree();
    const double towerSeconds = Since(t0);
    std::cout << "2^30 tower              " << towerSeconds << " s to " << t.BlockTree.size() << " nodes, "
              << t.BlockNum << " blocks numbered\n";

    std::filesystem::remove(file);
    std::filesystem::remove(tower);
    // The exit code reflects the two loads alone; no timing makes the benchmark fail.
    return ok ? 0 : 1;
}
