/*
 * Saves small models and looks at single records of the result, mainly the OBJECTS section:
 * layouts, dictionaries, image definitions and their reactors. The handles are compared as numbers
 * with those of the image entities, because each side of such a link is written in a different
 * section. Further tests cover the copying of image files beside the drawing, the escaping of
 * names that the code page lacks, and a second save of the same model, which must not carry over
 * handles from the first.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

#include "common/Encoding.h"
#include "dxfwrite/tests/SaveDXFTestSupport.h"

using namespace SaveTest;

namespace {

using SaveDXFObjects = DxfFileTest;

// Handles are hexadecimal text, so they must become numbers before offsets such as +1 or +4 can be
// compared: "F" + 1 is "10".
long long Hex(const std::string& s) { return std::stoll(s, nullptr, 16); }

}  // namespace

TEST_F(SaveDXFObjects, LayoutsAndDictionariesWithTwoLayouts) {
    for (int ver = 1; ver <= 2; ++ver) {
        NewModel(ver);
        const auto objs = SectionRecords(SavePairs("o" + std::to_string(ver) + ".dxf"), "OBJECTS");
        // Stops the test before objs[0] is touched when the section is missing or cut short.
        ASSERT_GE(objs.size(), 9u);
        const DxfRecord& root = objs[0];
        EXPECT_EQ(root.name, "DICTIONARY");
        EXPECT_EQ(root.Get(5), "5");
        EXPECT_EQ(root.Count(3), 4);
        const auto layouts = RecordsNamed(objs, "LAYOUT");
        ASSERT_EQ(layouts.size(), 3u);
        // The same layout name is expected as UTF-8 bytes in version 2 and as Shift-JIS bytes in
        // version 1.
        const std::string l1 = ver == 2 ? StrToUtf8Bytes(u"レイアウト1") : StrToSjisBytes(u"レイアウト1");
        EXPECT_EQ(layouts[0].Get(5), "2");
        EXPECT_EQ(layouts[0].Get(1, 1), "Model");
        EXPECT_EQ(layouts[0].Get(70), " 11952");
        EXPECT_EQ(layouts[1].Get(5), "3");
        EXPECT_EQ(layouts[1].Get(1, 1), l1);
        EXPECT_EQ(layouts[1].Get(70), "   688");
        EXPECT_EQ(layouts[2].Get(5), "4");
        // ACAD_LAYOUT lists all three.
        const DxfRecord* layoutDict = nullptr;
        // The layout dictionary has no fixed position here, so it is recognised by its first
        // entry, Model. The root's third 350 must then hold its handle, which proves the link in
        // both directions.
        for (const DxfRecord& r : objs)
            if (r.name == "DICTIONARY" && r.Get(3) == "Model") layoutDict = &r;
        ASSERT_NE(layoutDict, nullptr);
        EXPECT_EQ(layoutDict->Count(350), 3);
        EXPECT_EQ(layoutDict->Get(5), root.Get(350, 2));
        EXPECT_EQ(layoutDict->Get(350, 2), "4");
    }
}

TEST_F(SaveDXFObjects, PaperSizesOfTheLayouts) {
    TDXFmodel& m = NewModel(1, 1);
    m.SetPap(0, 0, 420, 297, 420, 297);
    auto layouts = RecordsNamed(SectionRecords(SavePairs("s1.dxf"), "OBJECTS"), "LAYOUT");
    ASSERT_EQ(layouts.size(), 3u);
    // With this space mode only the first layout has the paper as its size. The second has size 0
    // by 0, yet its limits in group 11 still carry the width of 420.
    EXPECT_EQ(layouts[1].Get(44), "420.0");
    EXPECT_EQ(layouts[2].Get(44), "0.0");
    EXPECT_EQ(layouts[2].Get(45), "0.0");
    EXPECT_EQ(layouts[2].Get(11), "420.0");  // the limits keep the paper

    // Here each frame in zw_w gives one layout, and its size is the difference of the corners: the
    // third runs from 10,10 to 30.5,40 and so measures 20.5 by 30. Model comes first in the list
    // and keeps the full paper, hence four layouts for an Ltn of 3.
    TDXFmodel& n = NewModel(1, 2);
    n.SetPap(0, 0, 420, 297, 420, 297);
    n.zw_w.push_back({1, 0, 0, 100, 50});
    n.zw_w.push_back({2, 0, 0, 200, 150});
    n.zw_w.push_back({3, 10, 10, 30.5, 40});
    n.SetLayout(0);
    ASSERT_EQ(n.Ltn, 3);
    layouts = RecordsNamed(SectionRecords(SavePairs("s2.dxf"), "OBJECTS"), "LAYOUT");
    ASSERT_EQ(layouts.size(), 4u);
    const char* want[][2] = {{"420.0", "297.0"}, {"100.0", "50.0"}, {"200.0", "150.0"}, {"20.5", "30.0"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layouts[i].Get(44), want[i][0]) << i;
        EXPECT_EQ(layouts[i].Get(45), want[i][1]) << i;
    }
    // A layout beyond the last frame gets no paper.
    n.Ltn = 4;
    // Ltn is now one more than the number of frames, so index 4, after Model and three framed
    // layouts, is the one without a frame.
    layouts = RecordsNamed(SectionRecords(SavePairs("s3.dxf"), "OBJECTS"), "LAYOUT");
    EXPECT_EQ(layouts[4].Get(44), "0.0");
}

TEST_F(SaveDXFObjects, AnImageUsedTwiceAndNamedInTwoCases) {
    TDXFmodel& m = NewModel(1);
    const std::u16string dst = PathText(dir_) + u"/";
    ASSERT_TRUE(m.AddFList(u"C:\\img\\Site.png", dst, 640, 480, 64, 48, 0));
    // The same picture is also placed inside a block, since a reactor is needed for images in
    // block definitions as well as for those in the drawing.
    const int blk = m.AddBlockDef(u"B", 1);
    m.AddBlockImage(blk, 0, 0, 0, 0, 640, 480, 64, 48, 0, u"C:\\img\\Site.png");
    m.AddImage(0, 0, 1, 2, 640, 480, 64, 48, 30, u"C:\\img\\Site.png");
    m.AddImage(0, 0, 3, 4, 640, 480, 64, 48, 0, u"c:\\IMG\\site.PNG");
    m.AddImage(0, 0, 3, 4, 640, 480, 64, 48, 0, u"C:\\img\\other.png");  // not registered
    m.AddLine(0, 0, 1, 0, 0, 0, 0, 1, 1);
    const auto pairs = SavePairs("img.dxf");
    const auto ents = SectionRecords(pairs, "ENTITIES");
    const auto images = RecordsNamed(ents, "IMAGE");
    ASSERT_EQ(images.size(), 2u);
    // The unregistered image took two handles.
    EXPECT_EQ(Hex(ents.back().Get(5)), Hex(images[1].Get(5)) + 4);
    // Three placements under two spellings must share a single IMAGEDEF, because the file was
    // registered once and the spellings differ only in case.
    const auto objs = SectionRecords(pairs, "OBJECTS");
    const auto defs = RecordsNamed(objs, "IMAGEDEF");
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].Get(1), "Site.png");
    EXPECT_EQ(images[0].Get(340), defs[0].Get(5));
    // The vector is the size of one pixel turned by the image's angle: 64 / 640 = 0.1, times cos
    // 30° gives 0.0866 and times sin 30° gives 0.05. The text ends after 14 decimals.
    EXPECT_EQ(images[0].Get(11), "0.08660254037844");
    EXPECT_EQ(images[0].Get(21), "0.05");
    // The second clip corner lies half a pixel inside the width: 640 - 0.5.
    EXPECT_EQ(images[0].Get(14, 1), "639.5");
    // The reactor list: the image dictionary, then the reactor of every
    // image (block first), names compared case-blind.
    const auto blockImage = RecordsNamed(SectionRecords(pairs, "BLOCKS"), "IMAGE");
    ASSERT_EQ(blockImage.size(), 1u);
    // Two 330 groups are present even when no image uses the definition, and each of the three
    // placed images adds one, which makes five.
    EXPECT_EQ(defs[0].Count(330), 5);
    EXPECT_EQ(Hex(defs[0].Get(330)), m.Ltn + 4);
    // An image's reactor has the handle directly after the image's own. That is also why the
    // skipped image above moved the following LINE on: with image handle h, h + 1 is its reactor,
    // h + 2 and h + 3 are used up, and the LINE gets h + 4.
    EXPECT_EQ(Hex(defs[0].Get(330, 1)), Hex(blockImage[0].Get(5)) + 1);
    EXPECT_EQ(Hex(defs[0].Get(330, 2)), Hex(images[0].Get(5)) + 1);
    EXPECT_EQ(Hex(defs[0].Get(330, 3)), Hex(images[1].Get(5)) + 1);
    EXPECT_EQ(RecordsNamed(objs, "IMAGEDEF_REACTOR").size(), 3u);
    EXPECT_EQ(objs[0].Count(3), 6);  // and ACAD_IMAGE_DICT, ACAD_IMAGE_VARS
}

TEST_F(SaveDXFObjects, TwelveLayoutsWithImagesKeepTheSeedAboveEveryHandle) {
    for (int ver = 0; ver <= 2; ++ver) {
        TDXFmodel& m = NewModel(ver, 2);
        // Twelve frames of different widths, 10 to 21, give twelve layouts. Some fixed handles
        // depend on Ltn, so a large count shows whether they run into the handles given to
        // entities.
        for (int i = 0; i < 12; ++i) m.zw_w.push_back({i + 1, 0, 0, 10.0 + i, 10});
        m.SetLayout(0);
        ASSERT_EQ(m.Ltn, 12);
        const std::u16string dst = PathText(dir_) + u"/";
        m.AddFList(u"a.png", dst, 10, 10, 1, 1, 0);
        m.AddFList(u"b.png", dst, 20, 10, 2, 1, 0);
        // Space 0 is the model and 1 to 12 are the layouts, so each of the thirteen spaces holds
        // an image and a line of its own.
        for (int sp = 0; sp <= 12; ++sp) {
            m.AddImage(sp, 0, sp, 0, 10, 10, 1, 1, 0, u"a.png");
            m.AddLine(sp, 0, 1, 0, 0, sp, 0, 1, 1);
        }
        m.AddImage(0, 0, 0, 0, 20, 10, 2, 1, 0, u"b.png");
        // The tag checker requires unique handles below the seed.
        Save("ltn12_" + std::to_string(ver) + ".dxf");
    }
}

TEST_F(SaveDXFObjects, ImageFilesAreCopiedBesideTheDrawingAndAFailedCopyChangesNothingElse) {
    TDXFmodel& m = NewModel(1);
    const auto src = dir_ / "src";
    const auto out = dir_ / "out";
    std::filesystem::create_directories(src);
    std::filesystem::create_directories(out);
    // The length is given explicitly for the eight signature bytes, and the text after them makes
    // the content easy to compare.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "DATA";  // only pictures are copied
    std::ofstream(src / "a.png") << png;
    // A fixed time well in the past tells a copy that keeps the source's time from one stamped
    // with the moment of copying.
    const timespec times[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (src / "a.png").c_str(), times, 0), 0);
    const std::u16string dst = PathText(out) + u"/";
    m.AddFList(PathText(src / "a.png"), dst, 10, 10, 1, 1, 0);
    m.AddFList(PathText(src / "gone.png"), dst, 10, 10, 1, 1, 0);       // no source
    m.AddFList(PathText(src / "b.png"), dst + u"sub/", 10, 10, 1, 1, 0);  // no folder either
    // Registration succeeds for sources and folders that do not exist; they matter only when the
    // save tries to copy.
    ASSERT_EQ(m.deFListN(), 3);
    // A file that appeared at a destination after registration: a failed
    // copy must not remove or change it.
    std::ofstream(out / "gone.png") << "OLD";
    m.AddImage(0, 0, 0, 0, 10, 10, 1, 1, 0, PathText(src / "a.png"));
    // The save must report success although two of the three copies cannot be made.
    EXPECT_TRUE(m.SaveDXF(dir_ / "source.jww", out / "copy.dxf"));
    Check(out / "copy.dxf");
    EXPECT_EQ(ReadFileBytes(out / "a.png"), png);
    struct stat st {};
    ASSERT_EQ(::stat((out / "a.png").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 946684800);
    EXPECT_EQ(ReadFileBytes(out / "gone.png"), "OLD");
    // Only the DXF file and the one good copy were made.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(out)) entries += e.is_regular_file();
    // The three files are copy.dxf, a.png and the gone.png planted before the save.
    EXPECT_EQ(entries, 3);
    EXPECT_FALSE(std::filesystem::exists(out / "sub"));
}

TEST_F(SaveDXFObjects, NamesThatCp932LacksAreEscapedForR2000AndPlainInR2007) {
    for (int ver = 1; ver <= 2; ++ver) {
        TDXFmodel& m = NewModel(ver);
        m.AddLayer(u"café壁", 1, 1, 0, true, true);
        const int blk = m.AddBlockDef(u"Ølblock", 1);
        m.AddBlockLine(blk, 0, 4, 1, 0, 0, 0, 0, 1, 0);
        m.AddBlock(0, 4, 1, 0, 0, blk, 0, 0, 0, 1, 1);
        m.AddMojiA(0, 4, 1, 0, 0, 0, 0, 0, 4, 0, 4, 2, 0, 0, u"", u"¥100 – été");
        const auto f = dir_ / ("esc" + std::to_string(ver) + ".dxf");
        // Only the version 2 file joins files_. The version 1 file holds escapes that a strict
        // loader may reject, so it gets its own, more lenient examination below.
        ASSERT_TRUE(m.SaveDXF(dir_ / "none.jww", f));
        const std::string bytes = ReadFileBytes(f);
        EXPECT_EQ(JoinLines(CheckDxfTags(bytes, ver)), "");
        EXPECT_EQ(JoinLines(ReadBackProblems(m, f)), "");
        if (ver == 2) {
            files_.push_back(f);  // must pass the strict check plainly
            continue;
        }
        // Escaping works character by character: é becomes an escape, while 壁 exists in the code
        // page and stays as its two bytes 95 C7.
        EXPECT_NE(bytes.find("caf\\U+00E9\x95\xC7"), std::string::npos);
        EXPECT_NE(bytes.find("\\U+00D8lblock"), std::string::npos);
        EXPECT_NE(bytes.find("\\U+00A5100 \\U+2013 \\U+00E9t\\U+00E9"), std::string::npos);
        // ezdxf's strict loader decodes no escapes; its tolerant loader does,
        // and must find no audit error and the intended names.
        const std::filesystem::path shared = std::filesystem::path(BREVANTON_SOURCE_DIR).parent_path() / "shared";
        // Without the shared folder only the ezdxf part is left out; the byte checks above have
        // already run.
        if (!std::filesystem::is_directory(shared)) continue;
        const auto report = dir_ / "recover.txt";
        // The strict check may fail, but only on a name holding an escape.
        const std::string strict = "/usr/bin/python3 '" + (shared / "tools" / "validate_dxf.py").string() + "' '" +
                                   f.string() + "' > '" + report.string() + "' 2>&1";
        if (std::system(strict.c_str()) != 0) {
            const std::string r = ReadFileBytes(report);
            // The report prints a backslash doubled, so two are searched for. A rejection for
            // another reason would hold no such text and fail here.
            EXPECT_NE(r.find("\\\\U+"), std::string::npos) << r;
            EXPECT_NE(r.find("\"audit_errors\": []"), std::string::npos) << r;
        }
        // The redirection overwrites the strict report, so the text read next belongs to the
        // tolerant loader alone.
        const std::string cmd = "/usr/bin/python3 '" + std::string(BREVANTON_SOURCE_DIR) +
                                "/dxfwrite/tests/recover_names.py' '" + f.string() + "' > '" + report.string() +
                                "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFileBytes(report);
        const std::string r = ReadFileBytes(report);
        EXPECT_NE(r.find("audit 0\n"), std::string::npos) << r;
        // The line break in the search text makes the name end there, so a longer name with the
        // same beginning does not count.
        EXPECT_NE(r.find("layer café壁\n"), std::string::npos) << r;
        EXPECT_NE(r.find("block Ølblock\n"), std::string::npos) << r;
        EXPECT_NE(r.find("text ¥100 – été\n"), std::string::npos) << r;
    }
}

TEST_F(SaveDXFObjects, ASecondSaveForgetsTheImageHandlesOfTheFirst) {
    TDXFmodel& m = NewModel(1);
    m.AddFList(u"a.png", PathText(dir_) + u"/", 10, 10, 1, 1, 0);
    m.AddImage(0, 0, 0, 0, 10, 10, 1, 1, 0, u"a.png");
    EXPECT_EQ(RecordsNamed(SectionRecords(SavePairs("first.dxf"), "OBJECTS"), "IMAGEDEF_REACTOR").size(), 1u);
    // The image no longer names a registered file: it is left out, and so
    // must be its reactor.
    m.deImag[0].fna = u"other.png";
    // The picture stays registered and so keeps its IMAGEDEF, but no image refers to it. Its 330
    // groups drop from three to the two that do not depend on images; a handle remembered from the
    // first save would show up as a third.
    const auto objs = SectionRecords(SavePairs("second.dxf"), "OBJECTS");
    EXPECT_TRUE(RecordsNamed(objs, "IMAGEDEF_REACTOR").empty());
    EXPECT_EQ(RecordsNamed(objs, "IMAGEDEF")[0].Count(330), 2);
}
