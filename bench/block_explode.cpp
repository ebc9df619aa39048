// Times BlockExplode against reading the same drawing, at two sizes, and
// checks that exploding costs at most three reads and grows linearly.
// Times are process CPU seconds, best of three rounds.
//
//   bench_block_explode [entities=100000] [entities2=500000]
//
// Each drawing holds every entity kind in turn (lines, arcs, points,
// Japanese texts, dimensions, solids) and 1,000 inserts, turned and scaled,
// of 20 definitions of 50 entities each; the entities count includes the
// inserts' copies.

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>

#include "bench/BenchJwwEntities.h"
#include "draw/BlockExplode.h"
#include "jww/JwwData.h"

namespace {

namespace fs = std::filesystem;
// Process CPU time: the machine this runs on is often shared, and wall
// time then measures the neighbours as much as the code.
struct Clock {
    using time_point = double;
    static double now() {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }
};

using bench::BuildBlockDrawing;

double Seconds(Clock::time_point t0) { return Clock::now() - t0; }

struct Times {
    double read = 0;
    double explode = 0;
};

// Best of three rounds of each.
Times Measure(long entities, const fs::path& dir) {
    TJwwData d;
    BuildBlockDrawing(d, entities);
    const fs::path p = dir / "bench.jww";
    d.SetFileOutOption(32);
    if (!d.FileOut(p, 700)) throw std::runtime_error("FileOut failed");
    Times best{1e30, 1e30};
    for (int round = 0; round < 3; ++round) {
        TJwwData r;
        r.BindImageFolder = dir / "work";
        auto t0 = Clock::now();
        if (!r.FileIn(p)) throw std::runtime_error("FileIn failed");
        best.read = std::min(best.read, Seconds(t0));
        t0 = Clock::now();
        if (!BlockExplode(r) || r.EntBlockDefN() != 0) throw std::runtime_error("BlockExplode failed");
        best.explode = std::min(best.explode, Seconds(t0));
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    long sizes[2] = {100000, 500000};
    for (int i = 0; i < 2 && i + 1 < argc; ++i)
        std::from_chars(argv[i + 1], argv[i + 1] + std::char_traits<char>::length(argv[i + 1]), sizes[i]);
    const fs::path dir = fs::temp_directory_path() / ("bench-block-explode-" + std::to_string(getpid()));
    fs::create_directories(dir / "work");
    bool ok = true;
    double perEntity[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Times t = Measure(sizes[i], dir);
        perEntity[i] = t.explode / static_cast<double>(sizes[i]);
        std::cout << sizes[i] << " entities: FileIn " << t.read << " s, BlockExplode " << t.explode
                  << " s (" << t.explode / t.read << " x FileIn)\n";
        if (t.explode > 3 * t.read) ok = false;
    }
    const double growth = perEntity[1] / perEntity[0];
    std::cout << "explode time per entity, larger / smaller drawing: " << growth << "\n";
    if (growth > 1.25) ok = false;
    fs::remove_all(dir);
    std::cout << (ok ? "within targets\n" : "outside targets\n");
    return ok ? 0 : 1;
}
