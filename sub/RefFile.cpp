#include "sub/Form1.h"

#include "common/Encoding.h"
#include "common/Files.h"
#include "common/RunState.h"
#include "common/Strings.h"
#include "common/TextTrim.h"

namespace {

// The "REF_FILE" entry may have up to two blanks before its "=".
constexpr const char16_t* kRefPrefixes[] = {u"REF_FILE=", u"REF_FILE =", u"REF_FILE  ="};

}  // namespace

void TForm1::GetRefFileName()
{
    // Jw_cad's settings beside this program win over those of an installed
    // Jw_cad, which lie in its usual folder (on drive C of the Wine prefix)
    // or in the folder the main program found.
    std::vector<std::filesystem::path> places = {ExeFolder / "Jw_win.jwf", LocalPath(u"c:\\jww\\Jw_win.jwf")};
    // Without a known folder the name alone would be looked for in whatever
    // folder the process happens to run in.
    if (!JwwPath.empty()) places.push_back(LocalPath(AddPathDelim(JwwPath) + u"Jw_win.jwf"));
    const std::filesystem::path* found = nullptr;
    for (const auto& p : places) {
        if (FileExistsB(p)) {
            found = &p;
            break;
        }
    }
    if (!found || !MemoT.LoadFromFile(*found)) return;
    for (const std::u16string& raw : MemoT.Lines) {
        const std::u16string line = TrimBlankCtrl(raw);
        if (DelBlank(line).empty()) continue;
        if (line.starts_with(u"END")) return;
        for (const char16_t* prefix : kRefPrefixes) {
            if (line.starts_with(prefix)) {
                RefFileName = std::filesystem::path(StrToUtf8Bytes(TrimBlankCtrl(line.substr(std::u16string(prefix).size()))));
                return;
            }
        }
    }
}

void TForm1::RefFileOpen()
{
    const std::u16string ref = PathText(RefFileName);
    if (ref.empty()) return;
    // A name without a folder lies beside the Jw_cad file last opened, or
    // beside this program when none was.
    const std::u16string name = GetFileNameExt(ref);
    std::filesystem::path file;
    if (name.size() != ref.size()) {
        file = LocalPath(ref);
    } else if (!JwFileName.empty()) {
        file = JwFileName.parent_path() / StrToUtf8Bytes(name);
    } else {
        file = ExeFolder / StrToUtf8Bytes(name);
    }
    UserMojiList.clear();
    if (!FileExistsB(file) || !MemoT.LoadFromFile(file)) return;
    for (const std::u16string& raw : MemoT.Lines) {
        const std::u16string line = TrimBlankCtrl(raw);
        if (line.empty()) continue;
        const std::size_t tab = line.find(u'\t');
        if (tab == std::u16string::npos) continue;
        const std::u16string key = line.substr(0, tab);
        if (key.empty() || DelBlank(key) != key || !key.starts_with(u"%%")) continue;
        UserMojiList.push_back({key, DelCtrlChar(line.substr(tab + 1))});
    }
}
