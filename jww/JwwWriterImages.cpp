/*
 * Settles which images can be written before it writes any, since the count stands ahead of the
 * data. The exf flags in d.BindImage carry the state: the texts set them, the checks on name and
 * file clear them again, and what remains is collected with its path and size. After the call they
 * tell which images were chosen.
 */
#include "jww/JwwWriterImages.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "common/Encoding.h"
#include "common/Strings.h"
#include "jww/BindImageName.h"

namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kBmTemp = u"^@BM%temp%";
constexpr std::size_t kPiece = 2048;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The upper-cased image name an image text refers to; none for another text.
bool ImageNameOf(const std::u16string& s, std::u16string& name) {
    // The <= also turns away a text that is the bare prefix.
    if (s.size() <= kBmTemp.size() || s.compare(0, kBmTemp.size(), kBmTemp) != 0) return false;
    const std::size_t comma = s.find(u',');
    if (comma == std::u16string::npos) return false;
    name = UpperStr(s.substr(kBmTemp.size(), comma - kBmTemp.size()));
    return true;
}

void MarkFor(const std::u16string& text, std::vector<TBindImageType>& images) {
    std::u16string name;
    if (!ImageNameOf(text, name)) return;
    for (TBindImageType& b : images) {
        // An Fname shorter than name compares unequal, while a longer one may match: "A.BMP" finds
        // both "a.bmp" and "a.bmp2".
        if (UpperStr(b.Fname).compare(0, name.size(), name) == 0) {
            b.exf = true;
            return;
        }
    }
}

void MarkForList(const std::vector<TEntJwwNo>& no, const std::vector<TEntJwwMoji>& moji,
                 std::vector<TBindImageType>& images) {
    for (const TEntJwwNo& e : no) {
        // The sign is tested before the cast, which would turn a negative EntNo into a huge index.
        if (e.EntType == kJwwMoji && e.EntNo >= 0 && static_cast<std::size_t>(e.EntNo) < moji.size())
            MarkFor(moji[static_cast<std::size_t>(e.EntNo)].str, images);
    }
}

// The size of a readable image file, or none.
bool ReadableSize(const fs::path& p, uint32_t& size) {
    // The error_code overloads report failure without throwing. The size must fit the DWORD it is
    // written as, and opening the file shows that it can be read, which its size alone does not.
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) return false;
    const std::uintmax_t n = fs::file_size(p, ec);
    if (ec || n > std::numeric_limits<uint32_t>::max()) return false;
    FilePtr f(std::fopen(p.c_str(), "rb"));
    if (!f) return false;
    size = static_cast<uint32_t>(n);
    return true;
}

// Copies exactly the size announced: 5000 bytes go as 2048, 2048 and 904. A file that has grown is
// cut there, and one that has shrunk gives a short read and false.
bool CopyImage(TJwwArchiveWriter& ar, const fs::path& p, uint32_t size) {
    FilePtr f(std::fopen(p.c_str(), "rb"));
    if (!f) return false;
    char piece[kPiece];
    for (uint32_t left = size; left > 0;) {
        const std::size_t n = left < kPiece ? left : kPiece;
        if (std::fread(piece, 1, n, f.get()) != n) return false;
        ar.RawOut(std::string_view(piece, n));
        left -= static_cast<uint32_t>(n);
    }
    return true;
}

}  // namespace

bool JwwImagesOut(TJwwArchiveWriter& ar, TJwDocCore& d) {
    // Marks left by an earlier call would otherwise count as references.
    for (TBindImageType& b : d.BindImage) b.exf = false;
    MarkForList(d.EntNo, d.EntMoji, d.BindImage);
    for (const TEntJwwBlockDef& def : d.EntBlockDef)
        if (def.ref_flag) MarkForList(def.mNo, def.mMoji, d.BindImage);

    struct Entry {
        // Points into d.BindImage, which must not be resized while entries is in use.
        const TBindImageType* image;
        fs::path path;
        uint32_t size;
    };
    std::vector<Entry> entries;
    const bool allowed = d.BindImageExp || d.BindImageExr;
    for (TBindImageType& b : d.BindImage) {
        if (!b.exf) continue;
        uint32_t size = 0;
        if (!allowed || !IsPlainName(b.Fname)) {
            b.exf = false;
            continue;
        }
        // Through UTF-8 bytes: the library's own conversion throws on a lone
        // surrogate, which a name read from a file may hold.
        const fs::path p = d.BindImageFolder / fs::path(StrToUtf8Bytes(b.Fname));
        if (!ReadableSize(p, size)) {
            b.exf = false;
            continue;
        }
        entries.push_back({&b, p, size});
    }

    ar.DWordOut(static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        ar.StrOut(e.image->Fname);
        ar.DWordOut(e.size);
        if (!CopyImage(ar, e.path, e.size)) return false;
    }
    return true;
}
