#include "main/DefaultDat.h"

#include "common/Files.h"
#include "common/SettingsFileName.h"
#include "main/JwwKanren.h"
#include "platform/WindowsPath.h"

TDatValues FreshDatValues()
{
    TDatValues v = TDatValues::Defaults({});
    v.JwwPath = JwwFolder(GetJwwKanren(WinePrefixFolder()));
    return v;
}

bool WriteDefaultDatFile(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / kSettingsFileName;
    const TDatValues fresh = FreshDatValues();
    if (FileExistsB(file)) {
        // Earlier builds laid down the same defaults with this folder as the
        // one last chosen. Such a file, untouched since, holds no choice of
        // the user's and takes the defaults as they are now; any other file
        // is the user's and stays.
        TDatValues earlier = fresh;
        earlier.lb2 = PathText(folder);
        std::vector<std::u16string> lines;
        if (!ReadDatLines(file, lines) || lines != DatLines(earlier)) return true;
    }
    return WriteDatFile(file, fresh);
}
