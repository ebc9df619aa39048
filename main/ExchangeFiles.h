#pragma once

// The small files the main program shares with the sub-program, and the
// converter's scratch folders, as the batch reads, writes and removes them.
// Whatever the sub-program or anyone else left there is read with a bound:
// a huge log or progress file, or a pipe of that name, cannot stall the
// window or fill its memory.

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The most of "procfile.dat" that is read: its first line lies within.
inline constexpr std::size_t kProcFileMaxBytes = 4096;
// The most of a log that is shown; the rest is cut.
inline constexpr std::size_t kLogMaxBytes = 1u << 20;

// At most maxBytes bytes from the start of a regular file; false when there
// is none or it cannot be read.
bool ReadFileHead(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes);

// The first line of the progress file (a byte-order mark selects the
// encoding, else CP932); false when the file is missing or unreadable.
bool ReadProcFileLine(const std::filesystem::path& path, std::u16string& line,
                      std::size_t maxBytes = kProcFileMaxBytes);

// The text of a log with its lines joined and every control character gone;
// empty when the file is missing or unreadable.
std::u16string ReadLogText(const std::filesystem::path& path, std::size_t maxBytes = kLogMaxBytes);

// Writes the cancel request: the one line "[ESC]" in CP932, replacing any
// earlier file. Only its presence counts. False when it could not be written.
bool ESCfileMaking(const std::filesystem::path& escFile);

// The sub-program's work folder beside the programs.
inline constexpr char kSubWorkFolder[] = "TEMP";

// A folder of that name, itself and not a link to one.
bool IsRealFolder(const std::filesystem::path& path);
// Creates a scratch folder (and missing parents); true when a real folder is
// there afterwards. A file or a link of that name is left alone and counts as
// not created.
bool MakeScratchFolder(const std::filesystem::path& path);
// Removes a scratch folder when it is a real folder and empty.
void RemoveScratchFolder(const std::filesystem::path& path);
// Removes a file of that name; true when nothing of the name is left.
bool RemoveStale(const std::filesystem::path& path);

// The names of the file writers' temporary files in a folder (see
// IsAtomicTemporaryName): what a sub-program killed while writing leaves.
std::set<std::string> WriterTemporaries(const std::filesystem::path& folder);
// Removes those that were not there before (names in `before`); the files
// of others, older than the run, stay. Answers the names of the files they
// were for (see AtomicTemporaryTarget): files left unwritten.
std::vector<std::string> RemoveNewWriterTemporaries(const std::filesystem::path& folder,
                                                    const std::set<std::string>& before);
