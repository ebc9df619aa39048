#pragma once

#include "common/SharedRecords.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Paths and files. Two kinds of path meet here: path texts, which may come
// from drawings, JWW files and settings written on Windows ("C:\JWW\x.png",
// ".\img\a.png") and are taken apart at both "\" and "/"; and paths of this
// machine (std::filesystem::path), on which the file operations work. A text
// becomes a path only through LocalPath, which also finds Windows drives in
// the Wine prefix. No operation throws: failures answer empty, false or 0.

// ---- Path texts ----

// The separator this machine's paths use: "/".
std::u16string PathDelim();
// s with PathDelim appended unless it already ends in "\" or "/"; an empty s
// gives PathDelim.
std::u16string AddPathDelim(const std::u16string& s);
// The non-empty parts of s between "\" and "/" separators; answers their count.
int SplitPath(const std::u16string& s, std::vector<std::u16string>& parts);
// The folder part of path, ending in a separator: everything up to its last
// "\" or "/" (a drive "C:" alone gives "C:/"); "./" when path names no folder,
// because a bare name lies in the current folder. Empty when path is blank.
std::u16string GetFileDir(const std::u16string& path);
// The name after the last separator (or drive); empty when path is blank.
std::u16string GetFileNameExt(const std::u16string& path);
// The name's extension with its "." in lower case; empty when it has none.
std::u16string GetFileExtLower(const std::u16string& path);
// path with the name's extension replaced by ext (which brings its own "."),
// or ext appended when there is none; an empty ext removes the extension.
std::u16string ChangeExt(const std::u16string& path, const std::u16string& ext);

// A path text as a path of this machine (both separators; Windows drives
// looked up in the Wine prefix).
std::filesystem::path LocalPath(const std::u16string& text);
// A path of this machine as a text; "?" when its bytes are not UTF-8.
std::u16string PathText(const std::filesystem::path& path);
// A path of this machine as a text to show (Utf8BytesToStrEscaped): bytes
// that are not UTF-8 appear as "\xNN". Never to be turned back into a path.
std::u16string PathTextShown(const std::filesystem::path& path);

// ---- Files and folders (links followed; an empty path is always false) ----

bool FileExistsB(const std::filesystem::path& path);
bool DirExistsB(const std::filesystem::path& path);
// Creates the folder and any missing parents; true when the folder exists
// afterwards.
bool ForceDirB(const std::filesystem::path& path);
// True only when a file (not a folder) was really removed.
bool DeleteFileB(const std::filesystem::path& path);
// Removes an empty folder; a folder that still holds entries stays.
bool DeleteDirB(const std::filesystem::path& path);

// Path texts must go through LocalPath first.
bool FileExistsB(const std::u16string&) = delete;
bool DirExistsB(const std::u16string&) = delete;
bool ForceDirB(const std::u16string&) = delete;
bool DeleteFileB(const std::u16string&) = delete;
bool DeleteDirB(const std::u16string&) = delete;

// ---- Dates and copies (dates are local date-times, days since 1899-12-30) ----

// The last-write date and the size of the file or folder; 0 and 0 when it is
// missing.
void GetFileDateSize(const std::filesystem::path& path, double& date, std::int64_t& size);
// When the file was created: the file system's birth time, or, where the
// file system keeps none, the last-write time; 0 when the file is missing.
double GetFileCreateTime(const std::filesystem::path& path);
// The last-write time; 0 when the file is missing.
double GetFileWriteTime(const std::filesystem::path& path);
// The last-write time as a DOS file date holds it (even seconds, years
// 1980-2107); 0 when the file is missing.
double GetFileDosWriteTime(const std::filesystem::path& path);

// File names on the disks the output goes to hold at most this many bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// The name under which the file src (a path text) is to be placed in folder:
// one plain name, never a path. flag true: the whole of src, every ":", "\"
// and "/" turned into "_"; flag false: src's file name. A name longer than
// kMaxFileNameBytes (UTF-8) is cut on a character boundary, its extension
// kept. The name is used when folder holds nothing of that name, or a plain
// file (not a link) with src's very bytes; a name that taken() calls taken
// (given to another file) or any other entry there (a different file, a
// folder, a link) makes it name~N.ext, N from 1, the extension in lower
// case, for the first N that is usable. Empty when src gives no usable name
// ("", "." or "..") or no number up to 99999 is usable.
std::u16string GetCopyFileName(bool flag, const std::u16string& src, const std::filesystem::path& folder,
                               const std::function<bool(const std::u16string&)>& taken = {});

// Whether a and b are plain files (not links) with the same bytes.
bool SameFileBytes(const std::filesystem::path& a, const std::filesystem::path& b);

// Copies src to dst with its access and write times (Linux cannot set a
// creation time). The copy is written beside dst and renamed into place, so a
// failure leaves dst as it was and no partial file; true on success. Only a
// regular file (through links) is copied.
bool CopyFileTime(const std::filesystem::path& src, const std::filesystem::path& dst);

// The Japanese era of a date: year in four digits; era1 and eraYear1 the
// era before Reiwa (Heisei, Showa, Taisho or Meiji, empty before Meiji);
// era and eraYear the same, but Reiwa from 1 May 2019. All empty for a date
// outside the years 1 to 9999.
void GetWareki(double date, std::u16string& year, std::u16string& era1, std::u16string& eraYear1, std::u16string& era,
               std::u16string& eraYear);

// A list of directory entries; nothing fills it.
inline std::vector<TFileField> FileFieldList;
