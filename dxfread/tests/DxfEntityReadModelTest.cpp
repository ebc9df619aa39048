/*
 * Runs the entity reader on a model, with text in its line buffer instead of ready-made pairs.
 * EntityPair turns two buffer lines into a group code and its value, and the reader from
 * EntityReader works on the model's own layer table and current INSERT.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/Encoding.h"
#include "common/Strings.h"
#include "dxfread/DxfModel.h"

namespace {

// The model gives the reader its current INSERT and its layer table.
struct Model : LoadUnit::TDXFmodel {
    using TDXFmodel::EntityPair;
    using TDXFmodel::EntityReader;
};

TEST(DxfEntityReadModel, LayerUsesAndTheCurrentInsert) {
    Model m;
    m.TableInfo.Layer.resize(2);
    m.TableInfo.Layer[0].nam = u"WALLS";
    m.TableInfo.Layer[1].nam = u"DOORS";
    const std::string text = "0\nINSERT\n8\n walls\n0\nATTRIB\n8\nWALLS\n8\nnone\n";
    ASSERT_TRUE(m.buffer.Assign(LoadUnit::TDXFLineBuffer::TBlock(text.begin(), text.end()), "\n"));
    const int end = m.buffer.size();
    auto rd = m.EntityReader();
    ASSERT_TRUE(rd.NewEnt(LoadUnit::ekInsert, m.EntityInfo));
    // The argument is the line of the group code, counted from 0, and the value is on the next
    // line. NewEnt has to open the record before SetEnt can fill it.
    const auto p = m.EntityPair(2, end);
    EXPECT_EQ(p.code, 8);
    EXPECT_EQ(p.raw, u" walls");
    EXPECT_EQ(p.clean, u"WALLS");
    EXPECT_EQ(p.line, 2);
    EXPECT_EQ(p.end, end);
    rd.SetEnt(LoadUnit::ekInsert, p, m.EntityInfo);
    ASSERT_TRUE(rd.NewEnt(LoadUnit::ekAttrib, m.EntityInfo));
    rd.SetEnt(LoadUnit::ekAttrib, m.EntityPair(6, end), m.EntityInfo);
    rd.SetEnt(LoadUnit::ekAttrib, m.EntityPair(8, end), m.EntityInfo);
    EXPECT_EQ(m.InsertNo, 0);
    EXPECT_EQ(m.EntityInfo.eAText[0].id, 0);
    // " walls" names the layer " WALLS", which the table does not have.
    EXPECT_EQ(m.TableInfo.Layer[0].rct, 1);
    EXPECT_EQ(m.TableInfo.Layer[1].rct, 0);
}

TEST(DxfEntityReadModel, PairValuesAreCleanedAsKeywordsAre) {
    const std::u16string values[] = {u"  12.5 ", u"ab cD", u"{acad_reactors", u"",
                                     u"ａｂｃ def", u"Straße 1", u"x\u3000y", u"\\U+00E9t\u00e9"};
    std::string text;
    for (const auto& v : values) text += "1\n" + StrToUtf8Bytes(v) + "\n";
    Model m;
    m.buffer.SetUtf8(true);
    ASSERT_TRUE(m.buffer.Assign(LoadUnit::TDXFLineBuffer::TBlock(text.begin(), text.end()), "\n"));
    for (int k = 0; k < static_cast<int>(std::size(values)); ++k) {
        const auto p = m.EntityPair(2 * k, m.buffer.size());
        EXPECT_EQ(p.raw, values[k]);
        EXPECT_EQ(p.clean, UpperStr(DelBlank(values[k]))) << k;
    }
}

}  // namespace
