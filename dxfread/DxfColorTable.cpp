#include "dxfread/DxfColorTable.h"

namespace LoadUnit {

std::array<std::uint32_t, 256> DXFColorTable{};

namespace {

constexpr std::uint32_t Argb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return 0xFF000000u + r * 65536u + g * 256u + b;
}

// One hue-wheel entry. Every HSV quantity is a multiple of 1/160 here
// (V in twentieths, S in halves, f in quarters), so floor(255 * value) is
// taken on exact integers; doubles would round 255 * 0.65 and the like.
std::uint32_t WheelColor(int n) {
    static constexpr int vTwentieths[5] = {20, 13, 10, 6, 3};
    const int k = n / 10 - 1;            // hue = 15 degrees * k
    const int d = n % 10;
    const int v = vTwentieths[d / 2];    // V = v / 20
    const int s = (d % 2 == 0) ? 2 : 1;  // S = s / 2
    const int sector = k / 4;            // 60 degrees hold four 15-degree steps
    const int a = k % 4;                 // f = a / 4

    // Numerators over 160.
    const int V = 8 * v;
    const int p = 4 * v * (2 - s);
    const int q = v * (8 - s * a);
    const int t = v * (8 - s * (4 - a));
    auto c = [](int num) { return static_cast<std::uint32_t>(255 * num / 160); };

    switch (sector) {
        case 0: return Argb(c(V), c(t), c(p));
        case 1: return Argb(c(q), c(V), c(p));
        case 2: return Argb(c(p), c(V), c(t));
        case 3: return Argb(c(p), c(q), c(V));
        case 4: return Argb(c(t), c(p), c(V));
        default: return Argb(c(V), c(p), c(q));
    }
}

}  // namespace

void InitDXFColorTable() {
    auto& t = DXFColorTable;
    t[0] = Argb(255, 255, 255);
    t[1] = Argb(255, 0, 0);
    t[2] = Argb(255, 255, 0);
    t[3] = Argb(0, 255, 0);
    t[4] = Argb(0, 255, 255);
    t[5] = Argb(0, 0, 255);
    t[6] = Argb(255, 0, 255);
    t[7] = Argb(0, 0, 0);
    t[8] = Argb(128, 128, 128);
    t[9] = Argb(192, 192, 192);
    for (int n = 10; n <= 249; ++n) t[n] = WheelColor(n);
    t[250] = Argb(0, 0, 0);
    t[251] = Argb(45, 45, 45);
    t[252] = Argb(91, 91, 91);
    t[253] = Argb(137, 137, 137);
    t[254] = Argb(183, 183, 183);
    t[255] = Argb(179, 179, 179);
}

}  // namespace LoadUnit
