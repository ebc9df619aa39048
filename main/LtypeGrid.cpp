/*
 * Supplies the fixed text lines of the line-type reference and picks, from logged line-type names,
 * those that a caller's key set lacks. Neither function touches a widget or a file.
 */
#include "main/LtypeGrid.h"

#include "common/LtypeTable.h"
#include "common/Strings.h"
#include "common/TextCleaners.h"

std::vector<std::u16string> LtypeReferenceLines()
{
    // A line's index is not its number less one throughout: three separator lines follow 19, so 31
    // stands at index 22.
    std::vector<std::u16string> lines = {
        u"線種１＝実線",     u"線種２＝点線１",     u"線種３＝点線２",     u"線種４＝点線３",
        u"線種５＝一点鎖線１", u"線種６＝一点鎖線２", u"線種７＝二点鎖線１", u"線種８＝二点鎖線２",
        u"線種９＝補助線種", u"-",
        u"線種11＝ランダム線１", u"線種12＝ランダム線２", u"線種13＝ランダム線３", u"線種14＝ランダム線４",
        u"線種15＝ランダム線５",
        u"線種16＝倍長線種１（一点鎖線）", u"線種17＝倍長線種２（二点鎖線）", u"線種18＝倍長線種３（破線１）",
        u"線種19＝倍長線種４（破線２）",
        u"　", u"（以下、SXF対応拡張線種）", u"　",
        u"線種31＝SXF-1 実線", u"線種32＝SXF-2 破線", u"線種33＝SXF-3 跳び破線", u"線種34＝SXF-4 一点長鎖線",
        u"線種35＝SXF-5 二点長鎖線", u"線種36＝SXF-6 三点長鎖線", u"線種37＝SXF-7 点線", u"線種38＝SXF-8 一点鎖線",
        u"線種39＝SXF-9 二点鎖線", u"線種40＝SXF-10 一点短鎖線", u"線種41＝SXF-11 一点二短鎖線",
        u"線種42＝SXF-12 二点短鎖線", u"線種43＝SXF-13 二点二短鎖線", u"線種44＝SXF-14 三点短鎖線",
        u"線種45＝SXF-15 三点二短鎖線",
        u"-",
    };
    // The user types run from 47, shown as user 17, to 62, shown as user 32.
    for (int n = 47; n <= 62; ++n) {
        const std::string a = std::to_string(n);
        const std::string b = std::to_string(n - 30);
        lines.push_back(u"線種" + std::u16string(a.begin(), a.end()) + u"＝SXF-ユーザー" +
                        std::u16string(b.begin(), b.end()));
    }
    return lines;
}

std::vector<std::u16string> LtypeLogImport(const std::vector<std::u16string>& logLines,
                                           std::unordered_set<std::u16string>& keys)
{
    std::vector<std::u16string> added;
    for (const std::u16string& line : logLines) {
        const std::u16string key = LtpTableName(line);
        if (DelBlank(key).empty() || key == u"BYLAYER" || key == u"BYBLOCK") continue;
        // The insert both tests and records, so a name repeated in the log is added once.
        if (!keys.insert(key).second) continue;
        added.push_back(UpperStr(line));
    }
    return added;
}
