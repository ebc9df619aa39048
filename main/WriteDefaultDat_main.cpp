// Build step: lays the main program's default settings file beside the
// programs when none is there yet, so that the sub-program can convert
// before the window has ever been opened. Not installed; takes no options.

#include "main/DefaultDat.h"
#include "common/Files.h"

#include <filesystem>
#include <iostream>

int main()
{
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::weakly_canonical(BREVANTON_PROGRAM_FOLDER, ec);
    if (ec) folder = BREVANTON_PROGRAM_FOLDER;
    folder /= "";  // the folder text ends in a separator, as the window's does
    if (!ForceDirB(folder) || !WriteDefaultDatFile(folder)) {
        std::cerr << "cannot write the default settings file in " << folder << "\n";
        return 1;
    }
    return 0;
}
