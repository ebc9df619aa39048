#include "main/DefaultDat.h"

#include "common/Files.h"
#include "common/SettingsFileName.h"
#include "main/JwwKanren.h"
#include "platform/WindowsPath.h"

TDatValues FreshDatValues(const std::filesystem::path& folder)
{
    TDatValues v = TDatValues::Defaults(PathText(folder));
    v.JwwPath = JwwFolder(GetJwwKanren(WinePrefixFolder()));
    return v;
}

bool WriteDefaultDatFile(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / kSettingsFileName;
    if (FileExistsB(file)) return true;
    return WriteDatFile(file, FreshDatValues(folder));
}
