// Every corpus drawing converted at 600 and 700 reads back whole, writes
// again to the same bytes and passes the independent JWW checker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "jww/JwwData.h"
#include "sub/Form1.h"
#include "sub/tests/ConversionTestSupport.h"

namespace {

using namespace subtest;

// The corpus and the checker both lie beside the source tree, so a lone checkout finds neither and
// the test skips itself.
const fs::path kShared = fs::path(BREVANTON_SOURCE_DIR) / ".." / "shared";

// The error_code overload turns a missing folder into an empty list instead of an exception.
// Sorting matters because directory order is unspecified while the shards pick drawings by index.
std::vector<fs::path> CorpusFiles() {
    std::vector<fs::path> v;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kShared / "corpus", ec))
        if (e.path().extension() == ".dxf") v.push_back(e.path());
    std::sort(v.begin(), v.end());
    return v;
}

bool HavePython() { return std::system("python3 -c pass > /dev/null 2>&1") == 0; }

// The corpus is shared out among a few test cases, one version each, so
// that CTest runs them side by side.
constexpr int kShards = 4;

class JwwCorpusReadBack : public ::testing::TestWithParam<std::tuple<int, int>> {};

// One form, set up once, converts the shard's drawings one after another. Each JWW file it writes
// is read into a fresh TJwwData, written again at the same version and compared byte for byte.
TEST_P(JwwCorpusReadBack, ConvertedFilesReadBackAndRewriteTheSame) {
    const auto [ver, shard] = GetParam();
    std::vector<fs::path> corpus;
    {
        const std::vector<fs::path> all = CorpusFiles();
        // Dealing by remainder gives disjoint shards that together cover the list: of 10 drawings,
        // shard 1 gets indexes 1, 5 and 9.
        for (std::size_t i = 0; i < all.size(); ++i)
            if (static_cast<int>(i % kShards) == shard) corpus.push_back(all[i]);
    }
    if (corpus.empty()) GTEST_SKIP() << "no corpus: ../shared is not beside the work tree";
    const fs::path checker = kShared / "tools" / "jwwcheck.py";
    const bool check = fs::exists(checker) && HavePython();
    if (!check) std::cout << "[ NOTE ] jwwcheck.py or python3 missing: the independent check is skipped\n";

    TempFolder dir("corpus-readback");
    const fs::path prog = dir / "prog";
    fs::create_directories(prog);
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
    ExeFolder = prog / "";

    std::size_t converted = 0;
    std::vector<std::u16string> settings = DefaultSettingsLines();
    // Entry 48 selects the output version and must be in the file before the form reads its
    // settings.
    settings[48] = ver == 700 ? u"1" : u"0";
    WriteUtf8Lines(prog / "Brevanton.dat", settings);
    TForm1 form;
    form.ReadSettingsFile(prog / "Brevanton.dat");
    form.ESCfile = prog / "escfile.dat";
    form.ProcFile = prog / "procfile.dat";
    form.JwInit();
    for (const fs::path& src : corpus) {
        // A folder per drawing lets the loop below find exactly what this conversion wrote, layout
        // sheets included.
        const fs::path out = dir / ("out" + std::to_string(ver)) / src.stem();
        fs::create_directories(out);
        form.Proc(src, out / (src.stem().string() + ".jww"));
        for (const auto& e : fs::directory_iterator(out)) {
            if (e.path().extension() != ".jww") continue;
            SCOPED_TRACE(e.path().filename().string() + " at " + std::to_string(ver));
            ++converted;
            TJwwData r;
            r.BindImageFolder = prog / "TEMP";
            r.BindImageExp = r.BindImageExr = true;
            ASSERT_TRUE(r.FileIn(e.path()));
            EXPECT_EQ(r.Enthd.jwVer, ver);
            r.SetFileOutOption(ver == 700 ? 32 : 0);
            const fs::path again = dir / "again.jww";
            ASSERT_TRUE(r.FileOut(again, ver));
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary files.
            EXPECT_TRUE(ReadBytes(again) == ReadBytes(e.path())) << "rewritten file differs";
            if (check) {
                const std::string cmd = "python3 '" + checker.string() + "' '" + e.path().string() + "' > /dev/null 2>&1";
                EXPECT_EQ(std::system(cmd.c_str()), 0) << "jwwcheck.py refuses it";
            }
        }
    }
    // The DXF model and the run state are not members of the form, so they are cleared separately
    // before another case runs in this process.
    form.JwFine();
    LoadUnit::FreeDXFmodel();
    ResetRunState();
    // This counts written files, not drawings, so sheets add to it; 10 drawings need at least 6
    // files.
    EXPECT_GT(2 * converted, corpus.size());  // most files convert
}

INSTANTIATE_TEST_SUITE_P(VersionsAndShards, JwwCorpusReadBack,
                         ::testing::Combine(::testing::Values(600, 700), ::testing::Range(0, kShards)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& p) {
                             return "v" + std::to_string(std::get<0>(p.param)) + "_" +
                                    std::to_string(std::get<1>(p.param));
                         });

}  // namespace
