// Reserving lists that are about to be filled: the entries already there
// move over unchanged and in order, room that is already there is kept,
// and the requests to the kernel are harmless on any block.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/HugePages.h"

namespace {

TEST(HugePages, ReserveToFillKeepsTheEntries) {
    for (const std::size_t have : {std::size_t{0}, std::size_t{3}, std::size_t{5000}}) {
        std::vector<std::u16string> v;
        for (std::size_t i = 0; i < have; ++i) v.push_back(u"entry number " + std::u16string(i % 40, u'x'));
        const std::vector<std::u16string> before = v;
        // Large enough for both kernel requests (2^19 strings of 32 bytes).
        ReserveToFill(v, have + (std::size_t{1} << 19));
        EXPECT_EQ(v, before);
        EXPECT_GE(v.capacity(), have + (std::size_t{1} << 19));
        const auto* data = v.data();
        ReserveToFill(v, have + 10);  // room enough already
        EXPECT_EQ(v.data(), data);
        v.resize(v.capacity(), u"filled");
        EXPECT_EQ(v.back(), u"filled");
    }
}

// A plain entry of a drawing's list: its size does not divide the pieces
// a large list moves in.
struct TPlain {
    std::uint32_t id = 0;
    std::uint16_t pen = 0;
    double x = 0;
    double y = 0;
    double z = 0;
    double w = 0;
};

// Large lists of plain entries move into their new block in pieces, and
// the old block's pages are given back piece by piece: every entry arrives,
// in order, whether the list grows, is filled or is trimmed.
TEST(HugePages, PlainEntriesMoveWholeInPieces) {
    const std::size_t have = 3 * kMovePieceBytes / sizeof(TPlain) + 1234;
    auto make = [&] {
        std::vector<TPlain> v;
        v.reserve(have + 17);
        for (std::size_t i = 0; i < have; ++i) {
            v.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint16_t>(i % 9), 0.5 * i, -1.0 * i, 3, 4});
        }
        return v;
    };
    auto check = [&](const std::vector<TPlain>& v) {
        ASSERT_EQ(v.size(), have);
        for (std::size_t i = 0; i < have; ++i) {
            ASSERT_EQ(v[i].id, i);
            ASSERT_EQ(v[i].pen, i % 9);
            ASSERT_EQ(v[i].x, 0.5 * i);
            ASSERT_EQ(v[i].y, -1.0 * i);
            ASSERT_EQ(v[i].w, 4.0);
        }
    };
    std::vector<TPlain> grown = make();
    ReserveInHugePages(grown, 2 * have);
    check(grown);
    std::vector<TPlain> filled = make();
    ReserveToFill(filled, have + have / 2);
    check(filled);
    std::vector<TPlain> moved;
    std::vector<TPlain> from = make();
    moved.reserve(have);
    MoveAllInto(from, moved);
    check(moved);
}

// A move that may be stopped asks before every piece and stops at the first
// yes: the piece under way is the last to move, whichever piece it is, and
// a stop before the first leaves the list whole.
TEST(HugePages, AStoppedMoveEndsBeforeItsNextPiece) {
    constexpr std::size_t kPiece = kMovePieceBytes / sizeof(TPlain);
    const std::size_t have = 3 * kPiece + 5;
    static int asked = 0;
    static int stopAt = 0;
    const TStopQuery stopped = [] { return ++asked == stopAt; };
    for (const int at : {1, 2, 4}) {
        SCOPED_TRACE(at);
        asked = 0;
        stopAt = at;
        std::vector<TPlain> from(have);
        for (std::size_t i = 0; i < have; ++i) from[i].id = static_cast<std::uint32_t>(i + 1);
        std::vector<TPlain> to;
        EXPECT_THROW(MoveAllInto(from, to, stopped, true), TListMoveStopped);
        EXPECT_EQ(asked, at);
        EXPECT_EQ(to.size(), static_cast<std::size_t>(at - 1) * kPiece);
        EXPECT_EQ(from.size(), have);
        if (at == 1) EXPECT_EQ(from.back().id, have);
    }
}

// Only whole pages inside the range come back as zeros: the bytes of the
// pages it only touches keep their values (an allocator keeps its own
// records there).
TEST(HugePages, ReleasedPagesAreOnlyWholeOnesInside) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<char> block(8 * page, 'a');
    const std::size_t first = (page - reinterpret_cast<std::uintptr_t>(block.data()) % page) % page;
    // From the middle of one page to the middle of the fourth after it.
    const std::size_t from = first + page / 2;
    const std::size_t to = from + 4 * page;
    ReleasePages(block.data() + from, to - from);
    for (std::size_t i = 0; i < block.size(); ++i) {
        const bool whole = i >= first + page && i < first + 4 * page;
        ASSERT_EQ(block[i], whole ? '\0' : 'a') << i;
    }
    ReleasePages(nullptr, 4 * page);
    ReleasePages(block.data(), 0);
    ReleasePages(block.data() + first + 1, page);  // no whole page inside
    EXPECT_EQ(block[first + page - 1], 'a');
}

TEST(HugePages, RequestsOnOddBlocksAreHarmless) {
    std::vector<char> block(3 * kPrefaultBytes + 17, 'a');
    for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{4095}}) {
        for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, kPrefaultBytes - 1, kPrefaultBytes,
                                        2 * kPrefaultBytes + 5}) {
            PrefaultForWrite(block.data() + offset, bytes);
            AdviseHugePages(block.data() + offset, bytes);
        }
    }
    PrefaultForWrite(nullptr, kPrefaultBytes);
    AdviseHugePages(nullptr, kHugePageAdviceBytes);
    // The contents are untouched by either request.
    EXPECT_EQ(std::string(block.begin(), block.end()), std::string(block.size(), 'a'));
}

}  // namespace
