/*
 * These tests build a mixed sample model for each version and mode and check that indices inside
 * it name existing entries. BuildMixedModel leaves its result in the global SaveDXFmodel, which
 * the tests read and then release with FreeSaveDXFmodel. CheckIndices returns one text per
 * finding, so an empty list means a consistent model.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Files.h"
#include "dxfwrite/tests/SaveMixedModel.h"

using namespace SaveTest;

namespace {

// Puts each finding on its own line, so that a failed comparison with "" prints them all at once.
std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += x + "\n";
    return s;
}

}  // namespace

TEST(SaveMixedModel, EveryIndexNamesAnEntryInEveryVersionAndMode) {
    const std::u16string dir = PathText(std::filesystem::temp_directory_path()) + u"/brevanton_mixed_none/";
    for (int ver = 0; ver <= 2; ++ver) {
        for (int spa = 0; spa <= 2; ++spa) {
            BuildMixedModel(ver, spa, dir);
            // Taken anew after each build, as a rebuild may replace the object behind the pointer.
            const TDXFmodel& m = *SaveDXFmodel;
            EXPECT_EQ(Join(CheckIndices(m)), "") << ver << " " << spa;
            EXPECT_EQ(m.ltpn(), 33);
            EXPECT_EQ(m.layn(), 260);
            EXPECT_EQ(m.mstn(), 4);
            EXPECT_EQ(m.deBlockDefN(), 21);  // point block, 17 markers, 3 of the drawing
            EXPECT_EQ(m.tenidx, 0);
            EXPECT_EQ(m.deFListN(), 1);
            // Every kind in every space the mode has.
            const int spaces = spa == 0 ? 1 : spa == 1 ? 2 : 3;
            EXPECT_EQ(m.deLineN(), 2 * spaces);
            EXPECT_EQ(m.deCircN(), spaces);
            EXPECT_EQ(m.deArcN(), spaces);
            EXPECT_EQ(m.deElliN(), spaces);
            EXPECT_EQ(m.deSld3N(), spaces);
            EXPECT_EQ(m.deSld4N(), spaces);
            EXPECT_EQ(m.deImagN(), spaces);
            EXPECT_EQ(m.deDimN(), spaces);
            // Viewports do not follow the space count: 0, 3 and 4 for modes 0, 1 and 2.
            EXPECT_EQ(m.deVportN(), spa == 0 ? 0 : spa == 1 ? 3 : 4);
        }
    }
    FreeSaveDXFmodel();
}

TEST(SaveMixedModel, LayerNamesAreUniqueAndValid) {
    BuildMixedModel(0, 0);
    const TDXFmodel& m = *SaveDXFmodel;
    EXPECT_EQ(m.lays[4].nam, u"0-0");
    EXPECT_EQ(m.lays[6].nam, u"0-2");  // "壁 / 柱" leaves nothing in R12
    // Drawing layers are indexed 4 + 16 * group + layer, so this is group 1, layer 0.
    EXPECT_EQ(m.lays[4 + 16].nam, u"-0");  // kanji are dropped in R12
    EXPECT_EQ(m.lays[4 + 17].nam, u"-1");
    BuildMixedModel(1, 0);
    EXPECT_EQ(SaveDXFmodel->lays[4 + 16].nam, u"平面-0");
    EXPECT_EQ(SaveDXFmodel->lays[6].nam, u"壁柱");
    // Group 2, layer 2 has the same text as group 0, layer 2, so the later one gets the suffix.
    EXPECT_EQ(SaveDXFmodel->lays[6 + 32].nam, u"壁柱_1");
    FreeSaveDXFmodel();
}

// The check itself finds a broken index.
TEST(SaveMixedModel, CheckFindsBrokenIndices) {
    BuildMixedModel(1, 1);
    TDXFmodel& m = *SaveDXFmodel;
    // Valid numbers end at layn() - 1, so this is the first one outside.
    m.deLine[0].lay = m.layn();
    m.deBlockDef[0].dmNo.push_back({kEntLine, 99});
    m.deNo.push_back({kEntVPort, m.deVportN()});
    // The layer, the block's order entry and the viewport's order entry.
    EXPECT_EQ(CheckIndices(m).size(), 3u) << Join(CheckIndices(m));
    FreeSaveDXFmodel();
}
