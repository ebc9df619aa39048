// Reading the sub-program's list of the sheet drawings it wrote, within a
// bound and without letting a line name anything outside the result's folder.

#include "main/SheetDrawingFiles.h"

#include "common/FileNameBytes.h"
#include "main/ExchangeFiles.h"

#include <string>
#include <string_view>

namespace {

bool PlainFileName(std::string_view name)
{
    return !name.empty() && name.size() <= kFileNameMaxBytes && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

std::vector<std::filesystem::path> ReadSheetList(const std::filesystem::path& list,
                                                 const std::filesystem::path& folder, std::size_t maxBytes)
{
    std::vector<std::filesystem::path> sheets;
    std::string bytes;
    if (!ReadFileHead(list, maxBytes, bytes)) return sheets;
    std::string_view rest(bytes);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    // A line cut by the bound has no end and is not taken.
    for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos; rest.remove_prefix(end + 2)) {
        const std::string_view name = rest.substr(0, end);
        if (PlainFileName(name)) sheets.push_back(folder / std::string(name));
    }
    return sheets;
}
