// The list of the sheet drawings a run wrote, as the window reads it.

#include "sub/SheetList.h"

#include "platform/AtomicFileWriter.h"

bool WriteSheetList(const std::filesystem::path& path, const std::vector<std::filesystem::path>& sheets)
{
    // The names go as their bytes are: the window finds the files by them.
    std::string bytes = "\xEF\xBB\xBF";
    for (const std::filesystem::path& sheet : sheets) bytes += sheet.filename().string() + "\r\n";
    AtomicFileWriter out(path);
    return out.Open() && out.Write(bytes.data(), bytes.size()) && out.Commit();
}
