/*
 * Turns scale texts into a normalised "a/b" with a numeric value, sorts lists of them and converts
 * lists to and from comma-separated text. CheckScale does the parsing; SortList reaches it through
 * ParseItem, once for each item at the start and again for an item it moves back. TMaxTree reads
 * the values of SortList's working items by reference, so a changed value must be followed by
 * Update before a query covers it.
 */
#include "main/ScaleList.h"

#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextCleaners.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr double kMinPart = 1e-10;

// A number with ten decimals, its trailing zeros dropped.
std::u16string ScalePart(double v) { return TrimZeroStr(RealToStrF(10, v)); }

struct TScaleItem {
    std::u16string text;        // as it stands in the list
    double value = 1.0;         // CheckScale's value of text, 1.0 when refused
    std::u16string normalised;  // CheckScale's form of text (text itself when refused)
};

TScaleItem ParseItem(std::u16string text)
{
    TScaleItem item;
    item.normalised = text;
    double d = 1.0;
    // A refused text leaves item.normalised as the plain copy, so the item can still be swapped
    // and counts as 1.0.
    item.value = CheckScale(item.normalised, d) ? d : 1.0;
    item.text = std::move(text);
    return item;
}

// The position of the largest value in a range, the first of equal ones.
class TMaxTree {
public:
    explicit TMaxTree(const std::vector<TScaleItem>& items) : items_(items)
    {
        while (size_ < items.size()) size_ *= 2;
        // A binary heap layout: node 1 is the root, node k has children 2k and 2k + 1, and item i
        // is leaf size_ + i. Unused leaves hold kNone, which loses to any item.
        node_.assign(2 * size_, kNone);
        for (std::size_t i = 0; i < items.size(); ++i) node_[size_ + i] = i;
        for (std::size_t k = size_ - 1; k >= 1; --k) node_[k] = Better(node_[2 * k], node_[2 * k + 1]);
    }

    void Update(std::size_t i)
    {
        for (std::size_t k = (size_ + i) / 2; k >= 1; k /= 2) node_[k] = Better(node_[2 * k], node_[2 * k + 1]);
    }

    // Over positions lo .. hi - 1.
    std::size_t Query(std::size_t lo, std::size_t hi) const
    {
        std::size_t best = kNone;
        // An odd lo is a right child, whose parent would reach outside the range, so it is taken
        // alone; an odd hi likewise gives up the node before it. With four leaves, Query(1, 4)
        // takes leaf 5, then node 3 for items 2 and 3.
        for (lo += size_, hi += size_; lo < hi; lo /= 2, hi /= 2) {
            if (lo & 1) best = Better(best, node_[lo++]);
            if (hi & 1) best = Better(best, node_[--hi]);
        }
        return best;
    }

    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

private:
    std::size_t Better(std::size_t a, std::size_t b) const
    {
        if (a == kNone) return b;
        if (b == kNone) return a;
        const double va = items_[a].value;
        const double vb = items_[b].value;
        if (va != vb) return va > vb ? a : b;
        return a < b ? a : b;
    }

    const std::vector<TScaleItem>& items_;
    std::size_t size_ = 1;
    std::vector<std::size_t> node_;
};

}  // namespace

const std::vector<std::u16string>& DefaultScaleList()
{
    static const std::vector<std::u16string> list = {
        u"10000/1", u"5000/1", u"2000/1", u"1000/1", u"500/1", u"200/1", u"100/1", u"50/1", u"20/1",
        u"10/1",    u"5/1",    u"2/1",    u"1/1",    u"1/2",   u"1/5",   u"1/10",  u"1/20", u"1/50",
        u"1/100",   u"1/200",  u"1/500",  u"1/1000", u"1/2000", u"1/5000", u"1/10000",
    };
    return list;
}

bool CheckScale(std::u16string& s, double& d)
{
    d = 1.0;
    if (DelBlank(s).empty()) return false;
    int p = -1;
    // The separators are tried in this order, wherever they stand: "1/2:3" splits at the colon.
    for (const char16_t* sep : {u":", u"：", u"/", u"／"}) {
        p = IndexOfStr(sep, s);
        if (p >= 0) break;
    }
    if (p < 0) {
        const double v = StrToRealZ(s);
        // Written as a negation so that NaN is refused too.
        if (!(v > kMinPart) || !std::isfinite(v)) return false;
        s = ScalePart(v) + u"/1";
        d = v;
        return true;
    }
    if (p < 1) return false;
    const double a = StrToRealZ(MidStr(s, 0, p));
    const double b = StrToRealZ(MidStrFrom(s, p + 1));
    if (!(a > kMinPart) || !(b > kMinPart)) return false;
    // Both finite, yet a huge a over a tiny b is not.
    const double q = a / b;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(q)) return false;
    s = ScalePart(a) + u"/" + ScalePart(b);
    // The quotient uses the unrounded numbers, so parsing the rounded s again can give a slightly
    // different value.
    d = q;
    return true;
}

void SortList(std::vector<std::u16string>& items)
{
    const std::size_t n = items.size();
    if (n < 2) return;
    std::vector<TScaleItem> work;
    work.reserve(n);
    for (std::u16string& s : items) work.push_back(ParseItem(std::move(s)));

    TMaxTree tree(work);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::size_t k = tree.Query(i + 1, n);
        // Only a strictly larger item is swapped in, so an item that stays put keeps its spelling:
        // "1:50", "1:100" is left alone, while "1:100", "1:50" becomes "1/50", "1/100".
        if (!(work[k].value > work[i].value)) continue;
        // Item k comes forward and is never looked at again; item i goes to
        // k in its normalised form, whose value later steps read anew.
        std::u16string forward = std::move(work[k].normalised);
        work[k] = ParseItem(std::move(work[i].normalised));
        work[i].text = std::move(forward);
        // Position i needs no update, as later queries start beyond it.
        tree.Update(k);
    }
    for (std::size_t i = 0; i < n; ++i) items[i] = std::move(work[i].text);
}

std::vector<std::u16string> SplitScaleList(const std::u16string& list)
{
    std::vector<std::u16string> items;
    std::size_t at = 0;
    while (at <= list.size()) {
        std::size_t comma = list.find(u',', at);
        if (comma == std::u16string::npos) comma = list.size();
        if (comma > at) items.push_back(list.substr(at, comma - at));
        // Without a further comma this passes list.size() and ends the loop.
        at = comma + 1;
    }
    return items;
}

std::u16string JoinScaleList(const std::vector<std::u16string>& items)
{
    std::u16string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += u',';
        out += items[i];
    }
    return out;
}
