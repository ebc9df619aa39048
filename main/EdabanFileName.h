#pragma once

// The destination names of a batch: a result never replaces a file, it takes
// the first free name with "~" and a number instead.

#include <filesystem>
#include <optional>

// The highest number tried after "~".
inline constexpr int kEdabanMax = 99999;

struct TEdabanName {
    // The free name; none when there is none.
    std::optional<std::filesystem::path> name;
    // None because the name is too long: over 255 bytes itself, or too long
    // to hold "~N" even with its stem cut to one character.
    bool tooLong = false;
};

// fn when nothing of that name exists; else fn without its extension, "~",
// N and the extension in lower case, for the first N from 1 to limit whose
// name is free (plan.jww, with plan~1.jww taken too, gives plan~2.jww). Where
// "~N" would take the name past 255 bytes, the stem gives way by whole
// characters. A folder or a link of the name counts as taken, as the
// sub-program refuses such a destination as well.
TEdabanName EdabanFileName(const std::filesystem::path& fn, int limit = kEdabanMax);
