#pragma once

// Reads values of the Windows registry that a Wine prefix keeps in its text
// files "user.reg" (the user's keys) and "system.reg" (the machine's keys).
// Linux has no registry of its own; the Windows programs a user installed
// under Wine register their file types there.

#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Bounds against a broken or hostile file: a line longer than this is
// passed over, and reading stops after this many bytes.
struct TRegReadLimits {
    std::size_t maxLineBytes = 64u << 10;
    std::uintmax_t maxFileBytes = 256u << 20;
};

// The default value (a string, plain or expandable) of key in one registry
// file; key is a path of names separated by "\" (as "Software\Classes\.jww"),
// matched without regard to ASCII case. Nothing when the file, the key or its
// default string is missing.
std::optional<std::u16string> ReadRegDefault(const std::filesystem::path& regFile, std::u16string_view key,
                                             const TRegReadLimits& limits = {});

// The default value of HKEY_CLASSES_ROOT\classKey as Windows programs see
// it in the prefix: the user's "Software\Classes" first, then the machine's.
std::optional<std::u16string> ReadClassesRootDefault(const std::filesystem::path& prefix,
                                                     std::u16string_view classKey,
                                                     const TRegReadLimits& limits = {});
