#pragma once

// Opening a file that is read to its end (a drawing, a settings or table
// file). Only a regular file is read, through links: a pipe would hold the
// open until some writer came, and a device may never end. The open itself
// never waits and what it opened is judged, so that nothing swapped in
// after the first look can block the run.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

enum class TFileKind {
    Missing,     // nothing there, or it cannot be looked at
    NotRegular,  // a folder, a pipe, a device, a socket
    Regular,
};

// What is at path now, links followed; nothing is opened.
TFileKind FileKindAt(const std::filesystem::path& path);

struct TRegularFileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using TRegularFile = std::unique_ptr<std::FILE, TRegularFileCloser>;

// path opened for reading when it is a regular file; null otherwise. kind
// says what was there (Regular with a null file: it could not be opened),
// size the bytes it held when opened.
TRegularFile OpenRegularFile(const std::filesystem::path& path, TFileKind& kind, std::uint64_t& size);
