#pragma once

// What BrevantonSub says on stderr when it fails: one English line naming the
// cause and the file it concerns, for the people and scripts that run it by
// hand (the main program reads only the exit code). Nothing is said on success.

#include "sub/ExitCodes.h"

#include <cstddef>
#include <filesystem>
#include <string>

// The cause that each exit code stands for, as the failure line gives it.
const char* SubExitCause(int code);

// The cause for a source that is there but no regular file (a folder, a
// pipe, a device), found before the run or when the file is opened.
inline constexpr char kSourceNotRegular[] = "source is not a regular file";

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

// The text for "--help" and for a wrong number of arguments.
extern const char kSubUsage[];
