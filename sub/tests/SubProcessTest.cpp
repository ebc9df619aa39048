#include "common/RunState.h"
#include "sub/ExitCodes.h"
#include "sub/Form1.h"
#include "sub/tests/ConversionTestSupport.h"
#include "sub/tests/SubTestSupport.h"
#include "platform/tests/FileSizeLimit.h"
#include "platform/tests/RunProgram.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

using namespace subtest;

// lines ("\n" after each) as a run on source says them: each ends with
// ": " and the source, unless it names the source there already.
std::string OfSource(const std::string& lines, const fs::path& source)
{
    const std::string end = ": " + source.string();
    std::string out;
    for (std::size_t from = 0, at; (at = lines.find('\n', from)) != std::string::npos; from = at + 1) {
        const std::string line = lines.substr(from, at - from);
        out += line + (line.ends_with(end) ? "" : end) + "\n";
    }
    return out;
}

// A program folder of its own holding a copy of the real BrevantonSub: the
// program finds its settings, tables and work folder beside itself.
class SubProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(prog);
        std::error_code ec;
        fs::create_hard_link(BREVANTON_SUB_EXE, exe, ec);
        if (ec) fs::copy_file(BREVANTON_SUB_EXE, exe);
        WriteUtf8Lines(prog / "Brevanton.dat", DefaultSettingsLines());
        WriteBytes(dir / "in" / "drawing.dxf", "0\r\nEOF\r\n");
    }

    // Runs the program with these arguments; answers its exit code.
    int Run(const std::vector<std::string>& args)
    {
        return testprog::RunProgram(exe, args);
    }

    std::set<std::string> ProgramFolderEntries() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(prog)) names.insert(e.path().filename().string());
        return names;
    }

    TempFolder dir{"subprocess"};
    fs::path prog = dir / "prog";
    fs::path exe = prog / "BrevantonSub";
    fs::path src = dir / "in" / "drawing.dxf";
    // Keeps the program away from any Jw_cad of the user running the tests.
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
};

TEST_F(SubProcess, WrongArgumentCountsWriteNothing) {
    const std::set<std::string> before = ProgramFolderEntries();
    EXPECT_EQ(Run({}), kExitUsage);
    EXPECT_EQ(Run({src.string()}), kExitUsage);
    EXPECT_EQ(Run({src.string(), (dir / "out.jww").string(), "extra"}), kExitUsage);
    EXPECT_FALSE(fs::exists(dir / "out.jww"));
    // No log, progress file or work folder is left behind.
    EXPECT_EQ(ProgramFolderEntries(), before);
}

// What a script or a user at the shell gets for each cause: its exit code,
// one line on stderr naming the cause and the file (and the source after
// it), nothing on stdout, and no destination; a conversion says nothing at
// all.
TEST_F(SubProcess, EachFailureHasItsCodeAndItsLineOnStderr) {
    const fs::path out = dir / "out";
    const fs::path in = dir / "in";
    const fs::path sample = fs::path(BREVANTON_EXAMPLES_DIR) / "sample.dxf";
    fs::create_directories(out);
    WriteBytes(out / "taken.jww", "an earlier drawing");
    WriteBytes(in / "empty.dxf", "");
    WriteBytes(in / "binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + std::string(64, '\x01'));
    fs::copy_file(sample, in / "sample.txt");
    const fs::path settings = prog / "Brevanton.dat";
    const fs::path esc = prog / "escfile.dat";
    // The output folder again, by a path that leaves no room for a file name
    // of 200 bytes within 4095.
    std::string dots = out.string();
    while (dots.size() < 4000) dots += "/.";
    const fs::path longFolder = dots;
    const char* kNameTooLongWords =
        "cannot write the destination, its name is too long for the file system (at most 255 bytes a file name, "
        "4095 a path): ";
    struct Case {
        const char* name;
        fs::path source, destination;
        int code;
        std::string line;  // without "BrevantonSub: "; empty: stderr stays empty
        bool noSettings = false, cancelFile = false, fullDisk = false;
    };
    const Case cases[] = {
        {"converted", sample, out / "sample.jww", kExitConverted, ""},
        {"no settings", sample, out / "a.jww", kExitNoSettings, "settings file not found: " + settings.string(), true},
        {"no source", in / "none.dxf", out / "a.jww", kExitNoSource, "source file not found: " + (in / "none.dxf").string()},
        {"destination there", sample, out / "taken.jww", kExitDestinationExists,
         "destination already exists and is left untouched: " + (out / "taken.jww").string()},
        {"no folder", sample, out / "none" / "a.jww", kExitNoOutputFolder,
         "destination folder not found: " + (out / "none").string()},
        {"empty", in / "empty.dxf", out / "a.jww", kExitNotDxf,
         "source is empty or not a text DXF file: " + (in / "empty.dxf").string()},
        {"not named .dxf", in / "sample.txt", out / "a.jww", kExitNotDxf,
         "source name does not end in .dxf: " + (in / "sample.txt").string()},
        {"binary", in / "binary.dxf", out / "a.jww", kExitBinaryDxf,
         "source is a binary DXF file, which is not read (save it as text DXF): " + (in / "binary.dxf").string()},
        {"cancel file left", sample, out / "a.jww", kExitCancelFileLeft,
         "a cancel file is in the program folder (left by a window that ended badly, or a batch that runs now); "
         "delete it when no batch runs: " + esc.string(), false, true},
        // Past the file system's bounds of a name (255 bytes) and of a path
        // (4096 with its NUL): said as such, not as a full disk.
        {"name too long", sample, out / (std::string(252, 'a') + ".jww"), kExitCannotWrite,
         std::string(kNameTooLongWords) + (out / (std::string(252, 'a') + ".jww")).string()},
        {"path too long", sample, longFolder / (std::string(196, 'b') + ".jww"), kExitCannotWrite,
         std::string(kNameTooLongWords) + (longFolder / (std::string(196, 'b') + ".jww")).string()},
        {"disk full", sample, out / "a.jww", kExitCannotWrite,
         "cannot write the destination (no room, no permission or a file-size limit): " + (out / "a.jww").string(),
         false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteUtf8Lines(settings, DefaultSettingsLines());
        if (c.noSettings) fs::remove(settings);
        if (c.cancelFile) WriteBytes(esc, "[ESC]\r\n");
        testprog::TProgramOutput r;
        {
            // The drawing runs short as on a full disk; the logs and the
            // progress line still fit.
            std::optional<FileSizeLimit> full;
            if (c.fullDisk) full.emplace(2048);
            r = testprog::RunProgramOutput(exe, {c.source.string(), c.destination.string()}, dir.path());
        }
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.err, c.line.empty() ? "" : OfSource("BrevantonSub: " + c.line + "\n", c.source));
        EXPECT_EQ(r.out, "");
        if (c.code != kExitConverted && c.code != kExitDestinationExists) {
            std::error_code ec;
            EXPECT_FALSE(fs::exists(c.destination, ec));
        }
        // The cancel file is not ours to remove.
        EXPECT_EQ(fs::exists(esc), c.cancelFile);
        fs::remove(esc);
    }
    EXPECT_GT(fs::file_size(out / "sample.jww"), 2048u);
    EXPECT_EQ(ReadBytes(out / "taken.jww"), "an earlier drawing");
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(out)) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"sample.jww", "taken.jww"}));  // no temporary file either
}

// A drawing with entities of kinds the conversion does not read (ACAD_TABLE,
// MULTILEADER, in a block a MESH) or does not draw (3DSOLID), and an IMAGE
// whose picture is missing beside one whose picture is there and a picture
// no IMAGE uses.
std::string LackingDxf()
{
    std::string s;
    auto add = [&s](std::initializer_list<const char*> lines) {
        for (const char* l : lines) s += std::string(l) + "\n";
    };
    add({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "8", "0", "2", "B1", "70", "0", "10", "0", "20", "0", "3", "B1",
         "0", "MESH", "8", "0", "0", "ENDBLK", "8", "0", "0", "ENDSEC"});
    add({"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "100", "21", "100",
         "0", "ACAD_TABLE", "8", "0", "0", "MULTILEADER", "8", "0", "0", "ACAD_TABLE", "8", "0",
         "0", "3DSOLID", "8", "0", "70", "1"});
    for (const char* def : {"A1", "A2"})
        add({"0", "IMAGE", "8", "0", "10", "0", "20", "0", "11", "1", "21", "0", "12", "0", "22", "1", "13", "10", "23",
             "10", "340", def});
    add({"0", "ENDSEC", "0", "SECTION", "2", "OBJECTS", "0", "IMAGEDEF", "5", "A1", "1", "C:\\pics\\missing.png", "0",
         "IMAGEDEF", "5", "A2", "1", "here.png", "0", "IMAGEDEF", "5", "A3", "1", "unused.png"});
    return s;
}

// What a written drawing lacks is a note on stderr, after the line of a
// drawing written only in part (a DXF file cut short, code 7); a failed run
// has no drawing to say it of.
TEST_F(SubProcess, WhatAWrittenDrawingLacksIsANoteOnStderr) {
    const fs::path in = dir / "in";
    const fs::path out = dir / "out";
    fs::create_directories(out);
    WriteBytes(in / "lacking.dxf", LackingDxf() + "0\nENDSEC\n0\nEOF\n");
    WriteBytes(in / "cut.dxf", LackingDxf());
    WriteBytes(in / "here.png", "\x89PNG\r\n\x1a\n");
    const std::string note =
        "BrevantonSub: entities not converted: ACAD_TABLE 2, 3DSOLID 1, MULTILEADER 1, MESH 1 (Brevanton's "
        "\"DXF下位変換を行う\" may turn them into simpler entities)\n"
        "BrevantonSub: pictures not found: missing.png\n";
    struct Case {
        fs::path source, destination;
        int code;
        std::string err;
    };
    const Case cases[] = {
        {in / "lacking.dxf", out / "lacking.jww", kExitConverted, note},
        {in / "cut.dxf", out / "cut.jww", kExitConvertedCutShort,
         "BrevantonSub: converted, but the DXF file ends before its end marker: " + (in / "cut.dxf").string() + "\n" +
             note},
        {in / "lacking.dxf", out / "lacking.jww", kExitDestinationExists,
         "BrevantonSub: destination already exists and is left untouched: " + (out / "lacking.jww").string() + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.filename().string() + " " + std::to_string(c.code));
        const testprog::TProgramOutput r =
            testprog::RunProgramOutput(exe, {c.source.string(), c.destination.string()}, dir.path());
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.err, OfSource(c.err, c.source));
        EXPECT_TRUE(fs::exists(c.destination));
    }
}

// A file whose pairs run out of step (a value line missing, no end marker)
// reads group codes where entity names belong: the note names only kinds
// that can be entities.
TEST_F(SubProcess, ANoteOfPairsOutOfStepNamesNoGroupCodes) {
    std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nHELIX\n8\n0\n"
                      "0\nLINE\n8\nWALLS\n10\n1.5\n20\n2\n30\n";  // the value of 30 is missing
    for (int i = 0; i < 3; ++i) dxf += "0\nLINE\n8\n0\n10\n" + std::to_string(i) + "\n20\n0\n11\n5\n21\n5\n";
    const fs::path source = dir / "in" / "step.dxf";
    const fs::path dst = dir / "out" / "step.jww";
    fs::create_directories(dst.parent_path());
    WriteBytes(source, dxf);
    const testprog::TProgramOutput r = testprog::RunProgramOutput(exe, {source.string(), dst.string()}, dir.path());
    EXPECT_EQ(r.code, kExitConvertedCutShort);
    EXPECT_EQ(r.err, OfSource("BrevantonSub: converted, but the DXF file ends before its end marker; entities it "
                              "cuts, left out: 1: " +
                                  source.string() +
                                  "\nBrevantonSub: entities not converted: HELIX 1 (Brevanton's \"DXF下位変換を行う\" "
                                  "may turn them into simpler entities)\nBrevantonSub: group-code lines that are no "
                                  "number, read as group 0: 3, the first at line 19\n",
                              source));
    EXPECT_TRUE(fs::exists(dst));
}

// A solid HATCH of line edges around the square (x, y)-(x + 10, y + 10),
// its last side left out when open.
std::string SquareHatch(double x, double y, bool open)
{
    const double c[][2] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}, {x, y}};
    std::string s = "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n" +
                    std::string(open ? "3" : "4") + "\n";
    for (int k = 0; k < (open ? 3 : 4); ++k) {
        s += "72\n1\n10\n" + std::to_string(c[k][0]) + "\n20\n" + std::to_string(c[k][1]) + "\n11\n" +
             std::to_string(c[k + 1][0]) + "\n21\n" + std::to_string(c[k + 1][1]) + "\n";
    }
    return s + "97\n0\n75\n0\n76\n1\n98\n0\n";
}

// A solid or pattern HATCH of one edge path of the line edges given, each
// from its first point to its second.
std::string EdgesHatch(const std::vector<std::array<double, 4>>& edges, bool solid)
{
    std::string s = std::string("0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\n") + (solid ? "SOLID" : "ANSI31") +
                    "\n70\n" + (solid ? "1" : "0") + "\n71\n0\n91\n1\n92\n1\n93\n" + std::to_string(edges.size()) +
                    "\n";
    for (const auto& e : edges) {
        s += "72\n1\n10\n" + std::to_string(e[0]) + "\n20\n" + std::to_string(e[1]) + "\n11\n" +
             std::to_string(e[2]) + "\n21\n" + std::to_string(e[3]) + "\n";
    }
    s += "97\n0\n75\n0\n76\n1\n";
    if (!solid) s += "52\n0\n41\n1\n77\n0\n78\n1\n53\n45\n43\n0\n44\n0\n45\n-0.5\n46\n0.5\n79\n0\n";
    return s + "98\n0\n";
}

// A hatch that stays empty because its boundary does not close is a note of
// a converted drawing, counted once however often its block is inserted;
// closed ones beside it are filled and not counted: a square, two squares
// in one path, and a profile whose edges are stored out of order, reversed
// and a hair apart; so are open paths of solid and pattern hatches.
TEST_F(SubProcess, AHatchWhoseBoundaryDoesNotCloseIsANote) {
    const fs::path out = dir / "out";
    fs::create_directories(out);
    const std::string dxf = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n3\nB\n" +
                            SquareHatch(0, 0, true) + "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                            SquareHatch(20, 0, true) + SquareHatch(40, 0, false) +
                            // Two 8 x 8 squares in one path, solid and pattern.
                            EdgesHatch({{60, 0, 68, 0}, {68, 0, 68, 8}, {68, 8, 60, 8}, {60, 8, 60, 0},
                                        {70, 0, 78, 0}, {78, 0, 78, 8}, {78, 8, 70, 8}, {70, 8, 70, 0}},
                                       true) +
                            EdgesHatch({{60, 20, 68, 20}, {68, 20, 68, 28}, {68, 28, 60, 28}, {60, 28, 60, 20},
                                        {70, 20, 78, 20}, {78, 20, 78, 28}, {78, 28, 70, 28}, {70, 28, 70, 20}},
                                       false) +
                            // A→B, A→C, B→D, E→F, G→F, C→G, D and E 0.0197 apart.
                            EdgesHatch({{0, 40, 30, 40}, {0, 40, 0, 50}, {30, 40, 30, 50}, {29.9803, 50, 20, 60},
                                        {10, 60, 20, 60}, {0, 50, 10, 60}},
                                       true) +
                            // The same with D and E 0.3 apart: open, a pattern hatch.
                            EdgesHatch({{0, 80, 30, 80}, {0, 80, 0, 90}, {30, 80, 30, 90}, {29.7, 90, 20, 100},
                                        {10, 100, 20, 100}, {0, 90, 10, 100}},
                                       false) +
                            "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n20\n0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n40\n"
                            "0\nENDSEC\n0\nEOF\n";
    WriteBytes(dir / "in" / "open.dxf", dxf);
    const testprog::TProgramOutput r =
        testprog::RunProgramOutput(exe, {(dir / "in" / "open.dxf").string(), (out / "open.jww").string()}, dir.path());
    EXPECT_EQ(r.code, kExitConverted);
    EXPECT_EQ(r.err, "BrevantonSub: hatches left empty or filled in part, boundary not closed: 3: " +
                         (dir / "in" / "open.dxf").string() + "\n");
    EXPECT_TRUE(fs::exists(out / "open.jww"));
}

// A simplified Chinese plan (R2007, so UTF-8; code page ANSI_936) whose
// layer and text are named `name`.
std::string ChineseDxf(const std::string& name)
{
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n9\n$DWGCODEPAGE\n3\nANSI_936\n0\nENDSEC\n"
           "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\n" + name +
           "\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n" + name + "\n10\n0\n20\n0\n40\n5\n1\n" + name +
           "\n0\nENDSEC\n0\nEOF\n";
}

// Texts and names that JWW 6.00's code page holds only in part are written
// with "?" as before, and the note counts them and points to JWW 7.00; the
// code stays that of a converted drawing. JWW 7.00 keeps them and says
// nothing, and neither does a drawing whose texts all fit.
TEST_F(SubProcess, TextsJww600CannotHoldWholeAreANote) {
    const fs::path out = dir / "out";
    fs::create_directories(out);
    const std::string lost = "植物图例";
    const std::string fits = "植物";
    WriteBytes(dir / "in" / "lost.dxf", ChineseDxf(lost));
    WriteBytes(dir / "in" / "fits.dxf", ChineseDxf(fits));
    const std::string note =
        "BrevantonSub: texts and names whose characters JWW 6.00 cannot hold, written with \"?\" (JWW 7.00 keeps "
        "them): 2\n";
    struct Case {
        const char* source;
        const char* version;  // the settings' output version: 0 for 6.00, 1 for 7.00
        std::string err;
    };
    const Case cases[] = {{"lost", "0", note}, {"lost", "1", ""}, {"fits", "0", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.version);
        std::vector<std::u16string> settings = DefaultSettingsLines();
        settings.at(48) = c.version[0] == '1' ? u"1" : u"0";
        WriteUtf8Lines(prog / "Brevanton.dat", settings);
        const fs::path dst = out / (std::string(c.source) + c.version + ".jww");
        const fs::path source = dir / "in" / (std::string(c.source) + ".dxf");
        const testprog::TProgramOutput r = testprog::RunProgramOutput(exe, {source.string(), dst.string()}, dir.path());
        EXPECT_EQ(r.code, kExitConverted);
        EXPECT_EQ(r.err, OfSource(c.err, source));
        // The conversion itself is as before: "植物?例" in CP932.
        const std::string bytes = ReadBytes(dst);
        if (c.version[0] == '0' && c.source[0] == 'l')
            EXPECT_NE(bytes.find("\x90\x41\x95\xA8?\x97\xE1"), std::string::npos);
    }
}

// A 32 x 1 band hatched with two dashed families (45 and 135 degrees, dash
// 3, gap 1.5, lines 0.15 apart): 424 dashes.
std::string DashedBandHatch(double x)
{
    const double c[][2] = {{x, 0}, {x + 32, 0}, {x + 32, 1}, {x, 1}};
    std::string s = "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nBAND\n70\n0\n71\n0\n91\n1\n92\n3\n72\n0\n73\n1\n93\n4\n";
    for (const auto& p : c) s += "10\n" + std::to_string(p[0]) + "\n20\n" + std::to_string(p[1]) + "\n";
    s += "97\n0\n75\n0\n76\n1\n52\n0\n41\n1\n77\n0\n78\n2\n";
    for (const char* an : {"45", "135"}) s += std::string("53\n") + an + "\n43\n0\n44\n0\n45\n0\n46\n0.15\n79\n2\n49\n3\n49\n-1.5\n";
    return s + "98\n0\n";
}

// A hatch cut at the item limit (settings line 41) is said in one line of
// the note with that limit, counted once however often its block is
// inserted, "1 hatch" for one, and the run ends 14; under a limit that all
// its dashes fit, nothing is said and the run ends 0.
TEST_F(SubProcess, AHatchCutAtTheItemLimitIsSaid) {
    const fs::path out = dir / "out";
    fs::create_directories(out);
    const std::string dxf = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n3\nB\n" +
                            DashedBandHatch(0) + "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                            DashedBandHatch(0) +
                            "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n20\n0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n40\n"
                            "0\nENDSEC\n0\nEOF\n";
    WriteBytes(dir / "in" / "band.dxf", dxf);
    WriteBytes(dir / "in" / "one.dxf", "0\nSECTION\n2\nENTITIES\n" + DashedBandHatch(0) + "0\nENDSEC\n0\nEOF\n");
    struct Case {
        const char* source;
        const char16_t* limit;
        int code;
        std::string err;
    };
    const Case cases[] = {
        {"band", u"1000", kExitConverted, ""},
        {"band", u"424", kExitConverted, ""},
        {"band", u"423", kExitSheetsLeftOut,
         "BrevantonSub: 2 hatches cut at the item limit (423 pieces, settings line 41)\n"},
        {"one", u"10", kExitSheetsLeftOut,
         "BrevantonSub: 1 hatch cut at the item limit (10 pieces, settings line 41)\n"},
    };
    for (const Case& c : cases) {
        const std::string limit(c.limit, c.limit + std::char_traits<char16_t>::length(c.limit));
        SCOPED_TRACE(std::string(c.source) + " " + limit);
        std::vector<std::u16string> settings = DefaultSettingsLines();
        settings.at(40) = c.limit;
        WriteUtf8Lines(prog / "Brevanton.dat", settings);
        const fs::path dst = out / (c.source + limit + ".jww");
        const fs::path source = dir / "in" / (std::string(c.source) + ".dxf");
        const testprog::TProgramOutput r = testprog::RunProgramOutput(exe, {source.string(), dst.string()}, dir.path());
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.err, OfSource(c.err, source));
        EXPECT_TRUE(fs::exists(dst));
    }
}

// Every line a run says ends with ": " and its source, so that the lines of
// a folder's runs, in parallel too, each tell their drawing: the note's
// lines and the line of a DXF cut short alike, that line (which names the
// source as its file) without it twice, and a line naming the destination
// with the source after it. A source whose name holds a line end and ": "
// still gives one line a line, the line end shown as "?"; so are the
// characters that would reorder the line or are no UTF-8.
TEST_F(SubProcess, EveryLineOfARunNamesItsSource) {
    const fs::path out = dir / "out";
    fs::create_directories(out);
    // Cut short after its entities (the group 0 after the last ends it): a
    // kind not converted, an open hatch and an insert of no block.
    const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n100\n"
                            "0\nACAD_TABLE\n8\n0\n" +
                            SquareHatch(20, 0, true) + "0\nINSERT\n8\n0\n2\nNOSUCH\n10\n0\n20\n0\n0\n";
    struct Case {
        fs::path source;
        std::string shown;
    };
    const fs::path in = dir / "in";
    const Case cases[] = {{in / "notes.dxf", (in / "notes.dxf").string()},
                          {in / "two\nlines: a.dxf", (in / "two?lines: a.dxf").string()},
                          // C1 controls (NEL ends a line in some terminals).
                          {in / "c1\xC2\x85\xC2\x9B.dxf", (in / "c1??.dxf").string()},
                          // Overrides, isolates and marks that reorder the line
                          // around them: "txt.dxf" would read as "fxd.txt".
                          {in / "a\xE2\x80\xAEtxt.dxf", (in / "a?txt.dxf").string()},
                          {in / "\xE2\x81\xA6i\xE2\x81\xA9\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C.dxf",
                           (in / "?i????.dxf").string()},
                          // Bytes that are no UTF-8 (Shift_JIS 図面), each.
                          {in / "\x90\x7D\x96\xCA.dxf", (in / "?}??.dxf").string()},
                          // Kept: characters beside those ranges.
                          {in / "\xC2\xA0\xE2\x80\xAF\xE2\x81\xAA\xE5\x9B\xB3.dxf",
                           (in / "\xC2\xA0\xE2\x80\xAF\xE2\x81\xAA\xE5\x9B\xB3.dxf").string()}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        WriteBytes(c.source, dxf);
        const fs::path dst = out / ("d" + std::to_string(n++) + ".jww");
        testprog::TProgramOutput r = testprog::RunProgramOutput(exe, {c.source.string(), dst.string()}, dir.path());
        EXPECT_EQ(r.code, kExitConvertedCutShort);
        EXPECT_EQ(r.err,
                  "BrevantonSub: converted, but the DXF file ends before its end marker: " + c.shown + "\n"
                  "BrevantonSub: entities not converted: ACAD_TABLE 1 (Brevanton's \"DXF下位変換を行う\" may turn "
                  "them into simpler entities): " + c.shown + "\n"
                  "BrevantonSub: hatches left empty or filled in part, boundary not closed: 1: " + c.shown + "\n"
                  "BrevantonSub: block inserts left out, no block of their name: 1: " + c.shown + "\n");
        r = testprog::RunProgramOutput(exe, {c.source.string(), dst.string()}, dir.path());
        EXPECT_EQ(r.code, kExitDestinationExists);
        EXPECT_EQ(r.err, "BrevantonSub: destination already exists and is left untouched: " + dst.string() + ": " +
                             c.shown + "\n");
    }
}

// Asked for, the usage goes to stdout with success; a wrong call gets it on
// stderr with code 2, as command-line tools do.
TEST_F(SubProcess, HelpAndWrongArgumentsGiveTheUsage) {
    const std::vector<std::vector<std::string>> help{{"--help"}, {"-h"}};
    const std::vector<std::vector<std::string>> wrong{
        {}, {src.string()}, {src.string(), (dir / "a.jww").string(), "extra"},
        // An empty name is no file to read or to write.
        {src.string(), ""}, {"", (dir / "a.jww").string()}};
    for (const bool asked : {true, false}) {
        for (const std::vector<std::string>& args : asked ? help : wrong) {
            SCOPED_TRACE((asked ? "help " : "wrong ") + std::to_string(args.size()) + (args.empty() ? "" : args[0]));
            const testprog::TProgramOutput r = testprog::RunProgramOutput(exe, args, dir.path());
            EXPECT_EQ(r.code, asked ? 0 : int{kExitUsage});
            const std::string& usage = asked ? r.out : r.err;
            EXPECT_EQ(usage.rfind("Usage: BrevantonSub SOURCE.dxf DESTINATION.jww\n", 0), 0u) << usage;
            // Every code is listed for scripts.
            EXPECT_NE(usage.find(" 13  cancelled"), std::string::npos);
            EXPECT_EQ(asked ? r.err : r.out, "");
        }
    }
}

// "--help" or "-h" anywhere among the arguments asks for the usage: nothing
// is converted, not even into a file of that name beside the user. A file so
// named is reached as "./--help"; other names that begin with "-" are files
// as any.
TEST_F(SubProcess, HelpAnywhereConvertsNothing) {
    const fs::path work = dir / "work";
    fs::create_directories(work);
    const fs::path sample = fs::path(BREVANTON_EXAMPLES_DIR) / "sample.dxf";
    fs::copy_file(sample, work / "x.dxf");
    fs::copy_file(sample, work / "-x.dxf");
    // As typed at a shell in work, names relative to it.
    const auto runIn = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"-c", "cd \"$0\" && exec \"$@\"", work.string(), exe.string()});
        return testprog::RunProgramOutput("/bin/sh", args, dir.path());
    };
    const auto entries = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(work)) names.insert(e.path().filename().string());
        return names;
    };
    const std::set<std::string> before = entries();
    const std::vector<std::vector<std::string>> asked{{"x.dxf", "--help"},          {"x.dxf", "-h"},
                                                      {"--help", "x.jww"},          {"x.dxf", "x.jww", "--help"},
                                                      {"-h", "x.dxf", "x.jww"},     {"x.dxf", "x.jww", "-h", "extra"}};
    for (const std::vector<std::string>& args : asked) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const testprog::TProgramOutput r = runIn(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out.rfind("Usage: BrevantonSub SOURCE.dxf DESTINATION.jww\n", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("./--help"), std::string::npos);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(entries(), before);
    }
    EXPECT_EQ(runIn({"x.dxf", "./--help"}).code, kExitConverted);
    EXPECT_GT(fs::file_size(work / "--help"), 2048u);
    EXPECT_EQ(runIn({"-x.dxf", "-x.jww"}).code, kExitConverted);
    EXPECT_GT(fs::file_size(work / "-x.jww"), 2048u);
}

TEST_F(SubProcess, MissingSettingsOrSourceIsRefused) {
    const fs::path dst = dir / "out" / "drawing.jww";
    fs::create_directories(dst.parent_path());
    EXPECT_EQ(Run({(dir / "in" / "none.dxf").string(), dst.string()}), kExitNoSource);
    EXPECT_EQ(Run({(dir / "in").string(), dst.string()}), kExitNoSource);  // a folder is no source file

    fs::remove(prog / "Brevanton.dat");
    EXPECT_EQ(Run({src.string(), dst.string()}), kExitNoSettings);
    EXPECT_FALSE(fs::exists(dst));
    EXPECT_TRUE(fs::is_empty(dst.parent_path()));
}

TEST_F(SubProcess, AnExistingDestinationIsLeftUntouched) {
    // Blanks and Japanese in the names: each argument arrives whole.
    const fs::path dst = dir / "出力 先" / "図面 1.jww";
    WriteBytes(dst, "an earlier drawing");
    EXPECT_EQ(Run({src.string(), dst.string()}), kExitDestinationExists);
    EXPECT_EQ(ReadBytes(dst), "an earlier drawing");

    fs::create_directories(dir / "taken.jww");
    EXPECT_EQ(Run({src.string(), (dir / "taken.jww").string()}), kExitDestinationExists);
    EXPECT_TRUE(fs::is_directory(dir / "taken.jww"));
}

TEST_F(SubProcess, TheWorkFolderGoesOnlyWhenEmpty) {
    const fs::path dst = dir / "drawing.jww";
    WriteBytes(dst, "x");

    // Made by the run and left empty: gone afterwards.
    EXPECT_EQ(Run({src.string(), dst.string()}), kExitDestinationExists);
    EXPECT_FALSE(fs::exists(prog / "TEMP"));

    // An empty one from before goes as well.
    fs::create_directories(prog / "TEMP");
    EXPECT_EQ(Run({}), kExitUsage);
    EXPECT_FALSE(fs::exists(prog / "TEMP"));

    // One that holds a file stays, with the file.
    WriteBytes(prog / "TEMP" / "image.bmp", "bm");
    EXPECT_EQ(Run({}), kExitUsage);
    EXPECT_EQ(ReadBytes(prog / "TEMP" / "image.bmp"), "bm");
}

TEST_F(SubProcess, BrokenTablesDoNotStopTheProgram) {
    WriteBytes(prog / "color.tbl", "3\r\n");
    WriteBytes(prog / "ltype.tbl", "\xEF\xBB\xBF" "1\r\n32\r\n");
    fs::create_directories(prog / "Jw_win.jwf");  // a folder where a file is looked for
    const fs::path dst = dir / "drawing.jww";
    WriteBytes(dst, "x");
    EXPECT_EQ(Run({src.string(), dst.string()}), kExitDestinationExists);
    EXPECT_EQ(ReadBytes(dst), "x");
}

// A settings file that is no plain file (a pipe, a link to a device) is not
// read, and the run is refused as without settings: converting with the
// defaults would pass them off as the user's. Nothing waits on the pipe.
TEST_F(SubProcess, SettingsThatAreNoPlainFileAreRefused) {
    const fs::path settings = prog / "Brevanton.dat";
    const fs::path dst = dir / "out" / "drawing.jww";
    fs::create_directories(dst.parent_path());
    const fs::path sample = fs::path(BREVANTON_EXAMPLES_DIR) / "sample.dxf";
    const std::function<void()> makers[] = {
        [&] { ASSERT_EQ(mkfifo(settings.c_str(), 0644), 0); },
        [&] { fs::create_symlink("/dev/zero", settings); },
    };
    for (const auto& make : makers) {
        fs::remove(settings);
        make();
        const testprog::TProgramOutput r = testprog::RunProgramOutput(exe, {sample.string(), dst.string()}, dir.path());
        EXPECT_EQ(r.code, kExitNoSettings);
        EXPECT_EQ(r.err, "BrevantonSub: settings file is not a regular file: " + settings.string() + ": " +
                             sample.string() + "\n");
        EXPECT_FALSE(fs::exists(dst));
    }
    EXPECT_TRUE(fs::is_empty(dst.parent_path()));
}

// A source that is no plain file is refused before anything of it is read: a
// pipe would hold the run in its open, where a stop signal is not heard, and
// a device would fill the memory. The runs are guarded, so that one that
// waits or reads for ever fails the test instead of hanging it.
TEST_F(SubProcess, SourcesThatAreNoPlainFileAreRefused) {
    constexpr unsigned kCpuSeconds = 5;
    constexpr unsigned kWaitSeconds = 30;
    const fs::path in = dir / "in";
    const fs::path dst = dir / "out" / "drawing.jww";
    fs::create_directories(dst.parent_path());
    ASSERT_EQ(mkfifo((in / "pipe.dxf").c_str(), 0644), 0);
    fs::create_directories(in / "folder.dxf");
    fs::create_symlink("/dev/zero", in / "zero.dxf");
    for (const char* name : {"pipe.dxf", "folder.dxf", "zero.dxf"}) {
        SCOPED_TRACE(name);
        const fs::path source = in / name;
        const testprog::TProgramOutput r = testprog::RunProgramOutputGuarded(
            exe, {source.string(), dst.string()}, dir.path(), kCpuSeconds, kWaitSeconds);
        EXPECT_EQ(r.code, kExitNoSource);
        EXPECT_EQ(r.err, "BrevantonSub: source is not a regular file: " + source.string() + "\n");
    }
    EXPECT_TRUE(fs::is_empty(dst.parent_path()));
}

// Under a file-size limit (ulimit -f) the drawing's write fails as on a full
// disk: the program is not killed by SIGXFSZ over its temporary file, it ends
// with the code of a destination it cannot write and leaves no file.
TEST_F(SubProcess, AFileSizeLimitIsAWriteFailure) {
    const fs::path out = dir / "out";
    fs::create_directories(out);
    const fs::path sample = fs::path(BREVANTON_EXAMPLES_DIR) / "sample.dxf";
    const fs::path dst = out / "sample.jww";
    std::string exePath = exe.string(), srcArg = sample.string(), dstArg = dst.string();
    std::vector<char*> argv{exePath.data(), srcArg.data(), dstArg.data(), nullptr};
    // The child starts with SIGXFSZ as a shell gives it, whatever this
    // process does with it; stderr is caught in a file.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    const fs::path errFile = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int status = 0;
    {
        FileSizeLimit limit(2048);
        ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, &attr, argv.data(), environ), 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), kExitCannotWrite);
    EXPECT_EQ(ReadBytes(errFile),
              "BrevantonSub: cannot write the destination (no room, no permission or a file-size limit): " +
                  dst.string() + ": " + sample.string() + "\n");
    EXPECT_TRUE(fs::is_empty(out));  // neither the drawing nor its temporary file
}

// Under a file-size limit that the model drawing fits and its sheet does
// not, the run is not "converted": it ends with code 12 and the line naming
// the sheet; the model drawing stays and no temporary file is left.
TEST_F(SubProcess, ASheetPastAFileSizeLimitIsNotConverted) {
    std::vector<std::u16string> settings = DefaultSettingsLines();
    settings.at(38) = u"0";  // paper space too
    WriteUtf8Lines(prog / "Brevanton.dat", settings);
    convtest::Dxf d;
    d.Header(u"AC1009").Section(u"ENTITIES");
    d.Line(u"0", 0, 0, 10, 10);
    for (int i = 0; i < 3000; ++i) d.Entity(u"LINE", u"0").I(67, 1).Xy(10, i % 400, 0).Xy(11, i % 400, 10);
    d.End().Eof();
    const fs::path in = dir / "in" / "sheet.dxf";
    WriteBytes(in, d.Cp932());
    const fs::path out = dir / "out";
    fs::create_directories(out);
    const fs::path dst = out / "sheet.jww";
    const fs::path sheet = out / "sheet_Paper.jww";
    ASSERT_EQ(Run({in.string(), dst.string()}), kExitConverted);
    const std::uintmax_t limit = fs::file_size(dst) + 4096;
    ASSERT_GT(fs::file_size(sheet), limit);
    fs::remove(dst);
    fs::remove(sheet);

    testprog::TProgramOutput r;
    {
        FileSizeLimit below(limit);
        r = testprog::RunProgramOutput(exe, {in.string(), dst.string()}, dir.path());
    }
    EXPECT_EQ(r.code, kExitCannotWrite);
    EXPECT_EQ(r.err, "BrevantonSub: cannot write the sheet drawing (no room, no permission or a file-size limit): " +
                         sheet.string() + ": " + in.string() + "\n");
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(out)) left.insert(e.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>{"sheet.jww"});
    // The list names the sheet refused, for the window to say.
    EXPECT_EQ(ReadBytes(prog / "sheet.log"), "\xEF\xBB\xBF/not-written/sheet_Paper.jww\r\n");

    // The same DXF cut short before its last ENDSEC, its last entity with
    // it: the line of the sheet the disk refused comes first, and the run's
    // other lines still follow.
    const std::string whole = d.Cp932();
    const fs::path cut = dir / "in" / "cut.dxf";
    WriteBytes(cut, whole.substr(0, whole.rfind("0\r\nENDSEC")));
    fs::remove(dst);
    {
        FileSizeLimit below(limit);
        r = testprog::RunProgramOutput(exe, {cut.string(), dst.string()}, dir.path());
    }
    EXPECT_EQ(r.code, kExitCannotWrite);
    EXPECT_EQ(r.err, "BrevantonSub: cannot write the sheet drawing (no room, no permission or a file-size limit): " +
                         sheet.string() + ": " + cut.string() +
                         "\nBrevantonSub: converted, but the DXF file ends before its end marker" + kCutEntitiesWords +
                         "1: " + cut.string() + "\n");
    EXPECT_TRUE(fs::exists(dst));
    EXPECT_FALSE(fs::exists(sheet));
    EXPECT_EQ(ReadBytes(prog / "sheet.log"), "\xEF\xBB\xBF/not-written/sheet_Paper.jww\r\n/cut-short\r\n");
}

// The list of the sheets is this run's from its start: a run that writes no
// sheet leaves it empty, whatever an earlier run listed. A list that cannot
// be written (a folder of its name) is said on stderr on every code, after
// the run's own line, and the conversion goes on.
TEST_F(SubProcess, TheSheetListIsThisRunsAndAListNotWrittenIsSaid) {
    std::vector<std::u16string> withSheets = DefaultSettingsLines();
    withSheets.at(38) = u"0";  // paper space too
    convtest::Dxf d;
    d.Header(u"AC1009").Section(u"ENTITIES");
    d.Line(u"0", 0, 0, 10, 10);
    d.Entity(u"LINE", u"0").I(67, 1).Xy(10, 0, 0).Xy(11, 5, 5);
    d.End().Eof();
    const fs::path in = dir / "in" / "plan.dxf";
    WriteBytes(in, d.Cp932());
    const fs::path out = dir / "out";
    fs::create_directories(out);
    const fs::path list = prog / "sheet.log";
    const std::string bom = "\xEF\xBB\xBF";

    WriteUtf8Lines(prog / "Brevanton.dat", withSheets);
    testprog::TProgramOutput r = testprog::RunProgramOutput(exe, {in.string(), (out / "a.jww").string()}, dir.path());
    EXPECT_EQ(r.code, kExitConverted);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadBytes(list), bom + "a_Paper.jww\r\n");

    // Model space only: nothing of the run before is left.
    WriteUtf8Lines(prog / "Brevanton.dat", DefaultSettingsLines());
    r = testprog::RunProgramOutput(exe, {in.string(), (out / "b.jww").string()}, dir.path());
    EXPECT_EQ(r.code, kExitConverted);
    EXPECT_EQ(ReadBytes(list), bom);
    // A run refused at once empties it too.
    WriteBytes(list, bom + "a_Paper.jww\r\n");
    r = testprog::RunProgramOutput(exe, {in.string(), (out / "a.jww").string()}, dir.path());
    EXPECT_EQ(r.code, kExitDestinationExists);
    EXPECT_EQ(ReadBytes(list), bom);

    fs::remove(list);
    fs::create_directory(list);
    const std::string unlisted = "BrevantonSub: cannot write the list of the sheet drawings (the window cannot name "
                                 "them): " + list.string() + ": " + in.string() + "\n";
    WriteUtf8Lines(prog / "Brevanton.dat", withSheets);
    r = testprog::RunProgramOutput(exe, {in.string(), (out / "c.jww").string()}, dir.path());
    EXPECT_EQ(r.code, kExitConverted);
    EXPECT_EQ(r.err, unlisted);
    EXPECT_TRUE(fs::exists(out / "c_Paper.jww"));
    r = testprog::RunProgramOutput(exe, {in.string(), (out / "c.jww").string()}, dir.path());
    EXPECT_EQ(r.code, kExitDestinationExists);
    EXPECT_EQ(r.err, "BrevantonSub: destination already exists and is left untouched: " + (out / "c.jww").string() +
                         ": " + in.string() + "\n" + unlisted);
    EXPECT_TRUE(fs::is_empty(list));
}

// The start-up in this process, with the program folder of the test.
class SubLifecycle : public ::testing::Test {
protected:
    void SetUp() override { ExeFolder = dir.path() / ""; }
    void TearDown() override { ResetRunState(); }

    TempFolder dir{"sublife"};
    ScopedEnv wine{"WINEPREFIX", (dir / "no-wine").c_str()};
    TForm1 form;
};

TEST_F(SubLifecycle, JwInitMakesTheWorkFolderAndJwFineRemovesIt) {
    WriteCp932Lines(dir / "Jw_win.jwf", {u"REF_FILE=ref.txt"});
    WriteCp932Lines(dir / "ref.txt", {u"%%N\t名前"});
    form.JwInit();
    ASSERT_TRUE(form.JWW1);
    EXPECT_TRUE(fs::is_directory(dir / "TEMP"));
    EXPECT_EQ(form.JWW1->BindImageFolder, dir / "TEMP" / "");
    EXPECT_TRUE(form.JWW1->BindImageExp);
    EXPECT_TRUE(form.JWW1->BindImageExr);
    EXPECT_TRUE(GraAtt);
    EXPECT_EQ(ColorSetMode, 2);
    EXPECT_EQ(LtypeDotUnit, 0.035);
    ASSERT_EQ(UserMojiN(), 1);
    EXPECT_EQ(UserMojiList[0].s2, u"名前");

    form.JwFine();
    EXPECT_FALSE(form.JWW1);
    EXPECT_FALSE(GraAtt);
    EXPECT_EQ(UserMojiN(), 0);
    EXPECT_FALSE(fs::exists(dir / "TEMP"));
}

TEST_F(SubLifecycle, JwwDataFreeEmptiesTheDrawingAndItsWorkFilesButKeepsItsWorkFolder) {
    form.JwInit();
    TJwwData& doc = *form.JWW1;
    doc.DataDefaultSet();
    doc.EntLine.resize(3);
    doc.FontNames.push_back(u"MS Gothic");
    // Work files of a packed and an unpacked image, with a file of the
    // folder that no entry names.
    doc.BindImage.resize(2);
    doc.BindImage[0].Fname = u"a.bmp.gz";
    doc.BindImage[1].Fname = u"b.png";
    for (const char* name : {"a.bmp.gz", "a.bmp", "b.png", "other.txt"}) WriteBytes(dir / "TEMP" / name, "x");
    form.JwwDataFree(doc);
    EXPECT_EQ(doc.EntLineN(), 0);
    EXPECT_EQ(doc.FontNameN(), 0);
    EXPECT_EQ(doc.BindImageN(), 0);
    for (const char* name : {"a.bmp.gz", "a.bmp", "b.png"}) EXPECT_FALSE(fs::exists(dir / "TEMP" / name)) << name;
    EXPECT_TRUE(fs::exists(dir / "TEMP" / "other.txt"));
    EXPECT_EQ(doc.BindImageFolder, dir / "TEMP" / "");
    EXPECT_TRUE(doc.BindImageExp);
    form.JwFine();
}

}  // namespace
