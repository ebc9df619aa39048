#pragma once

// The pieces that the JWC drawing's and the JWK symbol's files share: block 1
// (identification and memo lines), the display globals a read sets, the
// counter of a preview read and the reading of a run of entity records.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "jwother/JwcByteSource.h"

// Block 1: jwID in 40 bytes, the memo lines in 32 each (zero-filled), blanks
// up to byte 198 and 0x0A.
std::string OldIdentificationBlock(const std::u16string& jwID, const std::u16string& comment1,
                                   const std::u16string& comment2);

// True when the first 20 bytes of block (or all of it, when shorter) read as id.
bool IsOldFileId(const std::string& block, std::u16string_view id);
// The number of bytes that identify a file.
inline constexpr std::size_t kOldFileIdLength = 20;

// The display globals of a file just read: its name, no drawing time, the
// memo lines without control characters and the print scale 1.
void SetOldDisplayGlobals(const std::filesystem::path& FName, const std::u16string& comment1,
                          const std::u16string& comment2);

// Runs a read that may throw (a failed allocation) as a plain false.
template <class F>
bool OldGuardedRead(F&& f)
{
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

// In a preview, one counter runs through all kinds of records: a record is
// read only while the counter has not passed ZMaxN, so at most ZMaxN + 1 in
// all. A whole read takes every record.
class TOldRecordTaker {
public:
    TOldRecordTaker(bool preview, int ZMaxN) : preview_(preview), zmax_(ZMaxN) {}
    bool MayTake()
    {
        if (!preview_) return true;
        if (taken_ > zmax_) return false;
        ++taken_;
        return true;
    }
    // True once a preview has taken all it may.
    bool Passed() const { return preview_ && taken_ > zmax_; }

private:
    bool preview_;
    long long zmax_;
    long long taken_ = 0;
};

// Reads up to count records of size bytes, each decoded by decode(bytes),
// into list. The list is never sized beyond what the input could still hold;
// false when a record is cut short.
template <class T, class Decode>
bool ReadOldRecords(TJwcByteSource& src, TOldRecordTaker& taker, std::vector<T>& list, int count,
                    std::size_t size, Decode&& decode)
{
    const std::uint64_t fits = src.Remaining() / size;
    list.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(std::max(count, 0)), fits)));
    std::string rec;
    for (int i = 0; i < count; ++i) {
        if (!taker.MayTake()) return true;
        if (!src.Read(size, rec)) return false;
        list.push_back(decode(reinterpret_cast<const unsigned char*>(rec.data())));
    }
    return true;
}
