// The list of the sheet drawings a run wrote, and what its drawings lack, as
// the window reads it.

#include "sub/SheetList.h"

#include "common/ListLineName.h"
#include "platform/AtomicFileWriter.h"

#include <charconv>
#include <string>

bool WriteSheetList(const std::filesystem::path& path, const TSheetList& sheets)
{
    // The names go as their bytes are, the window finds the files by them,
    // but for the line ends a Linux name may hold.
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::filesystem::path& sheet : sheets.written) bytes += ListLineName(sheet.filename().string()) + "\r\n";
    for (const std::filesystem::path& sheet : sheets.notWritten)
        bytes += kListNotWritten + ListLineName(sheet.filename().string()) + "\r\n";
    const auto count = [&bytes](const char* key, int n) {
        if (n <= 0) return;
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        bytes += key + std::string(digits, end) + "\r\n";
    };
    count(kListLeftOut, sheets.leftOut);
    count(kListLeftOutNoMemory, sheets.leftOutNoMemory);
    count(kListLeftOutNoName, sheets.leftOutNoName);
    count(kListTooDeep, sheets.tooDeep);
    if (sheets.cutShort) bytes += std::string(kListCutShort) + "\r\n";
    if (sheets.endedNoMemory) bytes += std::string(kListEndedNoMemory) + "\r\n";
    count(kListToCome, sheets.toCome);
    if (sheets.toCome > 0)
        for (const std::string& name : sheets.toComeNames) bytes += kListToComeName + ListLineName(name) + "\r\n";
    count(kListPicturesToCome, sheets.picturesToCome);
    if (sheets.picturesToCome > 0)
        for (const std::string& name : sheets.picturesToComeNames)
            bytes += kListPictureToCome + ListLineName(name) + "\r\n";
    AtomicFileWriter out(path);
    return out.Open() && out.Write(bytes.data(), bytes.size()) && out.Commit();
}
