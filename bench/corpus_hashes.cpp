// Converts every drawing of a folder with the real BrevantonSub and prints
// one line per drawing: its name and a hash of every file the conversion
// wrote (the JWW and any sheets beside it). Two builds that print the same
// lines wrote the same bytes, which is what a speed-up must keep:
//
//   bench_corpus_hashes CORPUS_FOLDER [BrevantonSub] > before.txt
//   ... change, build ...
//   bench_corpus_hashes CORPUS_FOLDER [BrevantonSub] > after.txt && diff before.txt after.txt
//
// A drawing that does not convert prints "failed" with its exit status, so a
// change of outcome shows up in the diff as well.

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/BenchSpawn.h"
#include "common/DatFile.h"
#include "common/Files.h"

namespace {

namespace fs = std::filesystem;

// FNV-1a, 64 bits: enough to tell outputs apart, and needs no library.
std::uint64_t HashFile(const fs::path& p, std::uint64_t h)
{
    std::ifstream in(p, std::ios::binary);
    char buf[1 << 16];
    while (in) {
        in.read(buf, sizeof buf);
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            h ^= static_cast<unsigned char>(buf[i]);
            h *= 0x100000001b3ULL;
        }
    }
    return h;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: bench_corpus_hashes CORPUS_FOLDER [BrevantonSub]\n";
        return 2;
    }
    const fs::path corpus = argv[1];
    const fs::path sub = argc > 2 ? fs::path(argv[2])
                                  : fs::canonical("/proc/self/exe").parent_path() / ".." / "bin" / "BrevantonSub";
    if (!fs::is_directory(corpus) || !fs::exists(sub)) {
        std::cerr << "no folder " << corpus << " or no program " << sub << "\n";
        return 2;
    }
    const fs::path dir = fs::temp_directory_path() / ("bench_corpus_hashes_" + std::to_string(::getpid()));
    const fs::path prog = dir / "prog";
    fs::create_directories(prog);
    const fs::path exe = prog / "BrevantonSub";
    std::error_code ec;
    fs::create_hard_link(sub, exe, ec);
    if (ec) fs::copy_file(sub, exe);
    if (!WriteDatFile(prog / "Brevanton.dat", TDatValues::Defaults(PathText(prog / "")))) {
        std::cerr << "cannot write the settings\n";
        return 2;
    }
    std::vector<fs::path> drawings;
    for (const auto& e : fs::directory_iterator(corpus)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (e.is_regular_file() && ext == ".dxf") drawings.push_back(e.path());
    }
    std::sort(drawings.begin(), drawings.end());
    for (const fs::path& src : drawings) {
        const fs::path out = dir / "out";
        fs::remove_all(out, ec);
        fs::create_directories(out);
        const bench::TRun run =
            bench::Spawn({exe.string(), src.string(), (out / (src.stem().string() + ".jww")).string()}, dir / "log.txt");
        std::vector<fs::path> written;
        for (const auto& e : fs::directory_iterator(out)) written.push_back(e.path());
        std::sort(written.begin(), written.end());
        std::uint64_t h = 0xcbf29ce484222325ULL;
        for (const fs::path& w : written) {
            const std::string name = w.filename().string();
            for (const char c : name) {
                h ^= static_cast<unsigned char>(c);
                h *= 0x100000001b3ULL;
            }
            h = HashFile(w, h);
        }
        char hex[16];
        const auto end = std::to_chars(hex, hex + sizeof hex, h, 16).ptr;
        std::cout << src.filename().string() << ' ' << (run.ok ? "" : "failed ") << written.size() << " files "
                  << std::string(hex, end) << "\n";
    }
    fs::remove_all(dir, ec);
    return 0;
}
