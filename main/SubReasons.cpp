#include "main/SubReasons.h"

#include "platform/DiskSpace.h"
#include "sub/ExitCodes.h"

// The room named in kDiskFull is the one the sub-program keeps free.
static_assert(kDiskRoomMargin == std::uint64_t{16} << 20);

std::u16string SubExitReason(int code)
{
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
    std::u16string n;
    for (char c : std::to_string(code)) n.push_back(static_cast<char16_t>(c));
    return u"　BrevantonSubが終了コード" + n + u"で終わりました";
}
