#include "sub/SubFailure.h"

#include <string>

const char* SubExitCause(int code)
{
    switch (code) {
    case kExitNotWritten: return "no drawing was written";
    case kExitUsage: return "wrong arguments";
    case kExitNoSettings: return "settings file not found";
    case kExitNoSource: return "source file not found";
    case kExitDestinationExists: return "destination already exists and is left untouched";
    case kExitInternalError: return "internal error while converting; nothing was written";
    case kExitConvertedCutShort: return "converted, but the DXF file ends before its end marker";
    case kExitNoOutputFolder: return "destination folder not found";
    case kExitNotDxf: return "source is empty or not a text DXF file";
    case kExitBinaryDxf: return "source is a binary DXF file, which is not read (save it as text DXF)";
    case kExitCancelFileLeft:
        return "a cancel file is in the program folder (left by a window that ended badly, or a batch that "
               "runs now); delete it when no batch runs";
    case kExitCannotWrite: {
        // In the words of the sheet and picture lines: a file-size limit
        // refuses the destination as it refuses them.
        static const std::string cause = std::string("cannot write the destination ") + kCannotWriteWhy;
        return cause.c_str();
    }
    case kExitCancelled: return "cancelled by the cancel file";
    case kExitSheetsLeftOut: return "sheet drawings left out";
    default: return "failed";
    }
}

std::string SubFailureLine(const std::string& cause, const std::filesystem::path& path)
{
    return "BrevantonSub: " + cause + ": " + path.string();
}

const char kSubUsage[] =
    "Usage: BrevantonSub SOURCE.dxf DESTINATION.jww\n"
    "Converts one text DXF file into a Jw_cad drawing with the settings of\n"
    "Brevanton.dat in the program's folder. The destination must not exist;\n"
    "sheets other than model space go beside it under names of their own.\n"
    "A failure prints a line on stderr, as do codes 7 and 14, and a sheet not\n"
    "written (12) is followed by the lines of what the drawings lack. What a\n"
    "written drawing lacks (entities of kinds not converted, pictures not\n"
    "found) is said in a note there.\n"
    "Exit codes: 0 converted, 1 not written, 2 wrong arguments, 3 no settings\n"
    "file, 4 no source, 5 destination exists, 6 internal error, 7 converted but\n"
    "the DXF ended early, 8 destination folder missing, 9 empty or not a text\n"
    "DXF, 10 binary DXF, 11 cancel file left in the program folder, 12 cannot\n"
    "write (no room, no permission, a file-size limit, a name too long),\n"
    "13 cancelled, 14 converted but sheet drawings left out (more than 255,\n"
    "past the work budget or the bytes, no room for the layout's name),\n"
    "drawn without blocks nested more than 64 deep, with hatches drawn in\n"
    "part for the work budget or cut at the item limit, or pictures not\n"
    "copied (over 256 MiB each or 1 GiB in all), or ended early for want of\n"
    "memory after the drawing was written.\n";
