#pragma once

// The destination names of a batch: a result never replaces a file, it takes
// the first free name with "~" and a number instead.

#include <filesystem>
#include <optional>

// The highest number tried after "~".
inline constexpr int kEdabanMax = 99999;

// fn when nothing of that name exists; else fn without its extension, "~",
// N and the extension in lower case, for the first N from 1 to limit whose
// name is free (plan.jww, with plan~1.jww taken too, gives plan~2.jww).
// Nothing when every name is taken. A folder or a link of the name counts as
// taken, as the sub-program refuses such a destination as well.
std::optional<std::filesystem::path> EdabanFileName(const std::filesystem::path& fn, int limit = kEdabanMax);
