// The sub-program's progress lines in the status bar: each stage it writes
// in Japanese, its counts kept; a line of another form as it comes.

#include "main/ProgressText.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// UTF-8 lets a failed check print the Japanese legibly and lets the line be streamed into its
// message.
std::string Utf8(const std::u16string& s) { return QString::fromStdU16String(s).toStdString(); }

// A line is translated whole or not at all: "[MODEL SPACE] HATCH FILLING" keeps even its known
// prefix in English, because its stage is unknown. A new stage in the sub-program therefore needs
// its own translation, and a row here, or users will see it in English.
TEST(ProgressText, EveryStageTheSubProgramWritesIsShownInJapanese) {
    struct Case {
        std::u16string line, shown;
    };
    // A line is a bracketed space, one blank, a stage, then optional counts and an optional VP
    // part. "[LAYOUT SPACE(2/12)] DATA MAKING (0/9) VP(1/2)" has its three wordings replaced while
    // 2/12, 0/9 and 1/2 are carried over digit for digit; a zero count is valid. The match is
    // strict to the last character: a missing blank after the bracket, a trailing blank or a count
    // without its second number leaves the line untouched.
    const Case cases[] = {
        {u"[DXF FILE READING -> Buffer]", u"[DXFファイル読込中]"},
        {u"[DXF LTYPE TABLE Setting]", u"[DXF線種テーブル設定中]"},
        {u"[IMAGE FILE Copy]", u"[画像ファイルコピー中]"},
        {u"[MODEL SPACE] Reading", u"[モデル空間] 読込中"},
        {u"[MODEL SPACE] BLOCK LIST MAKING", u"[モデル空間] ブロック一覧作成中"},
        {u"[MODEL SPACE] BLOCK MAKING", u"[モデル空間] ブロック作成中"},
        {u"[MODEL SPACE] BLOCK MAKING (12/340)", u"[モデル空間] ブロック作成中 (12/340)"},
        {u"[MODEL SPACE] BLOCK CHECKING", u"[モデル空間] ブロック確認中"},
        {u"[MODEL SPACE] DATA MAKING", u"[モデル空間] データ作成中"},
        {u"[MODEL SPACE] DATA MAKING (100/200)", u"[モデル空間] データ作成中 (100/200)"},
        {u"[MODEL SPACE] JWW DATA SAVING", u"[モデル空間] JWWデータ保存中"},
        {u"[PAPER SPACE] Reading", u"[ペーパー空間] 読込中"},
        {u"[PAPER SPACE] BLOCK READING (0/1)", u"[ペーパー空間] ブロック読込中 (0/1)"},
        {u"[LAYOUT SPACE(4/5)] BLOCK READING (0/1)", u"[レイアウト(4/5)] ブロック読込中 (0/1)"},
        {u"[LAYOUT SPACE(2/12)] BLOCK MAKING (3/7)", u"[レイアウト(2/12)] ブロック作成中 (3/7)"},
        {u"[LAYOUT SPACE(2/12)] DATA MAKING (0/9) VP(1/2)", u"[レイアウト(2/12)] データ作成中 (0/9) ビューポート(1/2)"},
        {u"[LAYOUT SPACE(255/256)] BL-DATA MAKING (15/40) VP(2/2)",
         u"[レイアウト(255/256)] ブロックデータ作成中 (15/40) ビューポート(2/2)"},
        {u"[LAYOUT SPACE(1/3)] JWW DATA SAVING", u"[レイアウト(1/3)] JWWデータ保存中"},
        // Anything else as it comes: an unknown stage, a space or count of
        // another form, words run on, text after the counts.
        {u"[MODEL SPACE] HATCH FILLING", u"[MODEL SPACE] HATCH FILLING"},
        {u"Model Space : DATA MAKING (100/200)", u"Model Space : DATA MAKING (100/200)"},
        {u"[LAYOUT SPACE(x/5)] Reading", u"[LAYOUT SPACE(x/5)] Reading"},
        {u"[LAYOUT SPACE(4/5)]Reading", u"[LAYOUT SPACE(4/5)]Reading"},
        {u"[MODEL SPACE] DATA MAKINGS", u"[MODEL SPACE] DATA MAKINGS"},
        {u"[MODEL SPACE] DATA MAKING (1/)", u"[MODEL SPACE] DATA MAKING (1/)"},
        {u"[MODEL SPACE] DATA MAKING (1/2) VP(1/2) more", u"[MODEL SPACE] DATA MAKING (1/2) VP(1/2) more"},
        {u"[MODEL SPACE] ", u"[MODEL SPACE] "},
        {u"[IMAGE FILE Copy] ", u"[IMAGE FILE Copy] "},
        {u"", u""},
        {u"変換中", u"変換中"},
    };
    // The input line is added to the message because the loop runs on after a mismatch, and it
    // tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(Utf8(ProgressTextShown(c.line)), Utf8(c.shown)) << Utf8(c.line);
}

}  // namespace
