// Writes the seed inputs of the Jw_cad fuzz targets, so that the fuzzers
// start from files this build's writers produce rather than from stored
// bytes that would go stale:
//
//   fuzz_seeds fuzz_jww|fuzz_jws|fuzz_jwk|fuzz_jwc OUTDIR [DXF-CORPUS-DIR]
//
// fuzz_jww: the round-trip drawings at every version the writer knows,
// headers of versions 220 and 221, and, given a corpus folder, each of its
// DXF files converted at 600 and 700. fuzz_jws and fuzz_jwk: written symbols.
// fuzz_jwc: written drawings, with both forms of the group scales.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "jwother/JwcDefaults.h"
#include "jwother/JwkData.h"
#include "jwother/tests/JwcTestSupport.h"
#include "jwother/tests/JwsTestSupport.h"
#include "jww/tests/JwwTestDrawings.h"
#include "sub/Form1.h"
#include "sub/tests/SubTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace jwwtest;

// Replaces a seed left by an earlier run. A failure comes back as false and is not thrown, so the
// callers just leave that file out of their count.
bool Copy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

// Writes d at every version into out as name-<version>.jww.
int JwwAtEveryVersion(const char* name, TJwwData d, const fs::path& out) {
    // Takes the drawing by value, so the option set below never reaches the caller's copy. The
    // result counts the files written; a version that fails is skipped without stopping the rest.
    int n = 0;
    for (const int32_t ver : {222, 230, 231, 300, 350, 351, 419, 420, 600, 700}) {
        // The option is set from 700 on and cleared for the older versions; JwsSeeds marks its
        // files with the same option as -utf16.
        d.SetFileOutOption(ver >= 700 ? 0x20 : 0);
        n += d.FileOut(out / (std::string(name) + "-" + std::to_string(ver) + ".jww"), ver) ? 1 : 0;
    }
    return n;
}

// A version-222 file with its version word changed: 220 and 221 lay out
// the header as 222 does.
int OlderHeaders(const char* name, TJwwData d, const fs::path& out) {
    int n = 0;
    const fs::path p222 = out / (std::string(name) + "-old.jww");
    // The writer is asked for 222 and the result patched, as 222 is the oldest version it puts
    // out.
    if (!d.FileOut(p222, 222)) return 0;
    std::string bytes = ReadFileBytes(p222);
    // Only the patched copies are to remain as seeds.
    fs::remove(p222);
    for (const uint8_t ver : {220, 221}) {
        // Byte 8 is the low byte of the version word. 220, 221 and 222 all fit in one byte, so
        // changing it alone is enough: 0xDE becomes 0xDC or 0xDD.
        bytes[8] = static_cast<char>(ver);
        std::ofstream(out / (std::string(name) + "-" + std::to_string(ver) + ".jww"), std::ios::binary) << bytes;
        ++n;
    }
    return n;
}

// Each DXF file of corpus converted as the sub-program converts it, at 600
// and 700; every drawing the conversion writes becomes a seed.
int ConvertedCorpus(const fs::path& corpus, const fs::path& out) {
    // The sources are listed once and used for both versions. A folder that can't be opened gives
    // an empty list and so a count of 0. The extension is compared as written, so a name ending in
    // .DXF is passed over.
    std::vector<fs::path> sources;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(corpus, ec))
        if (e.path().extension() == ".dxf") sources.push_back(e.path());
    if (sources.empty()) return 0;

    TempFolder dir("fuzz-seeds");
    const fs::path prog = dir / "prog";
    fs::create_directories(prog);
    // Points at a folder that is not created here, so the conversion doesn't depend on the Wine
    // prefix of whoever runs this.
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
    ExeFolder = prog / "";
    int n = 0;
    for (const int32_t ver : {600, 700}) {
        std::vector<std::u16string> settings = subtest::DefaultSettingsLines();
        // Index 48, the 49th settings line, selects the output version: 1 for 700 and 0 for 600.
        // The file must be written before the form reads it, and read before JwInit.
        settings[48] = ver == 700 ? u"1" : u"0";
        subtest::WriteUtf8Lines(prog / "Brevanton.dat", settings);
        TForm1 form;
        form.ReadSettingsFile(prog / "Brevanton.dat");
        // Both exchange files are kept in the temporary folder too.
        form.ESCfile = prog / "escfile.dat";
        form.ProcFile = prog / "procfile.dat";
        form.JwInit();
        for (const fs::path& src : sources) {
            const fs::path conv = dir / "conv";
            // Emptied for each source, so the scan after Proc finds only what this source gave,
            // which may be no drawing or several.
            fs::remove_all(conv, ec);
            fs::create_directories(conv);
            form.Proc(src, conv / (src.stem().string() + ".jww"));
            for (const auto& e : fs::directory_iterator(conv, ec)) {
                if (e.path().extension() != ".jww") continue;
                // The version in the name keeps the second pass from overwriting the first:
                // plan.jww becomes cv-plan-600.jww and cv-plan-700.jww.
                const std::string name = "cv-" + e.path().stem().string() + "-" + std::to_string(ver) + ".jww";
                n += Copy(e.path(), out / name) ? 1 : 0;
            }
        }
        // Closes what JwInit opened and frees the DXF model, so that the next version starts
        // without the last source's data.
        form.JwFine();
        LoadUnit::FreeDXFmodel();
    }
    ResetRunState();
    return n;
}

// Without a corpus, and if all writes succeed, this gives 46 seeds: four drawings at ten versions,
// two headers at two versions and two drawings with images. A null corpus skips the conversion.
int JwwSeeds(const fs::path& out, const fs::path* corpus) {
    int n = 0;
    n += JwwAtEveryVersion("rt-empty", DefaultDoc(), out);
    n += JwwAtEveryVersion("rt-line", OneLineDoc(), out);
    n += JwwAtEveryVersion("rt-mixed", MixedDoc(), out);
    n += JwwAtEveryVersion("rt-sxf", SxfDimensionDoc(), out);
    n += OlderHeaders("hd-empty", DefaultDoc(), out);
    n += OlderHeaders("hd-line", OneLineDoc(), out);

    // Bound images, one packed and one not: only 700 carries them.
    TempFolder work("fuzz-seeds-images");
    TJwwData d = DefaultDoc();
    d.BindImageFolder = work.path();
    d.BindImageExp = d.BindImageExr = true;
    std::string raw(600, '\0');
    // The values wrap at a byte, so i = 37 gives 259 and is stored as 3. As 7 is odd, the pattern
    // repeats every 256 bytes, which leaves the packing something to shrink.
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<char>(i * 7);
    std::ofstream(work / "plan.bmp", std::ios::binary) << raw;
    std::ofstream(work / "photo.png", std::ios::binary) << "PNG-bytes";
    // The sizes must match the files just written, 600 and 9 bytes.
    d.BindImage = {{u"plan.bmp", static_cast<int32_t>(raw.size()), false}, {u"photo.png", 9, false}};
    // Each image also needs a text entity that names it; the file name in the text must be the one
    // in BindImage.
    Put(d.EntNo, d.EntMoji, kJwwMoji, MakeMoji(u"^@BM%temp%plan.bmp,100,50"));
    Put(d.EntNo, d.EntMoji, kJwwMoji, MakeMoji(u"^@BM%temp%photo.png,10,10"));
    d.SetFileOutOption(0x20);
    n += d.FileOut(out / "rt-images-700.jww", 700) ? 1 : 0;
    // Packs the images of the same drawing, so the two seeds differ in how the images are stored
    // and not in what they show.
    d.BindImagePack();
    n += d.FileOut(out / "rt-images-gz-700.jww", 700) ? 1 : 0;

    if (corpus != nullptr) n += ConvertedCorpus(*corpus, out);
    return n;
}

int JwsSeeds(const fs::path& out) {
    int n = 0;
    // Holds functions rather than symbols, so that every file is written from a newly built one
    // and no write can affect the next.
    const std::vector<std::pair<const char*, std::function<TJwsData()>>> symbols = {
        {"empty", jwstest::DefaultSymbol}, {"mixed", jwstest::MixedSymbol}};
    for (const auto& [name, make] : symbols) {
        for (const int32_t ver : {230, 351, 420, 600, 700}) {
            for (const int32_t opt : {0, 0x20}) {
                // The option is tried only from 700 on, so each symbol gives six files: one per
                // version and a second at 700.
                if (opt != 0 && ver < 700) continue;
                TJwsData d = make();
                d.SetFileOutOption(opt);
                const std::string file = std::string(name) + "-" + std::to_string(ver) + (opt ? "-utf16" : "") + ".jws";
                n += d.FileOut(out / file, ver) ? 1 : 0;
            }
        }
    }
    return n;
}

int JwkSeeds(const fs::path& out) {
    int n = 0;
    // A symbol with defaults and no entities covers the case of empty lists.
    TJwkData empty;
    empty.DataDefaultSet();
    n += empty.FileOut(out / "empty.jwk") ? 1 : 0;

    // Every entity kind, as the drawing subsystem builds them.
    TJwkData d;
    d.DataDefaultSet();
    d.Enthd.comment1 = u"記号メモ";
    // Both values are exact in binary, so storing them as floats loses nothing.
    d.Enthd.org_x = 1.25f;
    d.Enthd.scale = 2.0f;
    // Entities are added between AddEntPre and AddEntPost, and the file is written only after the
    // latter.
    d.AddEntPre();
    d.AddEntLine(1, 2, 3, 11, 0x11, 0, 0, 100.5, -20.25);
    // The arcs vary the arguments a reader may treat apart: 350 and 10 descend where 0 and 360
    // span a full turn, and the ninth argument is 1, 0.3 and 7.5.
    d.AddEntArc(0, 1, 2, 2, 1, 10, 10, 5, 1, 350, 10, 0);
    d.AddEntArc(0, 1, 2, 2, 0, -5, 3, 2, 1, 0, 360, 0);
    d.AddEntArc(2, 3, 4, 9, 2, 0, 0, 4, 0.3, 30, 300, 33.3);
    d.AddEntArc(2, 3, 4, 9, 2, 0, 0, 4, 7.5, 0, 360, 0);
    d.AddEntTen(15, 15, 6, 1, 3.5, -4.5);
    // Three kinds of text: full-width and half-width Japanese together, an image reference, and a
    // string with a line break inside.
    d.AddEntMoji(0, 0, 3, 4, 0, 0, 30, 0, u"日本語の文字　ｶﾅ");
    d.AddEntMoji(0, 0, 11, 0, 1, 1, 2, 2, u"^@BM%temp%pic.png,10,20");
    d.AddEntMoji(0, 0, 1, 0, 1, 1, 5, 1, u"line\r\nbreak");
    d.AddEntPost();
    n += d.FileOut(out / "mixed.jwk") ? 1 : 0;
    return n;
}

int JwcSeeds(const fs::path& out) {
    int n = 0;
    for (const bool floatScales : {true, false}) {
        // The suffix keeps the two scale forms apart, as in full-3.jwc and full-3-word.jwc; each
        // form gives one empty and two full drawings, six files in all.
        const std::string form = floatScales ? "" : "-word";
        TJwcData empty = jwctest::DefaultDrawing(floatScales);
        n += empty.FileOut(out / ("empty" + form + ".jwc")) ? 1 : 0;
        for (const int psize : {0, 3}) {
            TJwcData d = jwctest::FullDrawing(psize, floatScales);
            n += d.FileOut(out / ("full-" + std::to_string(psize) + form + ".jwc")) ? 1 : 0;
        }
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s fuzz_jww|fuzz_jws|fuzz_jwk|fuzz_jwc OUTDIR [DXF-CORPUS-DIR]\n", argv[0]);
        return 2;
    }
    const std::string target = argv[1];
    const fs::path out = argv[2];
    std::error_code ec;
    // An error is not reported here: the writes then fail, the count stays 0 and the exit status
    // is 1.
    fs::create_directories(out, ec);
    // Must come before any symbol or drawing is built; the JWK fuzz target makes the same call
    // when it starts.
    JwcDefaultSet();
    int n = 0;
    if (target == "fuzz_jww") {
        // Kept in a variable of its own because JwwSeeds receives a pointer to it. An argument
        // that is not a folder counts as no corpus.
        const fs::path corpus = argc > 3 ? fs::path(argv[3]) : fs::path();
        n = JwwSeeds(out, argc > 3 && fs::is_directory(corpus, ec) ? &corpus : nullptr);
    } else if (target == "fuzz_jws") {
        n = JwsSeeds(out);
    } else if (target == "fuzz_jwk") {
        n = JwkSeeds(out);
    } else if (target == "fuzz_jwc") {
        n = JwcSeeds(out);
    } else {
        std::fprintf(stderr, "fuzz_seeds: no seeds for %s\n", target.c_str());
        return 2;
    }
    std::printf("fuzz_seeds: %d seeds for %s in %s\n", n, target.c_str(), out.c_str());
    // One written seed is enough for success, so a partial failure shows only in the printed
    // count. Status 2 is kept for wrong arguments.
    return n > 0 ? 0 : 1;
}
