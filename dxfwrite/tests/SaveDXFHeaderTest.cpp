/*
 * Saved files are read back here and checked mainly for their HEADER variables, and also for their
 * classes and section layout. A test sets up the model, SavePairs writes it and returns code/value
 * pairs, and HeaderVars or SectionRecords with RecordsNamed cuts these into records that are
 * queried by group code. Values are compared as text, so padding and number format are part of
 * what is checked. Versions 0, 1 and 2 stand for R12, R2000 and R2007, and many expectations
 * differ between them.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "dxfwrite/tests/SaveDXFTestSupport.h"

using namespace SaveTest;

namespace {

std::vector<std::string> FirstLines(const std::filesystem::path& f, std::size_t n) {
    std::vector<std::string> bad;
    std::vector<std::string> l = SplitCrLf(ReadFileBytes(f), bad);
    // Without the min, resize would pad a short file with empty lines; this way it gives a shorter
    // list and the comparison shows it. The problems SplitCrLf collects in bad are not looked at
    // here.
    l.resize(std::min(n, l.size()));
    return l;
}

using SaveDXFHeader = DxfFileTest;

}  // namespace

TEST_F(SaveDXFHeader, FirstLinesOfR12AndR2000) {
    NewModel(0);
    const std::vector<std::string> r12 = {"999", "Brevanton test", "  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER",
                                          "  1", "AC1009", "  9", "$DWGCODEPAGE", "  3", "ANSI_932", "  9", "$INSBASE",
                                          " 10", "0.0", " 20", "0.0", " 30", "0.0", "  9", "$EXTMIN"};
    EXPECT_EQ(FirstLines(Save("r12.dxf"), r12.size()), r12);
    NewModel(1);
    std::vector<std::string> r2000 = r12;
    r2000[9] = "AC1015";
    // R2000 has one more variable right after the version. Index 9 is the AC1009 value, so the
    // four new lines go in at 10 to 13, ahead of $DWGCODEPAGE. That is also why the R2007 check
    // below finds its maintenance number at index 13.
    r2000.insert(r2000.begin() + 10, {"  9", "$ACADMAINTVER", " 70", "    20"});
    EXPECT_EQ(FirstLines(Save("r2000.dxf"), r2000.size()), r2000);
    NewModel(2);
    SaveDXFmodel->SetAppName(u"");
    const auto l = FirstLines(Save("r2007.dxf"), 14);
    EXPECT_EQ(l[1], "");  // no name: an empty comment line
    EXPECT_EQ(l[9], "AC1021");
    EXPECT_EQ(l[13], "    25");
}

TEST_F(SaveDXFHeader, VariableCountsPerVersionAndTheLeftOutHandles) {
    const struct {
        int ver;
        std::size_t count;
    } cases[] = {{0, 134}, {1, 199}, {2, 248}};
    for (const auto& c : cases) {
        NewModel(c.ver);
        const auto vars = HeaderVars(SavePairs("h" + std::to_string(c.ver) + ".dxf"));
        EXPECT_EQ(vars.size(), c.count) << c.ver;
        // The set does two jobs: a failed insert reveals a variable written twice, and the
        // finished set answers which names are present. The count alone would miss one name
        // swapped for another.
        std::set<std::string> names;
        for (const DxfRecord& v : vars) {
            EXPECT_TRUE(names.insert(v.name).second) << v.name;
            EXPECT_FALSE(v.pairs.empty()) << v.name;
        }
        for (const char* gone : {"$CMATERIAL", "$INTERFEREOBJVS", "$INTERFEREVPVS"}) EXPECT_FALSE(names.count(gone));
        EXPECT_EQ(names.count("$DRAGMODE"), c.ver == 0 ? 1u : 0u);
        EXPECT_EQ(names.count("$LASTSAVEDBY"), c.ver == 2 ? 1u : 0u);
        EXPECT_EQ(names.count("$PINSBASE"), c.ver == 0 ? 0u : 1u);
    }
}

TEST_F(SaveDXFHeader, ValuesThatHangOnTheModel) {
    TDXFmodel& m = NewModel(1);
    m.SetPap(-10, -5, 200, 100, 420, 297);
    m.SetScale(2);
    const auto vars = HeaderVars(SavePairs("v.dxf"));
    // A name that is not found gives an empty record, whose Get answers no real value, so a
    // missing variable fails its comparison instead of stopping the test.
    const auto var = [&](const std::string& n) {
        for (const DxfRecord& v : vars)
            if (v.name == n) return v;
        return DxfRecord{};
    };
    // Paper values are multiplied by the scale of 2: -10 becomes -20.0, -5 becomes -10.0, the
    // right edge 200 becomes 400.0 and the paper height 297 becomes 594.0.
    EXPECT_EQ(var("$EXTMIN").Get(10), "-20.0");
    EXPECT_EQ(var("$EXTMIN").Get(20), "-10.0");
    EXPECT_EQ(var("$EXTMAX").Get(10), "400.0");
    EXPECT_EQ(var("$LIMMAX").Get(20), "594.0");
    EXPECT_EQ(var("$LTSCALE").Get(40), "2.0");
    EXPECT_EQ(var("$TEXTSTYLE").Get(7), "Standard");
    EXPECT_EQ(var("$CELTYPE").Get(6), "ByLayer");
    EXPECT_EQ(var("$TRACEWID").Get(40), "1.0");
    // Integers of these codes are padded on the left to six characters, so the blanks belong to
    // the expected value.
    EXPECT_EQ(var("$CECOLOR").Get(62), "   256");
    EXPECT_EQ(var("$CELWEIGHT").Get(370), "    -1");
    // This is 1 / 25.4 rounded to 14 decimals.
    EXPECT_EQ(var("$DIMALTF").Get(40), "0.03937007874016");
    // The source does not exist: both dates are the zero of TDateTime.
    EXPECT_EQ(var("$TDCREATE").Get(40), "2415018.5");
    // The U variable lies 0.375 of a day, nine hours, before $TDCREATE.
    EXPECT_EQ(var("$TDUCREATE").Get(40), "2415018.125");
    EXPECT_EQ(var("$TDUPDATE").Get(40), "2415018.5");
    EXPECT_EQ(var("$TDINDWG").Get(40), "0.0");
    EXPECT_EQ(var("$TDUSRTIMER").Get(40), "0.0");
    NewModel(0);
    const auto r12 = HeaderVars(SavePairs("r12.dxf"));
    for (const DxfRecord& v : r12) {
        if (v.name == "$TEXTSTYLE") {
            EXPECT_EQ(v.Get(7), "STANDARD");
        }
        if (v.name == "$CELTYPE") {
            EXPECT_EQ(v.Get(6), "BYLAYER");
        }
    }
}

TEST_F(SaveDXFHeader, DatesComeFromTheSourceFile) {
    NewModel(1);
    const auto src = dir_ / "source.jww";
    // The stream has to be closed before the time is set below, or its last write would move the
    // time again.
    std::ofstream(src) << "x";
    // Last written on 2000-01-01 00:00 UTC.
    const timespec times[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, src.c_str(), times, 0), 0);
    // Adding 2415018.5 turns days counted from 1899-12-30, as TDateTime does, into a Julian date.
    const double created = GetFileCreateTime(src) + 2415018.5;
    const double updated = GetFileWriteTime(src) + 2415018.5;
    const auto vars = HeaderVars(SavePairs("d.dxf"));
    std::string upd, indwg;
    for (const DxfRecord& v : vars) {
        if (v.name == "$TDUPDATE") upd = v.Get(40);
        if (v.name == "$TDINDWG") indwg = v.Get(40);
    }
    std::string want;
    // The expected text is made with RealToDXFStr, since the creation time changes from run to run
    // and cannot be typed in as a literal.
    RealToDXFStr(updated, want);
    EXPECT_EQ(upd, want);
    // Where the file system keeps a birth time (now), it lies after the last
    // write, and the time in the drawing is negative; it is written as it is.
    RealToDXFStr(updated - created, want);
    EXPECT_EQ(indwg, want);
    if (created > updated) {
        EXPECT_EQ(indwg[0], '-');
    }
}

TEST_F(SaveDXFHeader, ClassesPerVersionAndImages) {
    // The loop starts at 1 because R12 files have no CLASSES section.
    for (int ver = 1; ver <= 2; ++ver) {
        for (const bool images : {false, true}) {
            TDXFmodel& m = NewModel(ver);
            // An entry in the file list is enough to bring in the image classes; no image is
            // placed in the drawing.
            if (images) m.AddFList(u"a.png", PathText(dir_) + u"/", 10, 10, 1, 1, 0);
            const auto cls = RecordsNamed(SectionRecords(SavePairs("c" + std::to_string(ver) + std::to_string(images) + ".dxf"), "CLASSES"), "CLASS");
            // R2000 with images gives 10 + 4 = 14 classes, so want - 2 below is index 12, the last
            // but one. For R2007 it is 8 + 4 = 12 and index 10.
            std::size_t want = (ver == 1 ? 10 : 8) + (images ? 4 : 0);
            EXPECT_EQ(cls.size(), want) << ver << images;
            EXPECT_EQ(cls[0].Get(1), "ACDBDICTIONARYWDFLT");
            EXPECT_EQ(cls[0].Get(90), "        0");
            EXPECT_EQ(cls[0].Get(91), ver == 2 ? "        1" : "<none>");
            EXPECT_EQ(cls[0].Get(280), "     0");
            if (images) {
                EXPECT_EQ(cls[want - 2].Get(1), "IMAGE");
                EXPECT_EQ(cls[want - 2].Get(90), "      127");
                EXPECT_EQ(cls[want - 2].Get(281), "     1");
                EXPECT_EQ(cls[want - 2].Get(3), "ISM");
            }
        }
    }
}

TEST_F(SaveDXFHeader, EmptyModelGivesACompleteFileInEachVersion) {
    for (int ver = 0; ver <= 2; ++ver) {
        // The model is created directly and given only its version, so nothing a test helper might
        // add can reach the file.
        CreateSaveDXFmodel();
        SaveDXFmodel->SetDXFVer(ver, 0);
        const auto pairs = SavePairs("empty" + std::to_string(ver) + ".dxf");
        std::vector<std::string> sections;
        // A section's name is the value of the pair after 0 / SECTION, hence the bound of i + 1.
        for (std::size_t i = 0; i + 1 < pairs.size(); ++i)
            if (pairs[i].code == 0 && pairs[i].value == "SECTION") sections.push_back(pairs[i + 1].value);
        const std::vector<std::string> want =
            ver == 0 ? std::vector<std::string>{"HEADER", "TABLES", "BLOCKS", "ENTITIES"}
                     : std::vector<std::string>{"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"};
        EXPECT_EQ(sections, want);
        EXPECT_TRUE(SectionRecords(pairs, "ENTITIES").empty());
        // Ltn 2: R12 has one paper space and no block for the second layout.
        EXPECT_EQ(RecordsNamed(SectionRecords(pairs, "BLOCKS"), "BLOCK").size(), ver == 0 ? 2u : 3u);
        // R12 ends its ENTITIES section straight before EOF.
        ASSERT_GE(pairs.size(), 3u);
        // The last pair is EOF, so size() - 2 is the one before it. In the later versions OBJECTS
        // follows ENTITIES, so this says something about ENTITIES in R12 alone.
        if (ver == 0) {
            EXPECT_EQ(pairs[pairs.size() - 2].value, "ENDSEC");
        }
        const auto tables = SectionRecords(pairs, "TABLES");
        const auto ltypes = RecordsNamed(tables, "LTYPE");
        EXPECT_EQ(ltypes.size(), ver == 0 ? 0u : 2u);  // ByBlock and ByLayer, counted 0
        EXPECT_TRUE(RecordsNamed(tables, "LAYER").empty());
    }
}
