// Texts with Jw_cad codes expanded, written to DXF files of every version:
// the pieces become plain TEXT and LINE entities, a long memo is cut to one
// DXF text, and each file passes the tag checker, the read-back and ezdxf.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxfwrite/tests/SaveDXFTestSupport.h"

using namespace SaveTest;

namespace {

class SaveTextCodesFile : public DxfFileTest {};

}  // namespace

TEST_F(SaveTextCodesFile, ExpandedTextsAreWrittenAsPlainEntities) {
    for (int ver : {0, 1, 2}) {
        TDXFmodel& m = NewModel(ver);
        std::array<double, 16> scales{};
        scales.fill(1);
        m.SetMojiExpInfo(true, true, u"C:\\A\\B\\plan.jww", std::u16string(10000, u'm') + u"\r\ntail", u"", 43586,
                         43586, 0, 1, scales, {1, 2, 3, 4, 5, 6, 7, 8, 9});
        ASSERT_TRUE(m.AddMoji(0, 0, 1, 0, 0, 0, 0, 0, 10, 0, 2, 3, 0.5, 0, u"F", u"%m1"));
        ASSERT_TRUE(m.AddMoji(0, 0, 1, 0, 0, 0, 0, 10, 10, 10, 2, 3, 0.5, 30, u"F", u"^_A^$3B^u2C"));
        const std::vector<DxfLinePair> pairs = SavePairs("codes" + std::to_string(ver) + ".dxf");
        const std::vector<DxfRecord> ents = SectionRecords(pairs, "ENTITIES");
        const std::vector<DxfRecord> texts = RecordsNamed(ents, "TEXT");
        ASSERT_EQ(texts.size(), 4u) << ver;
        EXPECT_EQ(texts[0].Get(1), std::string(255, 'm')) << ver;
        EXPECT_EQ(texts[1].Get(1), "A") << ver;
        EXPECT_EQ(texts[2].Get(1), "2") << ver;
        EXPECT_EQ(texts[3].Get(1), "B C") << ver;
        // "A" in the text's own colour, "B C" in that of pen 3.
        EXPECT_EQ(texts[1].Get(62), "     1") << ver;
        EXPECT_EQ(texts[3].Get(62), "     3") << ver;
        EXPECT_EQ(RecordsNamed(ents, "LINE").size(), 2u) << ver;
    }
}
