// Decoding of the Windows code pages besides CP932 (which has a table of its
// own): each through glibc's converter of its name, opened the first time a
// thread needs it and kept open, as one drawing decodes many lines in one.

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/Encoding.h"
#include "common/IconvConverter.h"

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

TIconvConverter& DecoderOf(const char* name) {
    thread_local std::map<std::string, std::unique_ptr<TIconvConverter>, std::less<>> open;
    auto it = open.find(std::string_view(name));
    if (it == open.end()) it = open.emplace(name, std::make_unique<TIconvConverter>("UTF-16LE", name)).first;
    return *it->second;
}

}  // namespace

std::u16string CodePageBytesToStr(std::string_view b, const char* name) {
    std::string bytes(b.substr(0, b.find('\0')));
    // A byte gives at most one unit in these code pages; the room grows
    // should a converter ever give more.
    std::string units(2 * bytes.size() + 8, '\0');
    char* in = bytes.data();
    std::size_t inLeft = bytes.size();
    char* out = units.data();
    std::size_t outLeft = units.size();
    const auto grow = [&] {
        const std::size_t used = static_cast<std::size_t>(out - units.data());
        units.resize(2 * units.size());
        out = units.data() + used;
        outLeft = units.size() - used;
    };
    TIconvConverter& c = DecoderOf(name);
    bool fresh = true;
    while (inLeft > 0) {
        if (c.ok()) {
            const bool done = fresh ? c.Run(in, inLeft, out, outLeft) : c.Go(in, inLeft, out, outLeft);
            fresh = false;
            if (done) break;
            if (errno == E2BIG) {
                grow();
                continue;
            }
            // What a composing converter (CP1255, CP1258) holds back goes out
            // before the byte it refused, so that the text keeps its order.
            while (!c.Flush(out, outLeft) && errno == E2BIG) grow();
        }
        if (outLeft < 2) grow();
        const unsigned char u = static_cast<unsigned char>(*in);
        const char16_t unit = u < 0x80 ? u : kReplacement;
        out[0] = static_cast<char>(unit & 0xFF);
        out[1] = static_cast<char>(unit >> 8);
        out += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    if (c.ok()) {
        while (!c.Flush(out, outLeft) && errno == E2BIG) grow();
    }
    units.resize(units.size() - outLeft);
    return Utf16BytesToStr(units);
}
