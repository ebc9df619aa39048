// The corpus drawings that hold paper-space entities or layouts: converted
// with "model space only" off, each paper and layout drawing keeps what its
// viewports show inside their windows and passes the independent checker in
// its strict mode; with the setting on, only the model drawing is made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/RunState.h"
#include "dxfread/DxfModel.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/FormFolderTest.h"
#include "sub/tests/PaperTestSupport.h"

namespace {

using namespace subtest;

const fs::path kShared = fs::path(BREVANTON_SOURCE_DIR) / ".." / "shared";

struct CorpusRow {
    std::string file;
    std::string paper;  // paper-space entities, "-" for none
    int layouts = 0;
};

// The manifest's rows that show paper entities or layouts.
std::vector<CorpusRow> PaperRows()
{
    std::vector<CorpusRow> rows;
    std::ifstream in(kShared / "corpus" / "MANIFEST.tsv");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string c; std::getline(ss, c, '\t');) f.push_back(c);
        if (f.size() < 15 || f[6] == "yes") continue;
        CorpusRow r{f[0], f[8], f[14] == "-" ? 0 : std::atoi(f[14].c_str())};
        if (r.paper != "-" || r.layouts > 0) rows.push_back(r);
    }
    return rows;
}

bool HavePython() { return std::system("python3 -c pass > /dev/null 2>&1") == 0; }

class PaperCorpus : public FormFolderTest {
protected:
    PaperCorpus() : FormFolderTest("paper-corpus") {}

    void SetUp() override
    {
        FormFolderTest::SetUp();
        UseProgramFolder();
        form.JwInit();
    }
    void TearDown() override
    {
        form.JwFine();
        FormFolderTest::TearDown();
    }
    // The .jww files of a folder.
    static std::vector<fs::path> Outputs(const fs::path& folder)
    {
        std::vector<fs::path> v;
        for (const auto& e : fs::directory_iterator(folder)) {
            if (e.path().extension() == ".jww") v.push_back(e.path());
        }
        std::sort(v.begin(), v.end());
        return v;
    }

};

TEST_F(PaperCorpus, PaperAndLayoutDrawings)
{
    const std::vector<CorpusRow> rows = PaperRows();
    if (rows.empty()) GTEST_SKIP() << "no corpus: ../shared is not beside the work tree";
    const fs::path checker = kShared / "tools" / "jwwcheck.py";
    const bool check = fs::exists(checker) && HavePython();
    if (!check) std::cout << "[ NOTE ] jwwcheck.py or python3 missing: the independent check is skipped\n";

    std::string current;
    int sheets = 0, points = 0;
    // Texts and images of the paper drawings of each file: on its sheets,
    // and in its viewports.
    std::map<std::string, int> sheetTexts, viewTexts;
    form.ProgressObserver = [&](const std::u16string& text) {
        // The drawing is complete when it is about to be saved: what a
        // viewport shows lies in its window.
        const std::u16string saving = u"JWW DATA SAVING";
        if (text.size() < saving.size() || text.compare(text.size() - saving.size(), saving.size(), saving) != 0 ||
            text.rfind(u"[MODEL SPACE]", 0) == 0) {
            return;
        }
        ++sheets;
        const TJwwData& d = *form.JWW1;
        points += papertest::ExpectInsideWindows(form, d.EntLine, d.EntEnko, d.EntTen, 1e13, current);
        papertest::ExpectTextsInsideWindows(form, d.EntMoji, current);
        for (const TEntJwwMoji& m : d.EntMoji) {
            ++(papertest::ViewPortOfGroup(form, m.att.nGLayer) < 0 ? sheetTexts : viewTexts)[current];
        }
        points += papertest::ExpectSolidsInsideWindows(form, d.EntSolid, 1e13, current);
    };

    form.cb5 = false;
    std::vector<fs::path> sheetFiles;
    for (const CorpusRow& r : rows) {
        SCOPED_TRACE(r.file);
        current = r.file;
        const fs::path src = kShared / "corpus" / r.file;
        const fs::path out = dir / "off" / fs::path(r.file).stem();
        fs::create_directories(out);
        const fs::path dst = out / (fs::path(r.file).stem().string() + ".jww");
        form.Proc(src, dst);
        ASSERT_TRUE(fs::exists(dst));
        // The kind codes of polyline solid pieces are no line-type names.
        if (fs::exists(prog / "ltype0.log")) {
            std::string log = ReadBytes(prog / "ltype0.log");
            if (log.rfind("\xEF\xBB\xBF", 0) == 0) log.erase(0, 3);
            log = "、" + log;
            EXPECT_EQ(log.find("、0、"), std::string::npos) << log;
            EXPECT_EQ(log.find("、1、"), std::string::npos) << log;
        }
        const std::vector<fs::path> all = Outputs(out);
        // One drawing per layout other than the model's; without layouts, one
        // of paper space.
        const std::size_t expected = 1 + (r.layouts > 0 ? static_cast<std::size_t>(r.layouts - 1) : 1);
        EXPECT_EQ(all.size(), expected);
        if (r.layouts == 0) {
            EXPECT_TRUE(fs::exists(out / (dst.stem().string() + "_Paper.jww")));
        }
        for (const fs::path& p : all) {
            if (p != dst) sheetFiles.push_back(p);
        }
    }
    // One checker process for all of them: the loaded machine starts
    // Python slowly.
    if (check && !sheetFiles.empty()) {
        std::ofstream list(dir / "sheets.txt");
        for (const fs::path& p : sheetFiles) list << p.string() << "\n";
        list.close();
        const std::string script =
            "import sys; sys.path.insert(0, sys.argv[1]); import jwwcheck\n"
            "bad = 0\n"
            "for p in open(sys.argv[2], encoding='utf-8').read().splitlines():\n"
            "    s = jwwcheck.check_bytes(open(p, 'rb').read(), p, strict=True)\n"
            "    if s['exit_code'] != 0:\n"
            "        bad += 1; print('REFUSED', p)\n"
            "sys.exit(1 if bad else 0)\n";
        std::ofstream(dir / "check.py") << script;
        const std::string cmd = "python3 '" + (dir / "check.py").string() + "' '" + checker.parent_path().string() +
                                "' '" + (dir / "sheets.txt").string() + "' > '" + (dir / "refused.txt").string() +
                                "' 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << "jwwcheck.py --strict refuses:\n" << ReadBytes(dir / "refused.txt");
    }
    EXPECT_GE(sheets, static_cast<int>(rows.size()));
    EXPECT_GT(points, 1000);
    // Drawings whose sheets and viewports carry texts and attributes keep
    // them: the sheet's own TEXTs, MTEXTs and visible ATTRIBs, and the
    // model's texts that the viewports show whole.
    const struct {
        const char* file;
        int sheet, view;  // at least
    } kept[] = {{"ezdxf__viewport_frozen_layers.dxf", 3, 4},
                {"ezdxf__VP4.dxf", 0, 4},
                {"dxfparser__api-cw750-details.dxf", 40, 50},
                {"netdxf__sample.dxf", 0, 3}};
    for (const auto& k : kept) {
        if (std::none_of(rows.begin(), rows.end(), [&](const CorpusRow& r) { return r.file == k.file; })) continue;
        std::cout << "[ NOTE ] " << k.file << ": " << sheetTexts[k.file] << " sheet texts, " << viewTexts[k.file]
                  << " in viewports\n";
        EXPECT_GE(sheetTexts[k.file], k.sheet) << k.file;
        EXPECT_GE(viewTexts[k.file], k.view) << k.file;
    }

    // A drawing with neither paper entities nor layouts gives its model alone.
    {
        const fs::path out = dir / "off" / "a3";
        fs::create_directories(out);
        form.Proc(kShared / "corpus" / "deb__A3_Landscape_ISO7200.dxf", out / "a3.jww");
        EXPECT_EQ(Outputs(out), std::vector<fs::path>{out / "a3.jww"});
    }

    form.cb5 = true;
    form.ProgressObserver = nullptr;
    for (const CorpusRow& r : rows) {
        SCOPED_TRACE(r.file);
        const fs::path out = dir / "on" / fs::path(r.file).stem();
        fs::create_directories(out);
        const fs::path dst = out / "model.jww";
        form.Proc(kShared / "corpus" / r.file, dst);
        EXPECT_EQ(Outputs(out), std::vector<fs::path>{dst});
    }
}

}  // namespace
