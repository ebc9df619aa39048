// Opening a file that the readers may read.

#include "jww/ReadableFile.h"

#include <sys/stat.h>

TReadableFile OpenReadableFile(const std::filesystem::path& p, std::uint64_t& size) {
    TReadableFile f(std::fopen(p.c_str(), "rb"));
    if (!f) return nullptr;
    struct stat st {};
    if (fstat(fileno(f.get()), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    size = static_cast<std::uint64_t>(st.st_size);
    return f;
}
