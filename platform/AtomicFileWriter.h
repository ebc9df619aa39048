#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>

// Writes a file under a temporary name in the destination's folder and
// puts it in place only when every byte was written, so that a failure never
// leaves a partial file (and never damages a file of the same name that is
// already there). Dropping the writer without a commit removes the temporary
// file. Once a stop signal came (StopSignals.h), writes and commits fail.
// Whether a file name has the form of a writer's temporary file: "." and a
// name (the destination's, or "brevanton" for a long one), "." and ten
// letters or digits, ".tmp". What a writer killed on its way leaves has it.
bool IsAtomicTemporaryName(const std::string& name);
// The file name a temporary file of that form was written for ("brevanton"
// where the destination's was too long to carry); empty for another name.
std::string AtomicTemporaryTarget(const std::string& name);

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path destination);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file (mode, 0666 unless given, less the umask).
    bool Open(mode_t mode = 0666);
    // Writes all of data; a write that cannot place every byte is a failure.
    bool Write(const void* data, std::size_t size);
    // Sets the access and modification times the file will carry.
    bool SetTimes(const timespec& access, const timespec& modify);
    // Closes the file and renames it to the destination, replacing a file
    // there: for files that this program owns (settings, tables, progress).
    bool Commit();
    // Closes the file and puts it in place only when the destination's name
    // is free at that moment; whatever took the name meanwhile stays as it
    // was, and NameTaken() then says so.
    bool CommitNew();
    bool NameTaken() const { return nameTaken_; }
    // The last Open or commit failed because a name or path was past the
    // file system's limit (the destination's, or the temporary file's
    // beside it).
    bool NameTooLong() const { return nameTooLong_; }
    // Closes and removes the temporary file.
    void Abandon();

    const std::filesystem::path& TemporaryPath() const { return temporary_; }

private:
    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool failed_ = false;
    bool nameTaken_ = false;
    bool nameTooLong_ = false;

    bool Finish(bool replace);
};
