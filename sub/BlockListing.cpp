// The block listing as a shortest-time sweep: each candidate is listed at
// the time (pass, position) at which the passes would reach it with every
// reference met, so the cost is that of the references plus a heap of the
// candidates, whatever the number of passes.

#include "sub/BlockListing.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/Strings.h"

std::vector<int> ListBlockOrder(const std::vector<TListingCandidate>& c)
{
    const auto k = static_cast<std::int64_t>(c.size());
    // Time of (pass, position): passes are 1-based, positions 0 ... k - 1.
    auto timeOf = [k](std::int64_t pass, std::int64_t pos) { return pass * (k + 1) + pos; };
    auto passOf = [k](std::int64_t t) { return t / (k + 1); };
    auto posOf = [k](std::int64_t t) { return t % (k + 1); };

    std::vector<std::int64_t> pass(c.size(), 2);
    std::vector<int> waiting(c.size(), 0);
    // Who waits for each upper-cased name.
    std::unordered_map<std::u16string, std::vector<int>> waiters;
    using Item = std::pair<std::int64_t, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
    for (std::size_t i = 0; i < c.size(); ++i) {
        const int ci = static_cast<int>(i);
        if (!c[i].holdsInsertOrDim) {
            heap.push({timeOf(1, ci), ci});
            continue;
        }
        std::unordered_set<std::u16string> distinct(c[i].refs.begin(), c[i].refs.end());
        waiting[i] = static_cast<int>(distinct.size());
        for (const std::u16string& n : distinct) waiters[n].push_back(ci);
        // Nothing to wait for: the second pass lists it.
        if (waiting[i] == 0) heap.push({timeOf(2, ci), ci});
    }

    std::vector<int> order;
    std::unordered_set<std::u16string> listedExact;
    std::unordered_set<std::u16string> met;
    // Candidates still waiting are taken in list order once nothing else
    // can be listed; a candidate is pushed once, so the scan moves forward only.
    std::vector<char> pushed(c.size(), 0);
    for (std::size_t i = 0; i < c.size(); ++i) pushed[i] = !c[i].holdsInsertOrDim || waiting[i] == 0;
    std::size_t stuck = 0;
    std::int64_t lastPass = 2;
    while (static_cast<std::int64_t>(order.size()) < k) {
        if (heap.empty()) {
            // One whose exact name is listed would only be passed over.
            while (stuck < c.size() && (pushed[stuck] || listedExact.count(c[stuck].nam) != 0)) ++stuck;
            if (stuck == c.size()) break;
            pushed[stuck] = 1;
            heap.push({timeOf(lastPass + 1, static_cast<int>(stuck)), static_cast<int>(stuck)});
        }
        const auto [t, ci] = heap.top();
        heap.pop();
        lastPass = std::max(lastPass, passOf(t));
        const TListingCandidate& b = c[static_cast<std::size_t>(ci)];
        // Later passes skip a candidate whose exact name is listed already.
        if (passOf(t) >= 2 && listedExact.count(b.nam) != 0) continue;
        order.push_back(ci);
        listedExact.insert(b.nam);
        std::u16string upper = UpperStr(b.nam);
        if (!met.insert(upper).second) continue;
        const auto it = waiters.find(upper);
        if (it == waiters.end()) continue;
        for (int w : it->second) {
            const auto wi = static_cast<std::size_t>(w);
            // Met in the same pass when this one comes before it, else in the next.
            pass[wi] = std::max(pass[wi], passOf(t) + (posOf(t) > w ? 1 : 0));
            if (--waiting[wi] == 0 && !pushed[wi]) {
                pushed[wi] = 1;
                heap.push({timeOf(pass[wi], w), w});
            }
        }
    }
    return order;
}
