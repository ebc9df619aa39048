#pragma once

// What BrevantonSub says on stderr when it fails: one English line naming the
// cause and the file it concerns, for the people and scripts that run it by
// hand (the main program reads only the exit code). Nothing is said on success.

#include "common/OneLineText.h"
#include "sub/ExitCodes.h"

#include <cstddef>
#include <filesystem>
#include <string>

// The cause that each exit code stands for, as the failure line gives it.
const char* SubExitCause(int code);

// The cause for a source that is there but no regular file (a folder, a
// pipe, a device), found before the run or when the file is opened.
inline constexpr char kSourceNotRegular[] = "source is not a regular file";

// Why a file the disk refused was not written, as each line of such a file
// says it: the destination's, a sheet's and a picture's alike.
inline constexpr char kCannotWriteWhy[] = "(no room, no permission or a file-size limit)";

// A destination the file system refused for the length of its name (255
// bytes) or of its path (4096 with the ending NUL), or of the temporary
// file's beside it.
inline constexpr char kNameTooLongCause[] =
    "cannot write the destination, its name is too long for the file system (at most 255 bytes a file name, "
    "4095 a path)";

// The cause of a picture copy refused for room or by the disk ("cannot
// write the picture (...)"), one line for each of the first
// kPicturesNotWrittenNamed, and of those past them ("cannot write 3 more
// pictures (...), the first"): the window finds the lines by these words.
// The lines stay few, so that the note after them stays within the end of
// the error output the window keeps.
inline constexpr char kPictureNotWrittenWords[] = "cannot write the picture ";
inline constexpr char kPicturesNotWrittenWords[] = " more pictures ";
inline constexpr std::size_t kPicturesNotWrittenNamed = 5;

// "BrevantonSub: <cause>: <path>".
std::string SubFailureLine(const std::string& cause, const std::filesystem::path& path);

// A path as the lines show it: as given, but each control character (a
// line end a Linux name may hold among them), each character that would
// reorder the line around it and each byte that is no UTF-8 as "?", so that
// a line stays one line, read in its order, whatever the name holds.
// Inline: the window shares it without linking the conversion.
inline std::string PathShown(const std::filesystem::path& path) { return Utf8ForOneLine(path.native()); }

// Every line a run prints on stderr ends with ": " and its source as shown,
// so that the lines of a folder's runs, one after another or in parallel,
// each tell their drawing; the window takes this end off again
// (main/ErrorTail.h).
inline std::string SourceEnd(const std::filesystem::path& source) { return ": " + PathShown(source); }
// text (lines, each ended by "\n" or not) with SourceEnd(source) after each
// line that does not end with it already (a line naming the source as its
// file), empty lines left out; every line ends with "\n".
std::string WithSourceNamed(const std::string& text, const std::filesystem::path& source);

// The text for "--help" and for a wrong number of arguments.
extern const char kSubUsage[];
