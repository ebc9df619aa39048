// gzip streams through zlib with window bits 31, which selects the gzip
// wrapper (header, CRC-32 and length trailer) rather than the zlib one.

#include "jww/GzipFile.h"

#include <cstdio>
#include <memory>
#include <zlib.h>

#include "platform/AtomicFileWriter.h"

namespace {

constexpr int kGzipWindowBits = 31;
constexpr int kBestLevel = 9;
constexpr int kMemLevel = 8;
// Small enough for the uInt counters zlib uses for both buffers.
constexpr std::size_t kChunk = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Owns a zlib stream and ends it however the work stops.
class ZStream {
public:
    explicit ZStream(bool inflating) : inflating_(inflating) {}
    // Ends the stream only if Init succeeded, with the end call that matches its direction.
    ~ZStream() {
        if (!ready_) return;
        if (inflating_)
            inflateEnd(&zs);
        else
            deflateEnd(&zs);
    }
    // A copy would share zlib's internal state and end it a second time.
    ZStream(const ZStream&) = delete;
    ZStream& operator=(const ZStream&) = delete;

    bool Init() {
        const int r = inflating_ ? inflateInit2(&zs, kGzipWindowBits)
                                 : deflateInit2(&zs, kBestLevel, Z_DEFLATED, kGzipWindowBits,
                                                kMemLevel, Z_DEFAULT_STRATEGY);
        ready_ = r == Z_OK;
        return ready_;
    }

    // Zeroed so that zlib finds null allocator hooks and uses its default ones, and inflateInit2
    // sees no input yet.
    z_stream zs{};

private:
    bool inflating_;
    bool ready_ = false;
};

// Hands a chunk of output to the target, keeping the total within the cap.
bool Emit(AtomicFileWriter& out, const unsigned char* data, std::size_t n, std::uint64_t& total,
          std::uint64_t maxBytes) {
    // Written as a subtraction so the sum cannot overflow; total never exceeds maxBytes, so the
    // difference cannot wrap. With a cap of 100 and a total of 90, 10 bytes pass and 11 fail.
    if (n > maxBytes - total) return false;
    total += n;
    return n == 0 || out.Write(data, n);
}

}  // namespace

// Here maxBytes limits the compressed size. Every failure returns before Commit.
bool GzipPackFile(const std::filesystem::path& src, const std::filesystem::path& dst,
                  std::uint64_t maxBytes) {
    FilePtr in(std::fopen(src.c_str(), "rb"));
    if (!in) return false;
    ZStream z(false);
    if (!z.Init()) return false;
    AtomicFileWriter out(dst);
    if (!out.Open()) return false;

    auto inBuf = std::make_unique<unsigned char[]>(kChunk);
    auto outBuf = std::make_unique<unsigned char[]>(kChunk);
    std::uint64_t total = 0;
    int flush = Z_NO_FLUSH;
    int ret = Z_OK;
    do {
        const std::size_t n = std::fread(inBuf.get(), 1, kChunk, in.get());
        if (std::ferror(in.get())) return false;
        // If the file length is an exact multiple of the chunk, the end shows only on the next
        // read, which brings 0 bytes and then finishes the stream. An empty source takes the same
        // path and gives a valid empty gzip file.
        flush = std::feof(in.get()) ? Z_FINISH : Z_NO_FLUSH;
        z.zs.next_in = inBuf.get();
        z.zs.avail_in = static_cast<uInt>(n);
        // A full output buffer may mean deflate holds more, so it is called again until it leaves
        // room; by then the chunk is used up and inBuf can be refilled.
        do {
            z.zs.next_out = outBuf.get();
            z.zs.avail_out = static_cast<uInt>(kChunk);
            ret = deflate(&z.zs, flush);
            if (ret == Z_STREAM_ERROR) return false;
            if (!Emit(out, outBuf.get(), kChunk - z.zs.avail_out, total, maxBytes)) return false;
        } while (z.zs.avail_out == 0);
    } while (flush != Z_FINISH);
    return ret == Z_STREAM_END && out.Commit();
}

// Here maxBytes limits the unpacked size, summed over all members, so a small source that expands
// enormously stops at the cap.
bool GzipUnpackFile(const std::filesystem::path& src, const std::filesystem::path& dst,
                    std::uint64_t maxBytes) {
    FilePtr in(std::fopen(src.c_str(), "rb"));
    if (!in) return false;
    ZStream z(true);
    if (!z.Init()) return false;
    AtomicFileWriter out(dst);
    if (!out.Open()) return false;

    auto inBuf = std::make_unique<unsigned char[]>(kChunk);
    auto outBuf = std::make_unique<unsigned char[]>(kChunk);
    std::uint64_t total = 0;
    bool ended = false;  // the last member was complete
    for (;;) {
        const std::size_t n = std::fread(inBuf.get(), 1, kChunk, in.get());
        if (std::ferror(in.get())) return false;
        if (n == 0) break;
        z.zs.next_in = inBuf.get();
        z.zs.avail_in = static_cast<uInt>(n);
        // Goes on while input is left or a full buffer suggests pending output. A completed member
        // has none pending, so ended stops the second case.
        do {
            if (ended) {
                // More bytes after a complete member must be another member.
                if (inflateReset(&z.zs) != Z_OK) return false;
                ended = false;
            }
            z.zs.next_out = outBuf.get();
            z.zs.avail_out = static_cast<uInt>(kChunk);
            const int ret = inflate(&z.zs, Z_NO_FLUSH);
            // Z_BUF_ERROR with no input left only means that inflate needs the next chunk; any
            // other error is corrupt data or a failed stream.
            if (ret == Z_STREAM_END)
                ended = true;
            else if (ret != Z_OK && !(ret == Z_BUF_ERROR && z.zs.avail_in == 0))
                return false;
            if (!Emit(out, outBuf.get(), kChunk - z.zs.avail_out, total, maxBytes)) return false;
        } while (z.zs.avail_in > 0 || (z.zs.avail_out == 0 && !ended));
    }
    // An empty or truncated source leaves ended false and is not committed.
    return ended && out.Commit();
}
