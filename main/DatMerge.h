#pragma once

// Scripts and other windows change the settings file while a window stands
// open on it. What the window writes is its settings merged with the file as
// it then is: a setting changed on disk since the window read or wrote the
// file, and not changed in the window, keeps the disk's value; one the user
// changed in the window is the window's.

#include <filesystem>
#include <string>
#include <vector>

// The lines of a file as read (ReadDatLines), each in the form DatLines
// writes it, so that "07" and "7" are one value; as many as were read.
std::vector<std::u16string> DatLinesAsWritten(const std::vector<std::u16string>& read,
                                              const std::u16string& programFolder);

// For each of the kDatLineCount lines, whether the disk's value is taken.
// window and known hold every line, in the form DatLines writes: the
// window's values, and the file as the window last read or wrote it; disk
// holds the lines the file has now in that form, fewer when it is short (a
// line it lacks is no change). The places and sizes of the windows and
// Jw_cad's folder are the window's own and never taken; the five switches
// of the output-folder choice are taken together or not at all.
std::vector<bool> DatLinesFromDisk(const std::vector<std::u16string>& window, const std::vector<std::u16string>& known,
                                   const std::vector<std::u16string>& disk);
