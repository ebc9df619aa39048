#include "main/SheetDrawingFiles.h"

#include <system_error>

std::set<std::string> SheetDrawingNames(const std::filesystem::path& modelDrawing)
{
    const std::string head = modelDrawing.stem().string() + "_";
    const std::string tail = ".jww";
    std::filesystem::path folder = modelDrawing.parent_path();
    if (folder.empty()) folder = ".";
    std::set<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() >= head.size() + tail.size() && name.compare(0, head.size(), head) == 0 &&
            name.compare(name.size() - tail.size(), tail.size(), tail) == 0 && it->is_regular_file(ec))
            names.insert(name);
    }
    return names;
}

std::vector<std::filesystem::path> NewSheetDrawings(const std::filesystem::path& modelDrawing,
                                                    const std::set<std::string>& before)
{
    std::vector<std::filesystem::path> added;
    for (const std::string& name : SheetDrawingNames(modelDrawing))
        if (before.count(name) == 0) added.push_back(modelDrawing.parent_path() / name);
    return added;
}
