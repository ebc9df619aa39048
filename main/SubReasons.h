#pragma once

// The reason lines of the log page for a file that failed: one short Japanese
// line for each cause the sub-program reports through its exit code, and for
// each failure the main program finds itself before or while starting it.

#include <optional>

#include "sub/SheetList.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr char16_t kCancelledReason[] = u"　[ESC]で中断しました";
inline constexpr char16_t kNoSubProgram[] = u"　BrevantonSubが見つかりません：";
inline constexpr char16_t kSubNotStarted[] = u"　BrevantonSubを起動できません：";
inline constexpr char16_t kSubCrashed[] = u"　BrevantonSubが異常終了しました";
inline constexpr char16_t kNoResult[] = u"　変換後のファイルが見つかりません";
inline constexpr char16_t kOutputNotWritable[] = u"　保存先フォルダに書き込めません：";
inline constexpr char16_t kSourceFolderNotWritable[] = u"　元ファイルのフォルダに書き込めません：";
inline constexpr char16_t kUndecodableName[] = u"　ファイル名の文字コードがUTF-8ではないため変換できません";
inline constexpr char16_t kStaleConverterOutput[] = u"　前回の変換プログラムの出力を削除できません：";
inline constexpr char16_t kNoFreeName[] = u"　保存先に使える名前（枝番）が残っていません";
// No name of the result, cut or numbered, fits the 255 bytes of a file name.
inline constexpr char16_t kNameTooLong[] =
    u"　保存先のファイル名が長すぎます（255バイトまで）。元のファイル名を短くして下さい";
// The folder that is to take the result is gone (removed or moved during
// the batch); its path follows.
inline constexpr char16_t kOutputFolderMissing[] = u"　保存先のフォルダが見つかりません：";
inline constexpr char16_t kSourceFolderMissing[] = u"　元ファイルのフォルダが見つかりません：";
// The disk of the result lacks the room a drawing needs beside its margin.
inline constexpr char16_t kDiskFull[] =
    u"　保存先のディスクの空きが足りません（図面の大きさに加えて16MiBの空きが必要です）";

// A file-size limit (ulimit -f) the sub-program took over from the window,
// on a disk with room for a file as large as the limit allows.
inline constexpr char16_t kFileSizeLimit[] =
    u"　保存先に書き込めません（ファイルサイズの上限（ulimit -f）を超えました）";

// Code 14: the drawing was written without some of its sheets. The line
// with their number has it after "一部のレイアウト" as "（3件）".
inline constexpr char16_t kSheetsLeftOut[] =
    u"　レイアウトが多すぎるか図面が大きすぎるため、一部のレイアウトを変換しませんでした";
// The line for code 14, with the number the sub-program's own line gives
// among its last error lines; without it, kSheetsLeftOut.
std::u16string SheetsLeftOutReason(const std::vector<std::u16string>& errorLines);
// Code 14 also says that sheets were written without the block uses nested
// past the depth the sub-program follows.
inline constexpr char16_t kSheetsTooDeep[] =
    u"　ブロックの入れ子が深すぎるため、一部のレイアウトで64段より深いブロックを変換しませんでした";
// The lines for code 14 when the sub-program's list could not be had, from
// its lines on stderr: sheets left out, those left out for no room for their
// layout's name, sheets written without their deepest block uses, each with
// its number, and a run that memory ended early
// (kEndedNoMemory); kSheetsLeftOut when its lines say none of these and its
// note names no picture left out for its size, no hatch that the work
// budget or the item limit cut and no cells of INSERT arrays left out.
std::vector<std::u16string> SheetsLackReasons(const std::vector<std::u16string>& errorLines);

// Sheets left out because memory ran out for them; the number as above.
inline constexpr char16_t kSheetsNoMemory[] = u"　メモリが足りないため、一部のレイアウトを変換しませんでした";
// Sheets left out because the result's name left their file name no room
// for any of their layout's name; the number as above.
inline constexpr char16_t kSheetsNoName[] =
    u"　保存先のファイル名が長すぎてレイアウト名を入れられないため、一部のレイアウトを変換しませんでした";
// Code 14 for a run that memory ran out for after the model drawing was
// written, outside a drawing's own making: what came after is not counted.
inline constexpr char16_t kEndedNoMemory[] =
    u"　メモリが足りないため変換を途中で終えました（書き出した図面は残ります。以降のペーパー/レイアウトの図面と画像はありません）";
// The lines for what the sub-program's list counts (sub/SheetList.h):
// sheets left out for the bounds, for memory, for no room for their
// layout's name, and sheets written without their deepest block uses, each
// with its number, and a run that memory ended early; none when it counts
// none.
std::vector<std::u16string> SheetCountReasons(const TSheetList& list);
// The sheets of a run that ended on its way (killed, cancelled, failed or
// out of memory) that it never made, as its list says: their number, then
// the names of their layouts (the first kSheetsToComeShown, and how many
// more), e.g. "…（2件）：S4、S5".
inline constexpr char16_t kSheetsNotMade[] = u"　変換が途中で終わったため作られなかったペーパー/レイアウトの図面";
inline constexpr std::size_t kSheetsToComeShown = 10;
// The line for them, none when the list names none; a sheet that was being
// written when the run was killed (its temporary file found, named as not
// written) is the first of them, and unfinished tells how many such there
// are.
std::optional<std::u16string> SheetsNotMadeReason(const TSheetList& list, std::size_t unfinished);
// A sheet drawing made but refused by the disk (code 12 with the model
// drawing written); its path follows, and a line with the cause after them.
inline constexpr char16_t kSheetNotWritten[] = u"　書き込めなかったペーパー/レイアウトの図面：";
// Code 12 with the model drawing written and no sheet the list names as
// refused: another file beside it (a picture) could not be written.
inline constexpr char16_t kSomeFileNotWritten[] = u"　図面のほかに書き込めなかったファイルがあります";
// The list of the sheets could not be read after the run, or one of an
// earlier run could not be removed before it.
inline constexpr char16_t kSheetsUnlisted[] =
    u"　レイアウトの図面の一覧（sheet.log）を読み書きできないため、書き出したペーパー/レイアウトの図面を示せません";

// The line for the sub-program's exit code; a code of no known cause names
// the number.
std::u16string SubExitReason(int code);

// The lines of a converted file whose drawing lacks something: the kinds of
// entities that were not converted, the pictures not found or not copied for
// their size, the hatches whose boundary does not close, those drawn in
// part or left out for the work budget and those cut at the item limit,
// and the texts JWW 6.00 could not hold whole, from the note among the
// sub-program's last error lines; none without a note.
std::vector<std::u16string> LeftOutReasons(const std::vector<std::u16string>& errorLines);

// Code 12 for pictures: each copy refused for room or by the disk that the
// sub-program names, by its file name, with how many more there were; none
// when its lines name none.
inline constexpr char16_t kPicturesNotWritten[] = u"　書き込めなかった画像：";
std::optional<std::u16string> PicturesNotWrittenReason(const std::vector<std::u16string>& errorLines);

// The pictures that a run which ended on its way (killed, cancelled, failed
// or out of memory) had not copied beside its drawing, which names them: as
// its list names them, those with no file beside the drawing in folder and
// those past the names it gives; their number, then the first
// kSheetsToComeShown of their names and how many more. None when the list
// names none, or every picture it names is there.
inline constexpr char16_t kPicturesNotCopied[] = u"　変換が途中で終わったため複製されなかった画像";
std::optional<std::u16string> PicturesNotCopiedReason(const TSheetList& list, const std::filesystem::path& folder);
