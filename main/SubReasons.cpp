/*
 * Turns what the sub-program leaves behind, namely its exit code, its last error lines and the
 * counts read from its list, into the Japanese lines of the log page. The error lines are
 * recognised by their beginnings and cut up as text; numbers in them are copied as digits and not
 * converted. Small helpers at the top split such a line into items, a count or two values, and the
 * public functions put the pieces into fixed sentences. The functions fall into two groups: those
 * that take error lines, and those that take a TSheetList with its counts already parsed. No state
 * is kept between calls, so they may be called in any order.
 */
#include "main/SubReasons.h"

#include "common/Encoding.h"
#include "platform/DiskSpace.h"
#include "sub/ExitCodes.h"
#include "sub/LeftOutNote.h"
#include "sub/SheetList.h"
#include "sub/SubFailure.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace {

// Each char becomes one UTF-16 unit by its value, with no decoding, so the argument must be plain
// ASCII. Text with Japanese in it has to go through QString::fromUtf8, as the hint in
// LeftOutReasons does.
std::u16string U16(const char* ascii) { return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii)); }

// The items of a note's line after its beginning, in the log page's words:
// "、" between them, and the last one that counts what is not named in
// Japanese.
std::u16string NoteItems(std::u16string items, const char* more, const std::u16string& moreBefore,
                         const std::u16string& moreAfter)
{
    // With the pictures' words, "a.png, 写真 1.jpg, more 3" becomes "a.png、写真 1.jpg、ほか3件": two items
    // are copied and the last one is reworded.
    const std::u16string separator = U16(kNoteSeparator);
    std::u16string out;
    for (std::size_t from = 0;;) {
        const std::size_t at = items.find(separator, from);
        std::u16string item = items.substr(from, at == std::u16string::npos ? std::u16string::npos : at - from);
        // Only the item with no separator after it can be the count. In "more 2.png, b.png" the
        // first item is a file name and stays as it is.
        if (at == std::u16string::npos && item.starts_with(U16(more)))
            item = moreBefore + item.substr(std::char_traits<char>::length(more)) + moreAfter;
        out += (out.empty() ? u"" : u"、") + item;
        // The last item has been added by now, so the loop ends here; input without a separator
        // takes a single pass.
        if (at == std::u16string::npos) break;
        from = at + separator.size();
    }
    return out;
}

// The log page's line for a note's line of the hatches a bound cut
// ("BrevantonSub: 2 hatches cut at the item limit (1000 pieces, ...)");
// none for any other line.
std::optional<std::u16string> HatchesCutReason(const std::u16string& line)
{
    const std::u16string head = U16(kNoteHead);
    if (!line.starts_with(head)) return std::nullopt;
    // end stops at the first character that is not a digit, or at the end of the line. It never
    // passes line.size(), which the compare calls below rely on, since compare throws for a start
    // beyond the end.
    std::size_t end = head.size();
    while (end < line.size() && line[end] >= u'0' && line[end] <= u'9') ++end;
    // More digits than a count of hatches can have is no count.
    const std::size_t digits = end - head.size();
    if (digits == 0 || digits > 18) return std::nullopt;
    // The count stays text, so even 18 digits cannot overflow anything.
    const std::u16string count = line.substr(head.size(), digits);
    // " hatches" first: " hatch" begins it.
    std::u16string rest;
    for (const char* noun : {kHatches, kOneHatch}) {
        // The compare covers just the noun's length, so whatever follows the noun is left for
        // rest.
        if (line.compare(end, std::char_traits<char>::length(noun), U16(noun)) == 0) {
            rest = line.substr(end + std::char_traits<char>::length(noun));
            break;
        }
    }
    // rest must equal the words in full here, not merely begin with them, so a line with anything
    // added falls through.
    if (rest == U16(kCutHatchesWords)) return u"　処理量の上限で途中までのハッチング：" + count + u"件";
    if (rest == U16(kDroppedHatchesWords)) return u"　処理量の上限で描かなかったハッチング：" + count + u"件";
    // The limit, named as the setting the user can raise.
    const std::u16string limitWords = U16(kLimitHatchesWords);
    const std::u16string limitEnd = U16(kLimitHatchesEnd);
    // The strict comparison asks for at least one character between the two fixed parts, so "(
    // pieces" without a limit is refused. It also keeps the beginning and the end from
    // overlapping, without which the length computed below could wrap around. An empty rest, left
    // when no noun matched, fails here too.
    if (rest.size() > limitWords.size() + limitEnd.size() && rest.starts_with(limitWords) && rest.ends_with(limitEnd)) {
        const std::u16string limit = rest.substr(limitWords.size(), rest.size() - limitWords.size() - limitEnd.size());
        return u"　「ハッチ１要素最大線数」（" + limit + u"）で途中までのハッチング：" + count + u"件";
    }
    return std::nullopt;
}

// The two values of a note's line that reads head, a value, words and a
// value ("…past the bound of 500 blocks built from their points: 3"); none
// when the words are not there.
std::optional<std::pair<std::u16string, std::u16string>> TwoValues(const std::u16string& line,
                                                                    const std::u16string& head,
                                                                    const std::u16string& words)
{
    // The caller must have checked that line starts with head. The head is skipped by its length
    // alone, and substr throws if the line is shorter than that.
    const std::u16string rest = line.substr(head.size());
    // The first occurrence of words divides the rest. For "200000 blocks built from their points:
    // 7" the values are "200000" and "7".
    const std::size_t at = rest.find(words);
    if (at == std::u16string::npos) return std::nullopt;
    // Neither value is checked to be a number; both reach the log page just as they stood in the
    // line.
    return std::pair{rest.substr(0, at), rest.substr(at + words.size())};
}

}  // namespace

// The room named in kDiskFull is the one the sub-program keeps free.
static_assert(kDiskRoomMargin == std::uint64_t{16} << 20);

std::u16string SubExitReason(int code)
{
    // Each case returns a whole line, and default only leaves the switch, so a code without a
    // sentence of its own reaches the general line below.
    switch (code) {
    case kExitNotWritten: return u"　変換後の図面を作れませんでした（メモリ不足など）";
    case kExitUsage: return u"　BrevantonSubの呼び出しが正しくありません";
    case kExitNoSettings: return u"　設定ファイル（Brevanton.dat）がプログラムのフォルダにありません";
    case kExitNoSource: return u"　元のファイルが見つからないか、読み込めません";
    case kExitDestinationExists: return u"　保存先に同じ名前のファイルがあります";
    case kExitInternalError: return u"　変換中に内部エラーが起きました";
    case kExitNoOutputFolder: return u"　保存先のフォルダが見つかりません";
    case kExitNotDxf: return u"　空のファイルか、テキスト形式のDXFファイルではありません";
    case kExitBinaryDxf: return u"　バイナリ形式のDXFファイルは変換できません（テキスト形式で保存し直して下さい）";
    case kExitCancelFileLeft: return u"　中断ファイル（escfile.dat）がプログラムのフォルダに残っています";
    case kExitCannotWrite: return u"　保存先に書き込めません（空き容量か書き込み権限が足りません）";
    case kExitCancelled: return kCancelledReason;
    default: break;
    }
    // to_string yields only digits and perhaps a minus sign, all ASCII, so widening them one by
    // one is enough. Code 77 would read "終了コード77で終わりました".
    std::u16string n;
    for (char c : std::to_string(code)) n.push_back(static_cast<char16_t>(c));
    return u"　BrevantonSubが終了コード" + n + u"で終わりました";
}

// Every error line is tested against the beginnings in turn and the first match decides. It gives
// at most one log line, in the order of the input; lines that match nothing are dropped without a
// trace. A new kind of note needs a branch here, and also a place in SheetsLackReasons if it can
// be the sole cause of code 14.
std::vector<std::u16string> LeftOutReasons(const std::vector<std::u16string>& errorLines)
{
    // The error output reaches the window as UTF-8 text; the note's own
    // words are ASCII apart from the hint, which is matched as it was sent.
    const std::u16string kinds = U16(kLeftOutKindsNote);
    // The beginnings are widened once, before the loop, because they are compared with every error
    // line.
    const std::u16string pictures = U16(kMissingPicturesNote);
    const std::u16string hatches = U16(kUnclosedHatchesNote);
    const std::u16string pastBound = U16(kPicturesPastBoundNote);
    const std::u16string lostChars = U16(kLostCharsNote);
    const std::u16string replacedChars = U16(kReplacedCharsNote);
    const std::u16string codePageLines = U16(kCodePageLinesNote);
    const std::u16string codePageLinesWords = U16(kCodePageLinesWords);
    const std::u16string cutStrings = U16(kCutStringsNote);
    const std::u16string missingBlocks = U16(kMissingBlockInsertsNote);
    const std::u16string unbuiltDims = U16(kUnbuiltDimensionsNote);
    const std::u16string dimsPastBound = U16(kDimensionsPastBoundNote);
    const std::u16string dimsPastBoundWords = U16(kDimensionsPastBoundWords);
    const std::u16string cycleCuts = U16(kCycleCutsNote);
    const std::u16string nonFinite = U16(kNonFiniteEntitiesNote);
    const std::u16string noNumber = U16(kNoNumberEntitiesNote);
    const std::u16string noPatternLines = U16(kNoPatternLinesNote);
    const std::u16string badCodes = U16(kBadCodeLinesNote);
    const std::u16string badCodesWords = U16(kBadCodeLinesWords);
    const std::u16string cells = U16(kCellsLeftOutNote);
    const std::u16string cellsWords = U16(kCellsLeftOutWords);
    const std::u16string cutDimTexts = U16(kCutDimensionTextsNote);
    const std::u16string cutDimTextsWords = U16(kCutDimensionTextsWords);
    // The hint contains Japanese, so it is decoded as UTF-8 and not widened by U16. It is trimmed
    // so that it matches at the end of a line whatever blanks surround it in the constant.
    const std::u16string hint = QString::fromUtf8(kLeftOutKindsHint).trimmed().toStdU16String();
    std::vector<std::u16string> lines;
    for (const std::u16string& line : errorLines) {
        if (line.starts_with(kinds)) {
            std::u16string items = line.substr(kinds.size());
            // The hint has to go before the items are split, or it would stay attached to the last
            // one. A line without it is taken as it is, and the loop below removes the blanks that
            // stood before it.
            if (items.ends_with(hint)) items.erase(items.size() - hint.size());
            while (!items.empty() && items.back() == u' ') items.pop_back();
            // "MESH 12, other kinds 40" comes out as "MESH 12、その他 40"; nothing is put after the
            // number, hence the empty last argument.
            lines.push_back(u"　変換されなかった要素：" + NoteItems(items, kNoteOtherKinds, u"その他 ", u"") +
                            u"（「DXF下位変換を行う」で単純な要素に変換できる場合があります）");
        } else if (line.starts_with(pictures)) {
            lines.push_back(u"　見つからない画像：" +
                            NoteItems(line.substr(pictures.size()), kNoteMorePictures, u"ほか", u"件"));
        } else if (line.starts_with(pastBound)) {
            lines.push_back(u"　大きすぎるため複製しなかった画像（1枚256MiB、合計1GiBまで）：" +
                            NoteItems(line.substr(pastBound.size()), kNoteMorePictures, u"ほか", u"件"));
        } else if (line.starts_with(hatches)) {
            // For the notes with a single value, all that follows the beginning is that value, so
            // it is copied without a search.
            lines.push_back(u"　境界が閉じていないハッチング：" + line.substr(hatches.size()) + u"件");
        } else if (auto cut = HatchesCutReason(line)) {
            // cut was made for this line alone and is not used again, so its text can be moved
            // out.
            lines.push_back(std::move(*cut));
        } else if (line.starts_with(cells)) {
            // The budget, then the number of cells left out.
            const auto v = TwoValues(line, cells, cellsWords);
            // A line that begins rightly but lacks the words between its values gives no log line,
            // as half a sentence would mislead. The other notes with two values do the same.
            if (!v) continue;
            lines.push_back(u"　ブロックの配列挿入が図面の上限（" + v->first + u"個）を超えたため省いた配置：" +
                            v->second + u"件");
        } else if (line.starts_with(cutDimTexts)) {
            // The most characters, then the number of texts cut.
            const auto v = TwoValues(line, cutDimTexts, cutDimTextsWords);
            if (!v) continue;
            lines.push_back(u"　JWWの文字列に収まる" + v->first + u"文字に切り詰めた寸法の文字：" +
                            v->second + u"件");
        } else if (line.starts_with(lostChars)) {
            lines.push_back(u"　JWW 6.00で表せない文字を含む文字列：" + line.substr(lostChars.size()) +
                            u"件（「?」になりました。JWW 7.00で保存すると保たれます）");
        } else if (line.starts_with(replacedChars)) {
            lines.push_back(u"　DXFファイルの文字コードにないバイトを含む文字列：" + line.substr(replacedChars.size()) +
                            u"件（「�」、JWW 6.00では「?」、Shift_JISでは「・」になりました）");
        } else if (line.starts_with(codePageLines)) {
            // The code page, then the number of lines.
            const auto v = TwoValues(line, codePageLines, codePageLinesWords);
            if (!v) continue;
            // The first value is a name such as "CP1252", not a number, which is why TwoValues
            // leaves its values as text.
            lines.push_back(u"　UTF-8のDXFファイルでUTF-8でないため" + v->first + u"として読んだ行：" +
                            v->second + u"行");
        } else if (line.starts_with(cutStrings)) {
            lines.push_back(u"　JWWの文字列の長さ（JWW 6.00は65533バイト、7.00は65534文字）を超えて切り詰めた文字列：" +
                            line.substr(cutStrings.size()) + u"件");
        } else if (line.starts_with(missingBlocks)) {
            lines.push_back(u"　ブロックがないため描かなかったブロック挿入：" + line.substr(missingBlocks.size()) + u"件");
        } else if (line.starts_with(unbuiltDims)) {
            lines.push_back(u"　ブロックも作図に足る点もないため描かなかった寸法：" + line.substr(unbuiltDims.size()) + u"件");
        } else if (line.starts_with(dimsPastBound)) {
            // The bound, then the number of dimensions past it.
            const auto v = TwoValues(line, dimsPastBound, dimsPastBoundWords);
            if (!v) continue;
            lines.push_back(u"　点から作るブロックの上限（" + v->first + u"個）を超えたため描かなかった寸法：" +
                            v->second + u"件");
        } else if (line.starts_with(cycleCuts)) {
            lines.push_back(u"　ブロックが循環して自身を含むため省いたブロック参照：" + line.substr(cycleCuts.size()) +
                            u"件");
        } else if (line.starts_with(nonFinite)) {
            lines.push_back(u"　数値が有限でないため一部または全部を描かなかった要素：" + line.substr(nonFinite.size()) +
                            u"件");
        } else if (line.starts_with(noNumber)) {
            lines.push_back(u"　数値であるべき値が数値でないため描かなかった要素：" + line.substr(noNumber.size()) + u"件");
        } else if (line.starts_with(noPatternLines)) {
            lines.push_back(u"　パターンの線がなく名前からも分からないため空のままのハッチング：" +
                            line.substr(noPatternLines.size()) + u"件");
        } else if (line.starts_with(badCodes)) {
            // The count, then the first line's number.
            const auto v = TwoValues(line, badCodes, badCodesWords);
            if (!v) continue;
            lines.push_back(u"　数値でないグループコードの行（グループ0として読みました）：" + v->first +
                            u"件（最初は" + v->second + u"行目）");
        }
    }
    return lines;
}

namespace {

// The number that stands right after "BrevantonSub: " in the first of the
// error lines that goes on with words; none where no line does.
std::optional<std::u16string> CountBefore(const std::vector<std::u16string>& errorLines, const char* wordsAscii)
{
    // The head must open the line. In "x BrevantonSub: 3 …" the same text further in does not
    // count.
    const std::u16string head = u"BrevantonSub: ";
    const std::u16string words = U16(wordsAscii);
    for (const std::u16string& l : errorLines) {
        if (!l.starts_with(head)) continue;
        std::size_t end = head.size();
        while (end < l.size() && l[end] >= u'0' && l[end] <= u'9') ++end;
        // More digits than a count of layouts can have is no count.
        const std::size_t digits = end - head.size();
        // The words are compared right where the digits end, and only for their own length, so a
        // cause or a path may follow them. Ten digits, as in 1234567890, are refused and the
        // search goes on with the next line.
        if (digits == 0 || digits > 9 || l.compare(end, words.size(), words) != 0) continue;
        return l.substr(head.size(), digits);
    }
    return std::nullopt;
}

// line with "（N件）" after its first "一部のレイアウト".
std::u16string WithCount(const std::u16string& line, const std::u16string& count)
{
    const std::u16string at = u"一部のレイアウト";
    // The line must contain the phrase. If find returned npos, the sum would wrap around to a
    // small position and the count would land in the middle of other words. The constants passed
    // in this file all contain it, and a new one must too.
    const std::size_t pos = line.find(at) + at.size();
    return line.substr(0, pos) + u"（" + count + u"件）" + line.substr(pos);
}

}  // namespace

std::u16string SheetsLeftOutReason(const std::vector<std::u16string>& errorLines)
{
    const auto count = CountBefore(errorLines, kSheetsLeftOutWords);
    // Without a count the sentence is used unchanged, so the log page still says that sheets are
    // missing.
    return count ? WithCount(kSheetsLeftOut, *count) : std::u16string(kSheetsLeftOut);
}

// Works in two steps: it first gathers what the lines state, then adds one sentence for each
// finding in a fixed order, whatever the order of the input. The general sentence serves both as
// the counted finding and as the last resort.
std::vector<std::u16string> SheetsLackReasons(const std::vector<std::u16string>& errorLines)
{
    std::vector<std::u16string> reasons;
    const auto leftOut = CountBefore(errorLines, kSheetsLeftOutWords);
    const auto deep = CountBefore(errorLines, kSheetsTooDeepWords);
    // The plural is tried first and the singular only if it finds nothing, since CountBefore
    // compares the words exactly. The joined string lives until the call has returned, so its
    // c_str() stays valid for that long.
    auto noName = CountBefore(errorLines, (std::string(" layouts") + kLayoutsNoNameWords).c_str());
    if (!noName) noName = CountBefore(errorLines, (std::string(" layout") + kLayoutsNoNameWords).c_str());
    const std::u16string pastBound = U16(kPicturesPastBoundNote);
    const std::u16string codePageLines = U16(kCodePageLinesNote);
    const std::u16string codePageLinesWords = U16(kCodePageLinesWords);
    const std::u16string cutStrings = U16(kCutStringsNote);
    const std::u16string missingBlocks = U16(kMissingBlockInsertsNote);
    const std::u16string nonFinite = U16(kNonFiniteEntitiesNote);
    const std::u16string noNumber = U16(kNoNumberEntitiesNote);
    const std::u16string badCodes = U16(kBadCodeLinesNote);
    const std::u16string cells = U16(kCellsLeftOutNote);
    const std::u16string unbuiltDims = U16(kUnbuiltDimensionsNote);
    const std::u16string dimsPastBound = U16(kDimensionsPastBoundNote);
    const std::u16string cycleCuts = U16(kCycleCutsNote);
    const std::u16string cutDimTexts = U16(kCutDimensionTextsNote);
    const std::u16string noPatternLines = U16(kNoPatternLinesNote);
    // Code 14 for what the note says (its own line on the log page).
    const bool noted = std::any_of(errorLines.begin(), errorLines.end(), [&](const std::u16string& l) {
        // These notes explain code 14 by themselves without a sheet being missing. Any one of them
        // keeps the general sentence away; their own wording comes from LeftOutReasons.
        // HatchesCutReason is used only as a test here and its text is thrown away.
        return l.starts_with(pastBound) || HatchesCutReason(l).has_value() || l.starts_with(missingBlocks) ||
               l.starts_with(nonFinite) || l.starts_with(noNumber) || l.starts_with(badCodes) ||
               l.starts_with(cells) || l.starts_with(unbuiltDims) || l.starts_with(dimsPastBound) ||
               l.starts_with(cycleCuts) || l.starts_with(cutDimTexts) || l.starts_with(noPatternLines);
    });
    // Without any of these lines (a sub-program of other words) the code
    // alone still says that sheets are missing.
    const std::u16string ended = u"BrevantonSub: " + U16(kEndedNoMemoryWords);
    // Only the beginning is compared, because the path of the drawing follows the words.
    const bool endedEarly = std::any_of(errorLines.begin(), errorLines.end(),
                                        [&](const std::u16string& l) { return l.starts_with(ended); });
    // An empty input gives the general sentence without a number. A line that only reports blocks
    // nested too deep gives the deep sentence alone, because deep then holds a count. When leftOut
    // has a count, the sentence is added whatever else was found.
    if (leftOut || (!deep && !noted && !endedEarly && !noName)) reasons.push_back(SheetsLeftOutReason(errorLines));
    if (noName) reasons.push_back(WithCount(kSheetsNoName, *noName));
    if (endedEarly) reasons.push_back(kEndedNoMemory);
    if (deep) reasons.push_back(WithCount(kSheetsTooDeep, *deep));
    return reasons;
}

std::optional<std::u16string> PicturesNotWrittenReason(const std::vector<std::u16string>& errorLines)
{
    // "BrevantonSub: cannot write the picture (...): <copy>" for each of the
    // first few, and "... cannot write 3 more pictures (...), the first:
    // <copy>" for the rest; the causes hold no ": ", so the copy's path
    // follows the first one after them.
    const std::u16string head = u"BrevantonSub: cannot write ";
    const std::u16string one = U16(kPictureNotWrittenWords);
    const std::u16string several = U16(kPicturesNotWrittenWords);
    // Used twice below: put before the words for one picture it makes the beginning to look for,
    // and its length tells where the search for the path may start.
    const std::u16string cause = u"BrevantonSub: ";
    std::u16string names;
    std::u16string more;
    for (const std::u16string& l : errorLines) {
        // Must be settled before the test on head, because a line for one picture can begin with
        // head as well and would be dropped there for having no number.
        const bool single = l.starts_with(cause + one);
        if (!single) {
            // Only the first line that counts further pictures is used; once more is filled, later
            // ones are passed over.
            if (!l.starts_with(head) || !more.empty()) continue;
            std::size_t end = head.size();
            while (end < l.size() && l[end] >= u'0' && l[end] <= u'9') ++end;
            const std::size_t digits = end - head.size();
            // The words after the number must be those for pictures, so "cannot write 2 sheet
            // drawings" is not counted here.
            if (digits == 0 || digits > 9 || l.compare(end, several.size(), several) != 0) continue;
            more = u"、ほか" + l.substr(head.size(), digits) + u"件";
            continue;
        }
        // The search starts behind "BrevantonSub: ", whose own ": " would otherwise be found
        // first.
        const std::size_t at = l.find(u": ", cause.size());
        if (at == std::u16string::npos) continue;
        const std::u16string path = l.substr(at + 2);
        // Only the file name is shown: "/o/b.png" gives "b.png". A path without a slash is shown
        // whole.
        const std::size_t slash = path.find_last_of(u'/');
        names += (names.empty() ? u"" : u"、") + (slash == std::u16string::npos ? path : path.substr(slash + 1));
    }
    // A count of further pictures is shown only after at least one name. If its line alone is
    // among the error lines, there is no reason line.
    if (names.empty()) return std::nullopt;
    return kPicturesNotWritten + names + more;
}

std::vector<std::u16string> SheetCountReasons(const TSheetList& list)
{
    // Goes through QString because the standard library has no to_string for UTF-16.
    const auto number = [](int n) { return QString::number(n).toStdU16String(); };
    std::vector<std::u16string> reasons;
    // The order matches that of SheetsLackReasons, with the line for memory between the sheets
    // left out and those without a name. A count of zero or less adds nothing.
    if (list.leftOut > 0) reasons.push_back(WithCount(kSheetsLeftOut, number(list.leftOut)));
    if (list.leftOutNoMemory > 0) reasons.push_back(WithCount(kSheetsNoMemory, number(list.leftOutNoMemory)));
    if (list.leftOutNoName > 0) reasons.push_back(WithCount(kSheetsNoName, number(list.leftOutNoName)));
    if (list.endedNoMemory) reasons.push_back(kEndedNoMemory);
    if (list.tooDeep > 0) reasons.push_back(WithCount(kSheetsTooDeep, number(list.tooDeep)));
    return reasons;
}

std::optional<std::u16string> SheetsNotMadeReason(const TSheetList& list, std::size_t unfinished)
{
    // The sign is tested before the cast, as a negative number would become a huge size_t. The
    // second test makes sure that at least one sheet remains, so the subtraction below cannot wrap
    // around.
    if (list.toCome <= 0 || static_cast<std::size_t>(list.toCome) <= unfinished) return std::nullopt;
    const std::size_t count = static_cast<std::size_t>(list.toCome) - unfinished;
    // The parentheses are needed: without them two character arrays would be added, which does not
    // compile.
    std::u16string line = kSheetsNotMade + (u"（" + QString::number(count).toStdU16String() + u"件）");
    std::size_t shown = 0;
    // Starts behind the unfinished sheets, whose names come first in the list. The list may hold
    // fewer names than it counts: with 14 to come, 12 names and 11 unfinished, count is 3 but only
    // the twelfth name is left to show.
    for (std::size_t i = unfinished; i < list.toComeNames.size() && shown < std::min(count, kSheetsToComeShown); ++i)
        line += (shown++ == 0 ? u"：" : u"、") + Utf8BytesToStrEscaped(list.toComeNames[i]);
    // In that example it adds "、ほか2件". With no name shown the line ends after its number, since
    // "ほか" needs something before it.
    if (shown > 0 && shown < count) line += u"、ほか" + QString::number(count - shown).toStdU16String() + u"件";
    return line;
}

std::optional<std::u16string> PicturesNotCopiedReason(const TSheetList& list, const std::filesystem::path& folder)
{
    if (list.picturesToCome <= 0) return std::nullopt;
    // A copy is never put over another file: one there is the copy.
    const auto there = [&](const std::string& name) {
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as there. The
        // error_code form does not throw, and only a definite "not found" makes a picture missing;
        // a folder that cannot be examined does not.
        return std::filesystem::symlink_status(folder / name, ec).type() != std::filesystem::file_type::not_found;
    };
    // Holds pointers into list.picturesToComeNames, not copies. They stay valid because list
    // outlives this call and is not changed in it.
    std::vector<const std::string*> missing;
    for (const std::string& name : list.picturesToComeNames)
        if (!there(name)) missing.push_back(&name);
    const std::size_t listed = list.picturesToComeNames.size();
    // Pictures counted beyond the names given cannot be looked up, so they are taken as not
    // copied. The comparison guards the subtraction for a list with more names than its count.
    const std::size_t unnamed = static_cast<std::size_t>(list.picturesToCome) > listed
                                    ? static_cast<std::size_t>(list.picturesToCome) - listed
                                    : 0;
    // With 3 counted, "a.png" and "c%.png" named and "a.png" present, one is missing and one
    // unnamed, so count is 2 and the line ends in "c%.png、ほか1件". Once "c%.png" is there too, only
    // "（1件）" remains.
    const std::size_t count = missing.size() + unnamed;
    if (count == 0) return std::nullopt;
    std::u16string line = kPicturesNotCopied + (u"（" + QString::number(count).toStdU16String() + u"件）");
    // Unnamed pictures can make count larger than missing, so the bound is taken from missing,
    // which the loop indexes.
    const std::size_t shown = std::min(missing.size(), kSheetsToComeShown);
    for (std::size_t i = 0; i < shown; ++i) line += (i == 0 ? u"：" : u"、") + Utf8BytesToStrEscaped(*missing[i]);
    if (shown > 0 && shown < count) line += u"、ほか" + QString::number(count - shown).toStdU16String() + u"件";
    return line;
}
