// Times the sort of the model-space scale list, which must keep the order of
// a selection sort yet stay fast on the longest lists a settings file may
// hold.
//
//   bench_scale_sort [items=200000]
//
// The items are random scales "a/b" in several spellings, with many ties and
// a few texts that are no scales.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "main/ScaleList.h"

namespace {

using Clock = std::chrono::steady_clock;

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::vector<std::u16string> RandomScales(std::size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    const char16_t* const seps[] = {u"/", u":", u"／"};
    std::vector<std::u16string> items;
    items.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (rng() % 50 == 0) {
            items.emplace_back(u"abc");
            continue;
        }
        const unsigned a = rng() % 100 + 1;
        const unsigned b = rng() % 10000 + 1;
        items.push_back(Ascii(std::to_string(a)) + seps[rng() % 3] + Ascii(std::to_string(b) + ".0"));
    }
    return items;
}

}  // namespace

int main(int argc, char** argv)
{
    std::size_t n = 200000;
    if (argc > 1) std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), n);
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        std::vector<std::u16string> items = RandomScales(n, 7 + static_cast<unsigned>(run));
        const auto t0 = Clock::now();
        SortList(items);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    std::cout << "scale_sort items=" << n << " best of 3: " << best << " s" << (best < 1.0 ? "" : "  (over 1 s)")
              << "\n";
    return best < 1.0 ? 0 : 1;
}
