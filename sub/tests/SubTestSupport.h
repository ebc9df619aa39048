#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/DatFile.h"
#include "common/tests/FileBytes.h"
#include "platform/tests/ScopedEnv.h"
#include "platform/tests/TempFolder.h"

namespace subtest {

namespace fs = std::filesystem;
using namespace filebytes;

// The 49 lines of the settings file with the main program's defaults.
inline std::vector<std::u16string> DefaultSettingsLines()
{
    return DatLines(TDatValues::Defaults(u"C:\\Brevanton\\"));
}

}  // namespace subtest
