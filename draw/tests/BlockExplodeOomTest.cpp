// A block explode that runs out of memory at any allocation leaves the
// document as it was, down to the bytes it writes.  Allocations are made to
// fail by replacing the global operator new in this test program; it is
// armed only around the explode.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "draw/BlockExplode.h"
#include "jww/JwwData.h"
#include "jww/tests/JwwDocDump.h"
#include "jww/tests/JwwWriterTestSupport.h"

namespace {

// Allocations left before one fails; negative: never.
long gAllocsLeft = -1;

}  // namespace

void* operator new(std::size_t n) {
    if (gAllocsLeft == 0) throw std::bad_alloc();
    if (gAllocsLeft > 0) --gAllocsLeft;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// Every form that may free what the forms above allocate, and the reverse,
// goes through the same pair: the sanitizers' own forms would otherwise
// meet these (std::stable_sort's buffer is a nothrow new freed by delete).
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace jwwtest;

namespace {

TJwwData MixedBlocks() {
    TJwwData d = DefaultDoc();
    TEntJwwBlockDef inner = MakeDef(1, u"inner", false, -1);
    Put(inner.mNo, inner.mLine, kJwwLine, MakeLine(0, 0, 1, 0));
    Put(inner.mNo, inner.mMoji, kJwwMoji, MakeMoji(u"ブロック内の長い文字列です"));
    TEntJwwSunpo dim;
    dim.Sen = MakeLine(0, 0, 10, 0);
    dim.Moji = MakeMoji(u"寸法値の長い文字列", 4, 1);
    dim.Moji.att.nPenWidth = 2;
    Put(inner.mNo, inner.mSunpo, kJwwSunpo, dim);
    TEntJwwBlockDef outer = MakeDef(2, u"outer", false, -1);
    Put(outer.mNo, outer.mMoji, kJwwMoji, MakeMoji(u"^@BMimage-file.bmp,200,100"));
    Put(outer.mNo, outer.mBlock, kJwwBlock, MakeInsert(1, 5, 5));
    d.EntBlockDef = {inner, outer};
    Put(d.EntNo, d.EntLine, kJwwLine, MakeLine(-1, -1, -2, -2));
    Put(d.EntNo, d.EntMoji, kJwwMoji, MakeMoji(u"図面の文字列その一"));
    for (int i = 0; i < 3; ++i) {
        TEntJwwBlock b = MakeInsert(i == 1 ? 2 : 1, i * 10.0, 0);
        b.dBairitsuX = b.dBairitsuY = 1.5 + i;
        b.radKaitenKaku = 0.3 * i;
        Put(d.EntNo, d.EntBlock, kJwwBlock, b);
    }
    d.MakeBlockTree();
    return d;
}

}  // namespace

TEST(BlockExplodeOutOfMemory, EveryFailurePointRollsBackWhole) {
    const TJwwData base = MixedBlocks();
    TJwwData ref = base;
    const std::vector<std::string> dump = DumpEntities(base);
    const Written bytes = WriteJww(ref, 700, 0, "explode-oom");
    ASSERT_TRUE(bytes.ok);

    int failures = 0;
    for (long n = 0;; ++n) {
        ASSERT_LT(n, 10000) << "the explode never succeeded";
        TJwwData d = base;
        gAllocsLeft = n;
        const bool ok = BlockExplode(d);
        gAllocsLeft = -1;
        if (ok) {
            EXPECT_TRUE(d.EntBlockDef.empty());
            EXPECT_EQ(d.EntMoji.size(), 1u + 3 + 1);  // inner three times, outer once
            break;
        }
        ++failures;
        SCOPED_TRACE(n);
        ASSERT_EQ(DumpEntities(d), dump);
        ASSERT_EQ(d.EntBlockTree.size(), base.EntBlockTree.size());
        ASSERT_EQ(d.EntMoji.size(), base.EntMoji.size());
        ASSERT_EQ(d.EntSunpo.size(), base.EntSunpo.size());
        const Written again = WriteJww(d, 700, 0, "explode-oom");
        ASSERT_TRUE(again.ok);
        ASSERT_EQ(again.bytes, bytes.bytes);
    }
    // Past the counting and the reserved room, copies themselves failed.
    EXPECT_GT(failures, 12) << failures;
}
