#include "jww/JwwReaderImages.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/Encoding.h"
#include "jww/BindImageName.h"
#include "platform/AtomicFileWriter.h"

namespace {

// The files one reading has put into the work folder, removed again unless
// the reading comes to its end: a failed read leaves nothing behind.
class TWrittenImages {
public:
    ~TWrittenImages() {
        for (const std::filesystem::path& p : files_) ::unlink(p.c_str());
    }
    void Add(std::filesystem::path p) { files_.push_back(std::move(p)); }
    void Keep() { files_.clear(); }

private:
    std::vector<std::filesystem::path> files_;
};

}  // namespace

void JwwImagesIn(TJwwArchiveReader& ar, TJwDocCore& d) {
    ReleaseList(d.BindImage);
    if (!d.BindImageExp && !d.BindImageExr) return;
    TWrittenImages written;
    // Every image takes at least five bytes, so the loop ends with the file
    // whatever the count says.
    const uint32_t n = ar.DWordIn();
    for (uint32_t k = 0; k < n; ++k) {
        const std::u16string name = ar.StrInTrim();
        const uint32_t size = ar.DWordIn();
        if (size > ar.Left()) {
            ar.Skip(ar.Left());
            throw TJwwReadError(kJwwIoError);
        }
        const bool plain = IsPlainName(name) && d.BindImage.size() < TJwDocCore::kBindImageMaxCount;
        if (plain) d.BindImage.push_back({name, static_cast<int32_t>(size), false});
        if (!plain || size == 0 || !d.BindImageExp) {
            ar.Skip(size);
            continue;
        }
        // Through UTF-8 bytes: the library's own conversion throws on a lone
        // surrogate (a plain name holds none, but the rule stays in one place).
        const std::filesystem::path path = d.BindImageFolder / std::filesystem::path(StrToUtf8Bytes(name));
        AtomicFileWriter out(path);
        if (!out.Open()) {
            ar.Skip(size);
            continue;
        }
        if (ar.CopyOut(size, [&out](const char* p, std::size_t m) { return out.Write(p, m); }) && out.Commit())
            written.Add(path);
    }
    written.Keep();
}
