/*
 * Puts the outcome of a run into words: a short cause for an exit code, the one-line message built
 * from a cause and a path, and the usage text. SubFailureLine and WithSourceNamed both show paths
 * through PathShown, so a line that already ends with the source is recognised by plain comparison
 * and does not get it twice. PathShown also turns a line end inside a name into "?", so splitting
 * the text at '\n' never cuts a message within a path.
 */
#include "sub/SubFailure.h"

#include <string>
#include <string_view>

// The pointer is never null and needs no freeing: it names a string literal or the static string
// below. A code without a case of its own gives "failed", so a new exit code needs a case here as
// well as its entry in kSubUsage.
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
        // The string has to be static: a plain local would be destroyed on return and leave the
        // caller a dangling pointer.
        return cause.c_str();
    }
    case kExitCancelled: return "cancelled by the cancel file";
    case kExitSheetsLeftOut: return "sheet drawings left out";
    default: return "failed";
    }
}

std::string SubFailureLine(const std::string& cause, const std::filesystem::path& path)
{
    return "BrevantonSub: " + cause + ": " + PathShown(path);
}

// With source a.dxf, "x\n\ny: a.dxf" becomes "x: a.dxf\ny: a.dxf\n": the first line gains the end,
// the empty one goes, and the last gains only its line end. An empty text stays empty.
std::string WithSourceNamed(const std::string& text, const std::filesystem::path& source)
{
    const std::string end = SourceEnd(source);
    std::string named;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t at = text.find('\n', from);
        // A last line without '\n' runs to the end of the text; from then becomes size + 1, which
        // ends the loop.
        if (at == std::string::npos) at = text.size();
        const std::string_view line(text.data() + from, at - from);
        if (!line.empty()) {
            named += line;
            // A line about another file, such as the destination, ends with that file's path and
            // so gets the source after it.
            if (!line.ends_with(end)) named += end;
            named += '\n';
        }
        from = at + 1;
    }
    return named;
}

const char kSubUsage[] =
    "Usage: BrevantonSub SOURCE.dxf DESTINATION.jww\n"
    "Converts one text DXF file (named *.dxf in any case) into a Jw_cad drawing.\n"
    "--help or -h, anywhere, prints this and converts nothing: a file so named\n"
    "is given as ./--help or ./-h.\n"
    "\n"
    "Settings: Brevanton.dat in the program's folder, one value a line, lines\n"
    "counted from 1 as sed counts them. Line 39: 1 model space only (the\n"
    "default), 0 converts the layouts too. Line 49: 0 JWW 6.00 (Shift_JIS, the\n"
    "default), 1 JWW 7.00 (UTF-16). Both at once:\n"
    "  sed -i -e '39s/^[^\\r]*/0/' -e '49s/^[^\\r]*/1/' Brevanton.dat\n"
    "\n"
    "Results: the drawing goes to DESTINATION, which must not exist yet; with\n"
    "the layouts on, each layout's sheet goes beside it as DESTINATION's name,\n"
    "\"_\" and the layout's name (\"-1\", \"-2\" ... when taken), and so do the\n"
    "pictures the DXF names. sheet.log in the program's folder lists the sheets\n"
    "this run wrote. Runs that share a program folder share sheet.log and the\n"
    "other files there: give parallel runs a copy each.\n"
    "\n"
    "A failure prints a line on stderr, as do codes 7 and 14 for what the\n"
    "drawing lacks; every line ends with \": \" and SOURCE.\n"
    "\n"
    "Exit codes (0, 7 and 14 all mean the drawing was written; with 12 it may\n"
    "have been, a sheet or picture beside it refused):\n"
    "  0  converted\n"
    "  1  not written (out of memory, or a model drawing past the bytes one\n"
    "     conversion may write)\n"
    "  2  wrong arguments (an empty name too)\n"
    "  3  no Brevanton.dat beside the program (or one that is not a regular file)\n"
    "  4  source missing, unreadable or not a regular file (a folder, a pipe, a\n"
    "     device)\n"
    "  5  destination exists (or another program put a file there while it\n"
    "     converted)\n"
    "  6  internal error (one after the model drawing was written leaves the\n"
    "     drawings written before it, and its line on stderr names the\n"
    "     destination)\n"
    "  7  converted, but the DXF ended before its end marker (an entity the\n"
    "     end cuts is left out)\n"
    "  8  destination folder missing\n"
    "  9  empty or not a text DXF, a DXF that ends without EOF before the first\n"
    "     entity its drawings show (nothing is written: the drawing would be\n"
    "     empty), or a source not named .dxf\n"
    " 10  binary DXF\n"
    " 11  escfile.dat (the window's cancel file, left by one that did not end\n"
    "     cleanly) lies in the program folder: delete it when no batch runs\n"
    " 12  cannot write (no room, no permission, a file-size limit, a name past\n"
    "     255 bytes or a path past 4095): the destination, or a sheet or picture\n"
    "     beside it\n"
    " 13  cancelled, or stopped by a signal\n"
    " 14  converted, but something left out: by a bound (sheet drawings, block\n"
    "     uses nested past 64 levels in a sheet, hatches drawn in part, left out\n"
    "     or cut at the item limit, cells of INSERT arrays, dimensions past the\n"
    "     blocks built for them, pictures), for the file itself (block inserts\n"
    "     naming no block, dimensions with no block and no points to build one,\n"
    "     references cut for a cycle of blocks, hatches left empty for want of\n"
    "     pattern lines, entities of numbers that are not finite or of values\n"
    "     that are no number, group-code lines that are no number, texts cut\n"
    "     to what a JWW string holds, dimension texts cut to what a JWW text\n"
    "     holds; each where a drawing written holds it), or because memory ran\n"
    "     out after the model drawing was written\n"
    "When several apply, the first of these wins: 13 (a signal), 5 (the\n"
    "destination taken meanwhile), 13 (the cancel file), 6, 12, 7, 14, 0.\n"
    "\n"
    "More in README.md (Converting from a script, Exit codes, Bounds).\n";
