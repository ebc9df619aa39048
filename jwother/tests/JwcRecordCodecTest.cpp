/*
 * Tests that turn line, arc, point and text entities into fixed-size byte records and read them
 * back. Each record is appended to a std::string, whose bytes go through U to the matching reader,
 * so a test that reuses one string clears it first. Lines, points and texts are compared with
 * literal bytes. Arcs need more, because flatness and angles are stored as scaled integers: their
 * tests cover rounding, range, equivalent curves and refusal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "jwother/JwcBytes.h"
#include "jwother/JwcRecordCodec.h"

namespace {

// The pointer belongs to the string and goes stale once the string grows, so the tests call this
// afresh for each read.
const unsigned char* U(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

TEST(JwcRecordCodec, LinePointAndTextLayoutsAreLittleEndianFieldByField) {
    TEntJwcLine l{1.0f, -2.0f, 0.5f, 3.0f, 11, 6, 0x35, 0xA1, 0xB2, 0xC3};
    std::string b;
    JwcLineOut(l, b);
    ASSERT_EQ(b.size(), kJwcLineRecordSize);
    // The explicit length keeps the zero bytes; without it the literal would end at its first one
    // and compare as empty.
    EXPECT_EQ(b.substr(0, 4), std::string("\x00\x00\x80\x3F", 4));  // 1.0f
    EXPECT_EQ(b.substr(4, 4), std::string("\x00\x00\x00\xC0", 4));  // -2.0f
    EXPECT_EQ(b.substr(16), std::string("\x0B\x06\x35\xA1\xB2\xC3", 6));
    EXPECT_EQ(JwcLineIn(U(b)), l);

    TEntJwcTen t{-1.5f, 4.0f, 0x12, 3, 0x20, 0x40};
    b.clear();
    JwcTenOut(t, b);
    ASSERT_EQ(b.size(), kJwcTenRecordSize);
    EXPECT_EQ(b.substr(8), std::string("\x12\x03\x20\x40", 4));
    EXPECT_EQ(JwcTenIn(U(b)), t);

    TEntJwcMoji2 m;
    m.x1 = 1;
    m.y2 = 2;
    m.no = 7;
    m.lay = 0xFF;
    m.flg1 = 0x20;
    m.flg2 = 0x80;
    b.clear();
    JwcMojiOut(m, 0x01020304u, b);
    ASSERT_EQ(b.size(), kJwcMojiRecordSize);
    // After four floats the address word comes low byte first, then no, lay, flg1 and flg2: 16 + 4
    // + 4 = 24 bytes.
    EXPECT_EQ(b.substr(16), std::string("\x04\x03\x02\x01\x07\xFF\x20\x80", 8));
    const TEntJwcMoji2 back = JwcMojiIn(U(b));
    EXPECT_EQ(back.p, 0x01020304);
    EXPECT_EQ(back.no, 7);
    EXPECT_EQ(back.flg2, 0x80);
    // A negative address word reads as negative: the reader must refuse it.
    b.clear();
    JwcMojiOut(m, 0xFFFFFFFFu, b);
    EXPECT_EQ(JwcMojiIn(U(b)).p, -1);
}

TEST(JwcRecordCodec, ArcLayoutAndFixedPointRounding) {
    TEntJwcArc2 a{10.0f, 20.0f, 5.0f, 0.5f, 90.0f, -45.0f, 1.0f, 2, 3, 4, 5, 6, 7};
    std::string b;
    ASSERT_TRUE(JwcArcOut(a, b));
    ASSERT_EQ(b.size(), kJwcArcRecordSize);
    // Flatness is stored times 10000, so 0.5 gives 5000; angles are stored times 65536.
    EXPECT_EQ(GetU16(U(b) + 12), 5000);
    EXPECT_EQ(GetI32(U(b) + 14), 90 * 65536);
    EXPECT_EQ(GetI32(U(b) + 18), -45 * 65536);
    EXPECT_EQ(GetI32(U(b) + 22), 65536);
    EXPECT_EQ(b.substr(26), std::string("\x02\x03\x04\x05\x06\x07", 6));
    // Exact equality works only because these values fall on whole steps of both scales.
    EXPECT_EQ(JwcArcIn(U(b)), a);

    // Ties go to even, in both fields.
    struct Case {
        double angle;
        std::int32_t fixed;
    };
    const double q = std::ldexp(1.0, -17);  // half a step of 1/65536 degree
    // In steps these are 0.5, 1.5, 2.5 and 3.5: 1.5 and 2.5 both go to 2, which rounding half away
    // from zero would not give.
    for (const Case c : {Case{q, 0}, Case{3 * q, 2}, Case{5 * q, 2}, Case{-q, 0}, Case{-3 * q, -2},
                         Case{7 * q, 4}}) {
        TEntJwcArc2 x{};
        x.h = 1;
        x.st = static_cast<float>(c.angle);
        std::string bb;
        ASSERT_TRUE(JwcArcOut(x, bb));
        EXPECT_EQ(GetI32(U(bb) + 14), c.fixed) << c.angle;
    }
    struct HCase {
        float h;
        std::uint16_t fixed;
    };
    // Flatness 6.5535 is the largest the field holds as it stands.
    for (const HCase c : {HCase{1.0f, 10000}, HCase{0.0f, 0}, HCase{6.5535f, 65535}, HCase{0.25f, 2500}}) {
        TEntJwcArc2 x{};
        x.h = c.h;
        std::string bb;
        ASSERT_TRUE(JwcArcOut(x, bb));
        EXPECT_EQ(GetU16(U(bb) + 12), c.fixed) << c.h;
    }
}

// The point of an arc record at parameter a, as the file's numbers give it.
struct Pt {
    double x, y;
};
// Takes the point on an ellipse with half axes r and r * h, then turns it by tt about the centre;
// a negative h mirrors it.
Pt ArcPoint(const TEntJwcArc2& e, double deg)
{
    const double a = deg * std::numbers::pi / 180, t = e.tt * std::numbers::pi / 180;
    const double px = e.r * std::cos(a), py = double(e.r) * e.h * std::sin(a);
    return {e.x + px * std::cos(t) - py * std::sin(t), e.y + px * std::sin(t) + py * std::cos(t)};
}

TEST(JwcRecordCodec, FlatnessTheFieldCannotHoldGivesTheSameCurve) {
    struct Case {
        float h;
        float st, et, tt;
    };
    // With h = 8 and r = 3 the half axes are 3 and 24. Radius 24 with flatness 0.125 and a quarter
    // turn describes the same curve within the field's range.
    for (const Case c : {Case{8.0f, 10.0f, 200.0f, 30.0f}, Case{-0.5f, 20.0f, 100.0f, 0.0f},
                         Case{-12.5f, 0.0f, 270.0f, -15.0f}, Case{100.0f, 0.0f, 360.0f, 0.0f}}) {
        TEntJwcArc2 in{1.0f, 2.0f, 3.0f, c.h, c.st, c.et, c.tt, 1, 1, 0, 0, 0, 0};
        std::string b;
        ASSERT_TRUE(JwcArcOut(in, b)) << c.h;
        const TEntJwcArc2 out = JwcArcIn(U(b));
        EXPECT_GE(out.h, 0.0f);
        EXPECT_LE(out.h, 6.5535f);
        // Start, end and a point in between land where the original has them.
        const double sweep = c.et - c.st;
        for (double f : {0.0, 0.37, 1.0}) {
            // A mirrored arc runs the other way round: its start is the original's end.
            const double g = c.h < 0 ? 1.0 - f : f;
            // For h = -0.5 from 20 to 100 degrees, f = 0 compares the start read back with the
            // original point at 100.
            const Pt want = ArcPoint(in, c.st + g * sweep);
            const double outSweep = out.et - out.st;
            const Pt got = ArcPoint(out, out.st + f * outSweep);
            EXPECT_NEAR(got.x, want.x, 1e-3) << c.h << " at " << f;
            EXPECT_NEAR(got.y, want.y, 1e-3) << c.h << " at " << f;
        }
        EXPECT_NEAR(out.et - out.st, sweep, 1e-4);
    }
}

TEST(JwcRecordCodec, LargeAnglesAreBroughtIntoOneTurn) {
    TEntJwcArc2 a{};
    a.h = 1;
    a.st = 40000.0f;   // * 65536 > 2^31
    a.et = -50000.0f;
    a.tt = 32767.0f;   // still fits
    std::string b;
    ASSERT_TRUE(JwcArcOut(a, b));
    const TEntJwcArc2 out = JwcArcIn(U(b));
    // 40000 less 111 turns is 40; -50000 leaves -320, which one more turn also brings to 40.
    EXPECT_NEAR(out.st, std::fmod(40000.0, 360.0), 1e-4);
    EXPECT_NEAR(out.et, 360.0 + std::fmod(-50000.0, 360.0), 1e-4);
    EXPECT_EQ(out.tt, 32767.0f);
}

TEST(JwcRecordCodec, NumbersThatAreNoAnglesOrFlatnessRefuseTheArc) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (int field = 0; field < 4; ++field) {
        for (float bad : {nan, inf, -inf}) {
            TEntJwcArc2 a{};
            // The conditional chain yields the field itself, so one assignment spoils a different
            // field in each round.
            a.h = 1;
            (field == 0 ? a.h : field == 1 ? a.st : field == 2 ? a.et : a.tt) = bad;
            // Existing content shows that a refused arc appends nothing, not even part of a
            // record.
            std::string b = "keep";
            EXPECT_FALSE(JwcArcOut(a, b)) << field;
            EXPECT_EQ(b, "keep");
        }
    }
    // An exchange whose radius leaves the Single range is refused too.
    TEntJwcArc2 a{};
    // Flatness 1e6 is too large for the field, and the exchanged radius would be 1e38 * 1e6 =
    // 1e44, beyond a float's limit of about 3.4e38.
    a.r = 1e38f;
    a.h = 1e6f;
    std::string b;
    EXPECT_FALSE(JwcArcOut(a, b));
}

}  // namespace
