// Handles of 16 hexadecimal digits, as programs built on newer libraries
// write them: every link the reader makes by handle holds whatever the width
// of the handles, and no two handles of a drawing read as one value.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dxfread/DxfHandle.h"
#include "dxfread/DxfModel.h"
#include "dxfread/tests/DxfTestSupport.h"

using LoadUnit::DxfHandleValue;
using LoadUnit::TDxfHandle;
using LoadUnit::TDXFmodel;

namespace {

namespace fs = std::filesystem;

// Written by sub/tests/fixtures/cases/make_cases.py with every handle as
// "1", zero padding and the handle ezdxf gave.
const fs::path kCases = fs::path(BREVANTON_SOURCE_DIR) / "sub" / "tests" / "fixtures" / "cases";

TEST(DxfHandleValue, SixteenDigitsReadWholeAndAnythingElseAsTheNullHandle) {
    struct Case {
        const char16_t* text;
        TDxfHandle want;
    };
    const Case cases[] = {
        {u"1A", 0x1A},
        {u"d9b0", 0xD9B0},
        {u"FFFFFFFF", 0xFFFFFFFFLL},  // eight digits no longer wrap to "none"
        {u"80000000", 0x80000000LL},
        {u"100000000", 0x100000000LL},  // nine digits keep their high digit
        {u"1000000000000036", 0x1000000000000036LL},
        {u"D9B071D01A0ACD3B", static_cast<TDxfHandle>(0xD9B071D01A0ACD3BULL)},
        {u"0000000000000001", 1},
        {u"FFFFFFFFFFFFFFFF", -1},  // all 64 bits: the pattern of "none", as eight F were in 32
        // Not a handle: the null handle.
        {u"", 0},
        {u"0", 0},
        {u"XYZ", 0},
        {u"1G", 0},
        {u"-1", 0},
        {u"+1A", 0},
        {u"$1A", 0},
        {u"0x1A", 0},
        {u"1A ", 0},
        {u"10000000000000036", 0},  // 17 digits
        {u"000000000000000001", 0},  // 18 digits, even when the value would fit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DxfHandleValue(c.text), c.want) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    }
    EXPECT_FALSE(LoadUnit::NamesObject(0));
    EXPECT_FALSE(LoadUnit::NamesObject(LoadUnit::kNoHandle));
    EXPECT_TRUE(LoadUnit::NamesObject(DxfHandleValue(u"D9B071D01A0ACD3B")));
}

// The handle groups of the fixtures (make_cases.py: HANDLE_CODES).
bool IsHandleCode(int code) {
    return code == 5 || code == 105 || code == 480 || code == 481 || code == 1005 ||
           (code >= 320 && code < 370) || (code >= 390 && code < 400);
}

enum class Width { AsWritten, TopBitSet, Narrow };

// The fixture with its widened handles as written; with the top bit set
// ("D" in place of the leading "1", as real 16-digit handles mostly have
// it); or narrowed back to the handles ezdxf gave.
std::string Variant(const fs::path& p, Width width) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string v = lines[i];
        if (i % 2 == 1 && IsHandleCode(std::stoi(lines[i - 1])) && v.size() == 16 && v[0] == '1') {
            if (width == Width::TopBitSet) v[0] = 'D';
            if (width == Width::Narrow) v = v.substr(std::min(v.find_first_not_of('0', 1), v.size() - 1));
        }
        out += v + "\n";
    }
    return out;
}

const char* Name(Width w) {
    return w == Width::AsWritten ? "as written" : w == Width::TopBitSet ? "top bit set" : "narrow";
}

// Every own handle that the reader keeps, of tables, objects and entities.
std::vector<TDxfHandle> OwnHandles(const TDXFmodel& m) {
    std::vector<TDxfHandle> h;
    const auto& t = m.TableInfo;
    auto add = [&h](const auto& list) {
        for (const auto& r : list) h.push_back(r.hnd);
    };
    add(t.Appid), add(t.BlockRec), add(t.DimStyle), add(t.Layer), add(t.Ltype), add(t.Style), add(t.Vport);
    add(m.LayoutInfo.Layout), add(m.ImgDefInfo.ImgDef), add(m.MLinesInfo.MLineStl);
    auto entities = [&h](const LoadUnit::TDXFEntityInfoField& e) {
        auto at = [&h](const auto& list) {
            for (const auto& r : list) h.push_back(r.at.hnd);
        };
        at(e.eLine), at(e.eDText), at(e.eMText), at(e.eLead), at(e.eTole), at(e.eImage), at(e.eView);
    };
    entities(m.EntityInfo);
    // Blocks 0 and 1 are work blocks; block 0 holds copies of paper-space entities.
    for (std::size_t i = 2; i < m.BlockInfo.Block.size(); ++i) {
        h.push_back(m.BlockInfo.Block[i].hnd);
        entities(m.BlockInfo.Block[i].mem);
    }
    return h;
}

void ExpectDistinctRealHandles(const TDXFmodel& m) {
    const std::vector<TDxfHandle> h = OwnHandles(m);
    EXPECT_GT(h.size(), 20u);
    for (TDxfHandle v : h) EXPECT_TRUE(LoadUnit::NamesObject(v)) << v;
    EXPECT_EQ(std::set<TDxfHandle>(h.begin(), h.end()).size(), h.size());
}

class DxfWideHandles : public ::testing::TestWithParam<Width> {
protected:
    // The fixture in the width of the test, read.
    void Load(const std::string& name) {
        const fs::path src = dir.Write(name, Variant(kCases / name, GetParam()));
        ASSERT_TRUE(m.LoadDXF(src, dir.path() / "out.jww"));
    }

    dxftest::TempDir dir;
    TDXFmodel m;
};

TEST_P(DxfWideHandles, SheetLeaderViewAndStyleLinksHold) {
    Load("wide_handles.dxf");
    ExpectDistinctRealHandles(m);

    // The sheet "Sheet": its layout names its block record and so its block,
    // which holds the LINE and the TEXT, each owned by that sheet.
    const auto& layouts = m.LayoutInfo.Layout;
    const auto sheet = std::find_if(layouts.begin(), layouts.end(), [](const auto& l) { return l.nam == u"Sheet"; });
    ASSERT_NE(sheet, layouts.end());
    const int l = static_cast<int>(sheet - layouts.begin());
    const int k = m.GetLayoutBlockIdx(l);
    ASSERT_GE(k, 2);
    const auto& block = m.BlockInfo.Block[static_cast<std::size_t>(k)];
    EXPECT_EQ(block.nam, u"*Paper_Space0");
    ASSERT_EQ(block.mem.eLine.size(), 1u);
    ASSERT_EQ(block.mem.eDText.size(), 1u);
    EXPECT_EQ(block.mem.eDText[0].ms, u"WIDE");
    EXPECT_EQ(m.GetEntLayoutIdx(block.mem.eLine[0].at.bhnd), l);
    EXPECT_EQ(m.GetEntLayoutIdx(block.mem.eDText[0].at.bhnd), l);

    // The view of the model on the sheet (the sheet's own view is id 1)
    // freezes layer "COLD", named by its handle alone.
    const auto& views = block.mem.eView;
    const auto view = std::find_if(views.begin(), views.end(), [](const auto& v) { return v.vi != 1; });
    ASSERT_NE(view, views.end());
    const auto& frozen = view->hl;
    ASSERT_EQ(frozen.size(), 1u);
    const auto& layers = m.TableInfo.Layer;
    ASSERT_EQ(std::count_if(layers.begin(), layers.end(), [&](const auto& r) { return r.hnd == frozen[0]; }), 1);
    EXPECT_EQ(std::find_if(layers.begin(), layers.end(), [&](const auto& r) { return r.hnd == frozen[0]; })->nam,
              u"COLD");

    // The LEADER finds its MTEXT, which takes the leader's colour for its
    // own "by block" and names the leader back.
    ASSERT_EQ(m.EntityInfo.eLead.size(), 1u);
    ASSERT_EQ(m.EntityInfo.eMText.size(), 1u);
    EXPECT_TRUE(m.EntityInfo.eLead[0].rf);
    EXPECT_EQ(m.EntityInfo.eMText[0].at.col, 3);

    // The TOLERANCE's dimension style names the text style "TALL" (7 high).
    ASSERT_EQ(m.EntityInfo.eTole.size(), 1u);
    m.ToleExplode(m.EntityInfo.eTole[0]);
    ASSERT_FALSE(m.wText.empty());
    for (const auto& t : m.wText) {
        EXPECT_EQ(t.fo, u"TALL");
        EXPECT_EQ(t.mh, 7);
    }
}

TEST_P(DxfWideHandles, EachImageKeepsItsOwnDefinition) {
    Load("wide_images.dxf");
    ExpectDistinctRealHandles(m);
    const auto& images = m.EntityInfo.eImage;
    const auto& defs = m.ImgDefInfo.ImgDef;
    ASSERT_EQ(images.size(), 2u);
    ASSERT_EQ(defs.size(), 2u);
    const std::u16string names[] = {u"a.png", u"b.png"};
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(std::count_if(defs.begin(), defs.end(), [&](const auto& d) { return d.hnd == images[i].hd; }), 1);
        EXPECT_EQ(std::find_if(defs.begin(), defs.end(), [&](const auto& d) { return d.hnd == images[i].hd; })->nam,
                  names[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, DxfWideHandles,
                         ::testing::Values(Width::AsWritten, Width::TopBitSet, Width::Narrow),
                         [](const auto& info) {
                             std::string n = Name(info.param);
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

}  // namespace
