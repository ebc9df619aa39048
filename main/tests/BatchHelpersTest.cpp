// The batch's helpers on their own: the range checks of the edited numbers,
// free destination names, bounded reading of the exchange files, the cancel
// file, the scratch folders and the Esc key's state.

#include "common/tests/FileBytes.h"
#include "main/EdabanFileName.h"
#include "main/EscKey.h"
#include "main/ExchangeFiles.h"
#include "main/SettingsCheck.h"
#include "main/SheetDrawingFiles.h"
#include "main/SubReasons.h"
#include "platform/tests/TempFolder.h"
#include "platform/tests/CpuSeconds.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <iterator>
#include <memory>

namespace {

using namespace filebytes;
namespace fs = std::filesystem;

TEST(SettingsCheck, EditsAreHeldToTheirRanges) {
    struct Case {
        std::u16string (*check)(const std::u16string&);
        std::u16string in, out;
    };
    const Case cases[] = {
        {CheckCurveSegments, u"1", u"2"},        {CheckCurveSegments, u"5000", u"2000"},
        {CheckCurveSegments, u"07", u"7"},       {CheckCurveSegments, u"abc", u"2"},
        {CheckHatchMaxLines, u"5", u"10"},       {CheckHatchMaxLines, u"99999", u"20000"},
        {CheckHatchMaxLines, u"1000", u"1000"},  {CheckHatchSpacing, u"0.01", u"0.01"},
        {CheckHatchSpacing, u"0.0100000000001", u"0.01"},
        {CheckHatchSpacing, u"0.005", u"0"},     {CheckHatchSpacing, u"20000", u"10000"},
        {CheckHatchSpacing, u"no number", u"0"}, {CheckHatchSpacing, u"0.50", u"0.5"},
        {CheckHatchSpacing, u"-3", u"0"},        {CheckTinyLineLength, u"0", u"0.00000001"},
        {CheckTinyLineLength, u"0.0000015", u"0.0000015"},
        {CheckTinyLineLength, u"200000", u"100000"},
        {CheckTinyLineLength, u"0.000001", u"0.000001"},
        {CheckTinyLineLength, u"1e-6", u"0.000001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.check(c.in), c.out) << std::string(c.in.begin(), c.in.end());
    }
}

// The sub-program's note of what a written drawing lacks, as the window
// reads its last error lines: in the log page's words, one line for the
// kinds, one for the pictures, one for the hatches whose boundary does not
// close, one for those drawn in part, one for those left out, one for those
// cut at the item limit, one for the cells of INSERT arrays past the
// drawing's budget and one for the texts JWW 6.00 holds only in part;
// other lines are not the note's.
TEST(SubReasons, TheNoteOfWhatADrawingLacks) {
    const std::u16string hint = u" (Brevanton's \"DXF下位変換を行う\" may turn them into simpler entities)";
    const std::u16string kindsLine = u"　変換されなかった要素：";
    const std::u16string kindsEnd = u"（「DXF下位変換を行う」で単純な要素に変換できる場合があります）";
    struct Case {
        std::vector<std::u16string> err;
        std::vector<std::u16string> log;
    };
    const Case cases[] = {
        {{u"BrevantonSub: entities not converted: ACAD_TABLE 3, MULTILEADER 2" + hint},
         {kindsLine + u"ACAD_TABLE 3、MULTILEADER 2" + kindsEnd}},
        {{u"BrevantonSub: converted, but the DXF file ends before its end marker: /a/b.dxf",
          u"BrevantonSub: entities not converted: MESH 12, other kinds 40" + hint,
          u"BrevantonSub: pictures not found: a.png, 写真 1.jpg, more 3"},
         {kindsLine + u"MESH 12、その他 40" + kindsEnd, u"　見つからない画像：a.png、写真 1.jpg、ほか3件"}},
        {{u"BrevantonSub: entities not converted: other kinds 70" + hint}, {kindsLine + u"その他 70" + kindsEnd}},
        // The word counts only as the last item.
        {{u"BrevantonSub: pictures not found: more 2.png, b.png"}, {u"　見つからない画像：more 2.png、b.png"}},
        {{u"BrevantonSub: pictures not found: a.png",
          u"BrevantonSub: hatches left empty or filled in part, boundary not closed: 2"},
         {u"　見つからない画像：a.png", u"　境界が閉じていないハッチング：2件"}},
        {{u"BrevantonSub: 3 hatches drawn in part (past the conversion's work budget)"},
         {u"　処理量の上限で途中までのハッチング：3件"}},
        // One hatch in the singular, each cause in its own line.
        {{u"BrevantonSub: 1 hatch left out (past the conversion's work budget)",
          u"BrevantonSub: 1 hatch drawn in part (past the conversion's work budget)"},
         {u"　処理量の上限で描かなかったハッチング：1件", u"　処理量の上限で途中までのハッチング：1件"}},
        // The limit as the setting the user can raise.
        {{u"BrevantonSub: 1 hatch drawn in part (past the conversion's work budget)",
          u"BrevantonSub: 2 hatches cut at the item limit (1000 pieces, settings line 41)"},
         {u"　処理量の上限で途中までのハッチング：1件", u"　「ハッチ１要素最大線数」（1000）で途中までのハッチング：2件"}},
        {{u"BrevantonSub: 1 hatch cut at the item limit (10 pieces, settings line 41)"},
         {u"　「ハッチ１要素最大線数」（10）で途中までのハッチング：1件"}},
        // Lines of other words, or no count, are not the note's.
        {{u"BrevantonSub: hatches drawn in part (past the conversion's work budget)",
          u"BrevantonSub: 2 hatches cut at the item limit ( pieces, settings line 41)",
          u"BrevantonSub: 2 sheet drawings left out (not enough memory): /a/b.jww"},
         {}},
        {{u"BrevantonSub: hatches left empty or filled in part, boundary not closed: 1",
          u"BrevantonSub: texts and names whose characters JWW 6.00 cannot hold, written with \"?\" (JWW 7.00 "
          u"keeps them): 12"},
         {u"　境界が閉じていないハッチング：1件",
          u"　JWW 6.00で表せない文字を含む文字列：12件（「?」になりました。JWW 7.00で保存すると保たれます）"}},
        // Cells of INSERT arrays past the drawing's budget, with the budget.
        {{u"BrevantonSub: hatches left empty or filled in part, boundary not closed: 1",
          u"BrevantonSub: INSERT array cells left out past the drawing's budget of 1000000 cells: 99999"},
         {u"　境界が閉じていないハッチング：1件",
          u"　ブロックの配列挿入が図面の上限（1000000個）を超えたため省いた配置：99999件"}},
        {{u"BrevantonSub: INSERT array cells left out past the drawing's budget of 1000000: 5"}, {}},
        // Pattern hatches without their lines whose name is no standard one.
        {{u"BrevantonSub: hatches left empty, no pattern lines: 3"},
         {u"　パターンの線がなく名前からも分からないため空のままのハッチング：3件"}},
        {{u"BrevantonSub: sheet drawings left out: /a/b.jww", u"something else"}, {}},
        // Pictures found but too large to copy, after those not found.
        {{u"BrevantonSub: pictures not found: a.png",
          u"BrevantonSub: pictures not copied, over 256 MiB each or 1 GiB in all: 航空写真.tif, b.png, more 4"},
         {u"　見つからない画像：a.png",
          u"　大きすぎるため複製しなかった画像（1枚256MiB、合計1GiBまで）：航空写真.tif、b.png、ほか4件"}},
        // Bytes of no character, texts cut, blocks not found, numbers not
        // finite, values that are no number and code lines that are none.
        {{u"BrevantonSub: texts and names with bytes that are no character in the DXF file's code page, written "
          u"with U+FFFD (\"?\" in JWW 6.00), or in CP932 with U+30FB as Windows reads them: 4",
          u"BrevantonSub: texts and names cut to the longest a JWW string holds (65533 bytes in JWW 6.00, 65534 "
          u"UTF-16 units in 7.00): 1",
          u"BrevantonSub: block inserts left out, no block of their name: 3",
          u"BrevantonSub: dimensions left out, no block and no points to build one: 6",
          u"BrevantonSub: entities left out in whole or in part, numbers not finite: 2",
          u"BrevantonSub: entities left out, values that are no number: 4",
          u"BrevantonSub: group-code lines that are no number, read as group 0: 5, the first at line 1041"},
         {u"　DXFファイルの文字コードにないバイトを含む文字列：4件（「\uFFFD」、JWW 6.00では「?」、Shift_JISでは「・」に"
          u"なりました）",
          u"　JWWの文字列の長さ（JWW 6.00は65533バイト、7.00は65534文字）を超えて切り詰めた文字列：1件",
          u"　ブロックがないため描かなかったブロック挿入：3件",
          u"　ブロックも作図に足る点もないため描かなかった寸法：6件",
          u"　数値が有限でないため一部または全部を描かなかった要素：2件",
          u"　数値であるべき値が数値でないため描かなかった要素：4件",
          u"　数値でないグループコードの行（グループ0として読みました）：5件（最初は1041行目）"}},
        // Dimensions past the bound of blocks built, with the bound, and
        // references cut for a cycle of blocks.
        {{u"BrevantonSub: dimensions without a block left out past the bound of 200000 blocks built from their "
          u"points: 7",
          u"BrevantonSub: block references left out, a cycle of blocks: 2"},
         {u"　点から作るブロックの上限（200000個）を超えたため描かなかった寸法：7件",
          u"　ブロックが循環して自身を含むため省いたブロック参照：2件"}},
        // Dimension texts cut to what a JWW text holds, with that bound.
        {{u"BrevantonSub: dimension texts cut to the 65534 characters a JWW text holds: 1000"},
         {u"　JWWの文字列に収まる65534文字に切り詰めた寸法の文字：1000件"}},
        // Lines of a UTF-8 file read in a code page, which the line names.
        {{u"BrevantonSub: lines of the UTF-8 DXF file that are no UTF-8, read in CP1252: 4",
          u"BrevantonSub: lines of the UTF-8 DXF file that are no UTF-8, read in CP932 3"},
         {u"　UTF-8のDXFファイルでUTF-8でないためCP1252として読んだ行：4行"}},
        {{}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LeftOutReasons(c.err), c.log);
}

// Code 12 for the pictures refused for room or by the disk: the log names
// each the sub-program names by its file name, with how many more; other
// lines of code 12 name none.
TEST(SubReasons, ThePicturesTheDiskRefusedAreNamed) {
    const std::pair<std::vector<std::u16string>, std::optional<std::u16string>> cases[] = {
        {{u"BrevantonSub: cannot write the picture (no room, no permission or a file-size limit): /out/写真 1.png"},
         u"　書き込めなかった画像：写真 1.png"},
        {{u"BrevantonSub: cannot write the sheet drawing (no room, no permission or a file-size limit): /o/a_L.jww",
          u"BrevantonSub: cannot write the picture (no room, no permission or a file-size limit): /o/b.png",
          u"BrevantonSub: cannot write the picture (no room, no permission or a file-size limit): /o/大きい写真.png",
          u"BrevantonSub: cannot write 2 more pictures (no room, no permission or a file-size limit), the first: "
          u"/o/c.png",
          u"BrevantonSub: pictures not copied, over 256 MiB each or 1 GiB in all: huge.png"},
         u"　書き込めなかった画像：b.png、大きい写真.png、ほか2件"},
        {{u"BrevantonSub: cannot write 2 sheet drawings (no room, no permission or a file-size limit), the first: "
          u"/o/a_L.jww"},
         std::nullopt},
        {{u"BrevantonSub: cannot write the destination (no room, no permission or a file-size limit): /o/a.jww"},
         std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& [lines, reason] : cases) EXPECT_EQ(PicturesNotWrittenReason(lines), reason);
}

TEST(EdabanFileName, TakesTheFirstFreeNumber) {
    TempFolder dir("edaban");
    const fs::path plan = dir / "plan.JWW";
    EXPECT_EQ(EdabanFileName(plan).name, plan);
    WriteBytes(plan, "x");
    WriteBytes(dir / "plan~1.jww", "x");
    EXPECT_EQ(EdabanFileName(plan).name, dir / "plan~2.jww");
    // A folder and a dangling link take their names too.
    fs::create_directories(dir / "plan~2.jww");
    fs::create_symlink(dir / "gone", dir / "plan~3.jww");
    EXPECT_EQ(EdabanFileName(plan).name, dir / "plan~4.jww");
    const TEdabanName none = EdabanFileName(plan, 3);
    EXPECT_EQ(none.name, std::nullopt);
    EXPECT_FALSE(none.tooLong);
    EXPECT_EQ(EdabanFileName(dir / "a.b.jww").name, dir / "a.b.jww");
    WriteBytes(dir / "a.b.jww", "x");
    EXPECT_EQ(EdabanFileName(dir / "a.b.jww").name, dir / "a.b~1.jww");
}

// Names at the 255-byte limit: "~N" takes its room from the stem, whole
// characters at a time, and the name given can really be made; a name that
// cannot hold "~N" at all is said to be too long.
TEST(EdabanFileName, ANameAtTheByteLimitGivesWayForItsNumber) {
    const std::string hei = "\xE5\xB9\xB3";  // "平", 3 bytes
    auto kanji = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += hei;
        return s;
    };
    struct Case {
        std::string name;     // the file that is there
        int numbersTaken;     // ~1 ... ~n of it are there too (with its full stem)
        std::string expected; // the name given; empty when none
        bool tooLong;
    };
    const Case cases[] = {
        {kanji(82) + ".jww", 0, kanji(82) + "~1.jww", false},               // 250 bytes
        {kanji(82) + "a.jww", 0, kanji(82) + "a~1.jww", false},             // 251
        {kanji(82) + "ab.jww", 0, kanji(82) + "ab~1.jww", false},           // 252, ~1 fills 254
        {kanji(83) + ".jww", 0, kanji(83) + "~1.jww", false},               // 253, ~1 fills 255
        {kanji(83) + "a.jww", 0, kanji(83) + "~1.jww", false},              // 254
        {kanji(83) + "ab.jww", 0, kanji(83) + "~1.jww", false},             // 255, the drawing of the report
        {kanji(83) + ".jww", 9, kanji(82) + "~10.jww", false},              // "~10" takes a kanji
        // The extension in lower case as ever; it leaves room for two
        // bytes of the stem, and then for none.
        {"xyz." + std::string(250, 'E'), 0, "xy~1." + std::string(250, 'e'), false},
        {"x." + std::string(252, 'E'), 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.size());
        TempFolder dir("edaban-long");
        const fs::path fn = dir / c.name;
        WriteBytes(fn, "x");
        for (int n = 1; n <= c.numbersTaken; ++n)
            WriteBytes(dir / (fn.stem().string() + "~" + std::to_string(n) + ".jww"), "x");
        const TEdabanName got = EdabanFileName(fn);
        EXPECT_EQ(got.tooLong, c.tooLong);
        if (c.expected.empty()) {
            EXPECT_EQ(got.name, std::nullopt);
            continue;
        }
        ASSERT_TRUE(got.name);
        EXPECT_EQ(got.name->filename().string(), c.expected);
        EXPECT_LE(c.expected.size(), 255u);
        WriteBytes(*got.name, "y");
        EXPECT_EQ(ReadBytes(*got.name), "y");
    }
    // A name past the limit itself names no file.
    TempFolder dir("edaban-over");
    const TEdabanName over = EdabanFileName(dir / (kanji(84) + ".jww"));
    EXPECT_EQ(over.name, std::nullopt);
    EXPECT_TRUE(over.tooLong);
}

// The left-out line takes its number from the sub-program's own line, and
// goes without one when that line is not among the last error lines.
TEST(SubReasons, TheLeftOutLineGivesTheNumberOfSheets) {
    const std::u16string counted = u"　レイアウトが多すぎるか図面が大きすぎるため、一部のレイアウト（258件）を変換しませんでした";
    const std::pair<std::vector<std::u16string>, std::u16string> cases[] = {
        {{u"BrevantonSub: entities not converted: MESH 1", u"BrevantonSub: 258 sheet drawings left out (at most 255 "
                                                           u"per conversion): /a/b.jww"},
         counted},
        {{u"BrevantonSub: sheet drawings left out: /a/b.jww"}, kSheetsLeftOut},
        {{u"BrevantonSub: 1234567890 sheet drawings left out: /a/b.jww"}, kSheetsLeftOut},
        {{u"x BrevantonSub: 3 sheet drawings left out: /a/b.jww"}, kSheetsLeftOut},
        {{}, kSheetsLeftOut},
    };
    for (const auto& [lines, reason] : cases) EXPECT_EQ(SheetsLeftOutReason(lines), reason);
}

// Sheets drawn only to the block tree's depth are said beside those left
// out, each line with its own number.
TEST(SubReasons, SheetsWithoutTheirDeepestBlocksHaveALineOfTheirOwn) {
    const std::u16string deep =
        u"　ブロックの入れ子が深すぎるため、一部のレイアウト（2件）で64段より深いブロックを変換しませんでした";
    const std::u16string deepLine =
        u"BrevantonSub: 2 sheet drawings written without the block uses nested more than 64 deep: /a/b.jww";
    const std::u16string leftOutLine = u"BrevantonSub: 3 sheet drawings left out (not enough memory): /a/b.jww";
    const std::u16string leftOut =
        u"　レイアウトが多すぎるか図面が大きすぎるため、一部のレイアウト（3件）を変換しませんでした";
    const std::u16string endedLine = u"BrevantonSub: not enough memory to finish the conversion; the drawings "
                                     u"written stay, the sheets and pictures after them are missing: /a/b.jww";
    const std::u16string ended = u"　メモリが足りないため変換を途中で終えました（書き出した図面は残ります。"
                                 u"以降のペーパー/レイアウトの図面と画像はありません）";
    const std::pair<std::vector<std::u16string>, std::vector<std::u16string>> cases[] = {
        {{deepLine}, {deep}},
        {{leftOutLine, deepLine}, {leftOut, deep}},
        {{leftOutLine}, {leftOut}},
        {{}, {kSheetsLeftOut}},
        // Code 14 for pictures too large to copy: their note says it, and
        // no sheet is said to be missing.
        {{u"BrevantonSub: pictures not copied, over 256 MiB each or 1 GiB in all: a.png"}, {}},
        {{leftOutLine, u"BrevantonSub: pictures not copied, over 256 MiB each or 1 GiB in all: a.png"}, {leftOut}},
        // Nor for hatches cut at the item limit or by the work budget.
        {{u"BrevantonSub: 2 hatches cut at the item limit (1000 pieces, settings line 41)"}, {}},
        {{u"BrevantonSub: 1 hatch drawn in part (past the conversion's work budget)"}, {}},
        {{u"BrevantonSub: 3 hatches left out (past the conversion's work budget)"}, {}},
        // Nor for what the drawings lack for their file.
        {{u"BrevantonSub: block inserts left out, no block of their name: 3"}, {}},
        {{u"BrevantonSub: dimensions left out, no block and no points to build one: 4"}, {}},
        {{u"BrevantonSub: dimension texts cut to the 65534 characters a JWW text holds: 1"}, {}},
        {{u"BrevantonSub: entities left out in whole or in part, numbers not finite: 2"}, {}},
        {{u"BrevantonSub: group-code lines that are no number, read as group 0: 5, the first at line 1041"}, {}},
        // Nor for cells of INSERT arrays left out.
        {{u"BrevantonSub: INSERT array cells left out past the drawing's budget of 1000000 cells: 7"}, {}},
        // A run that memory ended early after its drawings were written:
        // its own line, in the order the sub-program says them.
        {{endedLine}, {ended}},
        {{leftOutLine, endedLine, deepLine}, {leftOut, ended, deep}},
    };
    for (const auto& [lines, reasons] : cases) EXPECT_EQ(SheetsLackReasons(lines), reasons);
}

// The sheets are the list's, in its order, beside the result; a line cut by
// the bound, a path and a name that is no file's are passed over.
TEST(SheetDrawingFiles, TheListNamesTheSheetsInItsOrder) {
    TempFolder dir("sheet-list");
    const fs::path list = dir / "sheet.log";
    const fs::path out = dir / "out";
    EXPECT_FALSE(ReadSheetList(list, out));
    const std::string b = "\xE5\x9B\xB3_L90.jww";  // 図
    WriteBytes(list, "\xEF\xBB\xBF" "a_L9.jww\r\n" + b + "\r\n../x.jww\r\n/etc/y.jww\r\n..\r\n\r\na_L10.jww\r\na_L1");
    EXPECT_EQ(ReadSheetList(list, out)->written, (std::vector<fs::path>{out / "a_L9.jww", out / b, out / "a_L10.jww"}));
    // The bound falls inside the second name.
    EXPECT_EQ(ReadSheetList(list, out, 3 + 12)->written, (std::vector<fs::path>{out / "a_L9.jww"}));
    WriteBytes(list, std::string(kSheetListMaxBytes * 2, 'x') + "\r\n");
    EXPECT_TRUE(ReadSheetList(list, out)->written.empty());
    fs::remove(list);
    fs::create_directory(list);
    EXPECT_FALSE(ReadSheetList(list, out));
}

// The lines that begin with "/" say what the run's drawings lack; a reader
// of plain names alone passes them over. A count that is no count, and a
// refused name that is a path, count for nothing.
TEST(SheetDrawingFiles, TheListsOwnLinesGiveTheRefusedSheetsAndTheCounts) {
    TempFolder dir("sheet-list");
    const fs::path list = dir / "sheet.log";
    const fs::path out = dir / "out";
    WriteBytes(list, "\xEF\xBB\xBF" "a_L1.jww\r\n/not-written/a_L2.jww\r\n/not-written/../a.jww\r\n"
                     "/left-out/3\r\n/left-out-no-memory/1\r\n/too-deep/12\r\n/cut-short\r\n/ended-no-memory\r\n"
                     "/left-out/x\r\n/too-deep/1234567890\r\n/too-deep/-1\r\n/other/4\r\n");
    const auto read = ReadSheetList(list, out);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->written, (std::vector<fs::path>{out / "a_L1.jww"}));
    EXPECT_EQ(read->notWritten, (std::vector<fs::path>{out / "a_L2.jww"}));
    EXPECT_EQ(read->leftOut, 3);
    EXPECT_EQ(read->leftOutNoMemory, 1);
    EXPECT_EQ(read->tooDeep, 12);
    EXPECT_TRUE(read->cutShort);
    EXPECT_TRUE(read->endedNoMemory);
    EXPECT_EQ(SheetCountReasons(*read),
              (std::vector<std::u16string>{
                  u"　レイアウトが多すぎるか図面が大きすぎるため、一部のレイアウト（3件）を変換しませんでした",
                  u"　メモリが足りないため、一部のレイアウト（1件）を変換しませんでした",
                  u"　メモリが足りないため変換を途中で終えました（書き出した図面は残ります。"
                  u"以降のペーパー/レイアウトの図面と画像はありません）",
                  u"　ブロックの入れ子が深すぎるため、一部のレイアウト（12件）で64段より深いブロックを変換しませんでした"}));
    EXPECT_TRUE(SheetCountReasons(TSheetList{}).empty());

    // The pictures still to copy: plain file names beside the drawing; those
    // there were copied, and those past the names were never begun.
    WriteBytes(list, "\xEF\xBB\xBF/pictures-to-come/3\r\n/picture-to-come/a.png\r\n/picture-to-come/../b.png\r\n"
                     "/picture-to-come/c%25.png\r\n");
    const auto pictures = ReadSheetList(list, out);
    ASSERT_TRUE(pictures);
    EXPECT_TRUE(pictures->written.empty());
    EXPECT_EQ(pictures->picturesToCome, 3);
    EXPECT_EQ(pictures->picturesToComeNames, (std::vector<std::string>{"a.png", "c%.png"}));
    WriteBytes(out / "a.png", "png");
    EXPECT_EQ(PicturesNotCopiedReason(*pictures, out),
              u"　変換が途中で終わったため複製されなかった画像（2件）：c%.png、ほか1件");
    WriteBytes(out / "c%.png", "png");
    EXPECT_EQ(PicturesNotCopiedReason(*pictures, out), u"　変換が途中で終わったため複製されなかった画像（1件）");
    EXPECT_FALSE(PicturesNotCopiedReason(TSheetList{}, out));
}

// A name with line ends or "%" is read back whole from its escapes; an
// escape that makes a path, or one the writer does not write, names nothing.
TEST(SheetDrawingFiles, EscapedNamesReadBackWhole) {
    TempFolder dir("sheet-list");
    const fs::path list = dir / "sheet.log";
    const fs::path out = dir / "out";
    // "%41" and "%0a" are escapes the writer never writes: a name of plain
    // letters or a lower-case escape is no name of a sheet it wrote.
    WriteBytes(list, "\xEF\xBB\xBF" "a%0D%0Ab%25_L1.jww\r\n..%2Fx.jww\r\na%G1.jww\r\n%2E%2E\r\n%41_L3.jww\r\n"
                     "a%0ab_L4.jww\r\n/not-written/a%0Ab_L2.jww\r\n/not-written/%2Fetc%2Fy\r\n"
                     "/not-written/%41_L5.jww\r\n");
    const auto read = ReadSheetList(list, out);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->written, (std::vector<fs::path>{out / "a\r\nb%_L1.jww"}));
    EXPECT_EQ(read->notWritten, (std::vector<fs::path>{out / "a\nb_L2.jww"}));
}

// The layouts a run had still to come when it last wrote its list: counted
// and named from the one after a sheet it was writing when killed, at most
// ten by name and the rest by number, a name's escapes read and its
// control bytes shown as "\xNN". A list of none, or of no more than the
// sheet being written, gives no line.
TEST(SheetDrawingFiles, TheLayoutsStillToComeAreNamedAfterTheOneBeingWritten) {
    TempFolder dir("sheet-list");
    const fs::path list = dir / "sheet.log";
    std::string bytes = "\xEF\xBB\xBF" "a_L1.jww\r\n/sheets-to-come/14\r\n/sheet-to-come/100%25 a%0Ab\r\n";
    for (int k = 3; k <= 13; ++k) bytes += "/sheet-to-come/L" + std::to_string(k) + "\r\n";
    WriteBytes(list, bytes);
    const auto read = ReadSheetList(list, dir / "out");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->written, (std::vector<fs::path>{dir / "out" / "a_L1.jww"}));
    EXPECT_EQ(read->toCome, 14);
    ASSERT_EQ(read->toComeNames.size(), 12u);
    EXPECT_EQ(read->toComeNames[0], "100% a\nb");
    const std::u16string head = u"　変換が途中で終わったため作られなかったペーパー/レイアウトの図面";
    EXPECT_EQ(SheetsNotMadeReason(*read, 0),
              head + u"（14件）：100% a\\x0Ab、L3、L4、L5、L6、L7、L8、L9、L10、L11、ほか4件");
    EXPECT_EQ(SheetsNotMadeReason(*read, 1), head + u"（13件）：L3、L4、L5、L6、L7、L8、L9、L10、L11、L12、ほか3件");
    // Counted past the names the list has.
    EXPECT_EQ(SheetsNotMadeReason(*read, 11), head + u"（3件）：L13、ほか2件");
    EXPECT_EQ(SheetsNotMadeReason(*read, 14), std::nullopt);
    EXPECT_EQ(SheetsNotMadeReason(TSheetList{}, 0), std::nullopt);
}

// A sheet is the run's when it is a file (not a link) written since the
// folder's time at the start, by the folder's own clock.
TEST(SheetDrawingFiles, ASheetIsTheRunsWhenWrittenSinceItsStart) {
    TempFolder dir("sheet-time");
    const fs::path older = dir / "a_old.jww";
    WriteBytes(older, "older");
    fs::last_write_time(older, fs::last_write_time(older) - std::chrono::seconds(10));
    const auto start = FolderTimeNow(dir / "a.jww");
    ASSERT_TRUE(start);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);  // the probe is gone
    WriteBytes(dir / "a_L1.jww", "sheet");
    fs::create_symlink(dir / "a_L1.jww", dir / "a_link.jww");
    EXPECT_TRUE(WrittenSince(dir / "a_L1.jww", *start));
    EXPECT_FALSE(WrittenSince(older, *start));
    EXPECT_FALSE(WrittenSince(dir / "a_link.jww", *start));
    EXPECT_FALSE(WrittenSince(dir / "a_none.jww", *start));
    EXPECT_FALSE(FolderTimeNow(dir / "none" / "a.jww"));
}

TEST(ExchangeFiles, TheProgressLineIsTheFirstLineWithinItsBound) {
    TempFolder dir("exchange");
    const fs::path proc = dir / "procfile.dat";
    std::u16string line;
    EXPECT_FALSE(ReadProcFileLine(proc, line));

    WriteBytes(proc, StrToSjisBytes(u"Paper Space : 図面 Reading") + "\r\nsecond\r\n");
    ASSERT_TRUE(ReadProcFileLine(proc, line));
    EXPECT_EQ(line, u"Paper Space : 図面 Reading");

    WriteBytes(proc, "\xFF\xFE" + StrToUtf16Bytes(u"ＵＴＦ１６\r\nx"));
    ASSERT_TRUE(ReadProcFileLine(proc, line));
    EXPECT_EQ(line, u"ＵＴＦ１６");

    WriteBytes(proc, std::string(3 * kProcFileMaxBytes, 'a') + "\r\n");
    ASSERT_TRUE(ReadProcFileLine(proc, line));
    EXPECT_EQ(line.size(), kProcFileMaxBytes);

    // A pipe of that name answers at once, with nothing.
    fs::remove(proc);
    ASSERT_EQ(::mkfifo(proc.c_str(), 0600), 0);
    const double t0 = ThreadCpuSeconds();
    EXPECT_FALSE(ReadProcFileLine(proc, line));
    EXPECT_LT(ThreadCpuSeconds() - t0, 2.0);
    EXPECT_EQ(ReadLogText(proc), u"");
}

TEST(ExchangeFiles, ALogIsJoinedAndCut) {
    TempFolder dir("exchange");
    const fs::path log = dir / "ltype0.log";
    EXPECT_EQ(ReadLogText(log), u"");
    WriteBytes(log, "\xEF\xBB\xBF" + StrToUtf8Bytes(u"一点鎖線X\r\nDASH\tDOT\r\n"));
    EXPECT_EQ(ReadLogText(log), u"一点鎖線XDASHDOT");
    WriteBytes(log, StrToSjisBytes(u"破線\r\n"));
    EXPECT_EQ(ReadLogText(log), u"破線");
    WriteBytes(log, std::string(100, 'L') + "\r\n" + std::string(100, 'M'));
    EXPECT_EQ(ReadLogText(log, 150), std::u16string(100, u'L') + std::u16string(48, u'M'));
}

TEST(ExchangeFiles, TheCancelFileAndTheScratchFolders) {
    TempFolder dir("exchange");
    const fs::path esc = dir / "escfile.dat";
    WriteBytes(esc, "old and longer");
    ASSERT_TRUE(ESCfileMaking(esc));
    EXPECT_EQ(ReadBytes(esc), "[ESC]\r\n");
    EXPECT_FALSE(ESCfileMaking(dir / "missing" / "escfile.dat"));

    const fs::path scratch = dir / "DWGTMP";
    EXPECT_TRUE(MakeScratchFolder(scratch));
    EXPECT_TRUE(MakeScratchFolder(scratch));
    WriteBytes(scratch / "x", "x");
    RemoveScratchFolder(scratch);  // not empty: stays
    EXPECT_TRUE(fs::exists(scratch / "x"));
    fs::remove(scratch / "x");
    RemoveScratchFolder(scratch);
    EXPECT_FALSE(fs::exists(scratch));

    WriteBytes(dir / "file", "f");
    fs::create_directories(dir / "target");
    fs::create_directory_symlink(dir / "target", dir / "link");
    EXPECT_FALSE(MakeScratchFolder(dir / "file"));
    EXPECT_FALSE(MakeScratchFolder(dir / "link"));
    RemoveScratchFolder(dir / "link");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));

    EXPECT_TRUE(RemoveStale(dir / "none"));
    WriteBytes(dir / "stale.dxf", "s");
    EXPECT_TRUE(RemoveStale(dir / "stale.dxf"));
    EXPECT_FALSE(fs::exists(dir / "stale.dxf"));
    EXPECT_FALSE(RemoveStale(dir / "target"));
}

TEST(EscKey, FollowsPressAndRelease) {
    TEscKeyFilter esc;
    QApplication::instance()->installEventFilter(&esc);
    QWidget w;
    w.setEnabled(false);  // a disabled window still reports the key
    const auto send = [&](QEvent::Type type, int key, bool repeat = false) {
        QKeyEvent e(type, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(&w, &e);
    };
    EXPECT_FALSE(esc.EscDown());
    send(QEvent::KeyPress, Qt::Key_Escape);
    EXPECT_TRUE(esc.EscDown());
    send(QEvent::KeyRelease, Qt::Key_Escape, true);  // auto-repeat
    send(QEvent::KeyPress, Qt::Key_Escape, true);
    send(QEvent::KeyRelease, Qt::Key_A);
    EXPECT_TRUE(esc.EscDown());
    send(QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_FALSE(esc.EscDown());
    // The press is remembered after its release, until it is asked for once.
    EXPECT_TRUE(esc.TakeEscPress());
    EXPECT_FALSE(esc.TakeEscPress());
    send(QEvent::KeyRelease, Qt::Key_A);
    EXPECT_FALSE(esc.TakeEscPress());

    send(QEvent::KeyPress, Qt::Key_Escape);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(QApplication::instance(), &deactivate);
    EXPECT_FALSE(esc.EscDown());
    QApplication::instance()->removeEventFilter(&esc);
}

// A short tap that closes a dialog: its release goes wherever the system
// sends it, or nowhere (a window that a modal dialog blocks drops it). The
// key counts only while it is down; one still held counts again with its
// next repeat in the window that has the focus.
TEST(EscKey, ATapThatClosesADialogDoesNotStick) {
    TEscKeyFilter esc;
    QApplication::instance()->installEventFilter(&esc);
    QWidget window;
    window.show();
    const auto send = [&](QWidget& to, QEvent::Type type, bool repeat = false) {
        QKeyEvent e(type, Qt::Key_Escape, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(&to, &e);
    };
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted);
        auto editor = std::make_unique<QDialog>(&window);
        editor->open();
        QLineEdit* field = new QLineEdit(editor.get());
        send(*field, QEvent::KeyPress);  // QDialog closes on Esc
        EXPECT_FALSE(editor->isVisible());
        if (deleted) editor.reset();
        EXPECT_FALSE(esc.EscDown());

        send(window, QEvent::KeyPress, true);
        EXPECT_TRUE(esc.EscDown());
        send(window, QEvent::KeyRelease);
        EXPECT_FALSE(esc.EscDown());
    }
    QApplication::instance()->removeEventFilter(&esc);
}

}  // namespace
