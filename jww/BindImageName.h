#pragma once

#include <string>

// A bound image's name becomes a file name in the work folder only when it is
// a plain name there: not empty, "." or "..", and free of "/", "\", ":",
// control characters and lone surrogates. Anything else could select or
// create a file outside the folder, so the writer, the reader and the
// bound-image operations all pass over such an image.
bool IsPlainName(const std::u16string& n);
