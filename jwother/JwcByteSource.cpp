// Exact reads from a file or a buffer for the old-format readers.

#include "jwother/JwcByteSource.h"

#include <sys/stat.h>

TJwcByteSource::TJwcByteSource(std::string_view bytes) : buffer_(bytes), remaining_(bytes.size()), ok_(true) {}

TJwcByteSource::TJwcByteSource(const std::filesystem::path& path)
{
    file_.reset(std::fopen(path.c_str(), "rb"));
    if (!file_) return;
    struct stat st {};
    // Only a regular file has a length to plan by; a folder or a pipe is no symbol.
    if (fstat(fileno(file_.get()), &st) != 0 || !S_ISREG(st.st_mode)) {
        file_.reset();
        return;
    }
    remaining_ = static_cast<std::uint64_t>(st.st_size);
    ok_ = true;
}

bool TJwcByteSource::Read(std::size_t n, std::string& out)
{
    if (!ok_ || n > remaining_) return false;
    if (file_) {
        out.resize(n);
        if (n > 0 && std::fread(out.data(), 1, n, file_.get()) != n) {
            // The file shrank under us: nothing after this can be trusted.
            ok_ = false;
            remaining_ = 0;
            return false;
        }
    } else {
        out.assign(buffer_.substr(0, n));
        buffer_.remove_prefix(n);
    }
    remaining_ -= n;
    return true;
}
