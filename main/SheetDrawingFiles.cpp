// Reading the sub-program's list of the sheet drawings it wrote, within a
// bound and without letting a line name anything outside the result's folder
// or a file that was there before the run.

#include "main/SheetDrawingFiles.h"

#include "common/FileNameBytes.h"
#include "common/ListLineName.h"
#include "main/ExchangeFiles.h"
#include "platform/AtomicFileWriter.h"

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

// The file name a line of the list holds, its escapes read; none for a
// folder, a path or a line the list's writer does not write.
std::optional<std::string> FileNameOfLine(std::string_view line)
{
    std::optional<std::string> name = NameFromListLine(line);
    if (!name || name->empty() || name->size() > kFileNameMaxBytes || *name == "." || *name == ".." ||
        name->find('/') != std::string::npos || name->find('\0') != std::string::npos)
        return std::nullopt;
    return name;
}

// The count after key at the start of line into n; false when the line is
// not of that key. More than the digits of a count of layouts is no count.
bool CountLine(std::string_view line, const char* key, int& n)
{
    if (!line.starts_with(key)) return false;
    line.remove_prefix(std::char_traits<char>::length(key));
    int value = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (ec == std::errc() && end == line.data() + line.size() && line.size() <= 9 && value >= 0) n = value;
    return true;
}

}  // namespace

std::optional<TSheetList> ReadSheetList(const std::filesystem::path& list, const std::filesystem::path& folder,
                                        std::size_t maxBytes)
{
    std::string bytes;
    if (!ReadFileHead(list, maxBytes, bytes)) return std::nullopt;
    TSheetList sheets;
    std::string_view rest(bytes);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    // A line cut by the bound has no end and is not taken.
    for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos; rest.remove_prefix(end + 2)) {
        std::string_view line = rest.substr(0, end);
        if (line.starts_with(kListNotWritten)) {
            line.remove_prefix(std::char_traits<char>::length(kListNotWritten));
            if (const auto name = FileNameOfLine(line)) sheets.notWritten.push_back(folder / *name);
        } else if (line == kListCutShort) {
            sheets.cutShort = true;
        } else if (line == kListEndedNoMemory) {
            sheets.endedNoMemory = true;
        } else if (line.starts_with(kListToComeName)) {
            // A layout's name, shown as text: any bytes but its escapes'.
            line.remove_prefix(std::char_traits<char>::length(kListToComeName));
            if (auto name = NameFromListLine(line)) sheets.toComeNames.push_back(std::move(*name));
        } else if (line.starts_with(kListPictureToCome)) {
            // A picture's copy beside the drawing: a plain file name, as a sheet's.
            line.remove_prefix(std::char_traits<char>::length(kListPictureToCome));
            if (auto name = FileNameOfLine(line)) sheets.picturesToComeNames.push_back(std::move(*name));
        } else if (!CountLine(line, kListToCome, sheets.toCome) && !CountLine(line, kListLeftOut, sheets.leftOut) &&
                   !CountLine(line, kListPicturesToCome, sheets.picturesToCome) &&
                   !CountLine(line, kListLeftOutNoMemory, sheets.leftOutNoMemory) &&
                   !CountLine(line, kListLeftOutNoName, sheets.leftOutNoName) &&
                   !CountLine(line, kListTooDeep, sheets.tooDeep)) {
            if (const auto name = FileNameOfLine(line)) sheets.written.push_back(folder / *name);
        }
    }
    return sheets;
}

std::optional<std::filesystem::file_time_type> FolderTimeNow(const std::filesystem::path& file)
{
    AtomicFileWriter probe(file);
    if (!probe.Open()) return std::nullopt;
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(probe.TemporaryPath(), ec);
    if (ec) return std::nullopt;
    return time;
}

bool WrittenSince(const std::filesystem::path& sheet, std::filesystem::file_time_type since)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(sheet, ec))) return false;
    const auto time = std::filesystem::last_write_time(sheet, ec);
    return !ec && time >= since;
}
