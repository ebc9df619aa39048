// Scale texts: their normal form and value, and the order of the list.

#include "main/ScaleList.h"

#include "common/Encoding.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

namespace {

TEST(ScaleList, CheckScaleNormalisesOrRefuses) {
    const struct {
        const char16_t* in;
        bool ok;
        const char16_t* out;  // the text afterwards
        double value;
    } cases[] = {
        {u"1:100", true, u"1/100", 0.01},
        {u"1／100", true, u"1/100", 0.01},
        {u"1：100", true, u"1/100", 0.01},
        {u"1/100.000", true, u"1/100", 0.01},
        {u"2.5", true, u"2.5/1", 2.5},
        {u"0.50/2", true, u"0.5/2", 0.25},
        {u"100/1", true, u"100/1", 100},
        {u"1/3", true, u"1/3", 1.0 / 3},
        {u"1e3/2", true, u"1000/2", 500},
        {u" 1/50", true, u"1/50", 0.02},
        // Ten decimals at most: the text rounds, the value does not.
        {u"1/0.123456789012", true, u"1/0.123456789", 1 / 0.123456789012},
        // ":" is looked for before "/", wherever each stands.
        {u"1/2:4", false, u"1/2:4", 1.0},
        {u"0/5", false, u"0/5", 1.0},
        {u"1/0", false, u"1/0", 1.0},
        {u"/5", false, u"/5", 1.0},
        {u"abc", false, u"abc", 1.0},
        {u"", false, u"", 1.0},
        {u"  \u3000 ", false, u"  \u3000 ", 1.0},
        {u"-1/100", false, u"-1/100", 1.0},
        {u"1/-100", false, u"1/-100", 1.0},
        {u"0", false, u"0", 1.0},
        {u"1e-11", false, u"1e-11", 1.0},
        {u"1/2/3", false, u"1/2/3", 1.0},
        // Beyond a double, or a quotient that is.
        {u"1e400/1", false, u"1e400/1", 1.0},
        {u"1e400", false, u"1e400", 1.0},
        {u"1e300/1e-9", false, u"1e300/1e-9", 1.0},
        {u"inf/1", false, u"inf/1", 1.0},
        {u"nan", false, u"nan", 1.0},
    };
    for (const auto& c : cases) {
        std::u16string s = c.in;
        double d = -7;
        EXPECT_EQ(CheckScale(s, d), c.ok) << StrToUtf8Bytes(c.in);
        EXPECT_EQ(s, c.out) << StrToUtf8Bytes(c.in);
        EXPECT_DOUBLE_EQ(d, c.value) << StrToUtf8Bytes(c.in);
    }
}

// The selection sort itself, item by item: the order SortList must give.
// CheckScale is a function of the text alone, so its answers are kept per
// text; the steps stay those of the quadratic sort.
void QuadraticSortList(std::vector<std::u16string>& items)
{
    std::unordered_map<std::u16string, std::pair<std::u16string, double>> memo;
    auto check = [&memo](const std::u16string& text) -> const std::pair<std::u16string, double>& {
        auto it = memo.find(text);
        if (it == memo.end()) {
            std::u16string s = text;
            double d = 1;
            CheckScale(s, d);
            it = memo.emplace(text, std::make_pair(s, d)).first;
        }
        return it->second;
    };
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        auto [s, v] = check(items[i]);
        std::size_t k = items.size();
        std::u16string found;
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const auto& [t, w] = check(items[j]);
            if (w > v) {
                v = w;
                k = j;
                found = t;
            }
        }
        if (k < items.size()) {
            items[k] = s;
            items[i] = found;
        }
    }
}

using Items = std::vector<std::u16string>;

TEST(ScaleList, SortListOrdersLargestFirstAndNormalisesWhatItMoves) {
    const struct {
        Items in;
        Items out;
    } cases[] = {
        {{u"1/100", u"1/1", u"100/1"}, {u"100/1", u"1/1", u"1/100"}},
        {{}, {}},
        {{u"1:5"}, {u"1:5"}},                    // nothing to sort, nothing rewritten
        {{u"2:1", u"1:1"}, {u"2:1", u"1:1"}},    // already in order: left as typed
        {{u"1:1", u"2:1"}, {u"2/1", u"1/1"}},    // swapped: both normalised
        // Equal values: the first of the largest comes forward, and a swap
        // may move an item behind its equal ("1/4" behind "2/8").
        {{u"1/8", u"1/2", u"2/4"}, {u"1/2", u"2/4", u"1/8"}},
        {{u"1/4", u"2/8", u"1/2"}, {u"1/2", u"2/8", u"1/4"}},
        // A refused text counts as 1.0 and moves unchanged.
        {{u"abc", u"1/2", u"3/1", u""}, {u"3/1", u"abc", u"", u"1/2"}},
        {{u"1/10", u"x", u"1/1"}, {u"x", u"1/1", u"1/10"}},
    };
    for (const auto& c : cases) {
        Items fast = c.in;
        SortList(fast);
        EXPECT_EQ(fast, c.out);
        Items slow = c.in;
        QuadraticSortList(slow);
        EXPECT_EQ(slow, c.out);
    }
}

// Texts drawn from few values in many spellings: ties, refusals and texts
// whose normal form differs from them abound.
Items RandomScales(std::size_t n, unsigned seed)
{
    static const char16_t* const numbers[] = {u"1",   u"2",    u"4",   u"5",     u"10",  u"100", u"0.5",
                                              u"2.5", u"1.00", u"3",   u"1000",  u"20",  u"0.25", u"7",
                                              u"1e2", u"050",  u"1.00000000004", u"0.00000000015"};
    static const char16_t* const seps[] = {u"/", u":", u"／", u"："};
    static const char16_t* const junk[] = {u"abc", u"", u"0/5", u"1/0", u"/5", u" ", u"1e400"};
    std::mt19937 rng(seed);
    auto pick = [&rng](auto& arr) { return arr[rng() % std::size(arr)]; };
    Items items;
    items.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned r = rng() % 20;
        if (r == 0) {
            items.emplace_back(pick(junk));
        } else if (r < 4) {
            items.emplace_back(pick(numbers));
        } else {
            items.push_back(std::u16string(pick(numbers)) + pick(seps) + pick(numbers));
        }
    }
    return items;
}

TEST(ScaleList, SortListGivesTheSelectionSortsOrderOnRandomLists) {
    for (unsigned seed : {1u, 2u, 3u}) {
        const Items items = RandomScales(2000, seed);
        Items fast = items;
        SortList(fast);
        Items slow = items;
        QuadraticSortList(slow);
        ASSERT_EQ(fast, slow) << "seed " << seed;
    }
}

TEST(ScaleList, SplitAndJoinTheSettingsLine) {
    EXPECT_EQ(SplitScaleList(u""), Items{});
    EXPECT_EQ(SplitScaleList(u","), Items{});
    EXPECT_EQ(SplitScaleList(u"1/2,,3/1,"), (Items{u"1/2", u"3/1"}));
    EXPECT_EQ(SplitScaleList(u" 1/2 "), (Items{u" 1/2 "}));
    EXPECT_EQ(JoinScaleList({u"100/1", u"1/1", u"1/100"}), u"100/1,1/1,1/100");
    EXPECT_EQ(JoinScaleList({}), u"");
    EXPECT_EQ(DefaultScaleList().size(), 25u);
    EXPECT_EQ(JoinScaleList(DefaultScaleList()),
              u"10000/1,5000/1,2000/1,1000/1,500/1,200/1,100/1,50/1,20/1,10/1,5/1,2/1,1/1,1/2,1/5,1/10,1/20,1/50,"
              u"1/100,1/200,1/500,1/1000,1/2000,1/5000,1/10000");
}

}  // namespace
