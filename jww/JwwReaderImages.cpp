#include "jww/JwwReaderImages.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/Encoding.h"
#include "jww/BindImageName.h"
#include "platform/AtomicFileWriter.h"

void JwwImagesIn(TJwwArchiveReader& ar, TJwDocCore& d) {
    ReleaseList(d.BindImage);
    if (!d.BindImageExp && !d.BindImageExr) return;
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
        const bool plain = IsPlainName(name);
        if (plain) d.BindImage.push_back({name, static_cast<int32_t>(size), false});
        if (!plain || size == 0 || !d.BindImageExp) {
            ar.Skip(size);
            continue;
        }
        // Through UTF-8 bytes: the library's own conversion throws on a lone
        // surrogate (a plain name holds none, but the rule stays in one place).
        AtomicFileWriter out(d.BindImageFolder / std::filesystem::path(StrToUtf8Bytes(name)));
        if (!out.Open()) {
            ar.Skip(size);
            continue;
        }
        if (ar.CopyOut(size, [&out](const char* p, std::size_t m) { return out.Write(p, m); })) out.Commit();
    }
}
